/*
 * Chooses the pose and direction script with which a slot performs its command. Each motion
 * function first asks whether the slot has the player-model flag: if so, the pose comes from the
 * attack kind or a fixed class pose and the script from the class tables, otherwise both come from
 * fixed monster values. SlotScriptType supplies the row for either lookup. Pose and script are
 * written together on both paths, so callers need not preset them.
 */
#include "battle/resolve/SlotScripts.h"

#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/Param.h"

namespace Battle {

namespace SlotScriptsLocal {

bool PlayerModel(int slot) { return GetSlot(slot)->playerModel == 1; }

// Row 0 serves as the fallback, so a null entry in the fighter's own row does not end the lookup.
const ScriptWord* Monster(int slot, int entry) {
    const ScriptWord* script = MonsterScripts(SlotScriptType(slot), entry);
    return script ? script : MonsterScripts(0, entry);
}

} // namespace SlotScriptsLocal

// A slot without parameters counts as type 0. With the player-model flag, a fighter of kind 1 uses
// its own type, while any other kind uses the class held in bt_stat.target, because its type is
// still a monster row.
int SlotScriptType(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    if (s.param == nullptr) return 0;
    if (s.playerModel != 1) return int(s.param->type);
    return s.kind == 1 ? int(s.param->type) : int(s.param->bt_stat.target);
}

void CastMotion(int slot, int& pose, const ScriptWord*& script) {
    pose = SlotScriptsLocal::PlayerModel(slot) ? 4 : 2;
    script = SlotScriptsLocal::PlayerModel(slot) ? CastScript() : SlotScriptsLocal::Monster(slot, kMonsterCast);
}

void FinisherMotion(int slot, int& pose, const ScriptWord*& script) {
    if (SlotScriptsLocal::PlayerModel(slot)) {
        // The offset of 8 separates finisher requests from the plain attack kinds that
        // SelfBlowMotion passes to the same function.
        pose = AttackMotionPose(8 + GetSlotAttackKind(slot));
        script = ClassFinisherScripts(SlotScriptType(slot), pose);
        return;
    }
    pose = 7;
    script = SlotScriptsLocal::Monster(slot, kMonsterFinisher);
}

void SkillMotion(int slot, int& pose, const ScriptWord*& script) {
    pose = SlotScriptsLocal::PlayerModel(slot) ? 5 : 3;
    script = SlotScriptsLocal::PlayerModel(slot) ? ClassSkillScripts(SlotScriptType(slot)) : SlotScriptsLocal::Monster(slot, kMonsterSkill);
}

void SelfBlowMotion(int slot, int& pose, const ScriptWord*& script) {
    if (SlotScriptsLocal::PlayerModel(slot)) {
        pose = AttackMotionPose(GetSlotAttackKind(slot));
        // The throw pose has its own script, so the pose must be settled before the script is
        // chosen.
        script = ClassMotionScripts(SlotScriptType(slot), pose == kThrowPose ? kClassSelfBlowThrow : kClassSelfBlow);
        return;
    }
    pose = 6;
    script = SlotScriptsLocal::Monster(slot, kMonsterSelfBlow);
}

void CounterMotion(int slot, int& pose, const ScriptWord*& script) {
    if (SlotScriptsLocal::PlayerModel(slot)) {
        // Moves the attack pose into the counter range at the same distance from its start: the
        // third attack pose gives the third counter pose.
        pose = kFirstCounterPose + (AttackMotionPose(GetSlotAttackKind(slot)) - kFirstAttackPose);
        script = ClassCounterScripts(SlotScriptType(slot), pose);
        return;
    }
    pose = 8;
    script = SlotScriptsLocal::Monster(slot, kMonsterCounter);
}

} // namespace Battle
