// The chances of a trap that springs: whether the victim sees through it (a speed duel with the
// trap's owner), which of the three outcomes strikes, and how hard the crushing weight hits.
#pragma once

#include <cstdint>

namespace Game {

enum class TrapOutcome : int { kParalysis = 0, kCrushing = 1, kAilment = 2 };

// The percentage with which the trap hits: (2 x owner SP - victim SP) x 100 / owner SP, 0 when that
// is negative; above 100 the trap always hits. An owner SP below 1 counts as 1.
int TrapHitChance(int ownerSpeed, int victimSpeed);
// The outcome of a draw: 0 paralysis, 1-3 an ailment, 4-7 crushing (by the draw mod 8).
TrapOutcome TrapOutcomeOf(std::uint32_t draw);
// The crushing damage of a draw: by the draw mod 8, 0 the whole max_hp, 1-3 a half, 4-7 a third.
int CrushingDamage(int maxHp, std::uint32_t draw);

} // namespace Game
