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

struct HeldBytes {
    std::size_t operator()(const Held& h) const { return h.files->Bytes(); }
};

Utility::RecentList<Held, FieldMapStore::kCapacity, HeldBytes> s_held{FieldMapStore::kBudget};
// The data folder the held sets were last checked in: a lookup in another one checks them again.
std::string s_checkedFolder;

bool StillThere(const FieldMap::Files& files) {
    if (Kernel::g_File == nullptr) return false;
    return std::all_of(files.entries.begin(), files.entries.end(),
                       [](const FieldMap::File& file) { return Kernel::g_File->Exists(file.path); });
}

// Once in each data folder, drops the sets read from it whose files it no longer shows (a set kept
// later was read there just before). Sets of other folders wait for a lookup in theirs.
void CheckIn(const std::string& folder) {
    if (folder == s_checkedFolder) return;
    s_held.DropIf([&folder](const Held& h) { return h.folder == folder && !StillThere(*h.files); });
    s_checkedFolder = folder;
}

auto OfKind(std::int32_t kind) {
    return [kind](const Held& h) { return h.files->kind == kind; };
}

} // namespace FieldMapStoreLocal

std::shared_ptr<const FieldMap::Files> FieldMapStore::Find(std::int32_t kind) {
    auto& held = FieldMapStoreLocal::s_held;
    const std::string folder = Kernel::GetProgramFolder().str();
    FieldMapStoreLocal::CheckIn(folder);
    const FieldMapStoreLocal::Held* found = held.Find(FieldMapStoreLocal::OfKind(kind));
    if (!found) return nullptr;
    if (found->folder != folder) {
        held.DropIf(FieldMapStoreLocal::OfKind(kind));
        return nullptr;
    }
    return found->files;
}

bool FieldMapStore::Keep(std::shared_ptr<const FieldMap::Files> files) {
    if (!files || !files->Complete()) return false;
    const std::int32_t kind = files->kind;
    return FieldMapStoreLocal::s_held.Keep({std::move(files), Kernel::GetProgramFolder().str()},
                                           FieldMapStoreLocal::OfKind(kind));
}

void FieldMapStore::Release() {
    FieldMapStoreLocal::s_held.Clear();
    FieldMapStoreLocal::s_checkedFolder.clear();
}

std::size_t FieldMapStore::Size() {
    return FieldMapStoreLocal::s_held.Size();
}

std::size_t FieldMapStore::Bytes() {
    return FieldMapStoreLocal::s_held.Weight();
}

} // namespace QX2D
