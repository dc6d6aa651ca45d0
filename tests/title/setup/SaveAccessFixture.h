// The setup flows' base in the running game: a flow of the test's own with a status word, its steps
// run on a board scene through the real game loop, and a save folder of the test's own.
#pragma once

#include "foundation/save/SaveDataService.h"
#include "game/BoardModeFixture.h"
#include "support/BoardScene.h"
#include "support/FrameWatchdog.h"
#include "title/setup/TotalCoroutine.h"
#include "support/BoardGame.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace SaveAccess {

// A setup flow whose body the tests do not run: they call the base's operations themselves.
class Flow : public Title::TitleGo::TotalCoroutine {
public:
    explicit Flow(int* status) : TotalCoroutine(status) {}
    bool operator()(std::shared_ptr<QXFramework::Behaviour>) override { return false; }
};

// The play mode of the setup for the life of the scope.
class PlayModeScope {
public:
    explicit PlayModeScope(int mode) : m_saved(Title::TitleGo::s_playMode) { Title::TitleGo::s_playMode = mode; }
    ~PlayModeScope() { Title::TitleGo::s_playMode = m_saved; }
    PlayModeScope(const PlayModeScope&) = delete;
    PlayModeScope& operator=(const PlayModeScope&) = delete;

private:
    int m_saved;
};

// An empty save folder of its own, under the test process's one, for the life of the scope.
class SaveFolderScope {
public:
    explicit SaveFolderScope(const std::string& name)
        : m_folder(SaveData::Service::FullPath("") + "setup-" + name + "/"), m_root(Clear(m_folder)) {}
    ~SaveFolderScope() {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    SaveFolderScope(const SaveFolderScope&) = delete;
    SaveFolderScope& operator=(const SaveFolderScope&) = delete;

    // A file of the save folder.
    static std::filesystem::path File(const std::string& name) {
        return SaveData::Service::FullPath(SaveData::Service::MakeFilePath(name));
    }

private:
    static std::string Clear(const std::string& folder) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        return folder;
    }
    std::string m_folder;
    SaveData::Service::RootScope m_root;
};

} // namespace SaveAccess

class SaveAccessTest : public BoardModeTest {
protected:
    using Step = TestSupport::BoardScene::Step;

    void SetUp() override { UseRecord(TestSupport::BoardRecord().Computer().Computer()); }

    // Runs the steps on a board scene, each when what the one before started has ended. The save
    // data's file thread runs at the lowest priority on real-time ticks: the watchdog leaves it a
    // moment each frame while a request is pending and does not count those frames, and the frame
    // bound only ends steps that hang.
    void RunSteps(std::vector<Step> steps) {
        auto scene = TestSupport::BoardScene::Steps(std::move(steps));
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&scene] { return scene->Finished(); }, TestSupport::kLoaderFrames,
                                              "the end of the steps");
    }
    static QXFramework::Behaviour::Ptr Self(TestSupport::BoardScene& scene) { return scene.shared_from_this(); }
};
