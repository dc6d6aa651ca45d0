#include "event/alliance/Event_40.h"

namespace Event {

bool Event_40::result(const QXFramework::Behaviour::Ptr&) {
    return false;
}

void Event_40::UnionResultHook(QXFramework::Behaviour::Ptr) {}

} // namespace Event
