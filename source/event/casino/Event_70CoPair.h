// The casino's pairs game: eight cards dealt face down in two rows, four pictures on two cards
// each. After the wager the player turns two cards; a pair wins the prize of its picture and leads
// to the retry question, a first miss in a game is forgiven (both cards turn back), a second one
// shows every card and ends the game with nothing more (the staked prizes are lost).
#pragma once

#include "event/casino/Event_70.h"

#include <array>

namespace Event {

class Event_70::CoPair : public QXFramework::Behaviour::Co {
public:
    static constexpr int kDealGapFrames = 5, kMissFrames = 30;

    explicit CoPair(Event_70& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    Event_70& m_event;
    int m_frames = 0;
    int m_cursorStart = 0;
    std::array<int, 2> m_picked{};
    int m_index = 0;
    int m_pickedCount = 0;
    int m_missUsed = 0;
};

} // namespace Event
