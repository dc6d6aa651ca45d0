// Monsters take a village: the village is marked as held by monsters and its enemy record gets a
// guard drawn from the continent's row of Game::ContinentGuardTable, one that holds no other village
// of that continent yet. The spells that summon monsters onto villages and the devil's armies share
// it. The record keeps hp 1 (the battle marks leave it alone) and max_hp 0, the mark by which the
// goods layer finds the villages just taken and builds their monsters in full.
#pragma once

#include <cstdint>
#include <vector>

namespace GameWork {

// Owner value of a village held by monsters.
inline constexpr unsigned kVillageHeldByMonsters = 5;

// The guard types of the villages of continent that monsters hold, in village order.
std::vector<std::int16_t> HeldGuardTypes(int continent);

// Draws a guard type for continent: Rand() mod the row's count, again while the type is already in
// held. When every type of the row is held (or the continent has no row) nothing is drawn and -1
// comes back.
int DrawVillageGuard(int continent, const std::vector<std::int16_t>& held);

// Monsters take village (0-53): owner 5, its enemy record type = the guard drawn, hp 1, max_hp 0.
// Returns the guard type, or -1 when no guard could be drawn and the village was left as it was.
int TakeOverVillage(int village);

} // namespace GameWork
