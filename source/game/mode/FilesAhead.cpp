#include "game/mode/FilesAhead.h"

#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Game {

namespace FilesAheadLocal {

using Files = std::map<std::string, std::shared_ptr<const Battle::FileImage>, std::less<>>;

std::mutex s_mutex;
Files s_files;
// The program folder the files were read from: the same path names another file in another one.
std::string s_folder;

} // namespace FilesAheadLocal

void FilesAhead::Read(const std::vector<std::string>& paths) {
    FilesAheadLocal::Files files;
    for (const std::string& path : paths) {
        if (files.count(path) != 0 || Kernel::g_File == nullptr || !Kernel::g_File->Exists(path)) continue;
        auto file = std::make_shared<Battle::FileImage>(Battle::FileImage::Read(path));
        if (*file) files.emplace(path, std::move(file));
    }
    std::lock_guard lock(FilesAheadLocal::s_mutex);
    FilesAheadLocal::s_files = std::move(files);
    FilesAheadLocal::s_folder = Kernel::GetProgramFolder().str();
}

void FilesAhead::Release() {
    FilesAheadLocal::Files files;
    std::lock_guard lock(FilesAheadLocal::s_mutex);
    std::swap(files, FilesAheadLocal::s_files);
}

std::shared_ptr<const Battle::FileImage> FilesAhead::Find(std::string_view path) {
    std::shared_ptr<const Battle::FileImage> file;
    {
        std::lock_guard lock(FilesAheadLocal::s_mutex);
        const auto found = FilesAheadLocal::s_files.find(path);
        if (found == FilesAheadLocal::s_files.end() ||
            FilesAheadLocal::s_folder != Kernel::GetProgramFolder().str())
            return nullptr;
        file = found->second;
    }
    // A file the data folder no longer shows is left for the shop to report.
    if (Kernel::g_File == nullptr || !Kernel::g_File->Exists(path)) return nullptr;
    return file;
}

QX2D::ResourceBytes FilesAhead::ReadOrAhead(const std::string& path) {
    if (const auto file = Find(path)) return file->bytes;
    return QX2D::ReadResource(path);
}

const Kernel::Utility::DecodedImages* FilesAhead::PicturesOf(std::string_view path,
                                                             const QX2D::ResourceBytes& bytes) {
    // The set lives as long as the file's entry, which the caller's bytes share.
    const auto file = Find(path);
    return file && bytes && file->bytes.data == bytes.data ? file->pictures.get() : nullptr;
}

} // namespace Game
