// The makers of the story scenes of the event system that the board starts: the villain's entrance
// in the demon world's lair (on map 6) and the final boss's entrance after the chapter 3 boss
// (Event::CoEvWarusaIn, Event::CoEvTutanIn). A test replaces one for its own lifetime with a
// Maker::Scope.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace Event::Makers {

using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

extern Game::Maker<CoPtr()> evWarusaIn;
extern Game::Maker<CoPtr()> evTutanIn;

} // namespace Event::Makers
