// Model sizes in world units by size class 0-7 (the monster rows' and the class rows' height and
// width classes); the camera and the effects place themselves by them.
#pragma once

#include <array>
#include <cstdint>

namespace Battle {

inline constexpr std::array<std::int32_t, 8> SizeClassTable = {100, 150, 200, 300, 400, 500, 600, 700};

} // namespace Battle
