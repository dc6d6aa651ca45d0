// The event factory: entry n makes event number n with its background number. A later part puts its
// event into its entry; a test replaces an entry for its own lifetime with Game::Maker::Scope.
#pragma once

#include "event/base/EventBehaviour.h"
#include "event/base/EventPaths.h"
#include "game/script/Maker.h"

#include <memory>

namespace Event {

using EventCreator = std::shared_ptr<EventBehaviour>(int eventNo, int bgNo, int extra);

extern Game::Maker<EventCreator> EventFactoryTable[kEventCount];

// Entry eventNo of the table; nothing for a number outside 0-50.
std::shared_ptr<EventBehaviour> CreateEvent(int eventNo, int bgNo, int extra);

} // namespace Event
