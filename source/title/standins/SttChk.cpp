/*
 * Passes the flow's totals to the game's single Ttl object as the last act of the setup screen.
 */
#include "title/standins/SttChk.h"

#include "foundation/records/Ttl.h"
#include "kernel/memory/QXAllocator.h"
#include "title/shell/TitleGo.h"

namespace Title {

int TitleGo::SttChk::s_status = 0;

TitleGo::SttChk::SttChk(TotalCoroutine* flow) : EndsAtOnce(&s_status, flow) {}

std::shared_ptr<TitleGo::SttChk> TitleGo::SttChk::Create(TotalCoroutine* flow) {
    return std::allocate_shared<SttChk>(QX::Allocator<SttChk>(), flow);
}

void TitleGo::SttChk::Finish(TotalCoroutine& flow, QXFramework::Behaviour&) {
    // This happens in the coroutine's first step, not when the screen is made, so changes to the
    // totals before that step still count.
    GameWork::Ttl::GetInstance().SetTotal(flow.total);
}

std::shared_ptr<TitleGo::SttChk> TitleGo::StartSttChk(TotalCoroutine* flow) {
    std::shared_ptr<SttChk> screen = SttChk::Create(flow);
    GetCoroutines().Start(screen);
    return screen;
}

} // namespace Title
