// The casino's card cursor: a hand over the cards of the first `count` slots, moved by the pad
// (up and down to the other row in the same column, left and right along the row, wrapping) and
// decided with the decide button; the acting player's keys travel as one-shot values. A computer
// player steps towards Game::CpuAnswerNo, a key every 10 frames, and decides 15 frames after
// arriving. Leaves the card in m_selCard.
#pragma once

#include "event/casino/Event_70.h"

namespace Event {

class Event_70::CoSelCard : public QXFramework::Behaviour::Co {
public:
    static constexpr int kStepFrames = 10, kDecideFrames = 15;

    CoSelCard(Event_70& event, int start, int count) : m_event(event), m_cursor(start), m_count(count) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    Event_70& m_event;
    int m_cursor;
    int m_count;
    int m_frames = 0;
    int m_wait = 0;
    int m_virtualKey = 0;
    int m_handX = 0;
    int m_handY = 0;
};

} // namespace Event
