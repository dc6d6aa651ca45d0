// The casino's game menu: a row of picture buttons (the drawn game and leave at the first casino;
// pairs, shuffle, higher-or-lower and leave at the second), a cursor that slides between them with
// a fading trail, and the rules of the game under the cursor in a window beside it. A cancel puts
// the cursor on leave and asks again. The acting player's keys travel to the other machines as
// one-shot values; a computer player walks to the entry cpuThink chose and decides 15 frames
// after arriving. Sets m_play and, at the second casino, m_game.
#pragma once

#include "event/casino/Event_70.h"

#include <array>
#include <optional>

namespace Event {

class Event_70::CoSelect : public QXFramework::Behaviour::Co {
public:
    static constexpr int kCursorY = 92, kButtonY = 74;
    static constexpr int kDecideFrames = 15;

    explicit CoSelect(Event_70& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    // The game an entry offers, -1 for leave.
    int GameOf(int entry) const;
    void ShowSlide();

    Event_70& m_event;
    int m_count = 2;
    std::array<int, 4> m_x{};
    int m_current = 0;
    int m_result = 0;
    int m_direction = 0;
    int m_wait = 0;
    int m_virtualKey = 0;
    std::optional<CasinoRules::CursorSlide> m_slide;
};

} // namespace Event
