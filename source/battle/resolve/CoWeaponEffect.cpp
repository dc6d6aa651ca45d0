/*
 * Decides the weapon specials of both fighters once, writes the outcome into the shared battle
 * state, and then shows up to two lights in turn, the acting side's first. Later steps of the
 * action read the changed commands, effect code and forced surrender from that state, so this has
 * to run before them.
 */
#include "battle/resolve/CoWeaponEffect.h"

#include "battle/present/BattleCamera.h"
#include "battle/present/EquipSpark.h"
#include "battle/resolve/ResolveNames.h"
#include "battle/rules/BattleDamage.h"
#include "battle/rules/WeaponEffects.h"
#include "battle/rules/state/BattleState.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace CoWeaponEffectLocal {
enum Step : int { kDecide = 0, kActingLightShown = 1, kDone = 2 };
} // namespace CoWeaponEffectLocal

bool CoWeaponEffect::ShowLight(const QXFramework::Behaviour::Ptr& self, int slot, int text) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // Text 0 means the light has nothing to announce: no spark, no camera move and no wait.
    if (!game || text == 0) return false;
    m_weaponName = SlotWeaponName(slot);
    m_fighterName = SlotFighterName(slot);
    m_args = {QXFramework::String_Arg(m_weaponName), QXFramework::String_Arg(m_fighterName)};
    PlaySparkAtEquip(self, slot, false);
    MoveCameraToSlot(slot, 0, 360, 650.0f, 0);
    return game->MessageWaitString(GetText(text), 0, m_args);
}

bool CoWeaponEffect::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case CoWeaponEffectLocal::kDecide: {
        BattleState& state = State();
        BattleSide& acting = state.sides[std::size_t(m_acting & 1)];
        BattleSide& defending = state.sides[std::size_t(m_other & 1)];
        // Both commands go into the decision together, before either is overwritten below.
        const WeaponEffectOutcome out = DecideWeaponEffects(SlotCombatant(m_acting), SlotCombatant(m_other),
                                                            acting.command, defending.command, defending.disabledCommands);
        state.effectCode = out.effectCode;
        acting.command = static_cast<BT_C>(out.actingCommand);
        defending.command = static_cast<BT_C>(out.defendingCommand);
        // The flag is only ever raised here, not cleared; the surrender check passes it on to its
        // decision.
        if (out.forcedSurrender) defending.forcedSurrender = 1;
        // Kept in members because the defender's light may be shown in a later call, when the
        // outcome is gone.
        m_actingLight = out.actingLight;
        m_defendingLight = out.defendingLight;
        m_resume = CoWeaponEffectLocal::kActingLightShown;
        if (ShowLight(self, m_acting, m_actingLight)) return true;
        [[fallthrough]];
    }
    case CoWeaponEffectLocal::kActingLightShown:
        m_resume = CoWeaponEffectLocal::kDone;
        if (ShowLight(self, m_other, m_defendingLight)) return true;
        [[fallthrough]];
    default: m_resume = kFinished; return false;
    }
}

} // namespace Battle
