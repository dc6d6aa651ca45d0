/*
 * Accepts the turn order without touching the flow. The result is -1 from construction and becomes
 * 0 in Finish, which runs only when there is a flow; the caller should read it after the screen
 * has ended.
 */
#include "title/standins/SplTrn.h"

#include "kernel/memory/QXAllocator.h"
#include "title/shell/TitleGo.h"

namespace Title {

int TitleGo::SplTrn::s_result = -1;
int TitleGo::SplTrn::s_status = 0;

TitleGo::SplTrn::SplTrn(TotalCoroutine* flow) : EndsAtOnce(&s_status, flow) {
    s_result = -1;
}

std::shared_ptr<TitleGo::SplTrn> TitleGo::SplTrn::Create(TotalCoroutine* flow) {
    return std::allocate_shared<SplTrn>(QX::Allocator<SplTrn>(), flow);
}

void TitleGo::SplTrn::Finish(TotalCoroutine&, QXFramework::Behaviour&) {
    s_result = 0;
}

std::shared_ptr<TitleGo::SplTrn> TitleGo::StartSplTrn(TotalCoroutine* flow) {
    std::shared_ptr<SplTrn> screen = SplTrn::Create(flow);
    GetCoroutines().Start(screen);
    return screen;
}

} // namespace Title
