/*
 * Configures the shared entry menu with two entries and a static word for the result, allocated
 * through QX::Allocator.
 */
#include "title/flow/StdSel.h"

#include "kernel/memory/QXAllocator.h"

namespace Title {

int TitleGo::StdSel::s_result = 0;

TitleGo::StdSel::StdSel() : EntryMenu(Entries{2, {4221, 4222, 0}, {4219, 4220, 0}, 4218, &s_result}) {}

std::shared_ptr<TitleGo::StdSel> TitleGo::StdSel::Create() {
    return std::allocate_shared<StdSel>(QX::Allocator<StdSel>());
}

} // namespace Title
