/*
 * Holds the BGM number and a maker that ignores both of its arguments and returns a coroutine of
 * type EndsAtFirstStep.
 */
#include "game/standins/StoryStandIns.h"

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

namespace Game {

int BossInBgmNo = 29;

namespace Makers {

Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int village, int kind)> bossAnm{
    [](int, int) -> std::shared_ptr<QXFramework::Behaviour::Co> {
        return GameBehaviour::MakeCo<EndsAtFirstStep>();
    }};

} // namespace Makers
} // namespace Game
