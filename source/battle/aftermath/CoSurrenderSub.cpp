/*
 * Settles a surrender as a step machine whose first step picks the route from who won and who
 * lost. A monster winner takes its loss, and a player winner of a type below 8 gets a beaten
 * monster's drop; both go straight to the close. Otherwise the girls are taken first, and the
 * status windows, the menu and the grudge follow in turn when the loser is a player. m_resume is
 * set before each call, so a call that waits and one that does not lead to the same next step.
 */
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

namespace CoSurrenderSubLocal {

enum Step : int { kBegin = 0, kStatus, kMenu, kGrudge, kClose, kDone };

constexpr unsigned kFirstDevilType = 8;
constexpr unsigned kThiefRow = 175;
// Everything the thief takes: items, field magic and money.
constexpr int kAllBelongings = 7;
constexpr unsigned kSurrenderGrudge = 5;

} // namespace CoSurrenderSubLocal

bool CoSurrenderSub::operator()(QXFramework::Behaviour::Ptr self) {
    auto* battle = dynamic_cast<BattleBehaviour*>(self.get());
    for (;;) {
        switch (m_resume) {
        case CoSurrenderSubLocal::kBegin: {
            // Both slot numbers must name existing slots, because the results are dereferenced
            // directly.
            const BattleSlot& winner = *GetSlot(m_winner);
            const BattleSlot& loser = *GetSlot(m_loser);
            // A slot without param counts as type 0, which is neither the thief's row nor a devil.
            const unsigned type = winner.param ? winner.param->type : 0;
            // Kind 0 is a monster, and only then is type compared with a monster row number.
            if (winner.kind == 0) {
                m_resume = CoSurrenderSubLocal::kClose;
                if (type == CoSurrenderSubLocal::kThiefRow) {
                    if (battle && battle->BtClearBelong(m_loser, CoSurrenderSubLocal::kAllBelongings, false)) return true;
                } else if (MonsterTakeOnSurrender(self, m_loser) && PushedAbove(*self, this)) {
                    return true;
                }
                continue;
            }
            if (type < CoSurrenderSubLocal::kFirstDevilType && loser.kind == 0) {
                m_resume = CoSurrenderSubLocal::kClose;
                if (GetMonsterLost(self, m_winner, m_loser, 2)) return true;
                continue;
            }
            // This also runs when a devil has beaten a monster; that pairing is sorted out only in
            // kStatus.
            m_resume = CoSurrenderSubLocal::kStatus;
            if (GetVillageDaughters(self, m_winner, m_loser)) return true;
            continue;
        }
        case CoSurrenderSubLocal::kStatus:
            // A devil who beat a surrendering monster has no menu to offer it: the status windows,
            // the surrender menu and the grudge are for a player loser only.
            if (!GetSlotPlayerParam(m_loser)) {
                m_resume = CoSurrenderSubLocal::kClose;
                continue;
            }
            m_resume = CoSurrenderSubLocal::kMenu;
            if (CoBedMain::BtEndStatWd(self) && PushedAbove(*self, this)) return true;
            continue;
        case CoSurrenderSubLocal::kMenu:
            m_resume = CoSurrenderSubLocal::kGrudge;
            if (CoBedMain::SelectSrrndrTake(self, m_winner, m_loser) && PushedAbove(*self, this)) return true;
            continue;
        case CoSurrenderSubLocal::kGrudge:
            // The menu's outcome is not looked at, so the grudge grows even when the winner took
            // nothing.
            if (GameWork::PlayerParam* loser = GetSlotPlayerParam(m_loser)) loser->grudge += CoSurrenderSubLocal::kSurrenderGrudge;
            m_resume = CoSurrenderSubLocal::kClose;
            continue;
        case CoSurrenderSubLocal::kClose:
            m_resume = CoSurrenderSubLocal::kDone;
            if (self->MessageWindowClose(false)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
