// The board mode online: the process-wide matching layer of the running game in an in-process lobby,
// beside a peer of the online tests' harness.
#include "game/BoardModeFixture.h"
#include "game/BoardOnlineFixture.h"

#include "foundation/records/WorldRecord.h"
#include "game/atlas/Atlas.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "net/OnlinePeers.h"
#include "net/QXMatching.h"
#include "net/steam/LocalHub.h"
#include "net/steam/Matching.h"
#include "shell/NetIconHost.h"
#include "title/shell/CReset.h"

#include <array>
#include <chrono>
#include <vector>

namespace BoardOnlineTestLocal {

using BoardTest::OnlineBoard;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// Records the reason messages of an abandoned game (their text ids and flags) instead of showing them.
class AbandonMessages {
public:
    // Replaces the maker of messages that wait. The coroutine it returns ends at its first step,
    // so the way out of the game does not stop for a button. The function keeps a pointer to this
    // object, which must therefore stay where it is while the scope lives.
    AbandonMessages()
        : m_scope(Game::Makers::messageWaitById, [this](std::int32_t textId, int flags) {
              shown.emplace_back(textId, flags);
              return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
          }) {}
    // Text id and flags of each message, in the order shown.
    std::vector<std::pair<std::int32_t, int>> shown;

private:
    // Declared after the list, so it is destroyed first, and the list still exists for as long as
    // the recorder can be called.
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::int32_t, int)>::Scope m_scope;
};

// Nine frames of pressing and letting go must reach the peer as four messages, one for each
// change. The second half turns the direction round: the peer posts the state, and this side must
// run the extra passes with nothing held.
TEST_F(BoardModeTest, TheFastForwardStateIsSentOnlyWhenItChangesAndTheReceivedOneCounts) {
    OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    UseRecord(online.Record());
    auto scene = BoardScene::Idle();
    // The hook below reads this at the start of each frame, so setting it before PassesOfNextFrame
    // decides the buttons of that frame.
    std::uint32_t held = 0;
    std::vector<bool> received;
    online.Pump([&] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = held;
        // Several states can arrive between two frames, so the queue is emptied until nothing more
        // comes out.
        while (true) {
            auto [sender, pressed] = online.peer.qx->ReceiveBoolData(Game::GameMain::kSkipStateKind);
            if (!pressed) break;
            received.push_back(*pressed);
        }
    });
    ASSERT_NE(Enter(scene), nullptr);
    Game::GameFlags = 0x1; // player 0 acts
    std::vector<int> passes;
    // Held for three frames, free for two, held for one and free for three: the changes are on,
    // off, on, off. The repeated frames between them must send nothing.
    for (const std::uint32_t buttons : {0x200u, 0x200u, 0x200u, 0u, 0u, 0x200u, 0u, 0u, 0u}) {
        held = buttons;
        passes.push_back(PassesOfNextFrame(*scene));
    }
    // Gives the last message time to reach the peer before the list is compared.
    for (int i = 0; i < 3; ++i)
        GameHarness::Frame();
    EXPECT_EQ(passes, (std::vector<int>{3, 3, 3, 1, 1, 3, 1, 1, 1}));
    EXPECT_EQ(received, (std::vector<bool>{true, false, true, false}));

    // The acting machine's state, received: fast-forward here as well.
    const std::uint8_t on = 1, off = 0;
    online.peer.qx->PostData(Game::GameMain::kSkipStateKind, &on, 1, [](net::RoomResult) {});
    // The state travels through the lobby and arrives some frames later, so the test waits for the
    // flag and does not count on the next frame.
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] { return Game::GameFlags & Game::Flag::kRemoteSkip; }, 20, "the received fast-forward state"));
    EXPECT_EQ(PassesOfNextFrame(*scene), 3);
    online.peer.qx->PostData(Game::GameMain::kSkipStateKind, &off, 1, [](net::RoomResult) {});
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] { return !(Game::GameFlags & Game::Flag::kRemoteSkip); }, 20, "the received release"));
    EXPECT_EQ(PassesOfNextFrame(*scene), 1);
}

// The peer is cut off while its player still takes part, with no departure announced. The game
// must show one message, pass through the reset and reach the title, and the other behaviours must
// stop as soon as the return begins.
TEST_F(BoardModeTest, AMemberThatLeavesWhileItsPlayerPlaysEndsTheGameThroughTheReset) {
    OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    UseRecord(online.Record());
    AbandonMessages messages;
    BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
    // A second behaviour runs beside the scene (a world map that never ends).
    struct Map : Game::Atlas {
        // The result is true in each pass, which keeps the map running, and the count shows how
        // far it got.
        bool operator()(QXFramework::Behaviour::Ptr) override { return ++passes > 0; }
        int passes = 0;
    };
    std::shared_ptr<Map> map;
    // Hands the scene this map when it asks for an atlas. The outer pointer keeps the map alive
    // after the board is gone, so its count can still be read at the end.
    Game::Maker<std::shared_ptr<Game::Atlas>()>::Scope atlas(Game::Makers::atlas, [&map] {
        map = QXFramework::Behaviour::Create<Map>();
        return map;
    });
    online.Pump();
    ASSERT_NE(Enter(BoardScene::Steps({[](BoardScene& s) { s.Atlas(); }})), nullptr);
    // The map is made only when the scene's step runs, so the pointer is tested first. Cutting the
    // link before that would leave the count below without a map to read.
    ASSERT_TRUE(
        TestSupport::FrameWatchdog().RunUntil([&map] { return map && map->passes > 0; }, 5, "the world map"));
    online.hub.Sever(*online.peer.service);
    bool resetSeen = false;
    int mapPasses = -1;
    TestSupport::FrameWatchdog().RunUntil(
        [&] {
            // Takes the count once, in the first frame that has a message; -1 means not taken yet.
            // If the map ran on during the return, its final count would be higher. If no message
            // came, -1 would not match either.
            if (mapPasses < 0 && !messages.shown.empty()) mapPasses = map->passes;
            resetSeen = resetSeen || BoardTest::InMode(typeid(Reset::CReset));
            return BoardTest::InMode(typeid(BoardTest::ProbeMode));
        },
        300, "the title after the abandoned game");
    EXPECT_EQ(messages.shown, (std::vector<std::pair<std::int32_t, int>>{{3910, 0x21}}))
        << "reason 2's message";
    EXPECT_TRUE(resetSeen) << "reason 2 goes through the reset";
    EXPECT_FALSE(net::QXMatchingInstance().IsInGroup());
    EXPECT_EQ(map->passes, mapPasses) << "the other behaviours stood still from the return on";
}

// Follows the turn icon's marks in both directions: the barrier's marks set here and reported to
// the peer, then a state posted by the peer and shown on its player's entry here.
TEST_F(BoardModeTest, TheTurnIconSeesTheGroupAndTheRecordThroughTheBoard) {
    OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    UseRecord(online.Record());
    std::vector<QX2D::NetIcon::Received> atPeer;
    online.Pump([&] {
        while (true) {
            auto [sender, state] = online.peer.qx->TakeReceivedAs<std::array<std::int32_t, 2>>(
                NetIconHost::kTurnIconKind);
            if (!state) break;
            atPeer.push_back({sender, (*state)[0], (*state)[1]});
        }
    });
    ASSERT_NE(Enter(BoardScene::Idle()), nullptr);
    QX2D::NetIcon& icon = QX2D::NetIcon::Current();
    icon.ShowTurnIcon();
    ASSERT_NE(icon.GetTurnIcon(), nullptr) << "the board's host is in the group";
    net::IGameLink& link = net::QXMatchingInstance().GetGame();
    // A reference into the turn icon, so it may be used only until CloseTurnIcon at the end.
    const auto& entries = icon.GetTurnIcon()->entries;

    // The barrier marks this machine's players as waiting; its end clears the marks.
    link.MarkOperator(0);
    // Only entry 0 belongs to this machine, so it alone gets the waiting mark and the timer of 60;
    // entry 1 is the peer's player.
    link.SetWaitMarks(true);
    EXPECT_TRUE(entries[0].state & QX2D::NetIcon::kWaiting);
    EXPECT_EQ(entries[0].waitTimer, 60);
    EXPECT_FALSE(entries[1].state & QX2D::NetIcon::kWaiting) << "the peer's player";
    // Once the wait has lasted, the marked player is confirmed, and the peer is told.
    ASSERT_TRUE(
        TestSupport::FrameWatchdog().RunUntil([&] { return !atPeer.empty(); }, 200, "the turn icon's state"));
    EXPECT_EQ(atPeer.front().sender, online.SelfId());
    EXPECT_EQ(atPeer.front().confirmed, 1);
    EXPECT_TRUE(entries[0].state & QX2D::NetIcon::kConfirmed);
    link.SetWaitMarks(false);
    EXPECT_FALSE(entries[0].state & (QX2D::NetIcon::kConfirmed | QX2D::NetIcon::kWaiting));

    // The peer's player enters shared input: its face is raised here.
    const std::array<std::int32_t, 2> entered{0, 1};
    online.peer.qx->PostData(NetIconHost::kTurnIconKind, &entered, sizeof entered,
                             [](net::RoomResult) {});
    EXPECT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] { return entries[1].state & QX2D::NetIcon::kShared; }, 20, "the peer's shared input"));

    link.ShowConnecting(true);
    ASSERT_NE(icon.GetConnecting(), nullptr);
    link.ShowConnecting(false);
    // Hiding only asks the display to close, so the object can still be read here.
    EXPECT_TRUE(icon.GetConnecting()->closeRequested);
    icon.CloseTurnIcon();
    QX2D::NetIcon::ClearTurnMarks();
}

// The same cut as in the test of a member that leaves, but with the departure marked in the
// record. The game then goes on until the departed player turns into a computer and a single human
// is left.
TEST_F(BoardModeTest, AnExpectedDepartureKeepsTheGameUntilASinglePlayerRemains) {
    OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    BoardRecord record = online.Record();
    // Must be set before UseRecord, since the mark decides how the later cut is taken.
    record.Player(1).departure = 1;
    UseRecord(record);
    AbandonMessages messages;
    BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
    online.Pump();
    auto scene = BoardScene::Idle();
    ASSERT_NE(Enter(scene), nullptr);
    online.hub.Sever(*online.peer.service);
    // A memberState of -1 shows that the departure has been noticed. Only from then on do the 30
    // quiet frames below prove anything.
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [] { return GameWork::GetPlayerParam(1).memberState == -1; }, 50, "the departure to be seen"));
    for (int i = 0; i < 30; ++i)
        GameHarness::Frame();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Game::GameMain::Current(), ModeManager::GetInstance().Current()) << "the game goes on";

    // The departed player is handed over to the computer: one player is left.
    GameWork::PlayerParam& departed = GameWork::GetPlayerParam(1);
    // The test does the handover itself: no account, no member state and a computer in control.
    // With no second human left, the end comes as reason 3, with text 3908 in place of 3910.
    departed.netPlayerId = 0;
    departed.memberState = 0;
    departed.com = 2;
    bool resetSeen = false;
    TestSupport::FrameWatchdog().RunUntil(
        [&] {
            resetSeen = resetSeen || BoardTest::InMode(typeid(Reset::CReset));
            return BoardTest::InMode(typeid(BoardTest::ProbeMode));
        },
        300, "the title after the game ended");
    EXPECT_EQ(messages.shown, (std::vector<std::pair<std::int32_t, int>>{{3908, 0x21}}))
        << "reason 3's message";
    EXPECT_FALSE(resetSeen) << "reason 3 goes to the title directly";
}

// The machine's own link breaks while nothing online runs (no barrier, no pad or decision sync): the
// break takes the group away with it, and the game still goes back to the title.
TEST_F(BoardModeTest, AMachineWhoseOwnLinkBreaksWhileNothingIsSyncedReturnsToTheTitle) {
    OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    UseRecord(online.Record());
    AbandonMessages messages;
    BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
    online.Pump();
    ASSERT_NE(Enter(BoardScene::Idle()), nullptr);
    // Cuts the game's own service and not the peer's, so the group is lost on this side. The
    // result must still match that of a lost member: message 3910, then the reset, then the title.
    online.hub.Sever(static_cast<net::STEAM::Matching&>(net::STEAM::Matching::GetInstance()).GetService());
    bool resetSeen = false;
    TestSupport::FrameWatchdog().RunUntil(
        [&] {
            resetSeen = resetSeen || BoardTest::InMode(typeid(Reset::CReset));
            return BoardTest::InMode(typeid(BoardTest::ProbeMode));
        },
        300, "the title after the lost link");
    EXPECT_EQ(messages.shown, (std::vector<std::pair<std::int32_t, int>>{{3910, 0x21}}));
    EXPECT_TRUE(resetSeen);
    EXPECT_FALSE(net::QXMatchingInstance().IsInGroup());
}

} // namespace BoardOnlineTestLocal
