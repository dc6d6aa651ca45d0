// The rates of the three damage formulas by the defending side's command (0 magic defence,
// 1 counter, 2 defend, 3 surrender, 4 nothing). Row 0 is the attack magic, row 1 the finisher (its
// counter column is the counter blow the finisher provokes), row 2 the attack. Column 4 is also the
// column of a cursed fighter hitting itself.
#pragma once

#include <array>

namespace Battle {

enum DamageRateRow : int { kRateMagic = 0, kRateFinisher = 1, kRateAttack = 2 };

inline constexpr int kDefenceCommands = 5;

inline constexpr std::array<std::array<float, kDefenceCommands>, 3> DamageRateTable = {{
    {2.0f, 2.75f, 2.25f, 2.5f, 2.5f},
    {2.75f, 2.25f, 2.0f, 2.5f, 2.5f},
    {2.25f, 2.75f, 2.0f, 2.5f, 2.5f},
}};

// The column the formulas read for a defending command: a command outside 0-4 (5, not chosen yet)
// counts as nothing (4).
inline constexpr int DefenceColumn(int command) {
    return command >= 0 && command < kDefenceCommands ? command : kDefenceCommands - 1;
}

} // namespace Battle
