/*
 * Keeps the opening files of the shops in memory so that a shop can take them without reading the
 * disk. Read collects the paths from the shop tables, loads each file once and replaces the whole
 * store; Find hands out shared images and Release empties the store. One mutex guards the map
 * together with the folder name it belongs to.
 */
#include "shop/base/ShopFilesAhead.h"

#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "shop/base/ShopBehaviour.h"
#include "shop/base/ShopTable.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Shop {

namespace ShopFilesAheadLocal {

using Files = std::map<std::string, std::shared_ptr<const Battle::FileImage>, std::less<>>;

// Covers both s_files and s_folder, which must change together for the folder check in Find to
// hold.
std::mutex s_mutex;
Files s_files;
// The program folder the files were read from: the same path names another file in another one.
std::string s_folder;

// Every file a shop of the tables opens with, at the paths of the current settings.
std::vector<std::string> ScenePaths() {
    std::vector<std::string> paths;
    const auto add = [&paths](std::string_view folder, const ShopFile& file) {
        if (!file.name.empty())
            paths.emplace_back(ShopBehaviour::ShopPath(folder, file.name, file.hd, file.localized).c_str());
    };
    // Set by any table that shows a poster, so the poster files are listed once however many shops
    // use them.
    bool posters = false;
    for (ShopKind kind : {ShopKind::Arms, ShopKind::Item, ShopKind::Magic, ShopKind::Inn, ShopKind::Church,
                          ShopKind::Bank, ShopKind::Castle}) {
        const ShopTable& table = GetShopTable(kind);
        add(table.folder, table.picture);
        add(table.folder, table.frame);
        for (int i = 0; i < table.keeperSetCount; ++i)
            add(table.folder, table.keeperSets[std::size_t(i)]);
        add(table.extraFolder, table.extra);
        posters = posters || table.poster;
    }
    // The end is inclusive because PosterPath has a shared last poster at kPosterTypes: types 0 to
    // 7 with two extensions make 16 paths.
    for (unsigned int type = 0; posters && type <= ShopBehaviour::kPosterTypes; ++type)
        for (const char* extension : {".mpd", ".spranm"})
            paths.emplace_back(ShopBehaviour::PosterPath(type, extension).c_str());
    return paths;
}

} // namespace ShopFilesAheadLocal

void ShopFilesAhead::Read() {
    // The files are loaded into a local map without the lock, so Find is not held up by the disk
    // and never sees a half-filled store.
    ShopFilesAheadLocal::Files files;
    for (const std::string& path : ShopFilesAheadLocal::ScenePaths()) {
        // Shops may name the same file, and a path already loaded is not read again. Missing files
        // and failed reads are simply left out, so Find returns null for them.
        if (files.count(path) != 0 || Kernel::g_File == nullptr || !Kernel::g_File->Exists(path)) continue;
        auto file = std::make_shared<Battle::FileImage>(Battle::FileImage::Read(path));
        if (*file) files.emplace(path, std::move(file));
    }
    std::lock_guard lock(ShopFilesAheadLocal::s_mutex);
    ShopFilesAheadLocal::s_files = std::move(files);
    ShopFilesAheadLocal::s_folder = Kernel::GetProgramFolder().str();
}

void ShopFilesAhead::Release() {
    // Declared before the lock, so it is destroyed after it: the images are freed once the mutex
    // is free. An image that a caller got from Find lives on through its own pointer.
    ShopFilesAheadLocal::Files files;
    std::lock_guard lock(ShopFilesAheadLocal::s_mutex);
    std::swap(files, ShopFilesAheadLocal::s_files);
}

std::shared_ptr<const Battle::FileImage> ShopFilesAhead::Find(std::string_view path) {
    std::shared_ptr<const Battle::FileImage> file;
    {
        std::lock_guard lock(ShopFilesAheadLocal::s_mutex);
        const auto found = ShopFilesAheadLocal::s_files.find(path);
        if (found == ShopFilesAheadLocal::s_files.end() ||
            ShopFilesAheadLocal::s_folder != Kernel::GetProgramFolder().str())
            return nullptr;
        // Copying the shared pointer under the lock keeps the image alive if the store is replaced
        // or released right afterwards.
        file = found->second;
    }
    // A file the data folder no longer shows is left for the shop to report.
    if (Kernel::g_File == nullptr || !Kernel::g_File->Exists(path)) return nullptr;
    return file;
}

} // namespace Shop
