// Placeholder until the robbery lands: the challenge is declined and the menu comes back.
#include "event/character/Event_33CoRobbery.h"

namespace Event {

bool Event::Event_33::CoRobbery::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_step++ == 0) {
        m_event.msgClose(self);
        return true;
    }
    return false;
}

} // namespace Event
