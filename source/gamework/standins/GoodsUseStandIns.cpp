/*
 * Makes the coroutine that reports the curse as cancelled by setting the shared MagicEffectResult
 * to 0.
 */
#include "gamework/standins/GoodsUseStandIns.h"

#include "game/script/GameBehaviour.h"
#include "game/standins/CoMenuStep.h"

namespace GameWork::UseStandIns {

UseSteps::CoPtr RuggedRock() {
    return Game::GameBehaviour::MakeCo<Game::CoMenuStep>([] { UseSteps::MagicEffectResult = 0; });
}

} // namespace GameWork::UseStandIns
