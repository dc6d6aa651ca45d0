// The direction of one action: steps the acting and the other slot's direction scripts frame by
// frame until both have ended (replaying a killing blow three times from a snapshot), waits for
// the magic effects, applies the magic influence and the after-action influences, waits for the
// floating numbers, brings the attacker home, runs the Nitroglycerin check and ends with a
// restoration, a defeat or the defender's return home. The blow's damage reaches the records
// through BtApplyDamage when the receiving script takes the blow.
// The influence operations are static members that the influence rules define.
#pragma once

#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/PL_ODER.h"
#include "battle/script/DirectionScript.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoDirection : public QXFramework::Behaviour::Co {
public:
    using Ptr = QXFramework::Behaviour::Ptr;

    // Frames the two scripts may run before the direction ends them: a script that waits for
    // something that never comes must not hold the battle.
    static constexpr int kScriptFrameLimit = 3600;

    CoDirection(PL_ODER* action, int damage) : m_action(action), m_damage(damage) {}

    bool operator()(Ptr self) override;

    // One step of the script of slot self at position p (other: its opponent, defender: the
    // action's defender slot). True when it started a coroutine on the behaviour's stack that the
    // caller waits for; false when the script waits for the next frame or has ended.
    static bool Animation(const Ptr& behaviour, int self, int other, int defender, int damage, const ScriptWord*& p);
    // Whether the script of slot at p has ended: null or on its end code, and not a weapon strike
    // after which the slot's cast script goes on.
    static bool ScriptEnded(int slot, const ScriptWord* p);

    // The damage of a blow on the receiver R from O: Game::DamageFighter for damage above 0 (its
    // result becomes the direction's restore code), a landed blow (anything but a miss) wakes R,
    // and the floating number shows it. Nothing during the finishing replay's stages 1 to 4.
    static void BtApplyDamage(int receiverSlot, int otherSlot, int damage);
    // The action whose direction runs; null between directions.
    static const PL_ODER* Running();

    // Each bool operation pushes its coroutine with Call and returns true while it still runs.
    static bool SetMgcInfluence(const Ptr& b, int casterSlot, int targetSlot, BT_C targetCommand, int damage);
    static bool AtkMgcInflnc(const Ptr& b, int casterSlot, int targetSlot, int attackMagic, int damage);
    static bool SetEtcInfluence(const Ptr& b, PL_ODER* action, int damage, BT_C actingCommand);
    static bool NitroCheck(const Ptr& b, BT_C attackerCommand, int defenderSlot, int attackerSlot, int damage);
    static void RstrtnDirection(const Ptr& b, int slot, int restoreCode);
    static bool DeadDirection(const Ptr& b, int slot);
    static void DeadMonster(const Ptr& b, int slot);

private:
    enum Resume : int {
        kBegin = 0,
        kScripts,
        kOtherScript,
        kReplay,
        kScriptsDone,
        kControlsFinished,
        kMagicDone,
        kEtcDone,
        kNumbers,
        kNitroDone,
        kRestored,
        kDefeated,
    };

    bool StepScripts(const Ptr& self);
    bool EndScripts(const Ptr& self);
    bool AfterNumbers(const Ptr& self);
    bool Ending(const Ptr& self);

    PL_ODER* m_action;
    int m_damage;
    int m_stepTimer = 0;
    int m_frames = 0;
};

} // namespace Battle
