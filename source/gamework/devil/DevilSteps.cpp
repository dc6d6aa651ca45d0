/*
 * Fills the replaceable makers that Devil calls to start its events and reopening scenes. Each
 * maker builds a fresh coroutine per call, and the event makers read the current player at that
 * moment, not when the table is set up.
 */
#include "gamework/devil/DevilSteps.h"

#include "foundation/records/WorldRecord.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/devil/CoDevilEvent01.h"
#include "gamework/devil/CoDevilEvent02.h"
#include "gamework/devil/CoDevilEvent04.h"
#include "gamework/devil/CoDevilEvent07.h"
#include "gamework/devil/CoDevilEventShop.h"
#include "gamework/devil/DevilWorldEventMakers.h"

namespace GameWork::DevilSteps {

namespace DevilStepsLocal {

// Stands in entry 0, so that calling it still gives a valid coroutine, one that ends at once.
CoPtr Ends() {
    return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
}

// The event of the current player (the devil).
template <class C> CoPtr Event() {
    return Game::GameBehaviour::MakeCo<C>(World().currentPlayer);
}

template <class C> CoPtr Scene() {
    return Game::GameBehaviour::MakeCo<C>();
}

} // namespace DevilStepsLocal

// The index is the event number that Devil::RunEvent passes, so the order must not change. Entries
// 5, 6, 8 and 9 come from DevilWorldEventMakers.
std::array<Game::Maker<CoPtr()>, 10> events{
    Game::Maker<CoPtr()>{&DevilStepsLocal::Ends},
    Game::Maker<CoPtr()>{&DevilStepsLocal::Event<CoDevilEvent01>},
    Game::Maker<CoPtr()>{&DevilStepsLocal::Event<CoDevilEvent02>},
    Game::Maker<CoPtr()>{&DevilStepsLocal::Event<CoDevilEvent03>},
    Game::Maker<CoPtr()>{&DevilStepsLocal::Event<CoDevilEvent04>},
    Game::Maker<CoPtr()>{&MakeDevilEvent05},
    Game::Maker<CoPtr()>{&MakeDevilEvent06},
    Game::Maker<CoPtr()>{&DevilStepsLocal::Event<CoDevilEvent07>},
    Game::Maker<CoPtr()>{&MakeDevilEvent08},
    Game::Maker<CoPtr()>{&MakeDevilEvent09}};
// The two reopening scenes are made without a player argument.
Game::Maker<CoPtr()> eventBox{&DevilStepsLocal::Scene<CoDevilEventBox>};
Game::Maker<CoPtr()> eventShop{&DevilStepsLocal::Scene<CoDevilEventShop>};

} // namespace GameWork::DevilSteps
