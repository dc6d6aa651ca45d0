// The computer's presses during the coin pick: one step of Battle::CoinCpuStep per frame, its press
// queued as a virtual button of the computer players' pad after Battle::CoinPressDelay frames.
#pragma once

#include "battle/rules/choice/CoinRules.h"

#include <cstdint>

namespace Battle {

// Returns a press that the automatic key queue refused (the slot's combatant is run by the computer
// while the acting player is not): the pick takes it at once, so that it never waits for a press
// that cannot come. 0 otherwise.
std::int32_t CoinCpuPress(int& state, const CoinCpuView& view);

} // namespace Battle
