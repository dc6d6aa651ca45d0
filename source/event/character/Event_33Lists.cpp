// Placeholder until the trading lists land: a human may always buy and sell, a computer player
// wants nothing.
#include "event/character/Event_33.h"

#include "foundation/records/PlayerParam.h"

namespace Event {

bool Event_33::CpuWantsToBuy(bool) {
    return !ActingIsComputer();
}

bool Event_33::CpuWantsToSell(bool) {
    return !ActingIsComputer();
}

} // namespace Event
