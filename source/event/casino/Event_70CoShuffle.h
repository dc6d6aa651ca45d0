// The casino's shuffle game: five cards dealt face up in a row, one of them the angel; they turn
// face down and are swapped in pairs (more and faster swaps at each stage), and the player points
// at the angel. A hit wins the prize of the stage and leads to the retry question, a miss ends the
// game. The life wager (the second casino's fifth row) deals a treasure card among four others
// instead, shuffles at stage 10 and has no retry: a hit wins treasure 92, a miss takes the player
// back to the board, where 9999 points of damage play (revival items still save the player).
#pragma once

#include "event/casino/Event_70.h"
#include "game/map/ReadMapRequest.h"

#include <array>
#include <cstdint>

namespace Event {

class Event_70::CoShuffle : public QXFramework::Behaviour::Co {
public:
    static constexpr int kDealGapFrames = 10, kFlyGapFrames = 5, kTurnGapFrames = 6, kRestFrames = 60;

    explicit CoShuffle(Event_70& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The card values of a deal: the angel among blanks, or the treasure card among others.
    static int DealValue(bool life, int card);

private:
    bool Life() const { return m_event.m_betNo == CasinoRules::kLifeRow; }
    CardInfo& At(int place) { return m_event.m_card[std::size_t(m_order[std::size_t(place)])]; }

    Event_70& m_event;
    int m_frames = 0;
    int m_chosen = 0;
    std::array<std::int16_t, CasinoRules::kShuffleCards> m_order{0, 1, 2, 3, 4};
    int m_speed = 0;
    int m_angel = 0;
    int m_loop = 0;
    int m_last = 0;
    int m_swaps = 0;
    int m_arrived = 0;
    int m_afterDeal = 0;
    CardInfo* m_a = nullptr;
    CardInfo* m_b = nullptr;
    Game::ReadMapRequest m_request;
};

} // namespace Event
