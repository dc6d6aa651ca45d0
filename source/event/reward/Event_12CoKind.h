// The kind roulette of the god's reward: the six kinds of reward in window slot 6 and the cursor
// sprite 70; the row it stops on becomes the event's kindNo. A roulette that ends by a lost
// connection leaves kindNo as it was.
#pragma once

#include "event/reward/Event_12.h"
#include "event/reward/RewardRoulette.h"

namespace Event {

class Event_12::CoKind : public RewardRoulette {
public:
    static constexpr int kWindowSlot = 6;
    static constexpr int kCursor = 70;

    explicit CoKind(Event_12& event);

protected:
    bool WriteWindow(QXFramework::Behaviour& self) override;
    int Rows() const override;
    std::uint32_t AutoStopDraw() override;
    void Stopped() override;

private:
    Event_12& m_event;
    int m_line = 0;
};

} // namespace Event
