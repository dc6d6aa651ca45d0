// The monster table: one row of 28 int32 per monster number (a monster's Param "type"). The table
// is program data and stays writable: a boss scene rewrites row 180's special skill before the
// battle (DrawRaruzezSkill).
//
// MonsterTable.cpp is written by tools/monstergen; change the generator, not the table.
#pragma once

#include <array>
#include <cstdint>

namespace Battle {

inline constexpr int kMonsterRows = 256;
inline constexpr int kMonsterColumns = 28;
// The first monster name text: row r is named by text kMonsterNameText + r.
inline constexpr std::int32_t kMonsterNameText = 3423;

// The columns in table order.
struct EneRow {
    std::int32_t name;           // TextID of the name
    std::int32_t weakType;       // 0-8, compared with the attacker's weapon class
    std::int32_t magicType;      // element 0-6 that hurts the monster more
    std::int32_t offenceWeights; // 0-15, row of the computer's offence weights
    std::int32_t defenceWeights; // 0-15, row of the computer's defence weights
    std::int32_t permission;     // 0-3: 0, 20, 50 or 80 percent in the permission phase
    std::int32_t heightClass;    // 0-7, index into SizeClassTable
    std::int32_t widthClass;     // 0-7, index into SizeClassTable
    std::int32_t dropChance;     // 0-7: 0, 1, 5, 10, 30, 50, 75 or 100 percent
    std::int32_t translucent;    // 0/1: the model is drawn translucent
    std::int32_t exp;            // experience awarded
    std::int32_t money;          // money carried, in tens
    std::int32_t hp;
    std::int32_t atk;
    std::int32_t def;
    std::int32_t spd;
    std::int32_t mgc;
    std::int32_t dropGoods;    // goods code (category + id) of the drop, 0 none
    std::int32_t heightOffset; // 0, 50, 100, 150, 200 or 500, added to the model height
    std::int32_t attackEffect; // effect id of the plain attack (a hit-sound key), 0 none
    std::int32_t flyingHeight; // 0, 10, 50 or 100 above the floor
    std::int32_t lv;
    std::int32_t skill; // special skill 0-35; -1 in row 180 until a boss scene draws one
    std::int32_t m_atk;
    std::int32_t m_atk_n;
    std::int32_t m_def;
    std::int32_t trail;  // 0 none, else model part (value % 64) and axis (value / 64: x, y, z)
    std::int32_t breath; // breath variant: 0, 5, 7 or 75
};
static_assert(sizeof(EneRow) == kMonsterColumns * sizeof(std::int32_t));

extern std::array<EneRow, kMonsterRows> ENE_DATA;

} // namespace Battle
