// The closing event: on the last day of the planned weeks the god asks whether to end the game.
// Yes sets Game::EndAtPlannedWeek, announces the gathering at the castle and ends every alliance,
// from its lower-numbered member; no clears it and wishes the players luck. Online the room owner
// answers for every machine. The event draws nothing from CRandom itself.
#pragma once

#include "event/god/Event_G1.h"

#include <memory>

namespace Event {

class Event_71 : public Event_G1 {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Texts: the question, the gathering at the castle, the farewell when play goes on.
    static constexpr TextID kQuestion = 2303;
    static constexpr TextID kGathering = 1735;
    static constexpr TextID kPlayOn = 2305;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

protected:
    explicit Event_71(int eventNo);

private:
    enum Step : int { kShown = 1, kAnswered, kSplit, kEnd };

    // The next player whose alliance the split loop looks at.
    int m_player = 0;
    // The owner's input was taken for the question (online, with a human playing).
    bool m_ownerInput = false;
};

} // namespace Event
