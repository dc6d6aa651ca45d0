/*
 * Carries one action through a chain of states, from the first script step to the defender's fate.
 * Each state stores its successor in m_resume before it calls anything that may push a coroutine,
 * so the direction picks up at the right place whether or not it was suspended. The script
 * pointers, blow count, pause, replay stage and restore code sit in the shared Direction, where
 * the script interpreter and BtApplyDamage change them between steps. They are reset at the start
 * of a direction, so two directions must not run at once.
 */
#include "battle/direction/CoDirection.h"

#include "battle/direction/DirectionOps.h"
#include "battle/direction/WeaponStrike.h"
#include "battle/direction/FinishReplay.h"
#include "battle/influence/Influences.h"
#include "battle/present/BattleCamera.h"
#include "battle/resolve/BaMain.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/magic/BtMagic.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/DamageNumber.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "game/script/FighterServices.h"

#include <cstdio>

namespace Battle {

namespace CoDirectionLocal {

// Frames the direction waits for the floating numbers before it goes on without them.
constexpr int kNumberWaitLimit = 600;

// The action whose direction runs (the blows are reported with it).
const PL_ODER* RunningAction = nullptr;

// Bit 0 of a slot is its side, so a partner shares its leader's command: slot 3 reads side 1.
BT_C SideCommand(int slot) { return State().sides[std::size_t(slot & 1)].command; }

} // namespace CoDirectionLocal

std::shared_ptr<QXFramework::Behaviour::Co> MakeDirection(PL_ODER* action, int damage) {
    return Makers::direction(action, damage);
}

bool CoDirection::SetMgcInfluence(const Ptr& b, int casterSlot, int targetSlot, BT_C targetCommand, int damage) {
    return Influence::SetMgcInfluence(b, casterSlot, targetSlot, targetCommand, damage);
}
bool CoDirection::AtkMgcInflnc(const Ptr& b, int casterSlot, int targetSlot, int attackMagic, int damage) {
    return Influence::AtkMgcInflnc(b, casterSlot, targetSlot, attackMagic, damage);
}
bool CoDirection::SetEtcInfluence(const Ptr& b, PL_ODER* action, int damage, BT_C actingCommand) {
    return Influence::SetEtcInfluence(b, action, damage, actingCommand);
}
bool CoDirection::NitroCheck(const Ptr& b, BT_C attackerCommand, int defenderSlot, int attackerSlot, int damage) {
    return Influence::NitroCheck(b, attackerCommand, defenderSlot, attackerSlot, damage);
}
void CoDirection::RstrtnDirection(const Ptr& b, int slot, int restoreCode) { Influence::RstrtnDirection(b, slot, restoreCode); }
bool CoDirection::DeadDirection(const Ptr& b, int slot) { return Influence::DeadDirection(b, slot); }
void CoDirection::DeadMonster(const Ptr& b, int slot) { Influence::DeadMonster(b, slot); }

const PL_ODER* CoDirection::Running() { return CoDirectionLocal::RunningAction; }

// The replay test comes first, so a blow shown during stages 1 to 4 changes no record and does not
// raise appliedBlows either.
void CoDirection::BtApplyDamage(int receiverSlot, int otherSlot, int damage) {
    if (Direction.finishStage >= 1 && Direction.finishStage <= 4) return;
    if (receiverSlot < 0 || receiverSlot >= kBattleSlots || otherSlot < 0 || otherSlot >= kBattleSlots) return;
    // Outside a direction the record is made up from the slots alone: receiver 1 struck by slot 2
    // gives {0, 1, 2, 1}.
    const PL_ODER blow = CoDirectionLocal::RunningAction ? *CoDirectionLocal::RunningAction : PL_ODER{otherSlot & 1, receiverSlot & 1, otherSlot, receiverSlot};
    Makers::blow(blow, damage);
    // A miss (-1) counts too; otherwise the kScriptsDone state would take it for an undelivered
    // blow and apply it again.
    ++Direction.appliedBlows;
    const BattleSlot& receiver = State().slots[std::size_t(receiverSlot)];
    // With damage 0 or -1 the restore code of an earlier blow in the same direction stays as it
    // was.
    if (damage > 0)
        Direction.restoreCode =
            Game::DamageFighter(receiver.fighter, State().slots[std::size_t(otherSlot)].fighter, damage, true);
    // A landed blow wakes a sleeping fighter.
    if (damage != -1 && receiver.param) receiver.param->status[1] = 0;
    ShowDamageNumber(receiverSlot, damage, 0);
}

// True means a coroutine was pushed and the caller must suspend. False means the caller goes on at
// once with the state now in m_resume.
bool CoDirection::StepScripts(const Ptr& self) {
    // Two ended scripts are not enough: the step timer shared with AdvanceFinishReplay must also
    // be back at 0, so a replay in progress keeps the direction here.
    if (ScriptEnded(m_action->actingSide, Direction.actorScript) && ScriptEnded(m_action->otherSide, Direction.otherScript) &&
        m_stepTimer == 0) {
        RemoveAllSlotObjects(self);
        m_resume = kScriptsDone;
        return BtMagic::Instance().BmWaitMagic(self);
    }
    if (m_frames >= kScriptFrameLimit) {
        std::fprintf(stderr,
                     "Battle::CoDirection: the direction scripts of slots %d and %d did not end within %d "
                     "frames; the action goes on without them\n",
                     m_action->actingSide, m_action->otherSide, kScriptFrameLimit);
        // Null pointers and a cleared strike make both slots count as ended.
        Direction.actorScript = nullptr;
        Direction.otherScript = nullptr;
        ClearWeaponStrike();
        Direction.pauseFrames = 0;
        m_stepTimer = 0;
        // A replay cut short still lands its blow, at the battle's own speed.
        if (Direction.finishStage != 0) {
            // Stage 6 lies outside the 1 to 4 that BtApplyDamage ignores, so the fallback blow in
            // kScriptsDone gets through.
            Direction.finishStage = 6;
            SetBattleSpeed(kBattleSpeed);
        }
        return EndScripts(self);
    }
    // A pause skips both scripts but still passes through kReplay, which counts the frame towards
    // the limit. A pause of 3 gives three frames without a script step.
    if (Direction.pauseFrames > 0) {
        --Direction.pauseFrames;
        m_resume = kReplay;
        return false;
    }
    if (ScriptEnded(m_action->actingSide, Direction.actorScript)) RemoveAllSlotObjects(self);
    // Set before the call: if the acting script starts a coroutine, the direction resumes with the
    // other slot's script and does not step the acting one twice.
    m_resume = kOtherScript;
    return Animation(self, m_action->actingSide, m_action->otherSide, m_action->defenderSlot, m_damage,
                     Direction.actorScript);
}

bool CoDirection::EndScripts(const Ptr& self) {
    RemoveAllSlotObjects(self);
    m_resume = kScriptsDone;
    return BtMagic::Instance().BmWaitMagic(self);
}

// Runs once the numbers are gone or the wait for them has run out.
bool CoDirection::AfterNumbers(const Ptr& self) {
    // The attacker goes home unless it fled or fell; its partner with it.
    const int a = m_action->attackerSlot;
    const BattleSlot& attacker = State().slots[std::size_t(a)];
    const GameWork::PlayerParam* player = GetSlotPlayerParam(a);
    const bool stays = attacker.kind == 1 && player && player->escape != 0;
    if (!stays && attacker.param && attacker.param->hp != 0) {
        ReturnSlotHome(a);
        // Setting bit 1 gives the partner's slot: 0 becomes 2 and 1 becomes 3.
        if (State().slots[std::size_t(a | 2)].present) ReturnSlotHome(a | 2);
    }
    MoveCameraToSlot(m_action->defenderSlot, 1, 360, 1000.0f, -1);
    m_resume = kNitroDone;
    return NitroCheck(self, CoDirectionLocal::SideCommand(m_action->attackerSlot), m_action->defenderSlot, m_action->attackerSlot,
                      m_damage);
}

// A defender with hp left goes home or is restored, and one with no hp or no record is defeated.
// Only restore codes 2, 3 and 4 lead to a restoration.
bool CoDirection::Ending(const Ptr& self) {
    const int d = m_action->defenderSlot;
    const BattleSlot& defender = State().slots[std::size_t(d)];
    if (defender.param && defender.param->hp != 0) {
        const int code = Direction.restoreCode;
        if (code < 2 || code > 4) {
            ReturnSlotHome(d);
            // The loop goes round once more with kFinished, reaches default and clears
            // RunningAction on the way out.
            m_resume = kFinished;
            return false;
        }
        // Revived by an item: the fighter decides for itself again.
        SetSlotControl(d, defender.fighter);
        m_resume = kRestored;
        RstrtnDirection(self, d, code);
        return true;
    }
    m_resume = kDefeated;
    return DeadDirection(self, d);
}

// Inside the loop, continue enters the next state within the same frame, return true gives up
// control until the next resume, and break ends the direction.
bool CoDirection::operator()(Ptr self) {
    for (;;) {
        switch (m_resume) {
        case kBegin:
            // A direction starts with no blow in flight and no replay, whatever the last one left.
            Direction.hitPhase = 0;
            Direction.finishStage = 0;
            Direction.pauseFrames = 0;
            Direction.restoreCode = 0;
            m_stepTimer = 0;
            m_frames = 0;
            Direction.appliedBlows = 0;
            ClearWeaponStrike();
            CoDirectionLocal::RunningAction = m_action;
            m_resume = kScripts;
            continue;
        case kScripts:
            if (StepScripts(self)) return true;
            continue;
        case kOtherScript:
            m_resume = kReplay;
            // The slots are swapped here, since self is the slot whose script runs, while the
            // defender and the damage stay those of the action.
            if (Animation(self, m_action->otherSide, m_action->actingSide, m_action->defenderSlot, m_damage,
                          Direction.otherScript))
                return true;
            continue;
        // The only state of the script loop that always gives the frame back. Both scripts have
        // had their turn by now, so m_frames counts whole frames.
        case kReplay:
            AdvanceFinishReplay(self, *m_action, m_stepTimer);
            ++m_frames;
            m_resume = kScripts;
            return true;
        case kScriptsDone:
            // Scripts that never delivered the blow still land its damage once.
            if (Direction.appliedBlows == 0) BtApplyDamage(m_action->defenderSlot, m_action->attackerSlot, m_damage);
            m_resume = kControlsFinished;
            if (BtMagic::Instance().FinishAllControls(self)) return true;
            continue;
        case kControlsFinished:
            m_resume = kMagicDone;
            // The command is tested first, so the magic influence is not even called for other
            // commands.
            if (CoDirectionLocal::SideCommand(m_action->actingSide) == BT_C_MAGIC &&
                SetMgcInfluence(self, m_action->actingSide, m_action->otherSide, CoDirectionLocal::SideCommand(m_action->otherSide),
                                m_damage))
                return true;
            continue;
        case kMagicDone:
            m_resume = kEtcDone;
            if (SetEtcInfluence(self, m_action, m_damage, CoDirectionLocal::SideCommand(m_action->actingSide))) return true;
            continue;
        case kEtcDone:
            // The counter is used again for the number wait. Without the reset, a direction of
            // more than 600 script frames would not wait for its numbers at all.
            m_frames = 0;
            m_resume = kNumbers;
            continue;
        case kNumbers:
            // The counter rises only while a number is shown. After 600 such frames the direction
            // goes on regardless.
            if (IsDamageNumberShown() && m_frames++ < CoDirectionLocal::kNumberWaitLimit) return true;
            if (AfterNumbers(self)) return true;
            continue;
        case kNitroDone:
            if (Ending(self)) return true;
            continue;
        case kRestored:
            ReturnSlotHome(m_action->defenderSlot);
            MoveCameraToSlot(m_action->defenderSlot, 1, 360, 1000.0f, 0);
            break;
        case kDefeated: {
            const int fallen = State().slots[std::size_t(m_action->defenderSlot)].fighter;
            const int attacker = State().slots[std::size_t(m_action->attackerSlot)].fighter;
            // Both fighter numbers must be 0 to 3 for an achievement; a fallen fighter numbered 4,
            // for instance, unlocks nothing.
            if (fallen >= 0 && fallen < 4 && attacker >= 0 && attacker < 4)
                UnlockBattleAchievements(AchievementStore::Instance(), attacker, fallen);
            break;
        }
        default: break;
        }
        // The action belongs to the caller, so the pointer must not outlive the direction; later
        // blows then build their own record.
        CoDirectionLocal::RunningAction = nullptr;
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
