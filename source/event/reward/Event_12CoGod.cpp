/*
 * Pushes nothing and returns false, so the course goes straight on.
 */
#include "event/reward/Event_12.h"

namespace Event {

bool Event_12::god(const QXFramework::Behaviour::Ptr&) {
    return false;
}

} // namespace Event
