// The direction of one action. Stand-in of the presentation: no scripts are stepped and nothing is
// shown, but the order of what an action does to the records is kept: the blow's damage lands once
// (BtApplyDamage), then the magic influence (acting command magic), the after-action influences, the
// Nitroglycerin check, and the restoration, the defeat or the return home of the defender.
// The influence operations are static members that the influence rules define.
#pragma once

#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/PL_ODER.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoDirection : public QXFramework::Behaviour::Co {
public:
    using Ptr = QXFramework::Behaviour::Ptr;

    CoDirection(PL_ODER* action, int damage) : m_action(action), m_damage(damage) {}

    bool operator()(Ptr self) override;

    // The damage of a blow on the receiver R from O: Game::DamageFighter for damage above 0 (its
    // result becomes the direction's restore code), a landed blow (anything but a miss) wakes R.
    // Nothing during the finishing replay's stages 1 to 4.
    static void BtApplyDamage(int receiverSlot, int otherSlot, int damage);

    // Each bool operation pushes its coroutine with Call and returns true while it still runs.
    static bool SetMgcInfluence(const Ptr& b, int casterSlot, int targetSlot, BT_C targetCommand, int damage);
    static bool AtkMgcInflnc(const Ptr& b, int casterSlot, int targetSlot, int attackMagic, int damage);
    static bool SetEtcInfluence(const Ptr& b, PL_ODER* action, int damage, BT_C actingCommand);
    static bool NitroCheck(const Ptr& b, BT_C attackerCommand, int defenderSlot, int attackerSlot, int damage);
    static void RstrtnDirection(const Ptr& b, int slot, int restoreCode);
    static bool DeadDirection(const Ptr& b, int slot);
    static void DeadMonster(const Ptr& b, int slot);

private:
    enum Resume : int { kBegin = 0, kMagic, kEtc, kNitro, kEnding, kDefeated, kDone };

    PL_ODER* m_action;
    int m_damage;
};

} // namespace Battle
