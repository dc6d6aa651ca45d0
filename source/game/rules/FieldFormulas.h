// The two formulas of actions on the board: the damage of an attack magic, and the chance that an
// action on another fighter succeeds.
#pragma once

#include <array>

namespace Game {

struct MapCell {
    int x;
    int y;
};
constexpr int kMapEntryCount = 34;
// The world-map cell of each map that is not a main map, by a fighter's map (the hell maps 30-33
// are set to the hell gate's square when the story reaches it).
extern std::array<MapCell, kMapEntryCount> MapEntryPos;
// Puts the hell maps' entries back to (0, 0), where a game starts or is loaded: an earlier game's
// hell gate is not this game's.
void ResetHellMapEntries();

// Damage that field magic id (0-48) cast by caster deals to target; one draw for the damage spells.
int CalcFieldMagicDamage(int caster, int target, int magic);
// Percent 0-100 that an action on target succeeds; type is the field magic cast (-1 none).
int CalcSuccessChance(int actor, int target, int type);

} // namespace Game
