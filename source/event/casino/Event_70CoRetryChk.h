// After each won round of a casino game: the prize is announced and the player may stake it on
// another round. In the pairs game each matched pair keeps its prize and all are handed over when
// the player stops; the last pair turns up by itself and ends the game. In the shuffle and
// higher-or-lower games the one prize moves a column up with each round, and the tenth column is
// handed over at once. Leaves m_retry 1 to play on, 0 when the game is over.
#pragma once

#include "event/casino/Event_70.h"

namespace Event {

class Event_70::CoRetryChk : public QXFramework::Behaviour::Co {
public:
    static constexpr int kLastPairFrames = 30;

    explicit CoRetryChk(Event_70& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    Event_70& m_event;
    int m_prize = 0;
    int m_next = 0;
    int m_frames = 0;
    int m_slot = 0;
};

} // namespace Event
