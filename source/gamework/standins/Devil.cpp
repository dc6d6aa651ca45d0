/*
 * Gives a player back its own type and starts the two reopening scenes, each built by its maker at
 * the moment of the call.
 */
#include "gamework/standins/Devil.h"

#include "foundation/records/WorldRecord.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

namespace GameWork {

namespace DevilSteps {
Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>()> eventBox{
    [] { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); }};
Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>()> eventShop{
    [] { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); }};
} // namespace DevilSteps

bool Devil::DevilReturn(QXFramework::Behaviour&, int player, int) {
    PlayerParam& pp = GetPlayerParam(player);
    pp.p.type = pp.w_type;
    // False tells the caller there is no scene to wait for; the last parameter, quiet, therefore
    // has no effect here.
    return false;
}

bool Devil::DevilEventBox(QXFramework::Behaviour& behaviour) {
    behaviour.GetCoroutines().Start(DevilSteps::eventBox());
    return true;
}

bool Devil::DevilEventShop(QXFramework::Behaviour& behaviour) {
    behaviour.GetCoroutines().Start(DevilSteps::eventShop());
    return true;
}

} // namespace GameWork
