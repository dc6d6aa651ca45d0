#include "event/alliance/Event_40.h"

namespace Event {

bool Event_40::goddess(const QXFramework::Behaviour::Ptr&) {
    return false;
}

bool Event_40::who(const QXFramework::Behaviour::Ptr&) {
    return false;
}

} // namespace Event
