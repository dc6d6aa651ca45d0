#include "battle/aftermath/CoSurrenderSub.h"

#include "battle/aftermath/BattleRewards.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/MonsterLosses.h"
#include "battle/aftermath/PushedAbove.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"

namespace Battle {

namespace {

enum Step : int { kBegin = 0, kStatus, kMenu, kGrudge, kClose, kDone };

constexpr unsigned kFirstDevilType = 8;
constexpr unsigned kThiefRow = 175;
// Everything the thief takes: items, field magic and money.
constexpr int kAllBelongings = 7;
constexpr unsigned kSurrenderGrudge = 5;

} // namespace

bool CoSurrenderSub::operator()(QXFramework::Behaviour::Ptr self) {
    auto* battle = dynamic_cast<BattleBehaviour*>(self.get());
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            const BattleSlot& winner = *GetSlot(m_winner);
            const BattleSlot& loser = *GetSlot(m_loser);
            const unsigned type = winner.param ? winner.param->type : 0;
            if (winner.kind == 0) {
                m_resume = kClose;
                if (type == kThiefRow) {
                    if (battle && battle->BtClearBelong(m_loser, kAllBelongings, false)) return true;
                } else if (MonsterTakeOnSurrender(self, m_loser) && PushedAbove(*self, this)) {
                    return true;
                }
                continue;
            }
            if (type < kFirstDevilType && loser.kind == 0) {
                m_resume = kClose;
                if (GetMonsterLost(self, m_winner, m_loser, 2)) return true;
                continue;
            }
            m_resume = kStatus;
            if (GetVillageDaughters(self, m_winner, m_loser)) return true;
            continue;
        }
        case kStatus:
            // A devil who beat a surrendering monster has no menu to offer it: the status windows,
            // the surrender menu and the grudge are for a player loser only.
            if (!GetSlotPlayerParam(m_loser)) {
                m_resume = kClose;
                continue;
            }
            m_resume = kMenu;
            if (CoBedMain::BtEndStatWd(self) && PushedAbove(*self, this)) return true;
            continue;
        case kMenu:
            m_resume = kGrudge;
            if (CoBedMain::SelectSrrndrTake(self, m_winner, m_loser) && PushedAbove(*self, this)) return true;
            continue;
        case kGrudge:
            if (GameWork::PlayerParam* loser = GetSlotPlayerParam(m_loser)) loser->grudge += kSurrenderGrudge;
            m_resume = kClose;
            continue;
        case kClose:
            m_resume = kDone;
            if (self->MessageWindowClose(false)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
