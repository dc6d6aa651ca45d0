// The tables of the mercy plea: the begging chance by the monster row's permission column, and the
// gifts a spared monster leaves, indexed by one random byte.
#pragma once

#include <array>
#include <cstdint>

namespace Battle {

// Percent chance that a monster begs, by the permission column (0-3) of its monster row.
extern const std::array<std::int32_t, 4> PermissionChanceTable;
// Goods codes (category x 256 + number) of a spared monster's gift: items, field magic and treasures.
extern const std::array<std::int32_t, 256> SpareDropTable;

} // namespace Battle
