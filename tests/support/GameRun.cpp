#include "support/GameRun.h"

#include "foundation/shell/GameMain.h"
#include "kernel/app/Application.h"
#include "kernel/thread/FramePacing.h"
#include "kernel/platform/OsWindow.h"
#include "title/InstallModes.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

bool StartGame(Device device) {
    const char* error = "";
    const bool null = device == Device::Null;
    if (null ? !Kernel::Platform::StartWithoutWindow(&error) : !Kernel::Platform::CreateMainWindow(&error)) {
        ADD_FAILURE() << error;
        return false;
    }
    Kernel::SetDevices(null ? Kernel::Devices::Null : Kernel::Devices::Real);
    Kernel::SetProgramFolder(std::string(MASU_BUILD_DIR) + "/");
    Kernel::SetManualPacing(true);
    Kernel::Initialize();
    InstallGameModes();
    GameHarness::Start();
    return true;
}

void StopGame() {
    GameHarness::beforeFrame = nullptr;
    GameHarness::Shutdown();
    Kernel::Finalize();
    Kernel::SetManualPacing(false);
    Kernel::SetDevices(Kernel::Devices::Real);
    Kernel::Platform::DestroyMainWindow();
}

} // namespace TestSupport
