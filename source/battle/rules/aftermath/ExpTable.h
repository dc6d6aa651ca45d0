// The experience at which a player leaves each level.
#pragma once

#include <cstdint>

namespace Battle {

// The total experience at which a player leaves level 1-98: (8L^3 + 36L^2 + 52L) / 3 (32, 104, 232,
// ... 2626792); level 99 and above are never left (4294967143). 0 for level 0.
std::uint32_t ExpTable(unsigned level);

} // namespace Battle
