// Dadah's gift and Ragtag's debt: the rules' single draws, and both scenes run by the event manager
// on the board for computer players and for a human on the keyboard, with their lines, the money
// window, the item through a full pocket, missing files and another C rand() seed.
#include "event/character/TravellerFixture.h"

#include "event/base/EventFactoryTable.h"
#include "event/base/EventPaths.h"
#include "event/base/EventWork.h"
#include "event/character/CharacterRules.h"
#include "event/character/Event_25.h"
#include "event/character/Event_26.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/window/VariousWindow.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/LeaveGame.h"
#include "gamework/rules/ItemTable.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "support/BoardScene.h"
#include "support/ChangedFiles.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace DadahRagtagTestLocal {

using TestSupport::BoardRecord;

// These numbers go to the event manager and the event factory. In this document's later tests, 17
// goes with folder EV25PI and 18 with EV26PI, so the event number and the number in the class or
// folder name differ.
constexpr int kDadahEvent = 17;
constexpr int kRagtagEvent = 18;
constexpr int kKeyboard = 4;
constexpr int kPlainSquare = 20;
constexpr std::uint32_t kDecide = 0x10;

// Moves CRandom on to the first state whose next Rand value leaves residue mod range; the search
// itself draws nothing.
void NextRandResidue(std::uint32_t range, std::uint32_t residue) {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    // Only the counter is varied. Each candidate is stepped in a separate probe generator, so the
    // shared one keeps its state until the match is written back.
    for (;; ++state.counter) {
        CRandom probe(0);
        probe.SetState(state);
        // This repeats the arithmetic that turns a step into a Rand value, and must stay in line
        // with it. If the two drift apart, the tests below prepare the wrong residue and their
        // expected amounts no longer fit.
        if (((probe.Step() % 0xFFFFFFFEu) >> 1) % range == residue) break;
    }
    CRandom::GetInstance()->SetState(state);
}

// The counter rises by one for each draw, so the difference between two readings is the number of
// draws. NextRandResidue moves the counter too, so the first reading has to come after it.
int Counter() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state.counter;
}

// A line as the test compares it: the text id and its arguments.
struct Line {
    std::int32_t id;
    std::vector<std::string> args;
    bool operator==(const Line&) const = default;
};

// Lets a failed comparison print readable lines: text 1901 with the argument 20000 appears as 1901
// "20000".
std::ostream& operator<<(std::ostream& out, const Line& line) {
    out << line.id;
    for (const std::string& arg : line.args)
        out << " \"" << arg << '"';
    return out;
}

// Keeps the order in which the messages were shown, so comparing the result also checks the order
// of the lines.
std::vector<Line> Lines(const TestSupport::MessageRecorder& messages) {
    std::vector<Line> lines;
    for (const Game::ShownMessage& m : messages.messages) {
        Line line{m.textId, {}};
        for (const auto& arg : m.args)
            line.args.push_back(arg.value);
        lines.push_back(line);
    }
    return lines;
}

std::string ItemName(int id) {
    return GetText(GameWork::ItemTable[std::size_t(id)].name);
}

// What one run through the event manager left behind.
struct Outcome {
    // Starts at 0 while the tests expect -1, so a run that does not reach the last step of the
    // scene cannot pass by accident.
    std::int32_t followUp = 0;
    // Holds the counter's starting value while the scene runs, and becomes the number of draws in
    // the scene's last step.
    int draws = 0;
    // Each new content of the money window while the scene ran.
    std::vector<std::string> moneyShown;
    CRandom::State random{};
};

// The board scene that runs event n through the event manager once setup has shaped the records,
// and notes the follow-up, the draws made and the generator's state afterwards.
std::shared_ptr<TestSupport::BoardScene> ManagerScene(int n, const std::function<void()>& setup,
                                                      Outcome& run) {
    // The steps keep a reference to run, so it must outlive the scene. The setup function is
    // copied, which lets callers pass a temporary lambda.
    return TestSupport::BoardScene::Steps({
        [&run, setup](TestSupport::BoardScene&) {
            Game::CurrentSquareKind = kPlainSquare;
            // Setup comes before the input flags and the counter reading: it may prepare the
            // generator through NextRandResidue, and that shift of the counter must not count as
            // draws of the event.
            if (setup) setup();
            // As the turn loop leaves them: the computer's automatic keys, the acting player's pad.
            Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
            Game::SelectActingPad();
            run.draws = Counter();
        },
        [n](TestSupport::BoardScene& s) { s.RunEvent(n); },
        [&run](TestSupport::BoardScene&) {
            run.followUp = Event::Work.lastFollowUp;
            run.draws = Counter() - run.draws;
            CRandom::GetInstance()->GetState(run.random);
        },
    });
}

// Every frame: the buttons held on the pad slots, and the money window's text when it changed.
void EachFrame(std::map<int, std::uint32_t> held, Outcome& run) {
    // The hook is global and refers to the caller's run, so callers set it back to nullptr before
    // run goes out of scope. The map of held buttons is copied into the hook.
    GameHarness::beforeFrame = [held, &run] {
        for (const auto& [slot, buttons] : held) {
            Gamepad::Words& words = GamepadInstance().Slot(slot);
            // Setting all three words each frame makes the button look held, newly pressed and
            // repeating at once, so a scene that waits for a fresh press gets one without a
            // release in between.
            words.hold = words.trigger = words.repeat = buttons;
        }
        const auto window = QXFramework::Behaviour::GetVariousWindow(1);
        // The window exists for only part of the scene, so frames without it are skipped.
        if (!window) return;
        for (const auto& item : window->GetTexts()) {
            const std::string shown = item.text->GetArgs().empty() ? "" : item.text->GetArgs()[0].value;
            // Only a change from the last entry is stored. A window that shows 1000 for many
            // frames and then 21000 leaves exactly two entries, and a value in between would add a
            // third.
            if (run.moneyShown.empty() || run.moneyShown.back() != shown) run.moneyShown.push_back(shown);
        }
    };
}

// Four players, player 1 acting: a human on the keyboard or a computer player.
BoardRecord FourPlayers(bool human, int week) {
    // Players are numbered in the order they are added. This first computer is player 0, the next
    // one added is the acting player 1, and the last two are players 2 and 3. The fixed seed gives
    // each run the same starting generator.
    BoardRecord board = BoardRecord().Computer();
    if (human)
        board.Human(kKeyboard);
    else
        board.Computer();
    return board.Computer().Computer().CurrentPlayer(1).Calendar(week, 2).Seed(11);
}

void EmptyPockets() {
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        // Slots and count are reset together so that they agree. With an empty pocket, a new item
        // is expected in slot 0 with a count of 1.
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        p.item.fill(0);
        p.n_item = 0;
        p.m_item = 16;
    }
}


TEST_F(TravellerRules, DadahGivesByRankAndWeekFromOneDraw) {
    struct Case {
        int rank, week;
        std::uint32_t residue; // of the draw mod the rank
        std::int64_t gift;
    };
    // The expected gift is week x (5000 + 1000 x residue), the residue being the draw mod the
    // rank. Rank 3 in week 2 with residue 2 gives 2 x 7000 = 14000. A lower place widens the
    // range: the leader can only get residue 0, fourth place up to 3.
    const std::vector<Case> cases{
        {1, 4, 0, 20000},
        {4, 1, 0, 5000},
        {4, 1, 3, 8000},
        {3, 2, 2, 14000},
        {2, 10, 1, 60000},
        // A damaged record's rank 0 counts as the leader's.
        {0, 3, 0, 15000},
    };
    for (const Case& c : cases) {
        // The range is raised to at least 1 for the case with rank 0, which would otherwise divide
        // by zero in the search.
        NextRandResidue(std::uint32_t(std::max(c.rank, 1)), c.residue);
        const int before = Counter();
        EXPECT_EQ(Event::DrawDadahGift(c.rank, c.week), c.gift) << "rank " << c.rank << ", week " << c.week;
        EXPECT_EQ(Counter() - before, 1);
    }
}

TEST_F(TravellerRules, RagtagChargesTheLeadersMoreFromOneDraw) {
    struct Case {
        int players, rank, week;
        std::uint32_t residue; // of the draw mod (players - rank + 1)
        std::int64_t debt;
    };
    // The expected debt is (week - 5) x (2500 + 100 x residue), the residue being the draw mod
    // (players - rank + 1). Second of four in week 10 with residue 2 owes 5 x 2700 = 13500. The
    // leader of four has residues 0 to 3, the last player only 0.
    const std::vector<Case> cases{
        {4, 1, 6, 0, 2500},
        {4, 1, 6, 3, 2800},
        {4, 4, 6, 0, 2500},
        {4, 2, 10, 2, 13500},
        {2, 1, 7, 1, 5200},
        {1, 1, 8, 0, 7500},
        // A rank beyond the players (a damaged record) leaves one unit range.
        {2, 5, 6, 0, 2500},
    };
    for (const Case& c : cases) {
        // For rank 5 of 2 players the range would be -2. It is raised to 1, so the residue is 0
        // and the debt in week 6 is 2500.
        NextRandResidue(std::uint32_t(std::max(c.players - c.rank + 1, 1)), c.residue);
        const int before = Counter();
        EXPECT_EQ(Event::DrawRagtagDebt(c.players, c.rank, c.week), c.debt)
            << c.players << " players, rank " << c.rank << ", week " << c.week;
        EXPECT_EQ(Counter() - before, 1);
    }
}

TEST_F(TravellerEvents, DadahGivesTheGiftToAComputerOrAHumanAndTheMoneyWindowShowsIt) {
    struct Case {
        const char* name;
        bool human;
        int week, rank, money;
        std::uint32_t residue;
        int gift;
        int moneyAfter;
    };
    // The last case checks the upper limit: 999990000 + 12000 would be 1000002000, and the money
    // stops at 999999999. The second case starts below zero and ends at -300 + 7000 = 6700.
    const std::vector<Case> cases{
        {"a computer leader in week 4", false, 4, 1, 1000, 0, 20000, 21000},
        {"a human in fourth place", true, 1, 4, -300, 2, 7000, 6700},
        {"a computer near the limit", false, 2, 3, 999990000, 1, 12000, 999999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::MessageRecorder messages;
        Outcome run;
        UseRecord(FourPlayers(c.human, c.week));
        // The human needs the decide button to get past the lines. The computer gets no buttons
        // here, so its scene has to go on through the automatic keys alone.
        EachFrame(c.human ? std::map<int, std::uint32_t>{{kKeyboard, kDecide}}
                          : std::map<int, std::uint32_t>{},
                  run);
        auto scene = ManagerScene(
            kDadahEvent,
            [&] {
                GameWork::GetPlayerParam(1).rank = unsigned(c.rank);
                GameWork::GetPlayerParam(1).p.money = c.money;
                // Done last in setup, so the event's single draw is the one with the chosen
                // residue. An extra draw before it would change the gift and also fail the check
                // on the number of draws.
                NextRandResidue(unsigned(c.rank), c.residue);
            },
            run);
        ASSERT_TRUE(Enter(scene));
        ASSERT_TRUE(TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); }, 20000,
                                                                   "Dadah's scene"));
        // Cleared once the scene is over, so that later frames, such as those of leaving the
        // board, no longer write to this case's run.
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(run.followUp, -1);
        EXPECT_EQ(run.draws, 1);
        EXPECT_EQ(GameWork::GetPlayerParam(1).p.money, c.moneyAfter);
        for (int i : {0, 2, 3})
            EXPECT_EQ(GameWork::GetPlayerParam(i).p.money, 0) << "player " << i;
        // The window shows the old amount and then the new one, with no counting steps between
        // them.
        EXPECT_EQ(run.moneyShown,
                  (std::vector<std::string>{std::to_string(c.money), std::to_string(c.moneyAfter)}));
        // The third line names the full gift even at the limit: the computer with 999990000 is
        // told 12000 although its money rises by only 9999.
        const std::vector<Line> lines{{1904, {}}, {1899, {}}, {1901, {std::to_string(c.gift)}}, {1900, {}}};
        EXPECT_EQ(Lines(messages), lines);
        LeaveBoard();
    }
}

TEST_F(TravellerEvents, RagtagLeavesADebtAndHisItemWithAComputerOrAHuman) {
    struct Case {
        const char* name;
        bool human;
        int week, rank, money;
        std::uint32_t residue;
        int debt;
        int moneyAfter;
    };
    // The last case checks the lower limit: week 12 with residue 2 gives 7 x 2700 = 18900, and
    // -999998000 less that would pass the limit, so the money stops at -999999999.
    const std::vector<Case> cases{
        {"a computer leader in week 6", false, 6, 1, 1000, 3, 2800, -1800},
        {"a human in last place", true, 6, 4, 5000, 0, 2500, 2500},
        {"a computer deep in debt", false, 12, 2, -999998000, 2, 18900, -999999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::MessageRecorder messages;
        Outcome run;
        UseRecord(FourPlayers(c.human, c.week));
        EachFrame(c.human ? std::map<int, std::uint32_t>{{kKeyboard, kDecide}}
                          : std::map<int, std::uint32_t>{},
                  run);
        auto scene = ManagerScene(
            kRagtagEvent,
            [&] {
                EmptyPockets();
                GameWork::GetPlayerParam(1).rank = unsigned(c.rank);
                GameWork::GetPlayerParam(1).p.money = c.money;
                // The range here must match the one the event uses for four players. The leader
                // has 4 residues, so residue 3 is possible and gives 2800; in last place the range
                // is 1 and the debt is 2500.
                NextRandResidue(unsigned(4 - c.rank + 1), c.residue);
            },
            run);
        ASSERT_TRUE(Enter(scene));
        ASSERT_TRUE(TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); }, 20000,
                                                                   "Ragtag's scene"));
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(run.followUp, -1);
        EXPECT_EQ(run.draws, 1);
        const GameWork::PlayerParam& acting = GameWork::GetPlayerParam(1);
        EXPECT_EQ(acting.p.money, c.moneyAfter);
        EXPECT_EQ(acting.n_item, 1u);
        EXPECT_EQ(acting.item[0], unsigned(Event::kRagtagItem));
        for (int i : {0, 2, 3}) {
            EXPECT_EQ(GameWork::GetPlayerParam(i).p.money, 0) << "player " << i;
            EXPECT_EQ(GameWork::GetPlayerParam(i).n_item, 0u) << "player " << i;
        }
        EXPECT_EQ(run.moneyShown,
                  (std::vector<std::string>{std::to_string(c.money), std::to_string(c.moneyAfter)}));
        const std::vector<Line> lines = Lines(messages);
        const std::vector<Line> own{
            {1910, {}}, {1905, {}}, {1909, {std::to_string(c.debt)}}, {1906, {ItemName(Event::kRagtagItem)}}};
        // The copy below takes the first four lines, so the list must be long enough before its
        // iterators are advanced.
        ASSERT_GE(lines.size(), own.size()) << messages.Last(8);
        // Only the opening lines are compared. What may be said after the item is named is left
        // open.
        EXPECT_EQ(std::vector<Line>(lines.begin(), lines.begin() + std::ptrdiff_t(own.size())), own);
        LeaveBoard();
    }
}

// Either the new item or an old one may be dropped, so the test checks the totals and not which
// item is gone. The debt is left unchecked because no residue is prepared for it.
TEST_F(TravellerEvents, RagtagsItemThroughAFullPocketLeavesSixteenItems) {
    for (bool human : {false, true}) {
        SCOPED_TRACE(human ? "a human pressing decide" : "a computer player");
        TestSupport::MessageRecorder messages;
        Outcome run;
        UseRecord(FourPlayers(human, 6));
        EachFrame(human ? std::map<int, std::uint32_t>{{kKeyboard, kDecide}} : std::map<int, std::uint32_t>{},
                  run);
        auto scene = ManagerScene(
            kRagtagEvent,
            [] {
                EmptyPockets();
                GameWork::PlayerParam& acting = GameWork::GetPlayerParam(1);
                // All sixteen old items share id 1, which makes them countable apart from the new
                // one. This needs the new item's id to differ from 1.
                acting.item.fill(1);
                acting.n_item = 16;
                acting.rank = 1;
            },
            run);
        ASSERT_TRUE(Enter(scene));
        ASSERT_TRUE(TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); }, 20000,
                                                                   "Ragtag's scene"));
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(run.followUp, -1);
        const GameWork::PlayerParam& acting = GameWork::GetPlayerParam(1);
        EXPECT_EQ(acting.n_item, 16u);
        const auto held = [&acting](unsigned id) {
            return std::count(acting.item.begin(), acting.item.end(), id);
        };
        // One of the seventeen went: an old one or the new one.
        EXPECT_EQ(held(1) + held(unsigned(Event::kRagtagItem)), 16);
        EXPECT_LE(held(unsigned(Event::kRagtagItem)), 1);
        LeaveBoard();
    }
}

// No enemy meets either character; should one act, the scene ends after its opening with nothing
// drawn, said or changed.
TEST_F(TravellerEvents, DadahAndRagtagLeaveAnActingEnemyAlone) {
    for (int eventNo : {kDadahEvent, kRagtagEvent}) {
        SCOPED_TRACE(eventNo);
        TestSupport::MessageRecorder messages;
        // Built inside the setup callback and not here, so that draws made while the board is
        // being loaded do not count against the event.
        std::optional<DrawCounter> draws;
        const std::shared_ptr<Event::EventBehaviour> event = Event::CreateEvent(eventNo, 23, 0);
        ASSERT_NE(event, nullptr);
        // Indexes from 4 on stand for enemies after the four players, so 4 + 3 makes enemy 3 the
        // acting one. In week 8 both a gift and a debt would be above zero, so a wrong payment
        // would show.
        BoardRecord board = FourPlayers(false, 8).CurrentPlayer(4 + 3);
        const int frames = RunEvent(board, event, [&] {
            // A starting amount other than zero shows both a gain and a loss.
            GameWork::GetEnemy(3).p.money = 4000;
            draws.emplace();
        });
        // The scene must really have run for some frames; otherwise the checks for no change would
        // prove nothing.
        EXPECT_GT(frames, 0);
        EXPECT_EQ(draws->Draws(), 0);
        EXPECT_TRUE(messages.messages.empty()) << messages.Last(4);
        EXPECT_EQ(GameWork::GetEnemy(3).p.money, 4000);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(GameWork::GetPlayerParam(i).p.money, 0) << "player " << i;
            EXPECT_EQ(GameWork::GetPlayerParam(i).n_item, 0u) << "player " << i;
        }
        LeaveBoard();
    }
}

// The glints, the sparkles and the rest of the decoration draw from C rand(); another seed changes
// neither the records nor CRandom.
TEST_F(TravellerEvents, DadahAndRagtagAreTheSameUnderAnotherCRandSeed) {
    struct Result {
        int money;
        std::vector<unsigned> items;
        CRandom::State random;
        // The whole pocket is compared slot by slot, and the generator by state and counter, so an
        // extra or missing draw shows even if the money came out the same.
        bool operator==(const Result& o) const {
            return money == o.money && items == o.items && random.state == o.random.state &&
                   random.counter == o.random.counter;
        }
    };
    for (int eventNo : {kDadahEvent, kRagtagEvent}) {
        std::vector<Result> results;
        for (unsigned seed : {1u, 977u}) {
            SCOPED_TRACE(std::to_string(eventNo) + ", seed " + std::to_string(seed));
            // Seeded before the board is built, so that decoration created on entry is covered
            // too. The record's own seed is the same in both runs, which leaves C rand() as the
            // only difference.
            std::srand(seed);
            Outcome run;
            UseRecord(FourPlayers(false, 9));
            EachFrame({}, run);
            auto scene = ManagerScene(
                eventNo,
                [] {
                    EmptyPockets();
                    GameWork::GetPlayerParam(1).rank = 3;
                    GameWork::GetPlayerParam(1).p.money = 100;
                },
                run);
            ASSERT_TRUE(Enter(scene));
            ASSERT_TRUE(
                TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000, "the scene"));
            GameHarness::beforeFrame = nullptr;
            const GameWork::PlayerParam& acting = GameWork::GetPlayerParam(1);
            results.push_back(
                {acting.p.money, std::vector<unsigned>(acting.item.begin(), acting.item.end()), run.random});
            // Two scenes that did nothing would also be equal, so the money has to have moved. In
            // week 9 the gift is at least 45000 and the debt at least 10000.
            EXPECT_NE(acting.p.money, 100);
            LeaveBoard();
        }
        EXPECT_TRUE(results[0] == results[1]) << "event " << eventNo;
    }
}

// Without the character's sheet and with a damaged own layer each scene names the files, draws no
// figure and still hands over the gift, or the debt and the item.
TEST_F(TravellerEvents, DadahAndRagtagWithoutTheirFilesNameThemAndStillSettle) {
    struct Case {
        int eventNo;
        std::string folder, sheet, layer;
    };
    const std::vector<Case> cases{
        {kDadahEvent, "EV25PI", "N_O_12.spranm", "N_N_01.mpd"},
        {kRagtagEvent, "EV26PI", "N_O_14.spranm", "N_N_02.mpd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder = "/GameData/app/Event/EV/" + c.folder + "/";
        // The first list holds the files to be missing, the second the ones to be damaged. Both
        // the plain and the H_ names are given, so the case holds in either illustration setting.
        TestSupport::ChangedFiles files({folder + c.sheet, folder + "H_" + c.sheet},
                                        {folder + c.layer, folder + "H_" + c.layer});
        TestSupport::MessageRecorder messages;
        Outcome run;
        UseRecord(FourPlayers(false, 6));
        EachFrame({}, run);
        auto scene = ManagerScene(
            c.eventNo,
            [] {
                EmptyPockets();
                GameWork::GetPlayerParam(1).rank = 4;
                GameWork::GetPlayerParam(1).p.money = 0;
                // One preparation serves both events. Dadah's range for rank 4 is 4, so the
                // residue is 1; Ragtag's range for last place is 1, so any draw leaves 0.
                NextRandResidue(4, 1);
            },
            run);
        // Capture starts before the board is entered so that messages from loading are included.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(Enter(scene));
        const bool ended = TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); },
                                                                          20000, "the scene");
        // The captured text is fetched before the check on the ending, so a scene that ran out of
        // frames does not leave stderr captured for the tests that follow.
        const std::string log = testing::internal::GetCapturedStderr();
        GameHarness::beforeFrame = nullptr;
        ASSERT_TRUE(ended);
        EXPECT_NE(log.find(c.folder + "/" + c.sheet), std::string::npos) << log;
        EXPECT_NE(log.find(c.folder + "/" + c.layer), std::string::npos) << log;
        EXPECT_EQ(run.followUp, -1);
        const GameWork::PlayerParam& acting = GameWork::GetPlayerParam(1);
        // Fourth of four in week 6, a draw of 1 mod 4: Dadah gives 6 x 6000 G; Ragtag's debt is 2500 G.
        if (c.eventNo == kDadahEvent) {
            EXPECT_EQ(acting.p.money, 36000);
        } else {
            EXPECT_EQ(acting.p.money, -2500);
            EXPECT_EQ(acting.item[0], unsigned(Event::kRagtagItem));
        }
        LeaveBoard();
    }
}

// Dadah grows past his size and settles at 1.0; Ragtag comes in from small and dark to full size
// and grey 128 in his entrance pose, walks 15 x 16 to the left with his second layer and is hidden before the
// debt.
TEST_F(TravellerEvents, DadahAndRagtagEnterAndRagtagWalksOffWithHisSecondLayer) {
    struct Seen {
        // The extremes start at 0, so leftmost values record only positions left of the origin.
        float largest = 0.0f, last = 0.0f;
        std::uint32_t colour = 0;
        int leftmost = 0, layerLeftmost = 0;
        bool hiddenAtDebt = false;
    };
    // Gives null if the object is absent or is no sprite, so callers test the pointer before use.
    const auto figure = [](const Event::EventBehaviour& e, int id) {
        return dynamic_cast<QXFramework::S2DObject*>(e.GetObject(id).get());
    };
    for (int eventNo : {kDadahEvent, kRagtagEvent}) {
        SCOPED_TRACE(eventNo);
        Seen seen;
        const std::shared_ptr<Event::EventBehaviour> event = Event::CreateEvent(eventNo, 23, 0);
        ASSERT_NE(event, nullptr);
        RunEvent(
            FourPlayers(false, 7), event, [] { EmptyPockets(); },
            [&] {
                // Hidden frames are skipped, so a scale or position set while the figure cannot be
                // seen does not count.
                if (auto* body = figure(*event, Event::CharacterEvent::kCharacterSprite);
                    body && body->GetVisible() != 0) {
                    seen.largest = std::max(seen.largest, body->GetScaleX());
                    seen.last = body->GetScaleX();
                    // Limited to the entrance pose, so the value kept is the colour of its last
                    // visible frame and later poses cannot overwrite it.
                    if (body->GetSequence() == Event::Event_26::kEntrancePose) seen.colour = body->GetColor();
                    seen.leftmost = std::min(seen.leftmost, body->GetX());
                }
                if (auto* layer = figure(*event, Event::Event_26::kLayerSprite);
                    layer && layer->GetVisible() != 0)
                    seen.layerLeftmost = std::min(seen.layerLeftmost, layer->GetX());
                // For Dadah's event the cast gives null and the block is skipped. For Ragtag a
                // debt other than zero starts the look at both sprites, and the result stays true
                // once both were found hidden.
                if (auto* ragtag = dynamic_cast<Event::Event_26*>(event.get());
                    ragtag && ragtag->GetDebt() != 0 && !seen.hiddenAtDebt) {
                    auto* body = figure(*event, Event::CharacterEvent::kCharacterSprite);
                    auto* layer = figure(*event, Event::Event_26::kLayerSprite);
                    seen.hiddenAtDebt = body && body->GetVisible() == 0 && layer && layer->GetVisible() == 0;
                }
            },
            20000);
        if (eventNo == kDadahEvent) {
            // 4736 / 4096 is 1.15625, the peak of the growth before the figure settles at 1.0.
            EXPECT_FLOAT_EQ(seen.largest, 4736.0f / 4096.0f);
            EXPECT_FLOAT_EQ(seen.last, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(seen.largest, 1.0f);
            // Full alpha with 0x80, or 128, in each of the three colour channels.
            EXPECT_EQ(seen.colour, 0xFF808080u);
            EXPECT_EQ(seen.leftmost, -15 * 16);
            EXPECT_EQ(seen.layerLeftmost, -15 * 16);
            EXPECT_TRUE(seen.hiddenAtDebt);
        }
        LeaveBoard();
    }
}

// Both sheets and both own layers load in either illustration setting, every sequence the scenes
// play is there, and the glint and the sparkle play once within a few frames.
TEST_F(TravellerEvents, DadahAndRagtagFilesLoadInBothIllustrationSettings) {
    // The setting is shared by the whole program, so it is remembered here and put back at the end
    // for the tests that follow.
    const int illust = GameWork::EstInstance().GetIllustEffect();
    struct File {
        int eventNo;
        const char* sheet;
        std::uint32_t sequences;
        const char* layer;
    };
    for (bool high : {false, true}) {
        GameWork::EstInstance().SetIllustEffect(high ? GameWork::Est::IllustHigh
                                                     : GameWork::Est::IllustClassic);
        for (const File& f : {File{kDadahEvent, "N_O_12.spranm", 5, "N_N_01.mpd"},
                              File{kRagtagEvent, "N_O_14.spranm", 3, "N_N_02.mpd"}}) {
            // The path depends on the illustration setting, so it is built only after the setting
            // was changed for this pass.
            const std::string sheetPath = Event::MakeEventPath(f.eventNo, f.sheet, true, false).c_str();
            const std::string layerPath = Event::MakeEventPath(f.eventNo, f.layer, true, false).c_str();
            // The H_ prefix must appear in the high setting and be absent in the classic one.
            EXPECT_EQ(sheetPath.find("/H_") != std::string::npos, high) << sheetPath;
            EXPECT_NE(QX2D::BG::Create(layerPath, false, 0), nullptr) << layerPath;
            const std::shared_ptr<QX2D::SpriteAnime> sheet = QX2D::SpriteAnime::Create(sheetPath);
            // Stops the test here on failure because the sheet is used in the loop below.
            ASSERT_NE(sheet, nullptr) << sheetPath;
            for (std::uint32_t id = 0; id < f.sequences; ++id) {
                int ticks = 0;
                for (const QX2D::SpriteAnime::Sequence& frame : sheet->FindSequence(id))
                    ticks += int(frame.time);
                // The sum covers all frames of the sequence, so a sequence without frames or with
                // only zero times fails.
                EXPECT_GT(ticks, 0) << sheetPath << " sequence " << id;
                // Dadah's glint and sparkles end by themselves.
                if (f.eventNo == kDadahEvent && (id == 2 || id == 3)) {
                    EXPECT_LE(ticks, 30) << sheetPath << " sequence " << id;
                }
            }
        }
    }
    GameWork::EstInstance().SetIllustEffect(illust);
}

} // namespace DadahRagtagTestLocal
