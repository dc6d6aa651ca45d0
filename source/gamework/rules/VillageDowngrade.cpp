/*
 * Takes one level off a village in World() and rebuilds its income and price from the base table.
 */
#include "gamework/rules/VillageDowngrade.h"

#include "foundation/records/WorldRecord.h"
#include "gamework/rules/VillageBaseTable.h"

namespace GameWork {

bool LowerVillageLevel(int village) {
    if (village < 0 || village >= WorldRecord::kVillageCount) return false;
    VILLAGE& v = World().villages[village];
    if (v.lv == 0) return false;
    v.lv -= 1;
    const VillageBase base = VillageBaseTable[std::size_t(village)];
    v.income = base.income;
    v.next = base.next;
    // Base values 100 and 50 become 200 and 150 here; level 0 keeps them unchanged.
    if (v.lv == 1) {
        v.income *= 2;
        v.next *= 3;
    }
    return true;
}

} // namespace GameWork
