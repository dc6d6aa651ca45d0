// The casino's wager: a heading and a list of the four amounts (with the prize of each row at the
// current stage in the shuffle and higher-or-lower games, and the life row in the second casino's
// shuffle game). The acting player (or a computer's preset row) picks a row under the pad sync; a
// row the money does not pay is refused with sound 60 and the question is asked again, as after a
// cancel. The amount is taken from the money; the life row takes nothing. Leaves the row in m_betNo.
#pragma once

#include "event/casino/Event_70.h"

namespace Event {

class Event_70::CoBetMoney : public QXFramework::Behaviour::Co {
public:
    explicit CoBetMoney(Event_70& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The icon mark of a goods prize in the list (the money mark for money).
    static int PrizeMark(int code);

private:
    Event_70& m_event;
    CasinoRules::WagerLayout m_layout{};
    int m_row = 0;
    int m_phase = 0;
    int m_affordable = 0;
};

} // namespace Event
