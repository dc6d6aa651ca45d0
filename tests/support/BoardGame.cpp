#include "support/BoardGame.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/screen/ModeManager.h"
#include "foundation/shell/GameMain.h"
#include "game/mode/GameMain.h"
#include "support/FrameWatchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>

namespace TestSupport {

bool WaitForLoader(int seconds) {
    KeepTitleOut keepTitleOut;
    // The loader reads files at the file thread's pace, while unpaced frames take microseconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    const auto done = [] { return ResourceLoadState != 0 && LoaderThreadId.load() == 0; };
    while (!done() && std::chrono::steady_clock::now() < until) {
        GameHarness::Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (done()) return true;
    ADD_FAILURE() << "the start-up loader has not finished after " << seconds << " s";
    return false;
}

Game::GameMain* EnterBoard(const std::shared_ptr<BoardScene>& scene, int gameMode, int budget) {
    KeepTitleOut keepTitleOut;
    if (!WaitForLoader()) return nullptr;
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(
        Game::GameMain::firstBehaviour, [scene]() -> QXFramework::Behaviour::Ptr { return scene; });
    ChangeModeToGameMain(gameMode);
    const bool entered = FrameWatchdog().RunUntil(
        [&scene, gameMode] {
            // The mode in front may still request its own successor (the logo hands over to the
            // opening movie), which takes the place of a request not yet carried out.
            ModeManager& modes = ModeManager::GetInstance();
            if (!modes.IsSwitchPending() && !Game::GameMain::Current()) ChangeModeToGameMain(gameMode);
            auto* mode = Game::GameMain::Current();
            return mode && mode == ModeManager::GetInstance().Current() &&
                   mode->GetFirstBehaviour() == scene && scene->Passes() > 0;
        },
        budget, "the board mode with the test scene");
    return entered ? Game::GameMain::Current() : nullptr;
}

} // namespace TestSupport
