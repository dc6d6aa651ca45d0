// The pure rules of a computer player's attack choice: whether a fighter of the target list is worth
// a spell in a given mode, and whether to drop a trap or a rock on the square under the player. The
// running game gathers the facts (damage, chance, ranks, pockets) and the draws; these rules only
// decide, and draw only through the function they are given, where their table says so.
#pragma once

#include <cstdint>
#include <functional>

namespace GameWork {

// What the target test knows of one fighter of the target list.
struct CpuTargetFacts {
    // A player (0-3); monsters and bosses are never wanted, never carry items and never rank ahead.
    bool player = false;
    bool wanted = false; // status 14
    bool holdsNitroglycerin = false;
    bool ranksAhead = false; // its rank number is smaller than the caster's
    int hp = 0;
    int maxHp = 0;
    int damage = 0; // the field damage the spell would deal
    int chance = 0; // the success chance in percent
};

// Whether the spell is worth casting on the fighter in mode (0-10); aggressive is a caster whose
// computer type is 1.
bool CpuAcceptsTarget(const CpuTargetFacts& target, int mode, bool aggressive);

// The placement roll: 0 = place a trap or rock on the square of kind under the player, non-zero = do
// not. shownMap 4 and above is a special area. ownTopVillage: the square is the player's own village
// of level 2. draw is asked only where the table takes a modulus.
int CpuPlacementRoll(int shownMap, int kind, bool ownTopVillage, const std::function<std::uint32_t()>& draw);

} // namespace GameWork
