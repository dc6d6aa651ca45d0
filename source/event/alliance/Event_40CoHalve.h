// The halving of an alliance that ends without being taken over: the pool of the first player's
// slot is dealt out between the two partners, half each, on the deal's screen, and the alliance
// ends for both. An empty pool ends it silently. CoHalve1 and CoHalve2 give the speaker and the
// lines; the deal and the screen are shared.
#pragma once

#include "event/alliance/AllianceDealScreen.h"
#include "event/alliance/Event_40.h"
#include "event/rules/AllianceRules.h"

#include <optional>

namespace Event {

class Event_40::CoHalve : public QXFramework::Behaviour::Co {
public:
    CoHalve(Event_40& event, int first, int second);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

protected:
    // The opening before the screen; true: the caller yields.
    virtual bool Open() = 0;
    // The screen's texts and speaker.
    virtual AllianceDealScreen::Scene Scene() = 0;

    Event_40& m_event;
    int m_first;
    int m_second;

private:
    enum Step : int;

    // Writes the deal back and ends the alliance for both.
    void Store();

    std::optional<AllianceRules::AllianceDeal> m_deal;
};

} // namespace Event
