/*
 * Makes the flow and puts the shared static result back to -1, dropping the outcome of an earlier
 * one.
 */
#include "title/standins/MakeGroup.h"

namespace Title {

int TitleGo::MakeGroup::s_result = -1;
int TitleGo::MakeGroup::s_status = 0;

std::shared_ptr<TitleGo::MakeGroup> TitleGo::MakeGroup::Create() {
    auto flow = std::allocate_shared<MakeGroup>(QX::Allocator<MakeGroup>(), &s_status);
    s_result = -1;
    return flow;
}

} // namespace Title
