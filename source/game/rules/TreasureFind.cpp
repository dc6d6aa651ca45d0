/*
 * Makes the random decisions of a square search, taking its odds from TreasureChanceTable; the
 * number and order of draws advance the shared CRandom sequence.
 */
#include "game/rules/TreasureFind.h"

#include "event/base/WeekEventState.h"
#include "random/CRandom.h"
#include "game/rules/TreasureChanceTable.h"

namespace Game {

TreasureFind DrawTreasureFind() {
    TreasureFind find;
    // Ends only because some rows have a find chance; the size of that chance matters in the
    // second draw alone.
    do {
        find.treasure = int(CRandom::Rand() % 100u);
    } while (TreasureChanceTable[std::size_t(find.treasure)].findChance == 0);
    find.chance = int(CRandom::Rand() % 10000u);
    find.found = find.chance < TreasureChanceTable[std::size_t(find.treasure)].findChance;
    return find;
}

bool FightDespiteHibernation(int weekEvent) {
    if (weekEvent != Event::kWeekHibernation) return true;
    return CRandom::Rand() % 4u == 0;
}

} // namespace Game
