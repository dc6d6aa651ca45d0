// Placeholder until the trading lists land: the list closes at once.
#include "event/character/Event_33CoBuyList.h"

namespace Event {

bool Event::Event_33::CoBuyList::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_step++ == 0) {
        m_event.msgClose(self);
        return true;
    }
    return false;
}

} // namespace Event
