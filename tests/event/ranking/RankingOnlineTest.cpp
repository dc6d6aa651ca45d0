// The weekly ranking online, the board game's machine beside a loopback peer: the last player
// operates the screen; its pages are not synchronised (a screen every player watches), so each
// machine must be able to finish them alone, and every machine ends with the same records.
#include "event/EventFixture.h"
#include "event/ranking/Event_Rank.h"
#include "event/ranking/RankingWork.h"
#include "game/BoardOnlineFixture.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Behaviour.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/script/CoMakers.h"
#include "support/InstantFileIO.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace RankingOnlineTestLocal {

using BoardTest::OnlineBoard;

constexpr int kKeyboard = 4;

// Who sits where: player 0 at this machine, player 1 (the last one, who operates the ranking) at
// the peer's; either may be a computer player.
struct Seats {
    bool localHuman;
    bool operatorHuman;
    bool operatorHere = false; // the operating player plays at this machine instead
};

// What one machine's ranking left behind.
struct RankRun {
    bool ended = false;
    int frames = 0; // frames in the ranking's shared input
    bool saveOffered = true;
    bool noLocalHuman = false;
    int saves = 0;
    std::array<std::array<int, 25>, 4> graph{};
    std::array<int, 2> titles{};
    CRandom::State random{};
    CRandom::State peerRandom{};
};

class RankingOnline : public EventFixture {
protected:
    void SetUp() override { Event::Work = Event::EventWork{}; }

    // Runs the week's ranking (event 0) from the board of an online game seated as `seats`; the
    // keyboard presses what `press` gives each other frame, and the peer meets every barrier.
    RankRun RunWeekly(const Seats& seats, const std::function<std::uint32_t()>& press, int budget,
                      bool mustEnd = true) {
        RankRun run;
        OnlineBoard online;
        EXPECT_TRUE(online.Grouped());
        if (!online.Grouped()) return run;
        TestSupport::BoardRecord board = online.Record();
        if (!seats.localHuman) board.Player(0).com = 1, board.Player(0).padSlot = -1;
        if (!seats.operatorHuman) board.Player(1).com = 1, board.Player(1).padSlot = -1;
        if (seats.operatorHere) {
            // This machine's human is the last player.
            std::swap(board.Player(0), board.Player(1));
        }
        board.Calendar(3, 0).Story(1);
        UseRecord(board);
        Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope saveScreen(Game::Makers::fileIO, [&](int mode) {
            ++run.saves;
            return std::make_shared<TestSupport::InstantFileIO>(mode);
        });
        std::shared_ptr<Event::EventBehaviour> made;
        EntryScope entry(Event::EventFactoryTable[0], [&made](int eventNo, int bgNo, int extra) {
            made = Event::Event_Rank::Create(eventNo, bgNo, extra);
            return made;
        });
        online.peer.Run([&online]() {
            // Every barrier the game sets (the event's start and end), one after the other.
            return net::SyncWait(online.peer.script, *online.peer.qx) || true;
        });
        int frame = 0;
        online.Pump([&] {
            Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
            w = Gamepad::Words{};
            if (++frame % 2 == 0 && press) w.hold = w.trigger = w.repeat = press();
            if (Game::InputState == 3) ++run.frames;
        });
        auto scene = TestSupport::BoardScene::Steps({
            [](TestSupport::BoardScene&) {
                // The turn loop hands the week's ranking to the last player.
                net::SyncGamepadInstance().SetOperatingPlayer(GameWork::GetPlayerCount() - 1);
                GameWork::PlayerVector()[0].m_param.total = 300;
                GameWork::PlayerVector()[1].m_param.total = 500;
                GameWork::World().graph[0][1] = 400;
                GameWork::World().graph[1][1] = 200;
            },
            [](TestSupport::BoardScene& s) { s.RunEvent(0); },
        });
        if (!Enter(scene)) return run;
        if (mustEnd) {
            run.ended = TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, budget,
                                                              "the week's ranking");
        } else {
            for (int i = 0; i < budget && !scene->Finished(); ++i)
                GameHarness::Frame();
            run.ended = scene->Finished();
            // A ranking left half-way keeps its shared input: give it back for the next run.
            if (!run.ended) Game::EndSharedInput();
        }
        net::SyncGamepadInstance().SetOperatingPlayer(-1);
        if (auto* rank = dynamic_cast<Event::Event_Rank*>(made.get())) {
            run.saveOffered = rank->saveOffered;
            run.noLocalHuman = rank->noLocalHuman;
        }
        for (int p = 0; p < 4; ++p)
            for (int i = 0; i < 25; ++i)
                run.graph[p][i] = GameWork::World().graph[p][i];
        for (int p = 0; p < 2; ++p)
            run.titles[p] = GameWork::PlayerVector()[p].m_param.classNo;
        CRandom::GetInstance()->GetState(run.random);
        std::memcpy(&run.peerRandom, online.peer.game.random.data(), sizeof run.peerRandom);
        online.peer.script->Clear();
        LeaveBoard();
        return run;
    }
};

// The operating player is a computer: a machine with a local human and one without both let the
// pages pass by themselves, in the same frames, and end with the same records and generator.
TEST_F(RankingOnline, AnAutomaticOperatorLetsEveryMachinePassThePagesAlike) {
    const RankRun withHuman = RunWeekly({true, false}, [] { return 0x10u; }, 1500);
    const RankRun withoutHuman = RunWeekly({false, false}, nullptr, 1500);
    ASSERT_TRUE(withHuman.ended);
    ASSERT_TRUE(withoutHuman.ended);
    EXPECT_TRUE(withHuman.noLocalHuman) << "the local human's presses do not drive the pages";
    EXPECT_GT(withHuman.frames, 2 * Event::Event_Rank::kPassFrames);
    EXPECT_EQ(withHuman.frames, withoutHuman.frames);
    for (const RankRun* run : {&withHuman, &withoutHuman}) {
        EXPECT_FALSE(run->saveOffered);
        EXPECT_EQ(run->saves, 0);
        EXPECT_EQ(run->graph[0][2], 300);
        EXPECT_EQ(run->graph[1][2], 500);
        EXPECT_EQ(run->random.state, run->peerRandom.state) << "the barriers hand the state on";
        EXPECT_EQ(run->random.counter, run->peerRandom.counter);
    }
    EXPECT_EQ(withHuman.graph, withoutHuman.graph);
    EXPECT_EQ(withHuman.titles, withoutHuman.titles);
    EXPECT_EQ(withHuman.random.state, withoutHuman.random.state);
    EXPECT_EQ(withHuman.random.counter, withoutHuman.random.counter);
}

// The operating player is a human at the other machine: no press of it can reach this machine,
// since the ranking's key waits run in shared input, which the online layer never synchronises. A
// machine without a local human passes the pages by itself instead of waiting for ever.
TEST_F(RankingOnline, AMachineWithoutALocalHumanDoesNotWaitForTheOtherMachinesOperator) {
    const RankRun run = RunWeekly({false, true}, nullptr, 1500);
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.noLocalHuman);
    EXPECT_GT(run.frames, 2 * Event::Event_Rank::kPassFrames);
    EXPECT_FALSE(run.saveOffered);
    EXPECT_EQ(run.graph[1][2], 500);
}

// The operating player is this machine's human: the pages wait for the keyboard (and the save
// button is not on offer online); they end on its presses.
TEST_F(RankingOnline, TheOperatorsMachineWaitsForItsHumanAndOffersNoSave) {
    // Left alone, the pages would have passed by themselves long before this budget runs out.
    const RankRun automatic = RunWeekly({false, false}, nullptr, 1500);
    ASSERT_TRUE(automatic.ended);
    const RankRun idle = RunWeekly({true, true, true}, nullptr, 2 * automatic.frames, false);
    EXPECT_FALSE(idle.ended) << "no press, no end";
    const RankRun pressed = RunWeekly({true, true, true},
                                      [] {
                                          // Save and leave on the history page, switch elsewhere.
                                          return QXFramework::Behaviour::IsWindowOpen(5) ? 0x60u : 0x10u;
                                      },
                                      1500);
    ASSERT_TRUE(pressed.ended);
    EXPECT_FALSE(pressed.noLocalHuman);
    EXPECT_FALSE(pressed.saveOffered);
    EXPECT_EQ(pressed.saves, 0);
    EXPECT_LT(pressed.frames + Event::Event_Rank::kPassFrames, automatic.frames)
        << "the presses, not the time, ended it";
}

} // namespace RankingOnlineTestLocal
