#include "support/BoardGame.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/screen/ModeManager.h"
#include "foundation/shell/GameMain.h"
#include "game/mode/GameMain.h"
#include "support/FrameWatchdog.h"

#include <gtest/gtest.h>

namespace TestSupport {

bool WaitForLoader(int budget) {
    return FrameWatchdog().RunUntil([] { return ResourceLoadState != 0 && LoaderThreadId.load() == 0; }, budget,
                                    "the start-up loader");
}

Game::GameMain* EnterBoard(const std::shared_ptr<BoardScene>& scene, int gameMode, int budget) {
    if (!WaitForLoader()) return nullptr;
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(Game::GameMain::firstBehaviour,
                                                            [scene]() -> QXFramework::Behaviour::Ptr { return scene; });
    ChangeModeToGameMain(gameMode);
    const bool entered = FrameWatchdog().RunUntil(
        [&scene] {
            auto* mode = Game::GameMain::Current();
            return mode && mode == ModeManager::GetInstance().Current() && mode->GetFirstBehaviour() == scene &&
                   scene->Passes() > 0;
        },
        budget, "the board mode with the test scene");
    return entered ? Game::GameMain::Current() : nullptr;
}

} // namespace TestSupport
