/*
 * Builds the coroutines for four of the devil's events, reading the current player at each call,
 * so a maker must be called while the devil is still the current player. Being plain functions,
 * they let the event table take their addresses without knowing the coroutine classes.
 */
#include "gamework/devil/DevilWorldEventMakers.h"

#include "foundation/records/WorldRecord.h"
#include "game/script/GameBehaviour.h"
#include "gamework/devil/CoDevilEvent05.h"
#include "gamework/devil/CoDevilEvent06.h"
#include "gamework/devil/CoDevilEvent08.h"
#include "gamework/devil/CoDevilEvent09.h"

namespace GameWork::DevilSteps {

std::shared_ptr<QXFramework::Behaviour::Co> MakeDevilEvent05() {
    return Game::GameBehaviour::MakeCo<CoDevilEvent05>(World().currentPlayer);
}

std::shared_ptr<QXFramework::Behaviour::Co> MakeDevilEvent06() {
    return Game::GameBehaviour::MakeCo<CoDevilEvent06>(World().currentPlayer);
}

std::shared_ptr<QXFramework::Behaviour::Co> MakeDevilEvent08() {
    return Game::GameBehaviour::MakeCo<CoDevilEvent08>(World().currentPlayer);
}

std::shared_ptr<QXFramework::Behaviour::Co> MakeDevilEvent09() {
    return Game::GameBehaviour::MakeCo<CoDevilEvent09>(World().currentPlayer);
}

} // namespace GameWork::DevilSteps
