/*
 * Builds the three-entry group menu from fixed text numbers and hands EntryMenu the address of the
 * static result word.
 */
#include "title/flow/CmcSel.h"

#include "kernel/memory/QXAllocator.h"

namespace Title {

int TitleGo::CmcSel::s_result = 0;

TitleGo::CmcSel::CmcSel() : EntryMenu(Entries{3, {4215, 4216, 4217}, {4212, 4213, 4214}, 4211, &s_result}) {}

std::shared_ptr<TitleGo::CmcSel> TitleGo::CmcSel::Create() {
    return std::allocate_shared<CmcSel>(QX::Allocator<CmcSel>());
}

} // namespace Title
