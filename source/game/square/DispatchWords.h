// The words of the board's turn checks that the square dispatch reads: the trap check's result and
// whether the story boss stands on the board.
#pragma once

#include <cstdint>

namespace Game {

// Left by the trap check: -1 when the acting player died in a trap on arrival, else 0.
extern std::int32_t TrapResult;
// Not 0 while the story boss stands on the board.
extern std::int32_t StoryBossPresent;

} // namespace Game
