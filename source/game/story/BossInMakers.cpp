/*
 * Defines the default makers of the boss entrance. The coroutine makers pass their arguments
 * straight to the constructor of the scene they build, so the argument order here must match those
 * constructors.
 */
#include "game/story/BossInMakers.h"

#include "game/script/GameBehaviour.h"
#include "game/effects/BoardEffectStep.h"
#include "game/story/CoDispSTitle.h"
#include "game/story/CoBossAnm.h"
#include "game/story/CoBsMuraderon.h"
#include "game/story/CoVlBossIn.h"

namespace Game::Makers {

Maker<StoryCoPtr(int, int)> bossAnm{
    [](int village, int kind) -> StoryCoPtr { return GameBehaviour::MakeCo<CoBossAnm>(village, kind); }};
Maker<StoryCoPtr(int)> vlBossIn{
    [](int continent) -> StoryCoPtr { return GameBehaviour::MakeCo<CoVlBossIn>(continent); }};
Maker<StoryCoPtr(int, int, int)> bsMuraderon{[](int column, int row, int copy) -> StoryCoPtr {
    return GameBehaviour::MakeCo<CoBsMuraderon>(column, row, copy);
}};
Maker<StoryCoPtr()> dispSTitle{[]() -> StoryCoPtr { return GameBehaviour::MakeCo<CoDispSTitle>(); }};
// Returns a function pointer, not a coroutine: the caller installs it as a draw hook.
Maker<QXFramework::Behaviour::DrawHookFunction()> boardEffectStep{
    []() -> QXFramework::Behaviour::DrawHookFunction { return &BoardEffectStep; }};

} // namespace Game::Makers
