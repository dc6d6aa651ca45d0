/*
 * Defines the two replaceable makers; by default each call builds a new coroutine of its scene
 * through MakeCo.
 */
#include "event/EventMakers.h"

#include "event/entrance/CoEvTutanIn.h"
#include "event/entrance/CoEvWarusaIn.h"
#include "game/script/GameBehaviour.h"

namespace Event::Makers {

Game::Maker<CoPtr()> evWarusaIn{[]() -> CoPtr { return Game::GameBehaviour::MakeCo<CoEvWarusaIn>(); }};
Game::Maker<CoPtr()> evTutanIn{[]() -> CoPtr { return Game::GameBehaviour::MakeCo<CoEvTutanIn>(); }};

} // namespace Event::Makers
