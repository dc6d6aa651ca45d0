// Placeholder until the trading lists land: the sell menu is left at once, the main row comes back.
#include "event/character/Event_33CoSellMenu.h"

namespace Event {

bool Event::Event_33::CoSellMenu::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_step++ == 0) {
        m_event.setPanel(0, 1, 2, 3, 0, 4, self);
        return true;
    }
    return false;
}

} // namespace Event
