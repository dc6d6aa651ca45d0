// Village records for the weekly world events' tests: every village cleared, then the few a test
// sets up.
#pragma once

#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"

namespace TestSupport {

inline constexpr unsigned kNoOwner = 4;

// Every village of the current world nobody's, level 0, empty (no treasure), income 10, price 20,
// on continent 8, which no story below 9 opens.
inline void ClearVillages() {
    for (GameWork::VILLAGE& v : GameWork::World().villages) {
        v.lv = 0;
        v.owner = kNoOwner;
        v.continent = 8;
        v.income = 10;
        v.total = 0;
        v.next = 20;
        v.trs = -1;
    }
}

inline GameWork::VILLAGE& SetVillage(int index, unsigned continent, unsigned lv, unsigned owner, int total = 0,
                                     int trs = -1) {
    GameWork::VILLAGE& v = GameWork::World().villages[index];
    v.continent = continent;
    v.lv = lv;
    v.owner = owner;
    v.total = total;
    v.trs = trs;
    return v;
}

} // namespace TestSupport
