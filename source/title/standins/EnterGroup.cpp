/*
 * Makes the flow and puts the shared static result back to -1, dropping any earlier outcome.
 */
#include "title/standins/EnterGroup.h"

namespace Title {

int TitleGo::EnterGroup::s_result = -1;
int TitleGo::EnterGroup::s_status = 0;

std::shared_ptr<TitleGo::EnterGroup> TitleGo::EnterGroup::Create() {
    auto flow = std::allocate_shared<EnterGroup>(QX::Allocator<EnterGroup>(), &s_status);
    s_result = -1;
    return flow;
}

} // namespace Title
