// Where a note of Sing flies: the opponent's head, spread by two CRandom draws.
#pragma once

#include <array>

namespace Battle {

// Two draws, in order: the vertical offset 127 - (low byte of the first) and the depth offset
// 127 - (low byte of the second), each -128 to 127; returns {dy, dz}.
std::array<int, 2> DrawNoteSpread();

} // namespace Battle
