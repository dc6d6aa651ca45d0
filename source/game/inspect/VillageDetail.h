// The village window (slot 7) of the Examine view and of the Data screen's village list: the
// village's name, size, daily and total revenue, its owner (a player with the cost of the next
// upgrade, its own monster, the final boss, or nobody) and a mark for a held treasure. The two views
// write the same window with their own texts.
#pragma once

#include "foundation/text/GameText.h"

namespace Game {

class GameBehaviour;

struct VillageDetailTexts {
    TextID revenue;   // the labels with the daily and the total revenue
    TextID name;      // the village's name
    TextID size;      // its size word
    TextID nobody;    // the row of an unowned village
    TextID owner;     // the owner's name
    TextID nextLevel; // a player's cost of the next upgrade
};

inline constexpr int kVillageDetailSlot = 7;

// The column (in squares of 24 pixels) of the window's marks: 5 in English, else 9.
int VillageMarkColumn();

// Makes window 7 and writes village 0-53 into it; an owner that names no one of this game (a player
// number past the players, another value) writes no owner row.
void WriteVillageDetail(GameBehaviour& game, int village, const VillageDetailTexts& texts);

} // namespace Game
