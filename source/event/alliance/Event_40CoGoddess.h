// The goddess's alliance offer: she asks the acting player whether it wants a friend (a computer
// turns her down one time in four), explains alliances when asked, lets it pick another
// participant (`who`) and asks the picked player, on that player's own pad, whether it accepts (a
// computer refuses one time in three). An acceptance starts, extends or switches alliances; the
// partner's refusal ends their alliance with the pool halved; anyone else's refusal changes
// nothing. A cancelled menu is asked about and may be opened again.
#pragma once

#include "event/alliance/Event_40.h"
#include "foundation/text/GameText.h"

#include <cstdint>

namespace Event {

class Event_40::CoGoddess : public QXFramework::Behaviour::Co {
public:
    // Takes the acting player (the TURN record's current player).
    explicit CoGoddess(Event_40& event);
    ~CoGoddess() override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Acting() const { return m_acting; }
    int Picked() const { return m_picked; }
    bool Refused() const { return m_refused; }

private:
    // What an acceptance does, chosen by the alliances before the offer.
    enum class Deal { kExtend, kStart, kPickedLeaves, kActingLeaves, kBothLeave };

    bool Say(TextID text, int flags, const TextArgs& args = {});
    // Gives the picked player's pad and automatic input back (once).
    void ReleasePad();
    bool End() {
        m_resume = kFinished;
        return false;
    }

    Event_40& m_event;
    int m_acting;
    int m_picked = -1;
    bool m_refused = false;
    TextID m_firstQuestion = 0;
    TextID m_secondQuestion = 0;
    std::int32_t m_savedAutoInput = 0;
    bool m_padTaken = false;
    Deal m_deal = Deal::kStart;
};

} // namespace Event
