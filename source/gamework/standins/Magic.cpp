/*
 * Starts the villain's action and the grudge link by pushing whatever their replaceable makers
 * return, then reports that the caller has to wait.
 */
#include "gamework/standins/Magic.h"

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

namespace GameWork {

namespace MagicSteps {
Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>()> bossEvent{
    [] { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); }};
Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, int, int)> uramigorosi{
    [](int, int, int) { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); }};
} // namespace MagicSteps

bool Magic::BossEvent(QXFramework::Behaviour& behaviour) {
    // Cleared before the maker runs, so a result left by an earlier action is not read again when
    // the new coroutine sets none.
    bossEventResult = 0;
    behaviour.GetCoroutines().Start(MagicSteps::bossEvent());
    return true;
}

bool Magic::Uramigorosi(QXFramework::Behaviour& behaviour, int user, int target, int kind) {
    behaviour.GetCoroutines().Start(MagicSteps::uramigorosi(user, target, kind));
    return true;
}

} // namespace GameWork
