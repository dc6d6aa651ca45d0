/*
 * Clears the aiming sprites, records the aim in the user's battle statuses and announces it. The
 * row picks both the kind of aim and the message, so TakeAim and AimMessage must be given the same
 * one.
 */
#include "battle/effects/CoSCNerai.h"

#include "battle/effects/Aim.h"
#include "battle/rules/ability/AimRules.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

CoSCNerai::CoSCNerai(const MGC_CNTRL* control) {
    if (control) {
        m_side = control->side;
        m_other = control->otherSide;
        m_row = control->index;
    }
}

bool CoSCNerai::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    m_resume = kFinished;
    // The sprites are hidden before the records are checked, so they disappear even when a slot is
    // empty.
    if (self) {
        for (const int id : {Aim::kScopeSprite, Aim::kLockOnSprite})
            if (auto sprite = self->GetObject(id)) sprite->SetVisible(0);
    }
    GameWork::Param* user = GetSlot(m_side)->param;
    GameWork::Param* target = GetSlot(m_other)->param;
    if (!user || !target) return false;
    // The mark names the opponent by its fighter number, not by its slot.
    TakeAim(user->bt_stat, m_row, GetSlot(m_other)->fighter);
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return false;
    m_resume = 1;
    return game->MessageWaitString(GetText(AimMessage(m_row)), 0,
                             {QXFramework::String_Arg(user->name), QXFramework::String_Arg(target->name)});
}

} // namespace Battle
