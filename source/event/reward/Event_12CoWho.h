// The giver roulette of the god's reward: Deus (the current player), the other players who are not
// the devil and, for money and savings, everyone, in window slot 7 with the cursor sprite 71. The
// row it stops on becomes the event's whoNo and, for a player, giverParam. A roulette that ends by
// a lost connection leaves both as they were.
#pragma once

#include "event/reward/Event_12.h"
#include "event/reward/RewardRoulette.h"

#include <vector>

namespace Event {

class Event_12::CoWho : public RewardRoulette {
public:
    static constexpr int kWindowSlot = 7;
    static constexpr int kCursor = 71;

    explicit CoWho(Event_12& event);

    const std::vector<int>& Candidates() const { return candidates; }

protected:
    bool WriteWindow(QXFramework::Behaviour& self) override;
    int Rows() const override;
    std::uint32_t AutoStopDraw() override;
    void Stopped() override;

private:
    Event_12& m_event;
    std::vector<int> candidates;
    int m_line = 0;
};

} // namespace Event
