// The treasure-box window on the running board: the boxes' flight frame by frame, the stop after the
// decision with its draws, the chosen box's growth, the computer player's aim, the online stop
// shared by two machines (a game and a peer of the online harness in one lobby), and the window
// drawn by the real renderer with a box scaled through the board's work target.
#include "game/BoardModeFixture.h"
#include "game/BoardOnlineFixture.h"
#include "support/RandomDraws.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/text/TextLayoutReport.h"
#include "game/board/BoxWindow.h"
#include "game/board/BoxWindowCoOpen.h"
#include "game/board/BoxWindowCoSelect.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/rules/BoxRules.h"
#include "game/rules/BoxTables.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/graphics/Graphics.h"
#include "net/QXMatching.h"
#include "random/CRandom.h"
#include "support/FramePixels.h"
#include "support/GlyphsOutOfPlace.h"
#include "support/MessageRecorder.h"
#include "support/PngFile.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoxWindowTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr std::uint32_t kDecide = 0x10;

using TestSupport::DrawsFrom;
using TestSupport::Random;
using TestSupport::StateWhere;

class BoxWindowTest : public BoardModeTest {
protected:
    // The selection reports through BoxChoice and reads AutoInputFlag. Both outlive the scene, so
    // they are saved here and restored in the destructor even when a test ends early.
    BoxWindowTest() : m_choice(Game::BoxChoice), m_auto(Game::AutoInputFlag) {}
    ~BoxWindowTest() override {
        Game::BoxChoice = m_choice;
        Game::AutoInputFlag = m_auto;
    }
    std::shared_ptr<BoardScene> EnterScene(const BoardRecord& record) {
        UseRecord(record);
        auto scene = BoardScene::Idle();
        EXPECT_NE(Enter(scene), nullptr);
        return scene;
    }
    // The ten boxes at their places, full size.
    static void Opened(Game::BoxWindow& window) {
        // Place takes the frame of the opening as its last argument. Box i starts two frames after
        // the one before it and flies for ten, so 2 * i + 10 is the frame in which it arrives: 10
        // for box 0, 28 for box 9.
        window.Reset();
        for (int i = 0; i < Game::BoxWindow::kBoxes; ++i) {
            Game::BoxWindow::CoOpen::Place(window.entries[std::size_t(i)], i, 2 * i + 10);
            window.entries[std::size_t(i)].colour = Game::BoxWindow::kPlainColour;
        }
    }
    // The highlighted box (-1 none).
    static int Lit(const Game::BoxWindow& window) {
        // Gives the first box with the lit colour, so a test that uses it as the choice relies on
        // a single box being lit at a time.
        for (int i = 0; i < Game::BoxWindow::kBoxes; ++i)
            if (window.entries[std::size_t(i)].colour == Game::BoxWindow::kLitColour) return i;
        return -1;
    }

private:
    std::int32_t m_choice;
    std::int32_t m_auto;
};

TEST_F(BoxWindowTest, TheBoxesFlyOutTwoFramesApartIn30Frames) {
    auto scene = EnterScene(BoardRecord().Human(4));
    Game::BoxWindow& window = scene->boxWindow;
    // Puts the scales back to 0, so a box that has not started yet reads as {0, 0, 0} below.
    window.Reset();
    window.StartOpen(*scene);
    struct Look {
        int x, y, scale;
        bool operator==(const Look&) const = default;
    };
    std::vector<std::array<Look, 10>> frames;
    // The loop ends when the opening's coroutine is gone. The limit of 40 keeps an opening that
    // hangs from blocking the test, and the size check then fails.
    while (scene->GetCoroutines().Size() > 1 && frames.size() < 40) {
        // The entries are read after the frame has run, so frames[n] shows the state at the end of
        // frame n + 1.
        GameHarness::Frame();
        std::array<Look, 10> look{};
        for (int i = 0; i < 10; ++i) {
            const Game::BoxEntry& e = window.entries[std::size_t(i)];
            look[std::size_t(i)] = {e.x, e.y, e.scale};
            EXPECT_EQ(e.colour, Game::BoxWindow::kPlainColour);
        }
        frames.push_back(look);
    }
    ASSERT_EQ(frames.size(), 31u) << "30 frames, and the end in the pass after";
    // Frame 1: box 0 a tenth of the way; frame 5: box 0 half way, box 1 three tenths, box 2 starts.
    EXPECT_EQ(frames[0][0], (Look{16, 20, 10}));
    EXPECT_EQ(frames[0][1], (Look{0, 0, 0}));
    // The positions fit a straight flight from (15, 21) with fractions cut off. Half way to (30,
    // 3), box 0 stands at x = 15 + 15 * 5 / 10 = 22 and y = 21 - 18 * 5 / 10 = 12.
    EXPECT_EQ(frames[4][0], (Look{22, 12, 50}));
    EXPECT_EQ(frames[4][1], (Look{12, 16, 30}));
    EXPECT_EQ(frames[4][2], (Look{16, 21, 10}));
    // Box 3 starts in frame 7, so in frame 5 it is still untouched.
    EXPECT_EQ(frames[4][3], (Look{0, 0, 0}));
    EXPECT_EQ(frames[9][0], (Look{30, 3, 100}));
    EXPECT_EQ(frames[27][9], (Look{17, 14, 100})) << "box 9 is in place in frame 28";
    EXPECT_EQ(frames[26][9], (Look{16, 15, 90}));
    // The places are listed by box index, which is also the order in which the boxes fly out, not
    // their order on the screen.
    const std::array<Look, 10> places{{{30, 3, 100},
                                       {4, 3, 100},
                                       {30, 15, 100},
                                       {10, 9, 100},
                                       {4, 15, 100},
                                       {30, 21, 100},
                                       {24, 9, 100},
                                       {17, 3, 100},
                                       {4, 21, 100},
                                       {17, 14, 100}}};
    EXPECT_EQ(frames[29], places);
    EXPECT_EQ(frames[27], places) << "frames 29 and 30 change nothing";
}

TEST_F(BoxWindowTest, OfflineTheStopComesAfterTheDecidedNumberOfJumpsAndTheBoxGrows) {
    // The decision's draw is taken modulo 5, so these are all its outcomes.
    for (int decided = 0; decided < 5; ++decided) {
        auto scene = EnterScene(BoardRecord().Human(4));
        Game::BoxWindow& window = scene->boxWindow;
        Opened(window);
        // The button is already down when the selection starts, so the decision falls at the
        // earliest moment and the number of draws can be foreseen.
        Hold({{4, kDecide}});
        // The first jump draws, the decision draws next.
        const CRandom::State start =
            StateWhere([decided](const auto& d) { return int(d[1] % 5) == decided; });
        // Set right before the selection starts; a draw in between would shift both the first jump
        // and the decision.
        CRandom::GetInstance()->SetState(start);
        window.StartSelect(*scene);
        std::vector<int> lit, chosenScale;
        while (scene->GetCoroutines().Size() > 1 && lit.size() < 100) {
            GameHarness::Frame();
            lit.push_back(Lit(window));
        }
        // The outcomes 0 and 1 both stop on the box already lit. From 2 on, one jump fewer than
        // the outcome follows: 2 gives one jump, 4 gives three.
        const int jumps = decided <= 1 ? 0 : decided - 1;
        // One draw for the first jump, one for the decision, and one for each jump after it.
        const std::vector<std::uint32_t> draws = DrawsFrom(start, 2 + jumps);
        // Without further jumps the box comes from draw 0, since draw 1 was spent on the decision.
        // With outcome 4 there are three jumps, so the last draw is number 4 and the counter has
        // moved by 5.
        const int expected = jumps == 0 ? int(draws[0] % 10) : int(draws[std::size_t(1 + jumps)] % 10);
        EXPECT_EQ(Random().counter - start.counter, 2 + jumps) << decided;
        EXPECT_EQ(Game::BoxChoice, expected) << decided;
        EXPECT_EQ(window.entries[std::size_t(expected)].scale, 120) << decided;
        // The jump every two frames, then four frames of growth and two of rest.
        EXPECT_EQ(int(lit.size()), 2 + 2 * jumps + 4 + 2 + 1) << decided;
        LeaveBoard();
    }
}

TEST_F(BoxWindowTest, TheChosenBoxGrowsBy5AFrameTo120) {
    auto scene = EnterScene(BoardRecord().Human(4));
    Game::BoxWindow& window = scene->boxWindow;
    Opened(window);
    Hold({{4, kDecide}});
    // Outcome 0 brings no jump after the decision, so the lit box stays the same and the list
    // follows the scale of one box.
    CRandom::GetInstance()->SetState(StateWhere([](const auto& d) { return d[1] % 5 == 0; }));
    window.StartSelect(*scene);
    std::vector<int> scales;
    while (scene->GetCoroutines().Size() > 1 && scales.size() < 100) {
        GameHarness::Frame();
        const int lit = Lit(window);
        // -1 marks a frame without a lit box. It would show up in the comparison instead of being
        // used as an index.
        scales.push_back(lit >= 0 ? window.entries[std::size_t(lit)].scale : -1);
    }
    // Two frames at full size, four of growth, two of rest, and the pass in which the selection
    // ends.
    EXPECT_EQ(scales, (std::vector<int>{100, 100, 105, 110, 115, 120, 120, 120, 120}));
    EXPECT_EQ(Game::BoxChoice, Lit(window));
}

// The first part calls ChooseForCpu by itself to check when it aims. The second plants an aim and
// runs the selection to see which jump takes it.
TEST_F(BoxWindowTest, AComputerPlayerAimsByItsLevelAndItsAimCountsOnlyAtStopCountOne) {
    struct Case {
        unsigned com;
        std::uint32_t draw;
        bool aims;
    };
    // The cases stand on both sides of the threshold, 30 for each level: level 1 aims with a draw
    // of 29 but not 30, level 3 with 89 but not 90. Level 0 does not aim even with a draw of 0.
    for (const Case& c :
         std::vector<Case>{{1, 29, true}, {1, 30, false}, {3, 89, true}, {3, 90, false}, {0, 0, false}}) {
        auto scene = EnterScene(BoardRecord().Computer(c.com == 0 ? 1 : c.com).Human(4));
        // The board is entered with a computer player of level 1 when the case asks for 0. The
        // level under test is written afterwards, just before the choice.
        GameWork::GetPlayerParam(0).com = c.com;
        Game::BoxWindow& window = scene->boxWindow;
        Opened(window);
        // Box 4 holds the dearest item.
        window.contents = {1, 1, 1, 1, 14, 1, 1, 1, 1, 1};
        // The counter starts at 8, so the 9 expected below means exactly one draw, also when the
        // player does not aim.
        CRandom::GetInstance()->SetState({std::int32_t(2 * c.draw), 8});
        window.ChooseForCpu(Game::kItemBox);
        EXPECT_EQ(window.cpuChoice, c.aims ? 4 : -1) << c.com << " " << c.draw;
        EXPECT_EQ(Random().counter, 9) << "one draw, whoever acts";
        EXPECT_EQ(Game::BoxKind, Game::kItemBox);
        LeaveBoard();
    }
    // With automatic input the aim replaces the jump made at stop count 1, and only that one.
    for (int decided : {1, 2, 3}) {
        auto scene = EnterScene(BoardRecord().Human(4));
        Game::BoxWindow& window = scene->boxWindow;
        Opened(window);
        // With automatic input the pads are read on the automatic slot.
        Hold({{4, kDecide}, {5, kDecide}});
        // Switched on after the board has been entered and the boxes placed, so that it acts on
        // the selection alone.
        Game::AutoInputFlag = 1;
        const CRandom::State start =
            StateWhere([decided](const auto& d) { return int(d[1] % 5) == decided && int(d[0] % 10) != 7; });
        // The state is picked so that the first jump does not land on box 7. A final choice of 7
        // in the cases with further jumps then points to the aim and not to the first draw.
        CRandom::GetInstance()->SetState(start);
        // The aim is planted directly, after Opened has reset the window and before the selection
        // reads it.
        window.cpuChoice = 7;
        window.StartSelect(*scene);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->GetCoroutines().Size() <= 1; }, 100,
                                              "the selection");
        // Switched off before the checks and before the board is left, so the next pass enters
        // without automatic input.
        Game::AutoInputFlag = 0;
        // With outcome 1 no jump follows the decision, so the aim has no effect and the first draw
        // stands. Outcome 2 has one jump, made at count 1. Outcome 3 jumps at counts 2 and 1, and
        // the second of these goes to box 7.
        if (decided == 1)
            EXPECT_EQ(Game::BoxChoice, int(DrawsFrom(start, 1)[0] % 10)) << "no jump passes stop count 1";
        else
            EXPECT_EQ(Game::BoxChoice, 7) << decided;
        LeaveBoard();
    }
}

// ---- Online ----

// Where a machine that adopts a stop message stops, and its generator afterwards: the message's
// state draws stop-count times, the last draw is the box.
struct Stop {
    int box;
    CRandom::State after;
};
Stop StopOf(const Game::BoxStopMessage& message) {
    Stop stop{};
    // DrawsFrom also writes the generator's state after the last draw into stop.after. For the
    // message {3, 12345, 77} that is three draws, so the counter ends at 80.
    const auto draws =
        DrawsFrom({message.randomState, message.randomCounter}, message.stopCount, &stop.after);
    // A stop count of 0 has no last draw and gives -1, which matches no box.
    stop.box = draws.empty() ? -1 : int(draws.back() % 10);
    return stop;
}

TEST_F(BoxWindowTest, OnlineAHumansMachineSendsOneStopThatTheOtherMachineFollows) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    auto scene = EnterScene(online.Record());
    std::vector<Game::BoxStopMessage> sent;
    int frame = 0;
    online.Pump([&] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        // The button is down in frame 25 alone and up in the others, so the highlight has been
        // running for a while when the decision comes.
        words.hold = words.trigger = ++frame == 25 ? kDecide : 0;
        // The peer's queue is emptied in each frame, so a second stop would be collected as well
        // and would fail the size check.
        while (auto data = online.peer.qx->TakeReceivedData(Game::BoxWindow::CoSelect::kMessageKind)) {
            const std::size_t header = net::QXMatching::kHeaderSize;
            // The received bytes begin with the matching layer's header, which has to be skipped
            // before the message is decoded.
            sent.push_back(
                Game::BoxStopMessage::Decode(data->bytes.data() + header, data->bytes.size() - header));
        }
    });
    Game::BoxWindow& window = scene->boxWindow;
    Opened(window);
    window.StartSelect(*scene);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->GetCoroutines().Size() <= 1; }, 200,
                                                      "the selection"));
    // A message may still be on its way when the selection ends. These frames let it arrive, and
    // would also bring in one too many.
    for (int i = 0; i < 5; ++i)
        GameHarness::Frame();
    ASSERT_EQ(sent.size(), 1u);
    // The count sent is at least 1, so a machine that follows the message has at least one draw
    // from which to take its box.
    EXPECT_GE(sent[0].stopCount, 1);
    EXPECT_LE(sent[0].stopCount, 5);
    // The peer's side is worked out from the message alone and compared with what this machine
    // did. Generators that differ here would make later draws differ between the two boards.
    const Stop there = StopOf(sent[0]);
    EXPECT_EQ(Game::BoxChoice, there.box) << "both machines stop on the same box";
    EXPECT_EQ(Random().state, there.after.state);
    EXPECT_EQ(Random().counter, there.after.counter) << "with the same generator";
}

TEST_F(BoxWindowTest, OnlineTheOtherMachineStopsWhereTheMessageSaysAlsoWhenItComesLate) {
    // A stop count of 3 from state 12345 with counter 77: the third draw names the box, and the
    // counter ends at 80.
    const Game::BoxStopMessage message{3, 12345, 77};
    const Stop expected = StopOf(message);
    // Frame 1 has the message there almost as soon as the selection starts. Frame 60 makes this
    // machine wait for it with the highlight running.
    for (int sendAt : {1, 60}) {
        BoardTest::OnlineBoard online;
        ASSERT_TRUE(online.Grouped());
        // With player 1 to move, the decision is not made here, so the selection has to end
        // through the peer's message.
        auto scene = EnterScene(online.Record().CurrentPlayer(1));
        int frame = 0;
        online.Pump([&] {
            // An exact match of the frame number, so the message is posted once and not again in
            // later frames.
            if (++frame != sendAt) return;
            const auto payload = message.Encode();
            online.peer.qx->PostData(Game::BoxWindow::CoSelect::kMessageKind, payload.data(),
                                     std::uint32_t(payload.size()), [](net::RoomResult) {});
        });
        Game::BoxWindow& window = scene->boxWindow;
        Opened(window);
        window.StartSelect(*scene);
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->GetCoroutines().Size() <= 1; },
                                                          300, "the selection"));
        EXPECT_EQ(Game::BoxChoice, expected.box) << sendAt;
        EXPECT_EQ(Random().state, expected.after.state) << sendAt;
        EXPECT_EQ(Random().counter, expected.after.counter) << sendAt;
        // The hook refers to this pass's frame counter and online board, so it is taken out before
        // they go out of scope.
        GameHarness::beforeFrame = nullptr;
        LeaveBoard();
    }
}

// Kind 15 carries the reward roulettes' 20-byte stops too: the box window drops one, reports it,
// and stops where the box stop after it says.
TEST_F(BoxWindowTest, OnlineARouletteStopIsNoBoxStop) {
    const Game::BoxStopMessage message{3, 12345, 77};
    const Stop expected = StopOf(message);
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    auto scene = EnterScene(online.Record().CurrentPlayer(1));
    int frame = 0;
    online.Pump([&] {
        if (++frame != 5) return;
        // Posted before the real stop and with the same kind, so the window meets it first and can
        // tell the two apart by the length.
        const std::vector<std::uint8_t> roulette(20, 2);
        online.peer.qx->PostData(Game::BoxWindow::CoSelect::kMessageKind, roulette.data(),
                                 std::uint32_t(roulette.size()), [](net::RoomResult) {});
        const auto payload = message.Encode();
        online.peer.qx->PostData(Game::BoxWindow::CoSelect::kMessageKind, payload.data(),
                                 std::uint32_t(payload.size()), [](net::RoomResult) {});
    });
    Game::BoxWindow& window = scene->boxWindow;
    Opened(window);
    // The capture covers just the selection. The result is kept in ended and checked after the
    // text has been fetched, because a failed ASSERT would leave the test with the capture still
    // running.
    testing::internal::CaptureStderr();
    window.StartSelect(*scene);
    const bool ended = TestSupport::FrameWatchdog().RunUntil(
        [&] { return scene->GetCoroutines().Size() <= 1; }, 300, "the selection");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_NE(log.find("of 20 bytes is no box stop"), std::string::npos) << log;
    EXPECT_EQ(Game::BoxChoice, expected.box);
    EXPECT_EQ(Random().state, expected.after.state);
    EXPECT_EQ(Random().counter, expected.after.counter);
}

TEST_F(BoxWindowTest, OnlineAComputersMachineSendsNothingAndRewindsToTheStart) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    BoardRecord record = online.Record();
    // Makes the player to move a computer player. Its result can be worked out on both machines
    // from the shared generator, so no stop has to be sent.
    record.Player(0).com = 2;
    auto scene = EnterScene(record);
    int messages = 0;
    int frame = 0;
    online.Pump([&] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = ++frame == 25 ? kDecide : 0;
        while (online.peer.qx->TakeReceivedData(Game::BoxWindow::CoSelect::kMessageKind))
            ++messages;
    });
    Game::BoxWindow& window = scene->boxWindow;
    Opened(window);
    // A known state set before the selection. The highlight may draw while it runs, but the end
    // must equal a single draw from here, with the counter at 9.
    const CRandom::State start{4242, 8};
    CRandom::GetInstance()->SetState(start);
    window.StartSelect(*scene);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->GetCoroutines().Size() <= 1; }, 200,
                                                      "the selection"));
    // Gives a stray message time to reach the peer before the zero is checked.
    for (int i = 0; i < 5; ++i)
        GameHarness::Frame();
    EXPECT_EQ(messages, 0);
    CRandom::State after{};
    const auto draws = DrawsFrom(start, 1, &after);
    EXPECT_EQ(Game::BoxChoice, int(draws[0] % 10)) << "one jump from the saved state";
    EXPECT_EQ(Random().counter, after.counter);
    EXPECT_EQ(Random().state, after.state);
}

TEST_F(BoxWindowTest, OnlineALostConnectionAppliesNoContent) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    // The title is replaced by a probe mode, so reaching it can be recognised by its type.
    BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
    // The reason of the return to the title is noted, not shown.
    std::vector<std::int32_t> reasons;
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::int32_t, int)>::Scope reason(
        Game::Makers::messageWaitById, [&reasons](std::int32_t textId, int) {
            reasons.push_back(textId);
            return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
        });
    auto scene = EnterScene(online.Record());
    GameWork::PlayerParam& ann = GameWork::GetPlayerParam(0);
    // Emptied so that anything the box gave would show in slot 0 and in the count.
    ann.item = {};
    ann.n_item = 0;
    // Once the selection runs, the connection is lost as Ann decides.
    bool lose = false;
    online.Pump([&] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = 0;
        // Works once: the connection is marked lost and the button pressed in the same frame, then
        // the flag is cleared and later frames leave the button up.
        if (lose) {
            net::QXMatchingInstance().MarkConnectionLost();
            words.hold = words.trigger = kDecide;
            lose = false;
        }
    });
    // 99 is neither a box nor -1. Seeing -1 afterwards means that the selection has started and
    // cleared the choice, not that an old value was left over.
    Game::BoxChoice = 99;
    scene->BoxItem();
    ASSERT_TRUE(
        TestSupport::FrameWatchdog().RunUntil([] { return Game::BoxChoice == -1; }, 100, "the selection"));
    // Takes effect in the next frame, when the pump runs.
    lose = true;
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return !scene->boxWindow.IsActive(); }, 100,
                                                      "the box's end"));
    // The choice is still -1, so there is no box whose content could be given.
    EXPECT_EQ(Game::BoxChoice, -1);
    EXPECT_EQ(ann.n_item, 0u) << "nothing is given";
    EXPECT_EQ(ann.item[0], 0u);
    // The game goes on to the title.
    EXPECT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [] { return BoardTest::InMode(typeid(BoardTest::ProbeMode)); }, 300, "the title"));
    EXPECT_FALSE(reasons.empty());
    // This machine leaves the group, as the title would have it.
    net::QXMatching& matching = net::QXMatchingInstance();
    // The way to the title may have left the group already, so membership is checked before asking
    // to leave.
    if (matching.IsInGroup()) matching.LeaveGroup(online.script);
    EXPECT_TRUE(
        TestSupport::FrameWatchdog().RunUntil([&] { return !matching.IsInGroup(); }, 300, "the group left"));
}

// ---- Drawn by the real renderer ----

class BoxWindowPicture : public BoardModeTest {
protected:
    // These tests read pixels and glyph positions, so the suite starts the game with the real
    // graphics device.
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
};

TEST_F(BoxWindowPicture, AScaledBoxIsDrawnThroughTheWorkTarget) {
    UseRecord(BoardRecord().Human(4));
    auto scene = BoardScene::Idle();
    ASSERT_NE(Enter(scene), nullptr);
    // The grown box is drawn into this target first and copied from there, so without it there
    // would be nothing to check.
    ASSERT_NE(Game::BoardScreenTarget, nullptr);
    Game::BoxWindow& window = scene->boxWindow;
    window.Reset();
    // One box, box 3 at cell (10, 9), grown to 120 percent, with its label and icon.
    Game::BoxWindow::CoOpen::Place(window.entries[3], 3, 16);
    window.entries[3].scale = 120;
    window.entries[3].colour = Game::BoxWindow::kLitColour;
    window.entries[3].icon = 82;
    window.SetLabel(3, {String::CStringBase::Arg("Potion")});
    // The window is filled by hand here, without a box action, so its drawing has to be hooked in
    // by the test. The same hook is removed once both pictures are taken.
    scene->GetMain()->GetMidDrawHooks().Add(scene->boxDrawHook);
    for (int i = 0; i < 40; ++i)
        GameHarness::Frame();
    std::vector<std::uint8_t> with, without;
    Kernel::Graphics::Size size{};
    // The capture is filled by the next presented frame, so each request is followed by one Frame
    // call. The two pictures are a frame apart and differ in the window's visibility.
    Kernel::Graphics::CaptureNextPresent(&with, &size);
    GameHarness::Frame();
    window.SetVisible(false);
    Kernel::Graphics::CaptureNextPresent(&without, &size);
    GameHarness::Frame();
    scene->GetMain()->GetMidDrawHooks().Remove(scene->boxDrawHook);
    ASSERT_FALSE(with.empty());
    ASSERT_EQ(with.size(), without.size());
    // With the environment variable set to a path, the picture with the box is written there as a
    // PPM image. The fourth byte of each pixel is left out, because P6 has three.
    if (const char* dump = std::getenv("MASU_DUMP_PICTURE")) {
        if (FILE* f = std::fopen(dump, "wb")) {
            std::fprintf(f, "P6 1280 720 255\n");
            for (std::size_t i = 0; i + 3 < with.size(); i += 4)
                std::fwrite(&with[i], 1, 3, f);
            std::fclose(f);
        }
    }
    // A part of the box grown to 120 percent round its anchor (400, 216).
    int changed = 0, distinct = 0;
    // Byte offset of the anchor's pixel, four bytes to a pixel: (216 * 1280 + 400) * 4 = 1107520.
    const std::size_t first = (std::size_t(216) * 1280 + 400) * 4;
    // A card of 144 by 48 grown by a fifth measures about 172 by 57, hence 86 pixels to each side
    // and 28 up and down.
    for (int y = 216 - 28; y < 216 + 28; ++y)
        for (int x = 400 - 86; x < 400 + 86; ++x) {
            const std::size_t at = (std::size_t(y) * 1280 + std::size_t(x)) * 4;
            if (with[at] != without[at] || with[at + 1] != without[at + 1] || with[at + 2] != without[at + 2])
                ++changed;
            // Counts pixels that differ from the one at the anchor. A plain filled rectangle would
            // pass the first check but leave this at 0.
            if (with[at] != with[first] || with[at + 1] != with[first + 1]) ++distinct;
        }
    // Half the area of the card at normal size, 3456 pixels, out of the 9632 looked at.
    EXPECT_GT(changed, 144 * 48 / 2) << "the scaled box is on the screen";
    EXPECT_GT(distinct, 0) << "not one clear colour";
}

} // namespace BoxWindowTestLocal

namespace BoxWindowTestLocal {

// Every item name and every money amount fits on its card: the label's glyphs stand inside the box
// picture, on the boxes drawn at full size and on the chosen one drawn grown through the work target
// (whose copy ends at the picture's edge and would cut a longer label).
TEST_F(BoxWindowPicture, EveryLabelStandsWholeOnItsCard) {
    UseRecord(BoardRecord().Human(4));
    auto scene = BoardScene::Idle();
    ASSERT_NE(Enter(scene), nullptr);
    Game::BoxWindow& window = scene->boxWindow;
    const auto box = Game::BoxWindow::GetDictionary();
    ASSERT_TRUE(box && !box->parts.empty());
    const float w = box->parts[0].width, h = box->parts[0].height;
    std::vector<std::string> names;
    // Ids without a name, or with an empty one, are passed over, so gaps in the range do no harm.
    for (int id = 0; id < 400; ++id)
        if (const char* name = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsItem, id);
            name && *name)
            names.emplace_back(name);
    // Kept to check that the items and the money table both supplied names; with one of them
    // missing the test would pass without looking at it.
    const std::size_t items = names.size();
    for (const Game::MoneyBoxEntry& entry : Game::MoneyBoxTable)
        if (const char* name = GetText(entry.name); name && *name) names.emplace_back(name);
    ASSERT_GT(items, 10u);
    ASSERT_GT(names.size(), items);
    scene->GetMain()->GetMidDrawHooks().Add(scene->boxDrawHook);
    // Ten names to a page. The last page wraps round to the first names so that no box goes
    // without a label: with 23 names it shows 20, 21, 22 and then 0 to 6.
    for (std::size_t first = 0; first < names.size(); first += Game::BoxWindow::kBoxes) {
        window.Reset();
        for (int i = 0; i < Game::BoxWindow::kBoxes; ++i) {
            Game::BoxWindow::CoOpen::Place(window.entries[std::size_t(i)], i, 2 * i + 10);
            window.entries[std::size_t(i)].icon = 82;
            window.entries[std::size_t(i)].colour = Game::BoxWindow::kPlainColour;
            window.SetLabel(i, {String::CStringBase::Arg(names[(first + std::size_t(i)) % names.size()])});
        }
        // The chosen box: box 3, grown.
        window.entries[3].scale = 120;
        window.entries[3].colour = Game::BoxWindow::kLitColour;
        std::vector<String::TextLayoutReport::Glyph> glyphs;
        std::vector<std::uint8_t> frame;
        Kernel::Graphics::Size size{};
        if (first == 0) Kernel::Graphics::CaptureNextPresent(&frame, &size);
        {
            // The log is limited to this one frame, so the glyphs belong to the labels just set
            // and not to the page before.
            String::TextLayoutReport::GlyphLog log(glyphs);
            GameHarness::Frame();
        }
        if (!frame.empty()) {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            image.width = size.width;
            image.height = size.height;
            image.format = PNG_FORMAT_RGBA;
            png_image_write_to_file(&image, "box-labels.png", 0, frame.data(), 0, nullptr);
        }
        for (int i = 0; i < Game::BoxWindow::kBoxes; ++i) {
            // A box at full size has its card's corner at the anchor minus (72, 24). The grown one
            // is laid out in the work target, where the card starts at (0, 0) and the growth comes
            // with the copy.
            const Game::BoxEntry& entry = window.entries[std::size_t(i)];
            // The grown box is drawn with its anchor at (72, 24) of the work target.
            const float left = i == 3 ? 0.0f : entry.AnchorX() - 72.0f,
                        top = i == 3 ? 0.0f : entry.AnchorY() - 24.0f;
            int seen = 0;
            for (const auto& g : glyphs) {
                // Glyphs are matched to a box by the label object they came from, so other text on
                // the board does not count.
                if (g.source != entry.label.get()) continue;
                ++seen;
                EXPECT_TRUE(g.box.x >= left && g.box.y >= top && g.box.x + g.box.width <= left + w &&
                            g.box.y + g.box.height <= top + h)
                    << "\"" << g.text << "\" on box " << i << ": glyph at " << g.box.x << "," << g.box.y
                    << " " << g.box.width << "x" << g.box.height << " leaves the card " << left << "," << top
                    << " " << w << "x" << h;
            }
            // A label that was not drawn has no glyphs to fail the check above, so at least one is
            // required.
            EXPECT_GT(seen, 0) << "box " << i << " drew its label \""
                               << names[(first + std::size_t(i)) % names.size()] << "\"";
        }
    }
    scene->GetMain()->GetMidDrawHooks().Remove(scene->boxDrawHook);
}

} // namespace BoxWindowTestLocal

namespace BoxWindowTestLocal {

// A person on an item box and on a money box, as the board plays them: the ten boxes open, the
// highlight runs until the decide press, the chosen box grows. Every box shows its whole card (not
// only its icon and label), and no label leaves its card, while the highlight runs and once the box
// is chosen; the frame after the window has closed is the board they are compared with.
TEST_F(BoxWindowPicture, ARouletteShowsEveryBoxOnItsCardAndTheChosenOneGrown) {
    for (const bool money : {false, true}) {
        UseRecord(BoardRecord().Human(4).Computer());
        auto scene = BoardScene::Idle();
        ASSERT_NE(Enter(scene), nullptr);
        const auto box = Game::BoxWindow::GetDictionary();
        ASSERT_TRUE(box && !box->parts.empty());
        const int w = int(box->parts[0].width), h = int(box->parts[0].height);
        const auto& sets = Game::GetFieldResources().roadSprites;
        scene->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
        scene->ReadMap(0);
        for (int i = 0; i < 10; ++i)
            GameHarness::Frame();
        if (money)
            scene->BoxMoney();
        else
            scene->BoxItem();
        Game::BoxWindow& window = scene->boxWindow;
        // Box 9 is the last to arrive, so its full scale means that all ten are in place.
        TestSupport::FrameWatchdog().RunUntil([&] { return window.entries[9].scale == 100; }, 100,
                                              "the boxes opening");
        std::vector<String::TextLayoutReport::Glyph> glyphs;
        std::vector<std::uint8_t> running, chosen, closed;
        Kernel::Graphics::Size size{};
        {
            // The log stays open from the running highlight until the chosen picture has been
            // taken, so the glyph checks at the end cover the frames of both.
            const String::TextLayoutReport::GlyphLog log(glyphs);
            const auto lit = [&] {
                for (const Game::BoxEntry& e : window.entries)
                    if (e.colour == Game::BoxWindow::kLitColour) return true;
                return false;
            };
            TestSupport::FrameWatchdog().RunUntil(lit, 100, "the highlight");
            Kernel::Graphics::CaptureNextPresent(&running, &size);
            GameHarness::Frame();
            // scaleTarget changes when the growth begins, before BoxChoice is set. This lets the
            // test release the button as soon as the decision has been taken.
            const auto growing = [&] {
                for (const Game::BoxEntry& e : window.entries)
                    if (e.scaleTarget == 120) return true;
                return false;
            };
            Hold({{4, kDecide}});
            TestSupport::FrameWatchdog().RunUntil(growing, 100, "the decision");
            Hold({});
            TestSupport::FrameWatchdog().RunUntil([&] { return Game::BoxChoice >= 0; }, 200,
                                                  "the box chosen");
            Kernel::Graphics::CaptureNextPresent(&chosen, &size);
            GameHarness::Frame();
        }
        // Copied now, because the shared value is not this test's to rely on once the box action
        // goes on.
        const int choice = Game::BoxChoice;
        // The places are read when the lambda is called, which is after the window has closed, so
        // the entries must keep them past the closing.
        const auto at = [&](int i) {
            const Game::BoxEntry& e = window.entries[std::size_t(i)];
            return std::pair<int, int>{int(e.AnchorX()) - 72, int(e.AnchorY()) - 24};
        };
        // Pressed again to get through what follows the choice. The button is then released, and a
        // few frames pass before the empty board is captured.
        Hold({{4, kDecide}});
        TestSupport::FrameWatchdog().RunUntil([&] { return !window.IsVisible(); }, 200, "the window closed");
        Hold({});
        for (int i = 0; i < 4; ++i)
            GameHarness::Frame();
        Kernel::Graphics::CaptureNextPresent(&closed, &size);
        GameHarness::Frame();
        const std::string name = money ? "box-money" : "box-item";
        TestSupport::WritePng(name + "-running.png", running, size.width, size.height);
        TestSupport::WritePng(name + "-chosen.png", chosen, size.width, size.height);
        ASSERT_FALSE(closed.empty());
        for (int i = 0; i < Game::BoxWindow::kBoxes; ++i) {
            const auto [left, top] = at(i);
            // Compares the card's rectangle with the same part of the board without the window. An
            // icon and a label alone would change far less than nine tenths of it.
            const int shown = TestSupport::ChangedPixels(running, closed, size, left, top, left + w, top + h);
            EXPECT_GT(shown, w * h * 9 / 10) << name << " box " << i << ": its card is drawn whole";
        }
        // The chosen box, grown by a fifth round its centre, stands out past its card.
        const auto [left, top] = at(choice);
        // Growth by a fifth pushes each side out by a tenth. The strip looked at is a twelfth
        // wide, so it lies inside the grown part: for a card 144 wide, 12 pixels out of about 14.
        EXPECT_GT(
            TestSupport::ChangedPixels(chosen, closed, size, left - w / 12, top - h / 12, left, top + h),
            h * 2)
            << name << ": the chosen box " << choice << " has grown";
        EXPECT_EQ(TestSupport::GlyphsOutOfPlace(glyphs), "") << name;
        for (int i = 0; i < Game::BoxWindow::kBoxes; ++i) {
            const auto [l, t] = at(i);
            const bool grown = i == choice;
            // The chosen box is left out because its label is drawn grown, while these bounds are
            // those of a card at full size.
            for (const auto& g : glyphs)
                if (g.source == window.entries[std::size_t(i)].label.get() && !grown) {
                    EXPECT_TRUE(g.box.x >= l && g.box.y >= t && g.box.x + g.box.width <= l + w &&
                                g.box.y + g.box.height <= t + h)
                        << name << " \"" << g.text << "\" leaves box " << i;
                }
        }
        LeaveBoard();
    }
}

} // namespace BoxWindowTestLocal
