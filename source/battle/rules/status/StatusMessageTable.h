// The message of each battle status: text ids by BST value.
#pragma once

#include <array>

namespace Battle {

inline constexpr std::array<int, 25> StatusMessageTable{
    533, 497, 491, 499, 514, 534, 490, 501, 496, 522, 535, 494, 500,
    495, 512, 507, 526, 510, 542, 527, 503, 492, 492, 539, 535,
};

// The dispel message of the Hero Shield.
inline constexpr int kStatusDispelledText = 545;

} // namespace Battle
