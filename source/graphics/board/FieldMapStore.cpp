#include "graphics/board/FieldMapStore.h"

#include "foundation/core/RecentList.h"
#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"

#include <algorithm>
#include <string>
#include <utility>

namespace QX2D {

namespace FieldMapStoreLocal {

struct Held {
    std::shared_ptr<const FieldMap::Files> files;
    // The program folder the files were read from: the same path names another file in another one.
    std::string folder;
};

Utility::RecentList<Held, FieldMapStore::kCapacity> s_held;

bool StillThere(const FieldMap::Files& files) {
    if (Kernel::g_File == nullptr) return false;
    return std::all_of(files.entries.begin(), files.entries.end(),
                       [](const FieldMap::File& file) { return Kernel::g_File->Exists(file.path); });
}

} // namespace FieldMapStoreLocal

std::shared_ptr<const FieldMap::Files> FieldMapStore::Find(std::int32_t kind) {
    auto& held = FieldMapStoreLocal::s_held;
    const FieldMapStoreLocal::Held* found =
        held.Find([kind](const FieldMapStoreLocal::Held& h) { return h.files->kind == kind; });
    if (!found) return nullptr;
    if (found->folder != Kernel::GetProgramFolder().str() || !FieldMapStoreLocal::StillThere(*found->files)) {
        held.DropFront();
        return nullptr;
    }
    return found->files;
}

void FieldMapStore::Keep(std::shared_ptr<const FieldMap::Files> files) {
    if (!files || !files->Complete()) return;
    const std::int32_t kind = files->kind;
    FieldMapStoreLocal::s_held.Keep(
        {std::move(files), Kernel::GetProgramFolder().str()},
        [kind](const FieldMapStoreLocal::Held& h) { return h.files->kind == kind; });
}

void FieldMapStore::Release() {
    FieldMapStoreLocal::s_held.Clear();
}

std::size_t FieldMapStore::Size() {
    return FieldMapStoreLocal::s_held.Size();
}

std::size_t FieldMapStore::Bytes() {
    std::size_t bytes = 0;
    for (const FieldMapStoreLocal::Held& h : FieldMapStoreLocal::s_held)
        bytes += h.files->Bytes();
    return bytes;
}

} // namespace QX2D
