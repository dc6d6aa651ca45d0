// The spell a side casts when its partner also has attack-magic uses left, by attack magic id.
#pragma once

#include <array>

namespace Battle {

inline constexpr std::array<int, 37> UnionMagicTable{
    0,  31, 31, 31, 32, 32, 32, 33, 33, 33, 34, 34, 36, 36, 36, 34, 34, 34, 34,
    36, 35, 35, 36, 31, 31, 31, 31, 31, 31, 31, 31, 31, 32, 33, 34, 35, 36,
};

} // namespace Battle
