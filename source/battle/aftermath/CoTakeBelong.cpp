/*
 * Runs the taking in two waits: the picker fills m_ids, then the goods scene hands the picked
 * goods to the taker. Each case stores the next m_resume before it starts a wait, because the
 * coroutine returns there and comes back in through the switch. Every end goes through Finish,
 * which publishes the count in TakeWork() and takes the help callback away again.
 */
#include "battle/aftermath/CoTakeBelong.h"

#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/GoodsHelpFrameCallback.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "gamework/goods/GoodsScenes.h"

#include <algorithm>

namespace Battle {

namespace CoTakeBelongLocal {
constexpr int kGoodsFlags = 1;
} // namespace CoTakeBelongLocal

bool CoTakeBelong::Finish(const QXFramework::Behaviour::Ptr& self) {
    // An end before the goods scene has added no callback, so there is nothing to remove then.
    if (m_callbackAdded)
        if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get()))
            battle->RemoveFrameCallback(&GoodsHelpFrameCallback);
    m_callbackAdded = false;
    TakeWork().takenCount = m_taken;
    m_resume = kFinished;
    return false;
}

bool CoTakeBelong::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kBegin:
        m_ids = {0, 0, 0};
        m_taken = 0;
        // Only a player can receive the goods: nothing is chosen for anyone else.
        if (!GetSlotPlayerParam(m_takerSlot)) return Finish(self);
        m_resume = kSelected;
        // m_ids holds three goods, so a limit of 5 becomes 3. The ids are read after the wait, so
        // they have to be a member, not a local. A false return means no wait, and the pick is
        // read in this same pass.
        if (CoBedMain::SelectBelong(self, m_takerSlot, m_loserSlot, std::min(m_limit, int(m_ids.size())),
                                    m_windowBase, m_isMagic, m_ids.data()))
            return true;
        [[fallthrough]];
    case kSelected: {
        m_taken = TakeWork().pickedCount;
        if (m_taken == 0) return Finish(self);
        if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get())) {
            battle->AddFrameCallback(&GoodsHelpFrameCallback);
            m_callbackAdded = true;
        }
        const int taker = GetSlot(m_takerSlot)->fighter;
        m_resume = kGiven;
        const bool started =
            m_isMagic
                ? GameWork::GoodsScenes::GetMagic(*self, taker, m_ids[0], m_ids[1], m_ids[2], CoTakeBelongLocal::kGoodsFlags)
                : GameWork::GoodsScenes::GetItem(*self, taker, m_ids[0], m_ids[1], m_ids[2], CoTakeBelongLocal::kGoodsFlags);
        // kGiven has no case of its own: coming back from the scene lands in default, which ends
        // the same way as a scene that did not start.
        if (started) return true;
        return Finish(self);
    }
    default:
        return Finish(self);
    }
}

} // namespace Battle
