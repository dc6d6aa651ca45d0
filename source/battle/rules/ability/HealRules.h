// The HP amounts of the healing and halving abilities: Perfect Health and Healing Light heal a
// fixed amount (capped at the fighter's maximum by the HP service), Blood Siphon and Caltrops take
// half of the opponent's HP, rounded toward zero, so they never bring it to 0.
#pragma once

#include "foundation/records/Param.h"

namespace Battle {

// The amount Perfect Health and Healing Light add, and the number they show.
inline constexpr int kFullHealAmount = 9999;

// Half the fighter's HP, rounded toward zero (0 for 1 HP or less).
int HalfOfHp(const GameWork::Param& fighter);

} // namespace Battle
