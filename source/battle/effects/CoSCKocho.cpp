/*
 * Strips the opponent's weapon in one run and recomputes its stats in the next, with the message
 * between them. m_resume carries the outcome across: kDropped asks for the recompute, kNothing
 * goes straight to the end.
 */
#include "battle/effects/CoSCKocho.h"

#include "battle/influence/InfluenceSupport.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/ability/TickleRule.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/GoodsCategory.h"

namespace Battle {

namespace CoSCKochoLocal {

constexpr TextID kDropped = 508;
constexpr TextID kNothingHappened = 568;
constexpr int kDropSound = 106;

} // namespace CoSCKochoLocal

CoSCKocho::CoSCKocho(const MGC_CNTRL* control) {
    if (control) m_other = control->otherSide;
}

bool CoSCKocho::operator()(QXFramework::Behaviour::Ptr self) {
    // Inside the class, kDropped is the Step value 1, which hides nothing of the text id
    // CoSCKochoLocal::kDropped; the two must stay qualified as they are.
    if (m_resume == kDropped) Game::CalcFighterParam(GetSlot(m_other)->fighter);
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    GameWork::PlayerParam* victim = GetSlotPlayerParam(m_other);
    if (!victim || victim->weapon == 0) {
        m_resume = kNothing;
        return !game || game->MessageWaitString(GetText(CoSCKochoLocal::kNothingHappened), 0);
    }
    // The name is taken by the weapon's id before the record lets it go.
    const QXFramework::String_Arg name = Influence::GoodsArg(GameWork::kGoodsWeapon, victim->weapon);
    QXFramework::PlaySE(CoSCKochoLocal::kDropSound);
    // The goods code is the weapon category plus the weapon's id, so this too has to come before
    // DropWeapon changes the record.
    ShatterEquipment(self, m_other, GameWork::kGoodsWeapon + int(victim->weapon), false);
    DropWeapon(victim);
    SetSlotStance(self, m_other);
    m_resume = kDropped;
    return !game || game->MessageWaitString(GetText(CoSCKochoLocal::kDropped), 0, {Influence::NameArg(victim->p), name});
}

} // namespace Battle
