#include "graphics/board/FieldMapStore.h"

#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace QX2D {

namespace FieldMapStoreLocal {

struct Held {
    std::shared_ptr<const FieldMap::Files> files;
    // The program folder the files were read from: the same path names another file in another one.
    std::string folder;
};

// The most recently used first.
std::vector<Held> s_held;

bool StillThere(const FieldMap::Files& files) {
    if (Kernel::g_File == nullptr) return false;
    return std::all_of(files.entries.begin(), files.entries.end(),
                       [](const FieldMap::File& file) { return Kernel::g_File->Exists(file.path); });
}

} // namespace FieldMapStoreLocal

std::shared_ptr<const FieldMap::Files> FieldMapStore::Find(std::int32_t kind) {
    auto& held = FieldMapStoreLocal::s_held;
    const auto found = std::find_if(held.begin(), held.end(), [kind](const FieldMapStoreLocal::Held& h) {
        return h.files->kind == kind;
    });
    if (found == held.end()) return nullptr;
    if (found->folder != Kernel::GetProgramFolder().str() || !FieldMapStoreLocal::StillThere(*found->files)) {
        held.erase(found);
        return nullptr;
    }
    std::rotate(held.begin(), found, found + 1);
    return held.front().files;
}

void FieldMapStore::Keep(std::shared_ptr<const FieldMap::Files> files) {
    if (!files || !files->Complete()) return;
    auto& held = FieldMapStoreLocal::s_held;
    const std::int32_t kind = files->kind;
    held.erase(std::remove_if(held.begin(), held.end(),
                              [kind](const FieldMapStoreLocal::Held& h) { return h.files->kind == kind; }),
               held.end());
    held.insert(held.begin(), {std::move(files), Kernel::GetProgramFolder().str()});
    if (held.size() > kCapacity) held.resize(kCapacity);
}

void FieldMapStore::Release() {
    std::vector<FieldMapStoreLocal::Held>().swap(FieldMapStoreLocal::s_held);
}

std::size_t FieldMapStore::Size() {
    return FieldMapStoreLocal::s_held.size();
}

std::size_t FieldMapStore::Bytes() {
    std::size_t bytes = 0;
    for (const FieldMapStoreLocal::Held& h : FieldMapStoreLocal::s_held)
        bytes += h.files->Bytes();
    return bytes;
}

} // namespace QX2D
