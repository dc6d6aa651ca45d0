// A monster combatant made from its row of the monster table.
#include "battle/rules/MonsterTable.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/text/GameText.h"

#include <cstdio>

namespace GameWork {

// A null record or a row outside the table returns before anything is written. With a null
// position the coordinates keep the defaults of a fresh record.
void EnemyParam::InitFromMonster(int row, EnemyParam* out, int map, const int* position) {
    if (out == nullptr) return;
    if (row < 0 || row >= Battle::kMonsterRows) {
        std::fprintf(stderr,
                     "GameWork::EnemyParam::InitFromMonster: there is no monster %d (0 to %d); the record "
                     "is left as it was\n",
                     row, Battle::kMonsterRows - 1);
        return;
    }
    const Battle::EneRow& m = Battle::ENE_DATA[static_cast<std::size_t>(row)];
    *out = EnemyParam();
    // The record has just been reset, so fields not set below hold their defaults and nothing from
    // an earlier fighter remains.
    Param& p = out->p;
    // The row number is kept as the type, which SlotCombatant and GetSlotSpecialSkill later use to
    // find the same table row.
    p.type = static_cast<unsigned>(row);
    p.name = GetText(m.name);
    p.exp = static_cast<unsigned>(m.exp);
    p.money = m.money * 10;
    // Current and maximum HP start equal, as do each stat and its b_ counterpart below.
    p.hp = p.max_hp = m.hp;
    p.atk = p.b_atk = m.atk;
    p.def = p.b_def = m.def;
    p.spd = p.b_spd = m.spd;
    p.mgc = p.b_mgc = m.mgc;
    p.lv = static_cast<unsigned>(m.lv);
    p.m_atk = static_cast<unsigned>(m.m_atk);
    p.m_def = static_cast<unsigned>(m.m_def);
    p.m_atk_n = m.m_atk_n;
    p.map = map;
    if (position != nullptr) {
        p.cx = static_cast<unsigned>(position[0]);
        p.cy = static_cast<unsigned>(position[1]);
    }
    p.status[29] = -1;
}

} // namespace GameWork
