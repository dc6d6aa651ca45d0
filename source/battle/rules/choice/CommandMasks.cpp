/*
 * Builds each side's bit mask of commands it may not choose. Status effects and surrender rules
 * give a first mask, which ComputeStatusCommandMasks stores; ComputeCommandMasks then adds what
 * the fighter lacks, such as magic or a special skill. Both helpers read the side's defending
 * flag, so it must be set beforehand. A possessed attacker can cost a random draw, so computing
 * the masks again may give another result.
 */
#include "battle/rules/choice/CommandMasks.h"

#include "battle/rules/BattleDamage.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/rules/Fighters.h"

namespace Battle {

namespace CommandMasksLocal {

// One bit per command. The fourth is the special skill for an attacker and surrender for a
// defender.
constexpr int kMagic = 1, kSecond = 2, kThird = 4, kFourth = 8;
constexpr int kSleepEntry = 1;
constexpr int kPossessionEntry = 6;
constexpr int kNoSurrenderEntry = 14;
constexpr unsigned kDevilClass = 8;
constexpr int kNoSurrenderStage = 10;
constexpr unsigned kNoSurrenderMonster = 176;
// A possessed fighter does nothing on a random byte of 63 or less (a 25 % chance).
constexpr unsigned kPossessedBytes = 63;

// A monster whose enemy rank is neither 0 nor 5: it never surrenders.
bool IsRankedMonster(const BattleSlot& slot) {
    // The fighter is checked to be an enemy before its number is turned into an index for
    // GetEnemy.
    if (slot.kind != 0 || !Game::IsEnemyFighter(slot.fighter)) return false;
    const int rank = GameWork::GetEnemy(slot.fighter - Game::kFirstEnemy).rank;
    return rank != 0 && rank != 5;
}

} // namespace CommandMasksLocal

bool IsSurrenderForbidden() {
    const BattleState& state = State();
    const BattleSlot& a = state.slots[0];
    const BattleSlot& b = state.slots[1];
    // The class test needs both slots to be of kind 1, because the same type number in a slot of
    // kind 0 is a monster row.
    if (a.kind == 1 && b.kind == 1 &&
        ((a.param && a.param->type == CommandMasksLocal::kDevilClass) || (b.param && b.param->type == CommandMasksLocal::kDevilClass)))
        return true;
    if (state.stage == CommandMasksLocal::kNoSurrenderStage) return true;
    return b.kind == 0 && b.param && b.param->type == CommandMasksLocal::kNoSurrenderMonster;
}

int StatusCommandMask(int side, bool noSurrender) {
    const BattleSlot& slot = *GetSlot(side);
    const GameWork::Param* p = slot.param;
    if (!p) return kAllCommandsDisabled;
    const GameWork::BT_STAT& bt = p->bt_stat;
    // Returns before the possession test, so a sleeping, petrified or stopped fighter uses no
    // draw.
    if (p->status[CommandMasksLocal::kSleepEntry] != 0 || bt.stone != 0 || bt.stop != 0) return kAllCommandsDisabled;
    int mask = 0;
    if (GetSide(side).defending == 0) {
        if (bt.panic != 0) mask |= CommandMasksLocal::kFourth;
        if (bt.am_seal || bt.warcry != 0) mask |= CommandMasksLocal::kMagic;
        // Charm takes all commands from an attacker but only the second from a defender. Its place
        // before the possession test also saves the draw.
        if (bt.charm != 0) return kAllCommandsDisabled;
        // The random byte is drawn only when the status is set; moving it forward would shift
        // later results of the shared generator.
        if (p->status[CommandMasksLocal::kPossessionEntry] != 0 && (CRandom::Rand() & 0xFFu) <= CommandMasksLocal::kPossessedBytes)
            return kAllCommandsDisabled;
        return mask;
    }
    if (bt.dm_seal || bt.warcry != 0) mask |= CommandMasksLocal::kMagic;
    // Panic blocks 1 + 2 + 4 = 7 for a defender, leaving surrender open unless the next test
    // closes it.
    if (bt.panic != 0) mask |= CommandMasksLocal::kMagic | CommandMasksLocal::kSecond | CommandMasksLocal::kThird;
    if (bt.charm != 0) mask |= CommandMasksLocal::kSecond;
    if (p->status[CommandMasksLocal::kNoSurrenderEntry] != 0 || noSurrender || CommandMasksLocal::IsRankedMonster(slot)) mask |= CommandMasksLocal::kFourth;
    return mask;
}

int PlateCommandMask(int side) {
    const BattleSlot& slot = *GetSlot(side);
    if (!slot.param) return kAllCommandsDisabled;
    int mask = 0;
    if (GetSide(side).defending == 0) {
        int magic = 0;
        int uses = 0;
        GetSideAttackMagic(side, &magic, &uses);
        // Attack magic needs both an id and a remaining use, while defence magic below is judged
        // by its id alone.
        if (magic == 0 || uses == 0) mask |= CommandMasksLocal::kMagic;
        if (GetSlotSpecialSkill(side) == 0) mask |= CommandMasksLocal::kFourth;
    } else if (slot.param->m_def == 0) {
        mask |= CommandMasksLocal::kMagic;
    }
    return mask;
}

void ComputeStatusCommandMasks() {
    for (BattleSide& s : State().sides) {
        s.forcedSurrender = 0;
        s.disabledCommands = 0;
    }
    // Worked out once from the whole battle, then applied to both sides; only a defender's mask
    // uses it.
    const bool noSurrender = IsSurrenderForbidden();
    // Side 0 goes first, which fixes the order of possession draws.
    for (int side = 0; side < 2; ++side)
        GetSide(side).disabledCommands = StatusCommandMask(side, noSurrender);
}

void ComputeCommandMasks() {
    // Must run first because it assigns the masks that the loop extends. An attacker under warcry
    // (1) without a special skill (8) ends with 9.
    ComputeStatusCommandMasks();
    for (int side = 0; side < 2; ++side)
        GetSide(side).disabledCommands |= PlateCommandMask(side);
}

} // namespace Battle
