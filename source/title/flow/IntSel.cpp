/*
 * Sets up the two-entry play-style menu and hands the shared entry menu the address of its static
 * result word.
 */
#include "title/flow/IntSel.h"

#include "kernel/memory/QXAllocator.h"

namespace Title {

int TitleGo::IntSel::s_result = 0;

TitleGo::IntSel::IntSel() : EntryMenu(Entries{2, {4208, 4209, 0}, {4205, 4206, 0}, 4204, &s_result}) {}

std::shared_ptr<TitleGo::IntSel> TitleGo::IntSel::Create() {
    return std::allocate_shared<IntSel>(QX::Allocator<IntSel>());
}

} // namespace Title
