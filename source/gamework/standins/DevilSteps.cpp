/*
 * Fills the table of devil events and the two reopening makers, using one shared function for
 * those that end at once.
 */
#include "gamework/standins/DevilSteps.h"

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/devil/DevilWorldEventMakers.h"

namespace GameWork::DevilSteps {

namespace DevilStepsLocal {

CoPtr Ends() {
    return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
}

} // namespace DevilStepsLocal

// The position is the event number: slots 5, 6, 8 and 9 make real sequences, while 0-4 and 7 end
// at once. Adding or dropping an entry shifts the events after it.
std::array<Game::Maker<CoPtr()>, 10> events{
    Game::Maker<CoPtr()>{&DevilStepsLocal::Ends}, Game::Maker<CoPtr()>{&DevilStepsLocal::Ends},
    Game::Maker<CoPtr()>{&DevilStepsLocal::Ends}, Game::Maker<CoPtr()>{&DevilStepsLocal::Ends},
    Game::Maker<CoPtr()>{&DevilStepsLocal::Ends},
    Game::Maker<CoPtr()>{&MakeDevilEvent05},
    Game::Maker<CoPtr()>{&MakeDevilEvent06},
    Game::Maker<CoPtr()>{&DevilStepsLocal::Ends},
    Game::Maker<CoPtr()>{&MakeDevilEvent08},
    Game::Maker<CoPtr()>{&MakeDevilEvent09}};
Game::Maker<CoPtr()> eventBox{&DevilStepsLocal::Ends};
Game::Maker<CoPtr()> eventShop{&DevilStepsLocal::Ends};

} // namespace GameWork::DevilSteps
