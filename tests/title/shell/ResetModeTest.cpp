// The reset mode between an abandoned online game and the title, in the running game with the
// matching layer on an in-process lobby: each case starts from a mode of its own, leaves it through
// Game::LeaveGame (2) or the matching layer's return to the title, and watches the reset until the
// next mode is made.
#include "title/shell/TitleFixture.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "game/BoardModeFixture.h"
#include "game/BoardOnlineFixture.h"
#include "game/mode/LeaveGame.h"
#include "graphics/scene/NetIcon.h"
#include "net/Coroutine.h"
#include "net/QXMatching.h"
#include "net/steam/LocalHub.h"
#include "net/steam/Matching.h"
#include "net/steam/Service.h"
#include "title/shell/CReset.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ResetModeTestLocal {

using ResetMode = TitleTest;

net::STEAM::Service& GameService() {
    return static_cast<net::STEAM::Matching&>(net::STEAM::Matching::GetInstance()).GetService();
}

// What the mode after the reset found when it was made.
struct Arrival {
    bool made = false;
    std::int32_t fadeIn = -1, fadeOut = -1;
    std::uint32_t colour = 0;
    int resume = -1;
    int autosave = -99;
};

class ArrivalMode : public Mode {
public:
    explicit ArrivalMode(Arrival& arrival) {
        const ModeManager& modes = ModeManager::GetInstance();
        arrival = {true,
                   modes.m_fadeInFrames,
                   modes.m_fadeOutFrames,
                   modes.m_fadeColor,
                   Title::ResumeSetup,
                   GameWork::World().autosave};
    }
    void Update() override {}
};

// What the reset showed and where it led, frame by frame.
struct Watch {
    Arrival arrival;
    bool resetSeen = false;
    bool connectingShown = false;
};

// The game's matching layer opened on an in-process lobby (no group), closed at the end.
class OpenLayer {
public:
    explicit OpenLayer(net::QXMatching::Type type) {
        hub.Adopt(GameService());
        net::QXMatchingInstance().Open(script, type);
        Settle();
    }
    ~OpenLayer() {
        net::QXMatching& matching = net::QXMatchingInstance();
        script->Clear();
        if (matching.IsOpened() || matching.IsConnectionLost()) matching.Close(script);
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 200 && !script->Empty(); ++i) {
            script->Run();
            GameHarness::Frame();
        }
    }

    net::STEAM::LocalHub hub;
    std::shared_ptr<net::CoroutineStack> script = std::make_shared<net::CoroutineStack>();
};

// A save file in an autosave slot while it lives.
class SlotFile {
public:
    explicit SlotFile(int slot)
        : m_path(SaveData::Service::FullPath(SaveData::Service::MakeSlotPath(slot, "GameData"))) {
        std::filesystem::create_directories(m_path.parent_path());
        std::ofstream(m_path) << "saved";
    }
    ~SlotFile() { std::filesystem::remove(m_path); }
    SlotFile(const SlotFile&) = delete;
    SlotFile& operator=(const SlotFile&) = delete;

private:
    std::filesystem::path m_path;
};

// Switches to a plain mode of the test's own, in which no behaviour is registered with the matching
// layer.
bool EnterProbe() {
    ModeManager::GetInstance().Request(BoardTest::ProbeFactory());
    return TestSupport::FrameWatchdog().RunUntil(
        [] {
            return BoardTest::InMode(typeid(BoardTest::ProbeMode)) &&
                   !ModeManager::GetInstance().IsSwitchPending();
        },
        100, "the probe mode");
}

// Leaves the current mode with leave() and runs until the mode after the reset has been made.
Watch RunReset(const std::function<void()>& leave, const std::function<void()>& frame = nullptr) {
    Watch watch;
    BoardTest::FactoryScope title(ModeFactories::title, [&watch] {
        return std::unique_ptr<Utility::Task<>>(new ArrivalMode(watch.arrival));
    });
    leave();
    TestSupport::FrameWatchdog().RunUntil(
        [&] {
            if (frame) frame();
            watch.resetSeen = watch.resetSeen || BoardTest::InMode(typeid(Reset::CReset));
            watch.connectingShown =
                watch.connectingShown || QX2D::NetIcon::Current().GetConnecting() != nullptr;
            return watch.arrival.made;
        },
        400, "the mode after the reset");
    return watch;
}

TEST_F(ResetMode, AClosedLayerIsLeftAloneAndTheTitleComesWithoutFadeOutFromBlack) {
    net::QXMatching& matching = net::QXMatchingInstance();
    ASSERT_TRUE(EnterProbe());
    ASSERT_FALSE(matching.IsActive());
    const Watch watch = RunReset([] { Game::LeaveGame(2); });
    ASSERT_TRUE(watch.arrival.made);
    EXPECT_TRUE(watch.resetSeen);
    EXPECT_FALSE(watch.connectingShown);
    EXPECT_FALSE(matching.IsActive()) << "no opening was tried";
    EXPECT_EQ(watch.arrival.fadeOut, 0);
    EXPECT_EQ(watch.arrival.fadeIn, 1);
    EXPECT_EQ(watch.arrival.colour, 0xFF000000u);
}

TEST_F(ResetMode, ALostConnectionIsReopenedWithItsTypeAndClosedAgainWhenItStaysLost) {
    net::QXMatching& matching = net::QXMatchingInstance();
    for (const bool mends : {true, false}) {
        SCOPED_TRACE(mends ? "the lobby answers again" : "the lobby stays away");
        ASSERT_TRUE(EnterProbe());
        OpenLayer layer(net::QXMatching::Type::Type1);
        ASSERT_TRUE(matching.IsOpened());
        matching.MarkConnectionLost();
        // A lobby that cannot be reached: every new link fails.
        net::STEAM::Service::TransportFactory kept;
        if (!mends) kept = GameService().Reconnect([] { return std::unique_ptr<net::STEAM::Transport>(); });
        // With no behaviour registered, the return to the title goes straight to the reset.
        const Watch watch = RunReset([&] { matching.GoToTitle(net::QXMatching::LostConnection); });
        if (!mends) GameService().Reconnect(std::move(kept));
        ASSERT_TRUE(watch.arrival.made);
        EXPECT_TRUE(watch.resetSeen);
        EXPECT_TRUE(watch.connectingShown);
        const auto* connecting = QX2D::NetIcon::Current().GetConnecting();
        EXPECT_TRUE(!connecting || connecting->closeRequested) << "the icon is closed again";
        EXPECT_FALSE(matching.IsConnectionLost());
        if (mends) {
            EXPECT_TRUE(matching.IsOpened());
            EXPECT_EQ(matching.GetType(), net::QXMatching::Type::Type1);
        } else {
            EXPECT_FALSE(matching.IsOpened());
            EXPECT_FALSE(matching.IsActive());
        }
    }
}

TEST_F(ResetMode, AGroupIsLeftWithoutReopeningTheLayer) {
    net::QXMatching& matching = net::QXMatchingInstance();
    ASSERT_TRUE(EnterProbe());
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    online.Pump();
    const Watch watch = RunReset([] { Game::LeaveGame(2); });
    ASSERT_TRUE(watch.arrival.made);
    EXPECT_TRUE(watch.connectingShown);
    EXPECT_FALSE(matching.IsInGroup());
    EXPECT_TRUE(matching.IsOpened());
    EXPECT_EQ(matching.GetType(), net::QXMatching::Type::Type1);
    EXPECT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] { return online.peer.qx->UpdateMemberList().members.size() == 1; }, 60,
        "the peer to see the game go"));
}

TEST_F(ResetMode, AGroupAutosaveWithItsFileIsResumedAndOneWithoutIsForgotten) {
    struct Case {
        int slot;
        bool file;
        int resume;
        int autosave;
    };
    for (const Case& c : std::vector<Case>{{20, true, 0, 20},
                                           {21, true, 1, 21},
                                           {60, true, 1, 60},
                                           {61, true, 0, 61},
                                           {21, false, 0, -1},
                                           {60, false, 0, -1},
                                           {5, false, 0, 5},
                                           {-1, false, 0, -1}}) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + (c.file ? " with its file" : " without a file"));
        ASSERT_TRUE(EnterProbe());
        std::unique_ptr<SlotFile> file;
        if (c.file) file = std::make_unique<SlotFile>(c.slot);
        GameWork::World().autosave = c.slot;
        Title::ResumeSetup = 1 - c.resume;
        const Watch watch = RunReset([] { Game::LeaveGame(2); });
        ASSERT_TRUE(watch.arrival.made);
        EXPECT_EQ(watch.arrival.resume, c.resume);
        EXPECT_EQ(watch.arrival.autosave, c.autosave);
    }
    GameWork::World().autosave = -1;
}

TEST_F(ResetMode, AResumableGroupGameSkipsTheTitleMenuIntoTheContinueFlow) {
    ASSERT_TRUE(EnterProbe());
    // The setup opens the matching layer for the online branch: on the in-process lobby.
    net::STEAM::LocalHub hub;
    hub.Adopt(GameService());
    const SlotFile file(21);
    GameWork::World().autosave = 21;
    bool reached = false, menuShown = false;
    const auto shipped = Title::TitleGo::continueGroup.start.Get();
    Game::Maker<void(Title::TitleGo&)>::Scope record(Title::TitleGo::continueGroup.start,
                                                     [&](Title::TitleGo& go) {
                                                         reached = true;
                                                         shipped(go);
                                                     });
    Game::LeaveGame(2);
    int frame = 0;
    // The online branch's notice waits for a key.
    GameHarness::beforeFrame = [&frame] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = words.repeat = ++frame % 2 == 0 ? Title::TitleExec::kDecide : 0u;
    };
    EXPECT_TRUE(Run(
        [&] {
            menuShown = menuShown || (Menu() && Menu()->InMenu());
            return reached;
        },
        900, "the continue flow"));
    EXPECT_FALSE(menuShown);
    GameHarness::beforeFrame = nullptr;
    ASSERT_TRUE(EnterProbe());
    auto script = std::make_shared<net::CoroutineStack>();
    net::QXMatching& matching = net::QXMatchingInstance();
    if (matching.IsInGroup()) matching.LeaveGroup(script);
    for (int i = 0; i < 200 && !script->Empty(); ++i) {
        script->Run();
        GameHarness::Frame();
    }
    if (matching.IsOpened() || matching.IsConnectionLost()) matching.Close(script);
    for (int i = 0; i < 200 && !script->Empty(); ++i) {
        script->Run();
        GameHarness::Frame();
    }
    GameWork::World().autosave = -1;
}

// A machine whose network has gone, with the group's autosave on disk: the reset leaves the layer
// closed and offers the resume, the resume cannot reach the lobby, and the way back leads through
// the reset once more. Then the resume is given up (its save stays) and the title's menu comes,
// instead of a reset and a title after each other for as long as the network stays away.
TEST_F(ResetMode, AResumeThatCannotReachTheLobbyIsGivenUpAndTheTitleMenuComes) {
    ASSERT_TRUE(EnterProbe());
    net::STEAM::LocalHub hub;
    hub.Adopt(GameService());
    net::STEAM::Service::TransportFactory kept =
        GameService().Reconnect([] { return std::unique_ptr<net::STEAM::Transport>(); });
    const SlotFile file(21);
    GameWork::World().autosave = 21;
    int resets = 0;
    bool inReset = false, menuShown = false;
    int frame = 0;
    // The online branch's notice and the message of the way back wait for a key.
    GameHarness::beforeFrame = [&frame] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = words.repeat = ++frame % 2 == 0 ? Title::TitleExec::kDecide : 0u;
    };
    Game::LeaveGame(2);
    EXPECT_TRUE(Run(
        [&] {
            const bool now = BoardTest::InMode(typeid(Reset::CReset));
            if (now && !inReset) ++resets;
            inReset = now;
            menuShown = Menu() && Menu()->InMenu();
            return menuShown || resets > 3;
        },
        3000, "the title's menu"));
    GameHarness::beforeFrame = nullptr;
    GameService().Reconnect(std::move(kept));
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(resets, 2) << "the first way back and the one from the resume";
    EXPECT_EQ(Title::ResumeSetup, 0);
    EXPECT_EQ(GameWork::World().autosave, -1);
    EXPECT_TRUE(SaveData::Service::Instance().SlotExists(21)) << "the group's save stays";
    EXPECT_FALSE(net::QXMatchingInstance().IsActive());
    ASSERT_TRUE(EnterProbe());
    GameWork::World().autosave = -1;
}

} // namespace ResetModeTestLocal
