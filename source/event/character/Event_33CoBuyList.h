// The peddler's buy lists: the rare items of an ordinary visit or the flea market's treasures, from
// opening beside the merchant to closing; each purchase is asked, paid and taken in between.
#pragma once

#include "event/character/Event_33.h"

namespace Event {

class Event_33::CoBuyList : public QXFramework::Behaviour::Co {
public:
    // flea: the Sunday flea market's treasures, else the rare items.
    CoBuyList(Event_33& event, bool flea) : m_event(event), m_flea(flea) {}
    // The list of the visit's form: the flea market's on a Sunday market.
    explicit CoBuyList(Event_33& event) : CoBuyList(event, event.marketMode == 1) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    TradeList List() const { return m_flea ? TradeList::Flea : TradeList::RareItems; }
    // The purchase of the row under the cursor once it has been chosen; true while a line shows.
    bool Decided();
    void Bought();

    Event_33& m_event;
    bool m_flea;
    int m_phase = 0;
};

} // namespace Event
