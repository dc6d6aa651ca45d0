#include "event/reward/Event_12.h"

namespace Event {

// The kind roulette; until it is built the kind stays as it is.
bool Event_12::kind(const QXFramework::Behaviour::Ptr&) {
    return false;
}

} // namespace Event
