// The rating texts of the battle forecast. Row 0 rates side 0 attacking side 1, row 1 side 1
// attacking side 0. Columns: 0 one hit fells the defender, 1 two hits do, 2 three hits do, 3 more
// hits are needed, 4 no damage (also no usable attack magic), 5 the blow comes back on its caster.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace Battle {

inline constexpr int kBnxRatingColumns = 6;

inline constexpr std::array<std::array<TextID, kBnxRatingColumns>, 2> BnxRatingTable = {{
    {582, 583, 584, 585, 586, 587},
    {588, 589, 590, 591, 592, 593},
}};

} // namespace Battle
