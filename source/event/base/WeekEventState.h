// The weekly world state (TURN w_event): what the week's world event has put in force until the
// first turn of the next week ends it.
#pragma once

#include <cstdint>

namespace Event {

enum WeekEventState : std::int32_t {
    kWeekNone = 0,
    kWeekShopHoliday = 1,   // arms, item and magic shops closed
    kWeekStrike = 2,        // villages refuse visitors and yield nothing
    kWeekHibernation = 3,   // monsters sleep
    kWeekColdSnap = 4,      // item use and the roulette suffer
    kWeekSale = 5,          // goods at half price
    kWeekShoppingRace = 6,  // sports day: the shopping race
    kWeekFootrace = 7,      // sports day: the footrace
};

} // namespace Event
