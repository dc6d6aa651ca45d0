// The peddler's sell menu: the panel cursor over items, magic, equipment and (on the flea market)
// treasures, then the chosen sell list with its sales, the treasures with their quantity window;
// back to the menu until the player cancels it.
#pragma once

#include "event/character/Event_33.h"

namespace Event {

class Event_33::CoSellMenu : public QXFramework::Behaviour::Co {
public:
    explicit CoSellMenu(Event_33& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    // Whether the kind chosen on the panel has anything to sell.
    bool HasGoods() const;
    // The row under the cursor once it has been chosen; true while a line or window shows.
    bool Decided(const QXFramework::Behaviour::Ptr& self);
    // After a yes: the sale of the row; false when the list has no rows left.
    bool Sold();
    bool OpenQuantity();

    Event_33& m_event;
    TradeList m_list = TradeList::SellItems;
    int m_phase = 0;
    int m_code = 0;
};

} // namespace Event
