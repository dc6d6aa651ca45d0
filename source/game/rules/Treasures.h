// The players' treasures: each of the 100 entries of trs holds a count 0-99 in its low 7 bits and a
// flag in bit 0x80 (set: the treasure counts into the player's treasure value; clear: it counts as
// a treasure kind held). A player in an alliance also holds the alliance's shared entries.
#pragma once

#include <array>

namespace GameWork {
class PlayerParam;
}

namespace Game {

constexpr int kTreasureKinds = 100;
constexpr unsigned int kTreasureCountMask = 0x7F;
constexpr unsigned int kTreasureFlag = 0x80;
constexpr int kMaxTreasureCount = 99;

// The stat change of holding one of a treasure. Kinds: 2 atk, 3 def, 4 spd, 5 mgc, 6 phy, 7 all
// four and phy, 8 atk, def and spd, 9 mgc and phy; other kinds change nothing.
struct TreasureEffect {
    int kind;
    int amount;
};
extern const std::array<TreasureEffect, kTreasureKinds> TreasureEffectTable;

// The shared treasure entries of the player's alliance, or null when the player is in none.
unsigned int* AllianceTreasures(const GameWork::PlayerParam& player);

// Adds n (negative: removes) to the count of treasure i of player 0-3, kept within 0-99. Additions
// go to the alliance's entries while the player is allied, removals always to the player's own;
// entry 93 of that array gets the 0x80 flag. Returns the new entry.
unsigned int AddTreasure(int player, int i, int n);
// The count of treasure i that fighter holds, own plus alliance; 0 for enemies.
int GetTreasureCount(int fighter, int i);
// The current player's entries, own and alliance, whose flag is clear, whose count is not 0 and
// whose treasure category c has bit 1 << c set in flags.
int CountTreasureKinds(unsigned int flags);

} // namespace Game
