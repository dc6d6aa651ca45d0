// What the White Arrow does to the villages: Raruzez leaves the town it held (owner 6 back to 4,
// nobody's), then takes every village on the shot square, whoever owned it. At most one village
// is Raruzez's afterwards.
#pragma once

#include "foundation/records/VILLAGE.h"

#include <span>
#include <vector>

namespace GameWork {

inline constexpr unsigned kRaruzezTown = 6;
inline constexpr unsigned kUnownedTown = 4;

// Hands the town on square (x, y) to Raruzez, in village order; returns the villages it took
// (whose guardians the caller resets).
std::vector<int> HandTownToRaruzez(std::span<VILLAGE> villages, int x, int y);

} // namespace GameWork
