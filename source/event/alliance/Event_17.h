// Event 11: an alliance has run out. The god comes in, announces the end, deals the shared pool out
// between the acting player (the holder) and its partner on the deal's screen, and the alliance
// ends for both, whatever the pool held. Every draw is the deal's, from CRandom.
#pragma once

#include "event/god/Event_G2.h"
#include "event/rules/AllianceRules.h"

#include <memory>
#include <optional>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Event {

class Event_17 : public Event_G2 {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The alliance, taken from the acting player when the event is made (null when it is in none).
    GameWork::PlayerParam* holder = nullptr;
    GameWork::Param* holderParam = nullptr;
    GameWork::PlayerParam* partner = nullptr;
    GameWork::Param* partnerParam = nullptr;
    unsigned* pool = nullptr;

protected:
    explicit Event_17(int eventNo);

private:
    enum Step : int;

    // Writes the deal back and ends the alliance for both partners.
    bool End();

    int m_holder = -1;
    int m_partner = -1;
    std::optional<AllianceRules::AllianceDeal> m_deal;
};

} // namespace Event
