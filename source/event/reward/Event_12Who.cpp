#include "event/reward/Event_12.h"

namespace Event {

// The giver roulette; until it is built the giver stays as it is.
bool Event_12::who(const QXFramework::Behaviour::Ptr&) {
    return false;
}

} // namespace Event
