// The casino's higher-or-lower game: an open number card and a hidden one (1-10, never equal).
// After the wager the player says whether the hidden card is higher or lower; a right guess wins
// the prize of the stage and leads to the retry question. Playing on, the open card flies away,
// the hidden one slides into its place and a new hidden card is dealt; the two card records take
// turns. A wrong guess ends the game (a staked prize is lost). The guess cannot be refused: any
// result of the choice but a decision asks again.
#pragma once

#include "event/casino/Event_70.h"

namespace Event {

class Event_70::CoHiOrLow : public QXFramework::Behaviour::Co {
public:
    static constexpr int kOpenGapFrames = 10;

    explicit CoHiOrLow(Event_70& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    Event_70& m_event;
    int m_frames = 0;
    int m_cursor = 0;
    int m_code = 0;
    int m_openFollows = 0;
    bool m_first = true;
};

} // namespace Event
