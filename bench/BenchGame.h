// The game in a benchmark child process: started headless on the renderer or the null devices, run
// until the start-up loader has finished (at most a minute).
#pragma once

#include "foundation/core/GameGlobals.h"
#include "foundation/shell/GameMain.h"
#include "kernel/app/Application.h"
#include "kernel/platform/OsFile.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/thread/FramePacing.h"
#include "title/InstallModes.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace Bench {

// False when the device could not be made.
inline bool StartLoadedGame(bool nullDevices) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* error = "";
    if (nullDevices ? !Kernel::Platform::StartWithoutWindow(&error)
                    : !Kernel::Platform::CreateMainWindow(&error))
        return false;
    Kernel::SetDevices(nullDevices ? Kernel::Devices::Null : Kernel::Devices::Real);
    Kernel::SetProgramFolder(Kernel::Platform::ExecutableFolder());
    Kernel::SetManualPacing(true);
    Kernel::Initialize();
    InstallGameModes();
    GameHarness::Start();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((ResourceLoadState == 0 || LoaderThreadId.load() != 0) &&
           std::chrono::steady_clock::now() < until) {
        GameHarness::Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace Bench
