/*
 * Plays short games frame by frame and checks the order of the steps, the messages shown, the
 * saves and the records left behind. The usual path is to fill a BoardRecord, put it in use with
 * UseRecord, adjust the global records, build the StepLog and other scoped overrides, hold the
 * keys, enter the cycle, and run Play until a condition on the log or the records holds. The tests
 * of the turn-start message instead run CoStartTurn alone in a BoardScene, or call its DayNotice
 * directly. The game state is global, so many of the changes are held by scoped objects that end
 * with their block.
 */
#include "game/TurnCycleFixture.h"

#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/save/Tally.h"
#include "foundation/text/GameText.h"
#include "framework/text/TextLayoutReport.h"
#include "game/rules/Calendar.h"
#include "game/rules/FieldFormulas.h"
#include "game/turn/CoStartTurn.h"
#include "game/turn/TurnWords.h"
#include "support/ScopedValue.h"

#include <filesystem>
#include <string>
#include <vector>

namespace TurnCycleTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using TestSupport::FrameWatchdog;
using TurnTest::StepLog;
namespace fs = std::filesystem;

// The steps of one turn of player p, as the log shows them (the set-up entry apart).
std::vector<std::string> TurnSteps(int p, bool voice) {
    const std::string n = std::to_string(p);
    std::vector<std::string> steps{"rock", "boss", "enStatus", "evDevil", "help " + n, "start " + n};
    // The voice comes between the turn-start message and the menu. The caller passes false for a
    // human and for a computer player with a battle pending.
    if (voice) steps.push_back("voice");
    for (const char* s : {"menu ", "masu "})
        steps.push_back(s + n);
    steps.push_back("end");
    return steps;
}

TEST_F(TurnCycleTest, FourPlayersPlayTurnsDaysAndAWeekEndInTheStepOrder) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Human(4).Computer(1).Computer(2).Computer(1).Calendar(1, 5).VillainWaits();
    UseRecord(board);
    // These edits follow UseRecord so that they land on the record now in use. Both players start
    // from the same savings, so the different sums at the end come from the treasure alone.
    GameWork::GetPlayerParam(1).savings = 199;
    GameWork::GetPlayerParam(2).savings = 199;
    GameWork::GetPlayerParam(2).trs[Game::kInterestTreasure] = 1; // the VIP Badge
    GameWork::GetPlayerParam(2).battle = 1;                       // a battle is pending: no speech
    TestSupport::MessageRecorder messages;
    StepLog log;
    // The human reads every message; the computers' notices are answered on the automatic slot.
    Hold({{4, 0x10}, {5, 0x10}});
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    const GameWork::TURN& turn = GameWork::World().turn;
    // Play stops as soon as the day turns to 1, before player 0's next set-up entry is logged.
    // That is why the expected list ends with the turns of day 0.
    ASSERT_TRUE(TurnTest::Play([&] { return turn.week == 2 && turn.day == 1; }, 3000,
                               "Saturday, Sunday and the Monday of week 2", &messages));

    std::vector<std::string> expected;
    // Adds one whole day for the four players. The set-up entry carries player and day, so player
    // 2 on day 5 gives "init 2 5". Player 0 is human and player 2 has a battle pending, which
    // leaves the voice to players 1 and 3.
    const auto day = [&](int d) {
        for (int p = 0; p < 4; ++p) {
            expected.push_back("init " + std::to_string(p) + " " + std::to_string(d));
            const auto steps = TurnSteps(p, p == 1 || p == 3);
            expected.insert(expected.end(), steps.begin(), steps.end());
        }
    };
    // Day 6 is the last of a week and day 0 the first of the next, so the week's entries belong
    // between day(6) and day(0).
    day(5);
    day(6);
    expected.push_back("event 0 op 3");  // the weekly ranking, operated by the last player
    expected.push_back("week");          // the week start of week 2
    expected.push_back("event 34 op 3"); // the previous player still operates
    day(0);
    std::string all;
    for (const std::string& e : log.entries)
        all += e + ", ";
    // The whole log is compared, so an extra, missing or swapped step fails the test; the joined
    // text makes such a difference readable.
    EXPECT_EQ(log.entries, expected) << all;

    // Three human turns give three times 2494. Day 5 adds four notices 3002 and day 6 four notices
    // 3004, while day 0 has none, which makes 11 messages.
    EXPECT_EQ(TextIds(messages),
              (std::vector<std::int32_t>{2494, 3002, 3002, 3002, 3002, 2494, 3004, 3004, 3004, 3004, 2494}))
        << "the turn message for the human only; the notice of the day at every turn";
    // Over the three days player 1 goes from 199 to 202 and player 2, who holds the interest
    // treasure, from 199 to 204.
    EXPECT_EQ(GameWork::GetPlayerParam(1).savings, 202);
    EXPECT_EQ(GameWork::GetPlayerParam(2).savings, 204);
    EXPECT_EQ(Game::MainLoop::Current()->EndCode(), 0);
}

TEST_F(TurnCycleTest, NoDayPassesAndNoWeekStartsWhileTheCastleMapIsLoaded) {
    BoardRecord board;
    board.Computer().Computer().Calendar(3, 0);
    UseRecord(board);
    // Both players stand on map 6, so passing the turn from one to the other keeps that map
    // loaded.
    for (int i = 0; i < 2; ++i)
        GameWork::GetPlayerParam(i).p.map = 6;
    StepLog log;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    // Two players times three rounds make six ends. Stopping at the sixth keeps a fourth "init 0
    // 0" out of the counts below.
    ASSERT_TRUE(TurnTest::Play([&] { return log.Count("end") == 6; }, 1500, "three rounds"));
    EXPECT_EQ(Game::LoadedMapId, 6);
    // Three rounds would otherwise have moved the day from 0 to 3. The week is checked too, since
    // day 0 is also where a week start would show in the log.
    EXPECT_EQ(GameWork::World().turn.day, 0);
    EXPECT_EQ(GameWork::World().turn.week, 3);
    EXPECT_FALSE(log.Has("week"));
    EXPECT_EQ(log.Count("init 0 0"), 3);
    EXPECT_EQ(log.Count("init 1 0"), 3);
}

TEST_F(TurnCycleTest, TheFinalWeekIsAnnouncedOnceAndPlayingOnDropsThePlannedEnd) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Human(4).Computer().Calendar(2, 0);
    UseRecord(board);
    // The planned end is the week being played, so the announcement is due at once and the
    // question comes when this week's day 6 is over.
    GameWork::PevInstance().m_PlayWeek = 2;
    TestSupport::MessageRecorder messages;
    StepLog log;
    // The hook gives the answer to event 50: 0 plays on, 1 ends the game as in the next test.
    // Playing on also sets m_PlayWeek to 0, checked below.
    log.onEvent50 = [] { Game::EndAtPlannedWeek = 0; };
    Hold({{4, 0x10}, {5, 0x10}});
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    const GameWork::TURN& turn = GameWork::World().turn;
    ASSERT_TRUE(TurnTest::Play([&] { return turn.week == 3; }, 8000, "the next week", &messages));
    const auto ids = TextIds(messages);
    // The week holds 14 turns of two players, so a count of 1 shows that the announcement is not
    // repeated at later turns or days.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 2304), 1);
    EXPECT_EQ(ids.front(), 2304) << "before player 0's first turn";
    EXPECT_EQ(log.Count("event 50"), 1);
    EXPECT_EQ(GameWork::PevInstance().m_PlayWeek, 0);
    EXPECT_EQ(Game::MainLoop::Current()->EndCode(), 0);
    // Event 50 comes after the last turn of day 6, before the day ends into the week end.
    const auto at = std::find(log.entries.begin(), log.entries.end(), "event 50");
    // The neighbours of this entry are read next, so the test must stop here if the event was not
    // logged.
    ASSERT_NE(at, log.entries.end());
    EXPECT_EQ(*(at - 1), "end");
    EXPECT_EQ(*(at + 1), "event 0 op 1");
}

TEST_F(TurnCycleTest, EndingAtThePlannedWeekSavesGoesToTheEndingAndTheLogoAndResumesAtTheQuestion) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    // The game starts on the last day of the planned week, so only two turns are played before the
    // question.
    board.Computer().Computer().Calendar(4, 6);
    UseRecord(board);
    GameWork::PevInstance().m_PlayWeek = 4;
    {
        // The probe takes the place of the logo mode, so arriving there can be recognised by its
        // type. The block ends the probe and the first log before the cycle is entered again with
        // a new log.
        BoardTest::FactoryScope logo(ModeFactories::logo, BoardTest::ProbeFactory());
        StepLog log;
        log.onEvent50 = [] { Game::EndAtPlannedWeek = 1; };
        Hold({{5, 0x10}});
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        ASSERT_TRUE(TurnTest::Play([] { return BoardTest::InMode(typeid(BoardTest::ProbeMode)); }, 20000,
                                   "the logo after the ending"));
        EXPECT_EQ(log.Count("end"), 2);
        // No week end: the only ranking is the final one, inside the ending.
        const auto ending = std::find(log.entries.begin(), log.entries.end(), "ending 1");
        // The range below starts at this entry and runs to the end of the log, so it also proves
        // that nothing follows the final ranking.
        ASSERT_NE(ending, log.entries.end());
        EXPECT_EQ(std::vector<std::string>(ending, log.entries.end()),
                  (std::vector<std::string>{"ending 1", "playerIn 1", "event 0"}));
        const GameWork::TURN& turn = GameWork::World().turn;
        EXPECT_EQ(turn.story, -1);
        EXPECT_EQ(turn.day, 6);
        EXPECT_EQ(turn.loadfl, 0);
        EXPECT_EQ(Game::NoSkipDepth(), 0u);
    }
    // The final save holds the game with its marker 3; loaded, it starts at the question again.
    ASSERT_TRUE(SaveData::Service::Instance().SlotExists(SaveData::kSlotAuto));
    // Putting an empty record in use first makes sure that the values checked below come from the
    // save and not from the game just played.
    UseRecord(BoardRecord());
    SaveData::LoadGame(SaveData::kSlotAuto);
    // Loading may still be pending when LoadGame returns; Finish completes it, so the status and
    // the records can be read.
    SaveData::Service::Instance().Finish();
    ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk) << SaveData::Service::Instance().LastProblem();
    EXPECT_EQ(GameWork::World().turn.loadfl, 3);
    EXPECT_EQ(GameWork::World().turn.story, 0) << "the save was made before the story ended";
    StepLog log;
    log.onEvent50 = [] { Game::EndAtPlannedWeek = 0; };
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    // Waiting for "init 0 0" shows that the game went on to day 0 of the next week. With "event
    // 50" as the first entry, the turns of day 6 were not played again.
    ASSERT_TRUE(TurnTest::Play([&] { return log.Has("init 0 0"); }, 600, "the next turn"));
    EXPECT_EQ(log.entries.front(), "event 50");
    EXPECT_EQ(GameWork::World().turn.week, 5);
    EXPECT_EQ(GameWork::PevInstance().m_PlayWeek, 0);
}

TEST_F(TurnCycleTest, AMenuWithoutAMoveSkipsTheDispatchAndTheLargestOutcomeLeavesForTheTitle) {
    BoardRecord board;
    board.Computer().Computer().Calendar(1, 2).VillainWaits();
    UseRecord(board);
    int menus = 0;
    // Replaces the player's menu with one that only sets an outcome. It is installed before the
    // StepLog, and the log still records "menu 0" and "menu 1" with it in place.
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope menu(
        Game::Makers::plPlay, [&menus](GameWork::Param*, GameWork::PlayerParam*) {
            // The first menu, player 0's, gives -1: "masu 0" is missing from the log but "end"
            // still follows. The second gives kQuitToTitle, after which not even "end" is logged
            // for player 1.
            const std::int32_t outcome = ++menus == 1 ? -1 : Game::MainLoop::kQuitToTitle;
            // The outcome is set when the coroutine runs, not when it is made, so it arrives at
            // the point where a real menu would leave its result.
            return Game::GameBehaviour::MakeCo<TurnTest::WaitThen>(
                0, [outcome] { Game::TurnOutcome = outcome; });
        });
    BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
    StepLog log;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(
        TurnTest::Play([] { return BoardTest::InMode(typeid(BoardTest::ProbeMode)); }, 600, "the title"));
    std::vector<std::string> expected{"init 0 2"};
    for (const char* s :
         {"rock", "boss", "enStatus", "evDevil", "help 0", "start 0", "voice", "menu 0", "end", "init 1 2",
          "rock", "boss", "enStatus", "evDevil", "help 1", "start 1", "voice", "menu 1"})
        expected.push_back(s);
    EXPECT_EQ(log.entries, expected);
    EXPECT_EQ(GameWork::World().turn.day, 2) << "leaving passes no day";
}

TEST_F(TurnCycleTest, ANewGameOpensWithTheOpeningAndTheEntrance) {
    BoardRecord board;
    board.Computer().Computer();
    UseRecord(board);
    StepLog log;
    // An earlier game ended with player 1 operating the shared screens; the opening has none.
    net::SyncGamepadInstance().SetOperatingPlayer(1);
    // The argument 0 starts with the opening; the other tests pass 1 to begin directly with the
    // turns. The expected "event 7" carries no "op 1", so the operator set above must be gone by
    // then.
    ASSERT_NE(TurnTest::EnterTurnCycle(0), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return log.Has("init 0 0"); }, 4000, "the first turn"));
    // The entrance leaves the players before the king on the castle map: the first turn begins
    // there, without the week's start.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"event 7", "playerIn 0", "init 0 0"}));
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.map, 6);
    EXPECT_TRUE(GameWork::GetPlayerParam(0).becameCom) << "computer players are marked at the start";
}

// ---- Autosave and resume ----

TEST_F(TurnCycleTest, EveryTurnStartButTheFirstSavesAndTheSaveResumesWithThatPlayerWithoutTheChecks) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Computer().Computer().Computer().Calendar(2, 3).VillainWaits();
    UseRecord(board);
    SaveData::Service& saves = SaveData::Service::Instance();
    {
        StepLog log;
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        // Stopping at each set-up entry brackets the save: at "init 0 3" the slot must still be
        // empty, and at "init 1 3" it must be filled.
        ASSERT_TRUE(TurnTest::Play([&] { return log.Has("init 0 3"); }, 300, "the first turn"));
        EXPECT_FALSE(saves.SlotExists(SaveData::kSlotAuto)) << "no save before the first turn";
        ASSERT_TRUE(TurnTest::Play([&] { return log.Has("init 1 3"); }, 300, "the second turn"));
        EXPECT_TRUE(saves.SlotExists(SaveData::kSlotAuto));
        EXPECT_EQ(GameWork::World().turn.loadfl, 0) << "the marker is only in the save";
        EXPECT_EQ(Game::NoSkipDepth(), 0u);
        LeaveBoard();
    }
    UseRecord(BoardRecord());
    SaveData::LoadGame(SaveData::kSlotAuto);
    saves.Finish();
    ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk) << saves.LastProblem();
    EXPECT_EQ(GameWork::World().turn.loadfl, 2);
    EXPECT_EQ(GameWork::World().currentPlayer, 1);
    // The record put in use before loading had none of these players, so a count of 3 comes from
    // the save. The test stops here otherwise, as the resumed turns depend on it.
    ASSERT_EQ(GameWork::GetPlayerCount(), 3);

    // Removing the loaded save lets the slot show whether the resumed game writes a new one.
    TurnTest::AutoSlotScope::Remove();
    StepLog log;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return log.Has("menu 1"); }, 300, "the resumed turn"));
    EXPECT_FALSE(saves.SlotExists(SaveData::kSlotAuto)) << "no autosave at the first turn after loading";
    ASSERT_TRUE(TurnTest::Play([&] { return log.Has("init 0 4"); }, 600, "the next day"));
    EXPECT_TRUE(saves.SlotExists(SaveData::kSlotAuto));
    // The resumed turn of player 1 goes from its set-up straight to the help step, without rock,
    // boss, enStatus and evDevil. Player 2 then has the full list again, and the day moves from 3
    // to 4.
    std::vector<std::string> expected{"init 1 3", "help 1", "start 1", "voice", "menu 1", "masu 1", "end"};
    expected.push_back("init 2 3");
    for (const std::string& s : TurnSteps(2, true))
        expected.push_back(s);
    expected.push_back("init 0 4");
    EXPECT_EQ(log.entries, expected) << "the checks are skipped once, and the week start too";
}

// The totals written at a turn's start with a save still being written: the step waits for that
// save and then writes the totals, instead of leaving them unsaved.
TEST_F(TurnCycleTest, TheTotalsOfATurnsStartWaitForASaveStillBeingWrittenAndAreThenWritten) {
    // The path is built before RootScope redirects the service to it. Clearing the folder first
    // matters because the test asks whether files exist, and leftovers of an earlier run would
    // answer yes.
    const std::string folder = SaveData::Service::FullPath("") + "totals-wait/";
    fs::remove_all(folder);
    SaveData::Service::RootScope saves(folder);
    SaveData::Service& service = SaveData::Service::Instance();
    // The human holds a treasure the totals have not recorded, so the tally marks them changed.
    TestSupport::ScopedValue<SaveData::TOTAL> total(GameWork::Ttl::GetInstance().Total(), SaveData::TOTAL{});
    GameWork::Ttl::GetInstance().Total().Reset();
    // The flag starts false, so its change to true marks the moment when the tally has found the
    // new treasure.
    TestSupport::ScopedValue<bool> changed(SaveData::TreasureRecordChanged, false);
    BoardRecord board;
    board.Human(4).Computer().Computer().Calendar(2, 3).VillainWaits();
    UseRecord(board);
    GameWork::GetPlayerParam(0).trs[30] = 0x80 | 1;
    // From the end of the first turn until the tally has marked the totals, another save (the
    // person's own, in slot 5) is started before every frame: the frame in which the turn's start
    // reaches the totals finds the service busy.
    StepLog log;
    int otherSaves = 0;
    bool writtenWhenMarked = true, marked = false;
    GameHarness::beforeFrame = [&] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        // The key is pressed on one frame and released on the next, so messages get a fresh
        // trigger every second frame. The old hold value is read before both words are
        // overwritten.
        words.hold = words.trigger = words.hold ? 0u : 0x10u;
        // This check comes before a new save is started, and it samples the totals file only once,
        // on the first frame that sees the flag. A file already there would mean that the totals
        // did not wait.
        if (!marked && SaveData::TreasureRecordChanged) {
            marked = true;
            writtenWhenMarked = service.TotalExists();
        }
        // A new save starts only when the previous one is no longer pending, and none after the
        // mark, so the waiting step gets its chance to write.
        if (log.Has("end") && !marked && SaveData::GetStatus() != SaveData::StatusPending) {
            SaveData::SaveGame(5);
            ++otherSaves;
        }
    };
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return log.Has("init 1 3"); }, 1200, "the second turn"));
    // Completes what is still being written, so that the file checks below see the final state.
    service.Finish();
    ASSERT_TRUE(marked) << "the tally never marked the totals";
    EXPECT_GT(otherSaves, 0);
    EXPECT_FALSE(writtenWhenMarked) << "the totals were written beside the other save";
    EXPECT_TRUE(service.TotalExists()) << "the totals were left unsaved";
    EXPECT_TRUE(service.SlotExists(5));
    EXPECT_TRUE(service.SlotExists(SaveData::kSlotAuto)) << "the turn's own save follows the totals";
    LeaveBoard();
}

// ---- The turn-start message ----

TEST_F(TurnCycleTest, TheTurnMessageNamesThePlayerAndTheDevilsDays) {
    // One row per kind of player. The days text is devilDays - 1, so 3 gives "2", 1 gives "0" and
    // a human's 0 gives "-1". Just after loading (loadfl 2) nothing is taken off: 1 stays "1", and
    // the text is 2422 instead of the last-day text 2423.
    struct Case {
        const char* name;
        int type, devilDays, loadfl;
        unsigned com;
        int battle;
        std::int32_t text; // 0 none
        std::string days;
        bool voice;
    };
    const Case cases[] = {
        {"human", 0, 0, 0, 0, 0, 2494, "-1", false},
        {"devil, 3 days", 8, 3, 0, 0, 0, 2422, "2", false},
        {"devil, last day", 8, 1, 0, 0, 0, 2423, "0", false},
        {"devil, just loaded", 8, 1, 2, 0, 0, 2422, "1", false},
        {"computer", 0, 0, 0, 1, 0, 0, "", true},
        {"computer with a battle pending", 0, 0, 0, 1, 1, 0, "", false},
    };
    for (const Case& c : cases) {
        BoardRecord board;
        board.Human(4).Calendar(1, 2);
        board.Player(0).com = c.com;
        UseRecord(board);
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        player.p.name = "Ann";
        player.p.type = static_cast<unsigned>(c.type);
        player.devil_cnt = c.devilDays;
        player.battle = c.battle;
        // Bit 0 must survive while bits 22 to 26 (0x7C00000) are cleared when the message is
        // shown. Setting both groups tells a masked clear from setting the whole word to 0.
        player.flg = 0x7C00001;
        GameWork::World().turn.loadfl = c.loadfl;
        int voices = 0;
        Game::Maker<TurnTest::CoPtr()>::Scope voice(Game::Makers::cpVoice1, [&voices] {
            ++voices;
            return TurnTest::Ends();
        });
        TestSupport::MessageRecorder messages;
        Hold({{4, 0x10}});
        // The step runs alone here, so the scene sets the loaded map, the input target and the
        // automatic input itself before starting it.
        auto scene = BoardScene::Steps({[&](BoardScene& s) {
            Game::LoadedMapId = 0;
            GamepadInstance().SetTarget(4, c.com != 0);
            Game::AutoInputFlag = c.com != 0 ? 1 : 0;
            s.StartCo(Game::CoStartTurn::Create(&player.p, &player));
        }});
        ASSERT_NE(Enter(scene), nullptr) << c.name;
        ASSERT_TRUE(TurnTest::Play([&] { return scene->Finished(); }, 600, c.name, &messages));
        // Computer players get no message at all, with or without a battle; only the voice count
        // below tells those two rows apart.
        if (c.text == 0) {
            EXPECT_TRUE(messages.messages.empty()) << c.name;
            EXPECT_EQ(player.flg, 0x7C00001u) << c.name << ": flg is left alone";
        } else {
            ASSERT_EQ(messages.messages.size(), 1u) << c.name;
            const Game::ShownMessage& m = messages.messages[0];
            EXPECT_EQ(m.textId, c.text) << c.name;
            EXPECT_EQ(m.face, c.type) << c.name;
            ASSERT_EQ(m.args.size(), 2u) << c.name;
            EXPECT_EQ(m.args[0].value, "Ann");
            EXPECT_EQ(m.args[1].value, c.days) << c.name;
            EXPECT_EQ(player.flg, 0x1u) << c.name << ": the turn's marks are cleared";
        }
        EXPECT_EQ(voices, c.voice ? 1 : 0) << c.name;
        // The scene's step refers to this round's locals, so the board is left before the next
        // round replaces them.
        LeaveBoard();
    }
}

TEST(CoStartTurn, TheNoticeOfTheDay) {
    struct Case {
        int shop, day, wEvent;
        std::int32_t notice;
    };
    // A nonzero shop wins over day and event. Event 1 gives 3005 on day 4 and 3006 on day 5; event
    // 5 gives 2923 on day 1 and 2924 on day 5. Otherwise day 5 gives 3002, except for events 156,
    // 159 and 162, which give none. Day 6 gives 3004 whichever of the listed events is set.
    const Case cases[] = {
        {1, 6, 0, 3003}, {3, 2, 5, 3003}, // the Darkling's closure first
        {0, 0, 0, 0},    {0, 4, 1, 3005}, {0, 1, 5, 2923}, {0, 3, 2, 0},    {0, 5, 1, 3006},
        {0, 5, 5, 2924}, {0, 5, 0, 3002}, {0, 5, 2, 3002}, {0, 5, 156, 0},  {0, 5, 159, 0},
        {0, 5, 162, 0},  {0, 6, 0, 3004}, {0, 6, 1, 3004}, {0, 6, 5, 3004},
    };
    for (const Case& c : cases) {
        GameWork::TURN turn;
        turn.shop = c.shop;
        turn.day = c.day;
        turn.w_event = c.wEvent;
        EXPECT_EQ(Game::CoStartTurn::DayNotice(turn), c.notice) << c.shop << " " << c.day << " " << c.wEvent;
    }
}

TEST_F(TurnCycleTest, InADungeonTheMapNameIsShownAndTheHellGateMovesTheEntrances) {
    BoardRecord board;
    board.Computer().Story(10);
    UseRecord(board);
    GameWork::World().turn.hell_cx = 41;
    GameWork::World().turn.hell_cy = 17;
    // A copy of the whole table, because the turn start changes the global one; it is put back at
    // the end for later tests.
    const auto entrances = Game::MapEntryPos;
    bool nameOpen = false;
    auto scene = BoardScene::Steps({[](BoardScene& s) {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        Game::LoadedMapId = 9;
        Game::AutoInputFlag = 1;
        s.StartCo(Game::CoStartTurn::Create(&player.p, &player));
    }});
    // The window opens and closes again within the step, so its open state is collected before
    // every frame and kept once seen.
    GameHarness::beforeFrame = [&] { nameOpen = nameOpen || QXFramework::Behaviour::IsWindowOpen(1); };
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return scene->Finished(); }, 600, "the turn start"));
    EXPECT_TRUE(nameOpen);
    EXPECT_TRUE(QXFramework::Behaviour::IsWindowClosed(1));
    // All four maps must get the same position, the one set in hell_cx and hell_cy above.
    for (int map : {30, 31, 32, 33}) {
        EXPECT_EQ(Game::MapEntryPos[std::size_t(map)].x, 41);
        EXPECT_EQ(Game::MapEntryPos[std::size_t(map)].y, 17);
    }
    EXPECT_EQ(Game::InputState, 0);
    Game::MapEntryPos = entrances;
}

// In English the map's name is set in proportional letters and centred in its window: the castle's
// long name stays inside it on every frame it is drawn.
TEST_F(TurnCycleTest, InEnglishTheMapNameStaysInsideItsWindow) {
    TestSupport::ScopedValue<int> english(CurrentLanguage, 1);
    BoardRecord board;
    board.Computer();
    UseRecord(board);
    auto scene = BoardScene::Steps({[](BoardScene& s) {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        Game::LoadedMapId = 6; // Torvale Castle
        Game::AutoInputFlag = 1;
        s.StartCo(Game::CoStartTurn::Create(&player.p, &player));
    }});
    std::vector<String::TextLayoutReport::Glyph> glyphs;
    const String::TextLayoutReport::GlyphLog log(glyphs);
    int nameFrames = 0;
    std::string faults;
    // Between frames: the report and the log hold what the frame before drew.
    const auto look = [&] {
        // Counts a frame once, however many glyphs of the name it drew, hence the break. The list
        // is emptied afterwards so that the next look sees only new glyphs.
        for (const auto& g : glyphs)
            if (g.text == "Torvale Castle") {
                ++nameFrames;
                break;
            }
        // Keeps the first fault found, since a later frame without one would otherwise hide it.
        if (faults.empty()) faults = String::TextLayoutReport::Describe();
        glyphs.clear();
    };
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(TurnTest::Play(
        [&] {
            // Looking before asking whether the scene has finished includes the last frame in the
            // check.
            look();
            return scene->Finished();
        },
        600, "the turn start"));
    // Without this, a name that was never drawn would pass the test with an empty fault text.
    EXPECT_GT(nameFrames, 0);
    EXPECT_EQ(faults, "");
}

} // namespace TurnCycleTestLocal
