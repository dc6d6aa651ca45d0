// The ranking (event 0): at every week end and once more when the game ends it ranks the players
// by net worth, records the week in the history and gives each player a title.
#pragma once

#include "event/base/EventBehaviour.h"

#include <memory>

namespace Event {

class Event_Rank : public EventBehaviour {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Title number 0-64 of player a in the current game.
    static int CalcTitle(int a);
    // Works out the ranking from the current game record into RankWork: the history gains this
    // week's point, every player gets a title, and the places before and after are set.
    static void Prepare();

    bool operator()(QXFramework::Behaviour::Ptr self) override;

protected:
    explicit Event_Rank(int eventNo);
};

} // namespace Event
