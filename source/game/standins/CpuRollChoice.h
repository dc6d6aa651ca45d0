// The number (0-6) that a computer player's move planning picks in the called-roll menu.
// Stand-in until the computer players' turn lands: a plain word, 0 unless a test sets it.
#pragma once

#include <cstdint>

namespace Game {

extern std::int32_t CpuRollChoice;

} // namespace Game
