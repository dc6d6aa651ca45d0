#include "event/alliance/Event_40.h"

namespace Event {

bool Event_40::halve1(const QXFramework::Behaviour::Ptr&, int, int) {
    return false;
}

bool Event_40::halve2(const QXFramework::Behaviour::Ptr&, int, int) {
    return false;
}

} // namespace Event
