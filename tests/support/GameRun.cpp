#include "support/GameRun.h"

#include "foundation/save/SaveDataService.h"
#include "kernel/app/Application.h"
#include "kernel/file/Settings.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/thread/FramePacing.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "support/FrameWatchdog.h"
#include "title/InstallModes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace TestSupport {

namespace {
// Each test process keeps its saves in a folder of its own for its whole run (games it starts one
// after the other find what the earlier ones saved), apart from the processes running beside it.
// The folder is under the program folder, where the file layer takes a full path as such.
struct ProcessSaveFolder {
    std::string folder = std::string(MASU_BUILD_DIR) + "/test-saves/" + std::to_string(getpid()) + "/";
    ~ProcessSaveFolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};
std::unique_ptr<SaveData::Service::RootScope>& SaveRoot() {
    static ProcessSaveFolder folder;
    static std::unique_ptr<SaveData::Service::RootScope> scope;
    if (!scope) scope = std::make_unique<SaveData::Service::RootScope>(folder.folder);
    return scope;
}
} // namespace

bool StartGame(Device device) {
    const char* error = "";
    const bool null = device == Device::Null;
    if (null ? !Kernel::Platform::StartWithoutWindow(&error) : !Kernel::Platform::CreateMainWindow(&error)) {
        ADD_FAILURE() << error;
        return false;
    }
    Kernel::SetDevices(null ? Kernel::Devices::Null : Kernel::Devices::Real);
    Kernel::SetProgramFolder(std::string(MASU_BUILD_DIR) + "/");
    SaveRoot();
    Kernel::SetManualPacing(true);
    // The program reads Setting.ini before the kernel starts; the test process starts as without
    // one, with the built-in keyboard assignment (which the keyboard's button glyphs show).
    Kernel::ResetPadMaps();
    Kernel::Initialize();
    if (!null) Kernel::Graphics::SetDrawOnDemand(true);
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
    SaveRoot().reset();
}

bool EnterTitleMode(const std::function<bool()>& isTitle, int budget) {
    ModeManager& modes = ModeManager::GetInstance();
    const auto entered = [&] { return isTitle() && !modes.IsSwitchPending(); };
    // A new title mode every time, even over a title that runs.
    for (int attempt = 0; attempt < 3 && (attempt == 0 || !entered()); ++attempt) {
        ChangeModeToTitle();
        if (!FrameWatchdog().RunUntil([&] { return !modes.IsSwitchPending(); }, budget, "the title's mode switch"))
            return false;
        // The mode made by the switch has run a frame.
        GameHarness::Frame();
    }
    if (!entered()) ADD_FAILURE() << "the title mode did not come after three requests";
    return entered();
}

} // namespace TestSupport
