// The peddler's panel cursor: the acting player (or the computer, walking towards the panel kept
// in Game::CpuAnswerNo) moves it over the stops and decides or cancels; a move slides it 6 units a
// frame with up to five grey copies trailing behind. The stop, or -1 for a cancel, goes to the main
// or the sell choice.
#pragma once

#include "event/character/Event_33.h"

#include <array>
#include <cstdint>

namespace Event {

class Event_33::CoSelCsr : public QXFramework::Behaviour::Co {
public:
    CoSelCsr(Event_33& event, int cursor, int count, std::array<int, 4> stops, bool sell)
        : m_event(event), m_cursor(cursor), m_count(count), m_stops(stops), m_sell(sell) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    // Reads the input of this frame; true when it asks for a move.
    bool Poll();
    void Finish();
    int CursorX() const;

    Event_33& m_event;
    int m_cursor;
    int m_count;
    std::array<int, 4> m_stops;
    bool m_sell;
    int m_targetX = 0;
    int m_step = 0;
    int m_trail = 0;
    int m_wait = 0;
    std::uint32_t m_hold = 0;
    std::uint32_t m_trigger = 0;
};

} // namespace Event
