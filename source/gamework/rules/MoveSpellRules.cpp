/*
 * Picks destinations for spells that move pieces, from a random village index or from the caster's
 * position.
 */
#include "gamework/rules/MoveSpellRules.h"

#include "foundation/records/Param.h"
#include "foundation/records/WorldRecord.h"
#include "gamework/rules/MagicSquares.h"
#include "random/CRandom.h"

namespace GameWork {

int DrawSquallVillage(int villagesInPlay) {
    if (villagesInPlay <= 0) return -1;
    // Capping the count keeps the drawn number a valid index into the village array.
    const int count = villagesInPlay < WorldRecord::kVillageCount ? villagesInPlay : WorldRecord::kVillageCount;
    return int(CRandom::Rand() % unsigned(count));
}

int CmereContinent(bool casterIsPlayer, int casterCt, const Param& caster, int story) {
    if (casterIsPlayer) return casterCt;
    if (caster.map >= 4) return story - 1;
    // The loop runs on after a match, so a later village on the same square overwrites an earlier
    // one. A negative result falls through to the region lookup.
    int continent = -1;
    const WorldRecord& world = World();
    for (int v = 0; v < WorldRecord::kVillageCount; ++v)
        if (world.villages[v].cx == caster.cx && world.villages[v].cy == caster.cy)
            continent = int(world.villages[v].continent);
    if (continent >= 0) return continent;
    // A square that is no village: the region of the board that holds it.
    return SquareContinent(int(caster.cx), int(caster.cy));
}

} // namespace GameWork
