/*
 * Plays the defeat of one fighter and then gives the stage back to the others. A slot of kind 1
 * takes a camera move and a pause before its sequence starts; any other slot goes straight to the
 * monster's burst. Both paths meet in the last step, which shows the models hidden at the start,
 * so the coroutine must be run to its end.
 */
#include "battle/influence/CoDeadDirection.h"

#include "battle/aftermath/dead/CoBddInitDeadHuman.h"
#include "battle/direction/DirectionOps.h"
#include "battle/influence/InfluenceSupport.h"
#include "battle/influence/Influences.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/SlotModels.h"

namespace Battle {

namespace CoDeadDirectionLocal {

constexpr int kDefeatPause = 60;
constexpr int kFallenPattern = 4;

enum Step : int { kPause = 1, kDone = 2 };

} // namespace CoDeadDirectionLocal

bool CoDeadDirection::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kStart:
        // The other combatants are hidden while the defeat plays.
        ShowPartnerModels(m_slot & 1, false);
        SetSlotModelPattern(m_slot, CoDeadDirectionLocal::kFallenPattern);
        if (GetSlot(m_slot)->kind == 1) {
            ReturnSlotHome(m_slot);
            MoveCameraToSlot(m_slot, 1, 360, 1000.0f, 0);
            // The call before places the camera at once (0 frames); this one moves it over 120 /
            // FrameDivisor() frames, 60 with a divisor of 2.
            MoveCameraToSlot(m_slot, 0, 270, 1000.0f, 120 / FrameDivisor());
            m_wait = CoDeadDirectionLocal::kDefeatPause;
            m_resume = CoDeadDirectionLocal::kPause;
            return true;
        }
        Influence::DeadMonster(self, m_slot);
        m_resume = CoDeadDirectionLocal::kDone;
        return true;
    case CoDeadDirectionLocal::kPause:
        // Counts from 60, so 59 passes return here and the 60th starts the defeat sequence.
        if (--m_wait > 0) return true;
        Influence::AsGame(self).StartCo(Game::GameBehaviour::MakeCo<CoBddInitDeadHuman>(m_slot));
        m_resume = CoDeadDirectionLocal::kDone;
        return true;
    default:
        ShowPartnerModels(m_slot & 1, true);
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
