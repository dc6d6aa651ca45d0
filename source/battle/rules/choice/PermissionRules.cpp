/*
 * Decides whether a monster pleads for mercy by running a chain of tests on slots 0 and 1 and
 * returning the code of the first that stops it. The order of the tests is part of the behaviour,
 * because the damage calculations and the final chance may draw from the shared random sequence.
 * The gift is drawn by a separate function that does not repeat the tests.
 */
#include "battle/rules/choice/PermissionRules.h"

#include "battle/rules/BattleDamage.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/choice/PermissionTables.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"

namespace Battle {

namespace PermissionRulesLocal {

constexpr int kRankPlain = 0;
constexpr int kRankPlainAlt = 5;
// The comparison is strict: against a level 20 monster, level 30 fails and level 31 passes.
constexpr unsigned kLevelMargin = 10;
// The byte passes from 0 to 204, which is 205 of 256 values or about 80 percent.
constexpr int kGiftChanceByte = 204;

// Field statuses sleep, curse, poison and disease, and the battle statuses that rule out a plea.
bool HasBlockingStatus(const GameWork::Param& p) {
    for (const int entry : {1, 5, 8, 9})
        if (p.status[std::size_t(entry)] != 0) return true;
    const GameWork::BT_STAT& s = p.bt_stat;
    if (s.bite || s.seize || s.maki || s.am_seal || s.dm_seal) return true;
    return s.confusion != 0 || s.warcry != 0 || s.stone != 0 || s.charm != 0 || s.panic != 0 ||
           s.confident != 0 || s.stop != 0 || s.weakness != 0;
}

bool HasAttackMagic(const GameWork::Param& p) { return p.m_atk != 0 && p.m_atk_n != 0; }

// A monster type or permission column outside its table yields 0 percent instead of reading past
// the end.
int PermissionPercent(const GameWork::Param& monster) {
    if (monster.type >= ENE_DATA.size()) return 0;
    const int column = ENE_DATA[monster.type].permission;
    if (column < 0 || column >= int(PermissionChanceTable.size())) return 0;
    return PermissionChanceTable[std::size_t(column)];
}

} // namespace PermissionRulesLocal

PermissionOutcome CheckPermission() {
    const BattleSlot& attackerSlot = *GetSlot(0);
    const BattleSlot& monsterSlot = *GetSlot(1);
    if (!attackerSlot.param || !monsterSlot.param || monsterSlot.kind == 1) return kPermissionNotMonster;
    // Monster fighter numbers start at 4, so fighter 4 is enemy record 0; lower numbers give a
    // negative record and are turned away below.
    const int record = monsterSlot.fighter - 4;
    if (record < 0 || record >= GameWork::WorldRecord::kEnemyCount) return kPermissionNotMonster;
    const int rank = GameWork::World().enemies[record].m_param.rank;
    if (rank != PermissionRulesLocal::kRankPlain && rank != PermissionRulesLocal::kRankPlainAlt) return kPermissionNotMonster;

    const GameWork::Param& a = *attackerSlot.param;
    const GameWork::Param& m = *monsterSlot.param;
    if (!(a.lv > m.lv + PermissionRulesLocal::kLevelMargin)) return kPermissionLevel;
    const int counter = BtCalcAttackDamage(1, 0, 1);
    // Being brought to exactly 0 hp still passes: 30 hp against a counter of 30 goes on, against
    // 31 it stops.
    if (a.hp - counter < 0) return kPermissionCounter;
    const int attack = BtCalcAttackDamage(0, 1, 2);
    if (m.hp - attack > 0) return kPermissionSurvives;
    if (PermissionRulesLocal::HasBlockingStatus(a)) return kPermissionStatus;
    if (!PermissionRulesLocal::HasAttackMagic(a) && PermissionRulesLocal::HasAttackMagic(m)) return kPermissionMagic;
    if (!BtChance(PermissionRulesLocal::PermissionPercent(m))) return kPermissionChance;
    return kPermissionBegs;
}

int DrawSpareGift() {
    if (int(CRandom::Rand() & 0xFFu) > PermissionRulesLocal::kGiftChanceByte) return -1;
    // The masked byte spans 0 to 255, exactly the size of the table, so the index needs no check.
    return SpareDropTable[CRandom::Rand() & 0xFFu];
}

} // namespace Battle
