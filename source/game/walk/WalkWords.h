// The words a walk shares with the single steps it starts: the step asked for and its outcome, and
// the swamp step of each player.
#pragma once

#include <array>
#include <cstdint>

namespace Game {

// The direction button bits of the step asked for (written before the step starts); 0 no step.
extern std::int32_t StepButtons;
// The outcome of the last step: 0 while it runs, the direction taken (0-3), or -1 when refused.
extern std::int32_t StepResult;

// The step that led a player's piece into a poison swamp: the swamp square, the direction back out
// of it and the squares that were left after it. Stepping back out along it cures the poisoning.
struct SwampStep {
    std::int32_t column = -1;
    std::int32_t row = -1;
    std::int32_t direction = -1;
    std::int32_t remaining = -1;

    bool operator==(const SwampStep&) const = default;
};
extern std::array<SwampStep, 4> SwampRecord;

// A walk holds at most this many squares; a longer roll is walked as this many.
inline constexpr int kMaxWalkSquares = 31;

} // namespace Game
