/*
 * Pushes nothing and returns false, so the body continues at once.
 */
#include "event/reward/Event_12.h"

namespace Event {

bool Event_12::sc_trs(const QXFramework::Behaviour::Ptr&) {
    return false;
}

} // namespace Event
