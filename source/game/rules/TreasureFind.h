// The treasure find of an ordinary square and the hibernating monsters of weekly event 3: which
// treasure a search turns up, and whether the fight after it is held.
#pragma once

namespace Game {

struct TreasureFind {
    // The candidate drawn (a treasure whose find chance is not 0) and the chance value drawn for it.
    int treasure = -1;
    int chance = 0;
    bool found = false;
};

// Draws candidates (Rand mod 100) until one has a find chance, then the chance value (Rand mod
// 10000): the treasure is found when the value is below its find chance.
TreasureFind DrawTreasureFind();

// While monsters hibernate (Event::kWeekHibernation) one draw (Rand mod 4) decides: true (a draw
// of 0) when the fight is held anyway. Any other week holds the fight without a draw.
bool FightDespiteHibernation(int weekEvent);

} // namespace Game
