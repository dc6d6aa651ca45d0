/*
 * Applies one action to the fighters' records as a coroutine with a stage for each kind of effect.
 * The blow lands first, then come the influences and the Nitroglycerin check, and the defender's
 * hit points at the end decide between finishing, restoration and defeat. Stages share the
 * Direction record, above all its restore code. A stage that starts a child returns true and the
 * next pass goes on with the following stage; otherwise the loop moves on within the same pass.
 */
#include "battle/standins/CoDirection.h"

#include "battle/influence/Influences.h"
#include "battle/resolve/BaMain.h"
#include "battle/state/DirectionState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/standins/BtMagic.h"
#include "battle/standins/StandInMakers.h"
#include "foundation/records/Param.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "game/script/FighterServices.h"

namespace Battle {

namespace {

// The lowest bit of a slot gives its side, so slots 0 and 2 read side 0 and slots 1 and 3 read
// side 1. A plain side number passes through unchanged.
BT_C SideCommand(int slot) { return State().sides[slot & 1].command; }

} // namespace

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

void CoDirection::BtApplyDamage(int receiverSlot, int otherSlot, int damage) {
    // In these stages the call neither deals damage nor wakes the receiver.
    if (Direction.finishStage >= 1 && Direction.finishStage <= 4) return;
    const BattleSlot& receiver = State().slots[receiverSlot];
    if (damage > 0)
        Direction.restoreCode =
            Game::DamageFighter(receiver.fighter, State().slots[otherSlot].fighter, damage, true);
    // A landed blow wakes a sleeping fighter.
    if (damage != -1 && receiver.param) receiver.param->status[1] = 0;
}

bool CoDirection::operator()(Ptr self) {
    for (;;) {
        switch (m_resume) {
        case kBegin:
            Direction.hitPhase = 0;
            Direction.finishStage = 0;
            Direction.pauseFrames = 0;
            // BtApplyDamage writes this code only for damage above 0. Without the reset, a miss
            // could reach the ending with the code of an earlier action and be taken for a
            // revival.
            Direction.restoreCode = 0;
            // The receiving side takes the blow once: the defender slot from the attacker slot.
            Makers::blow(*m_action, m_damage);
            // Must come before the ending stage, which reads the restore code set here and the
            // defender's remaining hit points.
            BtApplyDamage(m_action->defenderSlot, m_action->attackerSlot, m_damage);
            // The next stage is stored before any child can start, here and in the stages below.
            // If it were set after the call, the early return would skip it and the same stage
            // would run again.
            m_resume = kMagic;
            if (BtMagic::Instance().FinishAllControls(self)) return true;
            continue;
        case kMagic:
            m_resume = kEtc;
            // The command is tested first, so the magic influence is not called for an acting
            // command other than 0.
            if (SideCommand(m_action->actingSide) == 0 &&
                SetMgcInfluence(self, m_action->actingSide, m_action->otherSide, SideCommand(m_action->otherSide), m_damage))
                return true;
            continue;
        case kEtc:
            m_resume = kNitro;
            if (SetEtcInfluence(self, m_action, m_damage, SideCommand(m_action->actingSide))) return true;
            continue;
        case kNitro:
            m_resume = kEnding;
            if (NitroCheck(self, SideCommand(m_action->attackerSlot), m_action->defenderSlot, m_action->attackerSlot, m_damage))
                return true;
            continue;
        case kEnding: {
            const BattleSlot& defender = State().slots[m_action->defenderSlot];
            // Read only now because the influences and the Nitroglycerin check may have changed
            // the hit points since the blow. A slot without a param record takes the defeat path
            // too.
            if (defender.param && defender.param->hp != 0) {
                const int code = Direction.restoreCode;
                // A defender who still stands with no restoration ends the direction here: with 12
                // hit points and code 0, the break leads to the finish below the switch. Codes 2,
                // 3 and 4 go on to the restoration.
                if (code < 2 || code > 4) break;
                // Revived by an item: the fighter decides for itself again.
                SetSlotControl(m_action->defenderSlot, defender.fighter);
                m_resume = kDone;
                RstrtnDirection(self, m_action->defenderSlot, code);
                // RstrtnDirection reports no result, so the direction always waits one pass; it
                // then resumes at kDone, which the default case finishes.
                return true;
            }
            // Stored first, so that the achievements are handled after the defeat sequence,
            // whether it ends at once or runs on the stack.
            m_resume = kDefeated;
            if (DeadDirection(self, m_action->defenderSlot)) return true;
            continue;
        }
        case kDefeated: {
            const int fallen = State().slots[m_action->defenderSlot].fighter;
            const int attacker = State().slots[m_action->attackerSlot].fighter;
            // Both must be fighters 0 to 3: attacker 1 beating fighter 2 counts, while attacker 1
            // beating fighter 7 or an empty entry of -1 does not.
            if (fallen >= 0 && fallen < 4 && attacker >= 0 && attacker < 4)
                UnlockBattleAchievements(AchievementStore::Instance(), attacker, fallen);
            break;
        }
        default:
            break;
        }
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
