#include "event/reward/Event_12.h"

namespace Event {

// The goddess's offers; until they are built she offers nothing.
bool Event_12::goddess(const QXFramework::Behaviour::Ptr&) {
    return false;
}

} // namespace Event
