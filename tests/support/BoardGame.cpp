#include "support/BoardGame.h"

#include "foundation/core/GameGlobals.h"
#include "game/mode/GameMain.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/ThreadRecord.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "support/FrameWatchdog.h"

#include <gtest/gtest.h>

#include <utility>

namespace TestSupport {

namespace {

// Waits for the start-up loader's thread ("Load Thread") to end, a second at most.
void JoinStartupLoader() {
    std::uint64_t id = 0;
    if (Kernel::CThread* scheduler = Kernel::g_Thread) {
        Kernel::SchedulerLockGuard lock;
        scheduler->ForEachRecord([&id](const Kernel::ThreadRecord& r) {
            if (r.name == "Load Thread") id = r.id;
        });
    }
    if (id != 0) Kernel::CThread::Join(id, 1000);
}

} // namespace

bool WaitForLoader(int frames) {
    KeepTitleOut keepTitleOut;
    // The loader reads files at the file thread's pace, while unpaced frames take microseconds:
    // each frame that finds it still running waits for its end. The frame bound only ends a
    // loader that hangs.
    const auto done = [] { return ResourceLoadState != 0 && LoaderThreadId.load() == 0; };
    for (int frame = 0; frame < frames && !done(); ++frame) {
        GameHarness::Frame();
        if (!done()) JoinStartupLoader();
    }
    if (done()) return true;
    ADD_FAILURE() << "the start-up loader has not finished after " << frames << " frames";
    return false;
}

bool EnterMode(const ModeManager::Factory& factory, const std::function<bool(Utility::Task<>*)>& isIt,
               int budget) {
    ModeManager& modes = ModeManager::GetInstance();
    const auto entered = [&] { return isIt(modes.Current()) && !modes.IsSwitchPending(); };
    for (int frame = 0; frame < budget && !entered(); ++frame) {
        // The running mode may ask for its successor while the request waits for a fade; the
        // request is then made again once that switch is done.
        if (!modes.IsSwitchPending() && !isIt(modes.Current())) {
            modes.Request(factory);
            modes.m_fadeInFrames = modes.m_fadeOutFrames = 0;
        }
        GameHarness::Frame();
    }
    if (entered()) return true;
    ADD_FAILURE() << "the requested mode is not running after " << budget << " frames";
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
