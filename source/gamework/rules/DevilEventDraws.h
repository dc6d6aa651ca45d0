// The draws of the devil's spell and closure events: the ailment Debilitate gives each target, the
// spell Rough Up hits each target with, and how long Keep Moving and Worker Strike close their
// squares. Each makes exactly one CRandom draw, so every machine of an online game picks the same.
#pragma once

#include <array>

namespace GameWork::DevilEventDraws {

// The ailments Debilitate draws among (Param status numbers), in draw order.
inline constexpr std::array<int, 13> kDebilitateStatuses{8, 24, 1, 2, 3, 6, 7, 5, 11, 12, 19, 13, 28};
// The status a blocked Sleepy Time or Sozzle leaves instead of its own: none.
inline constexpr int kNoStatus = 32;
inline constexpr int kSleep = 1;
inline constexpr int kDrunk = 28;

// Rough Up's spells, by the drawn number.
enum RoughUpSpell : int { kVolt = 0, kMagma = 1, kIce = 2 };
inline constexpr int kRoughUpSpells = 3;
// The magic ids Rough Up casts its spells with.
inline constexpr int kVoltMagic = 2;
inline constexpr int kMagmaMagic = 4;
inline constexpr int kIceMagic = 5;

// The fewest and most turns a closing lasts.
inline constexpr int kFewestClosedTurns = 13;
inline constexpr int kMostClosedTurns = 18;

// The ailment of one Debilitate target: the table's entry Rand() % 13.
int DrawDebilitateStatus();
// The status that is set after the ailment's spell: none when the target's item blocked Sleepy
// Time (status 1) or Sozzle (status 28), else the ailment itself.
int StatusAfterSpell(int status, bool sleepBlocked, bool drunkBlocked);
// The spell of one Rough Up target: Rand() % 3.
int DrawRoughUpSpell();
// The turns of a closing: Rand() % 6 + 13.
int DrawClosedTurns();

} // namespace GameWork::DevilEventDraws
