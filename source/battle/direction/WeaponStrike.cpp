#include "battle/direction/WeaponStrike.h"

#include "battle/magic/BtMagic.h"
#include "battle/resolve/SlotPose.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/DirectionState.h"

namespace Battle {

namespace WeaponStrikeLocal {

constexpr int kTeleport = 20;
constexpr int kMirrorImage = 21;
constexpr int kBerserk = 23;
// The animation set of a weapon attack.
constexpr int kAttackSet = 0;

bool AnswersWithMagic(int other) { return State().sides[std::size_t(other & 1)].command == BT_C_MAGIC_DEFENCE; }

// The blow is in flight toward the magic defence's hit wait (a thrown object still flying, or the
// phase of a strike not yet taken), or that wait is landing it (phase 3).
bool BlowBeingTaken() {
    for (const ImageEntry& entry : Direction.images)
        if (entry.used && entry.moving) return true;
    const ScriptWord* receiver = Direction.otherScript;
    return Direction.hitPhase == 3 || (Direction.hitPhase == 2 && receiver && *receiver == ScriptOp::kWaitMagicHit);
}

// Control record 1 has played a weapon-strike scene of slot's to its end.
bool StrikeSceneEnded(int slot) {
    const MGC_CNTRL& scene = BtMagic::Instance().Controls()[1];
    return scene.active && scene.state == -1 && scene.side == slot && EndsInWeaponStrike(scene.index);
}

} // namespace WeaponStrikeLocal

bool EndsInWeaponStrike(int magic) {
    return magic == WeaponStrikeLocal::kTeleport || magic == WeaponStrikeLocal::kMirrorImage ||
           magic == WeaponStrikeLocal::kBerserk;
}

const ScriptWord* ReadyWeaponAttack(int slot) {
    int kind = 0;
    const ScriptWord* script = GetSlotAttackMotion(slot, kind);
    BattleSlot& s = *GetSlot(slot);
    s.animationSet = WeaponStrikeLocal::kAttackSet;
    s.animationVariant = kind;
    s.baseAnimation = AnimationSetBase(WeaponStrikeLocal::kAttackSet);
    return script;
}

const ScriptWord* AfterMagicImpact(int other, const ScriptWord* wait) {
    return WeaponStrikeLocal::AnswersWithMagic(other) ? StanceScript() : wait + 1;
}

bool ReleaseForWeaponStrike(int self, int other, const ScriptWord*& p) {
    if (!WeaponStrikeLocal::StrikeSceneEnded(self)) return false;
    const ScriptWord* strike = SlotAttackMotionEntry(self);
    if (strike == nullptr) {
        // Nothing to strike with: the cast goes on, and the direction lands the damage at its end.
        Direction.strikeDone = 1;
        p = AfterMagicImpact(other, p);
        return true;
    }
    Direction.strikeSlot = self;
    Direction.strikeFrom = p;
    Direction.strikeMirrored = 0;
    p = strike;
    return true;
}

bool TakeUpMirroredWeaponStrike(int self, const ScriptWord*& p) {
    if (!p || *p != kScriptEnd || Direction.strikeDone || WeaponStrikePending(self)) return false;
    if (!WeaponStrikeLocal::StrikeSceneEnded(self)) return false;
    const ScriptWord* strike = SlotAttackMotionEntry(self);
    Direction.strikeDone = 1;
    if (strike == nullptr) return false;
    Direction.strikeSlot = self;
    Direction.strikeFrom = p;
    Direction.strikeMirrored = 1;
    p = strike;
    return true;
}

bool ResumeAfterWeaponStrike(int self, int other, const ScriptWord*& p) {
    if (!WeaponStrikePending(self) || !p || *p != kScriptEnd) return false;
    if (Direction.strikeMirrored) {
        p = Direction.strikeFrom;
    } else {
        if (WeaponStrikeLocal::AnswersWithMagic(other) && WeaponStrikeLocal::BlowBeingTaken()) return false;
        p = AfterMagicImpact(other, Direction.strikeFrom);
    }
    Direction.strikeSlot = -1;
    Direction.strikeFrom = nullptr;
    Direction.strikeMirrored = 0;
    Direction.strikeDone = 1;
    return true;
}

bool WeaponStrikePending(int slot) { return Direction.strikeFrom != nullptr && Direction.strikeSlot == slot; }

void ClearWeaponStrike() {
    Direction.strikeSlot = -1;
    Direction.strikeFrom = nullptr;
    Direction.strikeMirrored = 0;
    Direction.strikeDone = 0;
}

} // namespace Battle
