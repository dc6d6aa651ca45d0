/*
 * Prepares the blow in one pass: pose and script are filled in before the message wait, so whoever
 * keeps the object can read them through its getters once it has finished.
 */
#include "battle/resolve/CoSetAttackSelf.h"

#include "battle/present/BattleCamera.h"
#include "battle/resolve/ResolveNames.h"
#include "battle/resolve/SlotScripts.h"
#include "battle/rules/state/BattleState.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace CoSetAttackSelfLocal {
constexpr TextID kTextCurse = 578;
} // namespace CoSetAttackSelfLocal

bool CoSetAttackSelf::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        // Set before the wait, so the call after the message goes straight to the finish.
        m_resume = 1;
        SelfBlowMotion(m_slot, m_pose, m_script);
        MoveCameraToSlot(m_slot, 1, 360, 1000.0f, -1);
        auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
        m_name = SlotFighterName(m_slot);
        m_args = {QXFramework::String_Arg(m_name)};
        if (game && game->MessageWaitString(GetText(CoSetAttackSelfLocal::kTextCurse), 3, m_args)) return true;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle
