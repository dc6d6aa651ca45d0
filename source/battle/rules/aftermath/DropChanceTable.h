// The chance of a monster's drop by the drop class of its monster row.
#pragma once

#include <array>

namespace Battle {

// Percent per drop class 0-7.
inline constexpr std::array<int, 8> DropChanceTable{0, 1, 5, 10, 30, 50, 75, 100};

} // namespace Battle
