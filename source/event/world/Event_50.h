// The U-turn boom (event 34): in one continent townsfolk leave the players' cities for their
// villages, one city and one village a move, picked by chance; both become towns.
#pragma once

#include "event/world/WorldEvent.h"

#include <memory>

namespace Event {

class Event_50 : public WorldEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

protected:
    explicit Event_50(int eventNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateSprites() override;

private:
    // Whether sprite object id has played its sequence to the end (an absent one has): then it is
    // hidden and object 41 is made anew with sequence, and the wait is over.
    bool WaitSprite(int id, int sequence, std::uint32_t flags);
    // One move: the pick, the two villages changed and the message; false when no pair is found.
    bool Move();

    // The pick state: the picked city and village (-1 none) and the moves still to make.
    int city = -1;
    int village = -1;
    int movesLeft = 0;
};

} // namespace Event
