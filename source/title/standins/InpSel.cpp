/*
 * Runs the controller assignment and then fills in missing pads, in up to two steps of one
 * coroutine. The first step starts the assignment and yields; the second finds the human seats
 * still without a pad.
 */
#include "title/standins/InpSel.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "kernel/memory/QXAllocator.h"
#include "title/shell/TitleGo.h"
#include "title/standins/CoPadSelect.h"

namespace Title {

int TitleGo::InpSel::s_status = 0;

TitleGo::InpSel::InpSel(TotalCoroutine* flow) : GoCoroutine(&s_status), m_flow(flow) {}

std::shared_ptr<TitleGo::InpSel> TitleGo::InpSel::Create(TotalCoroutine* flow) {
    return std::allocate_shared<InpSel>(QX::Allocator<InpSel>(), flow);
}

bool TitleGo::InpSel::operator()(std::shared_ptr<QXFramework::Behaviour> self) {
    if (m_resume == kStart) {
        // The resume point is set before the yield, so the next call skips the start instead of
        // opening the assignment again. If no screen was made, the same call goes on to the pads.
        m_resume = 1;
        if (Game::CoPadSelect::Start(*self, 0)) return true;
    }
    // The least a controller step does: every human seat without a pad gets the first connected one.
    for (GameWork::Player& player : GameWork::PlayerVector())
        if (player.m_param.com == 0 && player.m_param.pad_slot < 0)
            player.m_param.pad_slot = GamepadInstance().GetFirstConnectedPad();
    m_resume = kFinished;
    return false;
}

} // namespace Title
