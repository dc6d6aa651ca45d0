#include "event/EventMakers.h"

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

namespace Event::Makers {

namespace {

CoPtr Nothing() {
    return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
}

} // namespace

Game::Maker<CoPtr()> evWarusaIn{&Nothing};
Game::Maker<CoPtr()> evTutanIn{&Nothing};

} // namespace Event::Makers
