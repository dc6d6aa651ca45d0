// The alliance split of the god's reward event, as the closing event calls it, until the reward
// event lands: the split's coroutine comes from a replaceable maker whose default shows nothing,
// draws nothing and ends the alliance (both partners' `union_p` -1 and `union_d` 0), which is what
// every caller relies on when the split returns. The alliance's shared treasures are handed to the
// partners half each, so that none is lost with the alliance.
#pragma once

#include "event/base/EventBehaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace Event {

class Event_12 {
public:
    using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

    // Makes the split of the alliance of `player` (whose `union_p` is not -1) for the event whose
    // messages it would use.
    static Game::Maker<CoPtr(EventBehaviour* event, int player)> makeUnEnd;

    // Starts the split on the behaviour's coroutine stack; the caller yields until the stack is
    // empty.
    static void unEnd(const QXFramework::Behaviour::Ptr& behaviour, EventBehaviour* event, int player);

    // Ends the alliance of `player` for both partners, handing them its shared treasures (nothing
    // when it has none).
    static void EndAlliance(int player);
};

} // namespace Event
