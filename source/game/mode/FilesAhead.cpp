#include "game/mode/FilesAhead.h"

#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Game {

namespace FilesAheadLocal {

using File = std::shared_ptr<const Battle::FileImage>;

std::mutex s_mutex;
// By path; nothing is added once Read has filled them, so nothing is dropped either.
std::map<std::string, File, std::less<>> s_files;
std::size_t s_bytes = 0;
// The program folder the files were read from: the same path names another file in another one.
std::string s_folder;

} // namespace FilesAheadLocal

void FilesAhead::Read(const std::vector<std::string>& paths, std::size_t budget) {
    // What is kept is what reading the list in order into a list bounded by the budget would keep:
    // the files read last, as many as fit. So the files are read from the last path back, and the
    // read stops at the first file that does not fit the bytes left: every path before it would
    // only have been read and dropped. A path listed twice counts where it is listed last.
    std::vector<FilesAheadLocal::File> kept;
    std::unordered_set<std::string_view> seen;
    std::size_t bytes = 0;
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        if (!seen.insert(*path).second || Kernel::g_File == nullptr || !Kernel::g_File->Exists(*path))
            continue;
        auto file = std::make_shared<const Battle::FileImage>(Battle::FileImage::Read(*path));
        if (!*file) continue;
        // A file heavier than the whole budget is not kept, and takes no other file's place.
        const std::size_t weight = file->Bytes();
        if (weight > budget) continue;
        if (weight > budget - bytes) break;
        bytes += weight;
        kept.push_back(std::move(file));
    }
    std::map<std::string, FilesAheadLocal::File, std::less<>> files;
    for (auto& file : kept)
        files.emplace(file->path, std::move(file));
    std::lock_guard lock(FilesAheadLocal::s_mutex);
    FilesAheadLocal::s_files = std::move(files);
    FilesAheadLocal::s_bytes = bytes;
    FilesAheadLocal::s_folder = Kernel::GetProgramFolder().str();
}

void FilesAhead::Release() {
    std::map<std::string, FilesAheadLocal::File, std::less<>> files;
    std::lock_guard lock(FilesAheadLocal::s_mutex);
    std::swap(files, FilesAheadLocal::s_files);
    FilesAheadLocal::s_bytes = 0;
}

std::shared_ptr<const Battle::FileImage> FilesAhead::Find(std::string_view path) {
    FilesAheadLocal::File file;
    {
        std::lock_guard lock(FilesAheadLocal::s_mutex);
        if (FilesAheadLocal::s_folder != Kernel::GetProgramFolder().str()) return nullptr;
        const auto found = FilesAheadLocal::s_files.find(path);
        if (found == FilesAheadLocal::s_files.end()) return nullptr;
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

std::size_t FilesAhead::Size() {
    std::lock_guard lock(FilesAheadLocal::s_mutex);
    return FilesAheadLocal::s_files.size();
}

std::size_t FilesAhead::Bytes() {
    std::lock_guard lock(FilesAheadLocal::s_mutex);
    return FilesAheadLocal::s_bytes;
}

} // namespace Game
