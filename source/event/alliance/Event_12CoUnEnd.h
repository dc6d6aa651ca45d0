// The split of one alliance when the players stop playing: the god announces it, and the shared
// treasures are dealt one by one to the two partners on the deal's screen, half each; the alliance
// then ends for both. An empty pool ends the alliance without a word. The record is written only
// when the deal is over.
#pragma once

#include "event/alliance/AllianceDealScreen.h"
#include "event/reward/Event_12.h"
#include "event/rules/AllianceRules.h"

#include <optional>

namespace Event {

class Event_12::CoUnEnd : public QXFramework::Behaviour::Co {
public:
    CoUnEnd(EventBehaviour* event, int player);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Step : int;

    // Stores the deal's tables and ends the alliance for both partners.
    void Store();

    EventBehaviour* m_event;
    int m_a;
    int m_b = -1;
    std::optional<AllianceRules::AllianceDeal> m_deal;
};

} // namespace Event
