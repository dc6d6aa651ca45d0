// The network icon in an online group, through the host that the start-up installs over the game's
// own online facade: the game and a second member meet in a lobby on loopback (in this process),
// and the turn indicator's state (kind 14) and idle end (kind 13) pass between them while the real
// frame loop runs; the idle countdown's text is drawn and its end returns the game (reason 6).
#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "shell/NetIconHost.h"
#include "framework/text/CStringBase.h"
#include "graphics/scene/NetIcon.h"
#include "kernel/graphics/Graphics.h"
#include "net/IMember.h"
#include "net/QXMatching.h"
#include "net/steam/LobbyServer.h"
#include "net/steam/Matching.h"
#include "net/steam/TcpTransport.h"
#include "support/BoardGame.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace NetIconOnlineTestLocal {

using QX2D::NetIcon;

class CountingMode : public Mode {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

TEST(NetIconOnline, TurnStateAndIdleEndPassBetweenMembersAndTheCountdownReturnsTheGame) {
    net::STEAM::LobbyServer server;
    std::string error;
    ASSERT_TRUE(server.Listen("127.0.0.1", 0, error)) << error;
    std::atomic<bool> stop{false};
    std::thread serverThread([&] { server.Run(stop, 2); });
    // The lobby stops on every way out of the test, a failed assertion included.
    struct StopServer {
        std::atomic<bool>& stop;
        std::thread& thread;
        ~StopServer() {
            stop = true;
            if (thread.joinable()) thread.join();
        }
    } stopServer{stop, serverThread};
    const std::string address = "127.0.0.1:" + std::to_string(server.GetPort());
    // The game's facade links to the lobby named when online play opens.
    setenv("MASU_LOBBY", address.c_str(), 1);
    ASSERT_TRUE(TestSupport::StartGame());
    // The start-up loader makes the fonts the countdown is written in.
    ASSERT_TRUE(TestSupport::WaitForLoader());
    ASSERT_EQ(ResourceLoadState, 1);

    const auto savedReset = ModeFactories::reset;
    int returns = 0; // the game's returns from the online game
    ModeFactories::reset = [&returns] {
        ++returns;
        return std::unique_ptr<Utility::Task<>>(new CountingMode);
    };
    ASSERT_TRUE(TestSupport::EnterMode([] { return std::unique_ptr<Utility::Task<>>(new CountingMode); },
                                       [](Utility::Task<>* mode) { return dynamic_cast<CountingMode*>(mode); }));

    net::QXMatching& game = net::QXMatchingInstance();
    auto gameScript = std::make_shared<net::CoroutineStack>();
    struct Plain : net::IGameLink {
    } guestGame;
    net::STEAM::Matching guestMatching(
        std::make_shared<net::STEAM::Service>(net::STEAM::TcpTransport::Connect(address), "guest"));
    net::QXMatching guest(guestMatching, guestGame);
    auto guestScript = std::make_shared<net::CoroutineStack>();
    GameHarness::beforeFrame = [&] {
        gameScript->Run();
        guest.FrameUpdate();
        guestScript->Run();
    };
    // Frames until the condition holds, with a millisecond for the loopback and the server's
    // thread after each; the frame bound only ends a wait that hangs.
    const auto runUntil = [](const std::function<bool()>& done) {
        for (int frame = 0; frame < TestSupport::kLoaderFrames / 10 && !done(); ++frame) {
            GameHarness::Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };

    game.Open(gameScript, net::QXMatching::Type::Type1);
    guest.Open(guestScript, net::QXMatching::Type::Type1);
    ASSERT_TRUE(runUntil([&] { return game.IsOpened() && guest.IsOpened(); }));
    net::CreateRoomCondition condition;
    condition.gameMode = 1;
    condition.participantMax = 2;
    game.CreateGroup(gameScript, condition);
    ASSERT_TRUE(runUntil([&] { return game.IsInGroup() && gameScript->Empty(); }));
    // The new group reaches the lobby's list a moment after its creation has been answered: search
    // again until it is listed.
    ASSERT_TRUE(runUntil([&] {
        if (!guestScript->Empty()) return false;
        if (guest.GetFoundGroups() && guest.GetFoundGroups()->GetCount() == 1) return true;
        guest.SearchGroup(guestScript, nullptr);
        return false;
    }));
    guest.EnterGroup(guestScript, guest.GetFoundGroups()->GetItem(0), "");
    ASSERT_TRUE(runUntil([&] { return guestScript->Empty() && game.GetMemberCount() == 2; }));
    ASSERT_EQ(guest.GetEnterResult(), 0);

    // Player 0 plays on this machine's keyboard, player 1 at the guest's machine.
    auto& players = GameWork::PlayerVector();
    const auto savedPlayers = players;
    players.assign(2, GameWork::Player());
    players[0].m_param.netPlayerId = game.GetSelfMember()->GetAccountId();
    players[0].m_param.pad_slot = 4;
    players[1].m_param.netPlayerId = guest.GetSelfMember()->GetAccountId();
    players[1].m_param.pad_slot = 6;

    NetIcon& icon = NetIcon::Current();
    NetIcon::ClearTurnMarks();
    icon.ShowTurnIcon();
    ASSERT_NE(icon.GetTurnIcon(), nullptr) << "the installed host is in the group";
    ASSERT_TRUE(runUntil([&] { return icon.GetTurnIcon()->move.GetState() == 1; }));
    NetIcon::TurnIcon& turn = *icon.GetTurnIcon();

    // This machine enters shared input: the guest hears +1; the guest's player enters too.
    using Data = NetIconHost::SendData;
    GamepadInstance().SetInputMode(2);
    std::shared_ptr<Data> heard;
    ASSERT_TRUE(runUntil([&] {
        if (!heard) heard = guest.TakeReceivedAs<Data>(NetIconHost::kTurnIconKind).second;
        return heard != nullptr;
    }));
    EXPECT_EQ(heard->confirmed, 0);
    EXPECT_EQ(heard->change, 1);
    const Data entered{0, 1};
    guest.PostData(NetIconHost::kTurnIconKind, &entered, sizeof entered, nullptr);
    ASSERT_TRUE(runUntil([&] { return (turn.entries[1].state & NetIcon::kShared) != 0; }));
    // Both leave: the phase is over on this machine too.
    GamepadInstance().SetInputMode(0);
    heard.reset();
    ASSERT_TRUE(runUntil([&] {
        if (!heard) heard = guest.TakeReceivedAs<Data>(NetIconHost::kTurnIconKind).second;
        return heard != nullptr;
    }));
    EXPECT_EQ(heard->change, -1);
    const Data left{0, -1};
    guest.PostData(NetIconHost::kTurnIconKind, &left, sizeof left, nullptr);
    ASSERT_TRUE(
        runUntil([&] { return (turn.entries[1].state & (NetIcon::kShared | NetIcon::kSharedLeft)) == 0; }));
    EXPECT_EQ(turn.entries[0].state & (NetIcon::kShared | NetIcon::kSharedLeft), 0u);

    // Player 0 is to act and presses nothing: the last 31 seconds show the countdown text.
    const auto* host = dynamic_cast<NetIconHost*>(&NetIcon::GetHost());
    ASSERT_NE(host, nullptr);
    NetIcon::SetTurnMark(0, true);
    GameHarness::Frame();
    turn.countdowns[0].framesLeft = NetIcon::kCountdownFrames + 3;
    GameHarness::Frame(); // 1862
    const std::uint64_t start = Kernel::Graphics::GetCounters().draws;
    GameHarness::Frame(); // 1861 frames left: no text yet
    const std::uint64_t withoutText = Kernel::Graphics::GetCounters().draws - start;
    GameHarness::Frame(); // 1860: 31 seconds
    GameHarness::Frame();
    const std::uint64_t before = Kernel::Graphics::GetCounters().draws;
    GameHarness::Frame();
    const std::uint64_t withText = Kernel::Graphics::GetCounters().draws - before;
    ASSERT_TRUE(turn.countdowns[0].text);
    EXPECT_EQ(*turn.countdowns[0].text, 30);
    ASSERT_NE(host->GetCountdownText(), nullptr);
    EXPECT_EQ(host->GetCountdownSeconds(), 30);
    EXPECT_FALSE(host->GetCountdownText()->GetDisplay().empty());
    EXPECT_GT(withText, withoutText) << "the countdown text is drawn";

    // Its end tells the guest (kind 13) and returns the game.
    turn.countdowns[0].framesLeft = 2;
    bool idleEnd = false;
    ASSERT_TRUE(runUntil([&] {
        idleEnd = idleEnd || guest.TakeReceivedData(NetIconHost::kIdleEndKind) != nullptr;
        return idleEnd && returns == 1;
    }));
    EXPECT_TRUE(turn.ended);

    // An idle end from the guest returns this machine too.
    icon.ShowTurnIcon();
    ASSERT_NE(icon.GetTurnIcon(), nullptr);
    ASSERT_TRUE(runUntil([&] { return icon.GetTurnIcon()->move.GetState() == 1; }));
    guest.PostSignal(NetIconHost::kIdleEndKind, nullptr);
    ASSERT_TRUE(runUntil([&] { return returns == 2; }));
    EXPECT_TRUE(icon.GetTurnIcon()->ended);

    // Leave the group and the lobby.
    icon.CloseTurnIcon();
    NetIcon::ClearTurnMarks();
    guest.LeaveGroup(guestScript);
    runUntil([&] { return !guest.IsInGroup(); });
    game.LeaveGroup(gameScript);
    runUntil([&] { return !game.IsInGroup(); });
    game.Close(gameScript);
    runUntil([&] { return gameScript->Empty(); });
    GameHarness::beforeFrame = nullptr;
    players = savedPlayers;
    ModeFactories::reset = savedReset;
    TestSupport::StopGame();
    unsetenv("MASU_LOBBY");
}

} // namespace NetIconOnlineTestLocal
