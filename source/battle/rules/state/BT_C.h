// A side's chosen command. The same number reads one way for the acting side and another for the
// defending side; the defending side's value is also the column of the damage-rate table.
#pragma once

#include <cstdint>

namespace Battle {

enum BT_C : std::int32_t {
    // Acting side: magic. Defending side: magic defence.
    BT_C_MAGIC = 0,
    // Acting side: finisher. Defending side: counter.
    BT_C_FINISHER = 1,
    // Acting side: attack. Defending side: defend.
    BT_C_ATTACK = 2,
    // Acting side: special skill. Defending side: surrender.
    BT_C_SKILL = 3,
    BT_C_NOTHING = 4,
    // Set when the command selection starts.
    BT_C_NOT_CHOSEN = 5,
};

// The same values under the defending side's names.
inline constexpr BT_C BT_C_MAGIC_DEFENCE = BT_C_MAGIC;
inline constexpr BT_C BT_C_COUNTER = BT_C_FINISHER;
inline constexpr BT_C BT_C_DEFEND = BT_C_ATTACK;
inline constexpr BT_C BT_C_SURRENDER = BT_C_SKILL;

} // namespace Battle
