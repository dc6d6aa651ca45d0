/*
 * Makes the flow and sets the shared static result to 0, so no earlier outcome is left over.
 */
#include "title/standins/ContinueGroup.h"

namespace Title {

int TitleGo::ContinueGroup::s_result = 0;
int TitleGo::ContinueGroup::s_status = 0;

std::shared_ptr<TitleGo::ContinueGroup> TitleGo::ContinueGroup::Create() {
    auto flow = std::allocate_shared<ContinueGroup>(QX::Allocator<ContinueGroup>(), &s_status);
    s_result = 0;
    return flow;
}

} // namespace Title
