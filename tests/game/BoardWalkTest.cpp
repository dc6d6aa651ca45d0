// The walk of a roll in the board mode: a human's scripted pad walks the acting player's piece over
// a fixture grid painted on the shown main board, through the walk the command menu starts.
//
// The grid (S an ordinary square, W a poison swamp, r a two-way road, > a road entered only while
// moving right; the road cell (44, 63) is the border between areas 0 and 1):
//
//   row 63:  40 S r S r r r S > S r S     (columns 40-50; the piece starts on 42)
//   column 42 below 63: r W r S           (rows 64-67)
#include "game/BoardModeFixture.h"

#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowFrameBase.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuSteps.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlLeave.h"
#include "game/rules/SquareChecks.h"
#include "game/standins/CursorSteps.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/LeaveGame.h"
#include "game/script/CoMakers.h"
#include "game/cursor/CoCursorMove.h"
#include "game/walk/CoPlMove.h"
#include "game/walk/WalkWords.h"
#include "graphics/board/FieldMap.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8;
constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kAuto = 0x40;
constexpr int kRow = 63, kStart = 42;

// A board cursor that is cancelled at once.
struct CancelledCursor : Game::CoCursorMove {
    using CoCursorMove::CoCursorMove;
    bool operator()(QXFramework::Behaviour::Ptr) override {
        Game::CursorResult = -1;
        m_resume = kFinished;
        return false;
    }
};

// What the walk showed after each step: the piece's column and row, the squares left, the area
// and the swamp status.
using Seen = std::tuple<int, int, int, int, int>;

class BoardWalkTest : public BoardModeTest {
protected:
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        BoardModeTest::TearDown();
        QXFramework::Main::ClearWindows();
        Game::SwampRecord = {};
        Game::StepButtons = 0;
        Game::StepResult = 0;
        Game::CursorResult = -1;
    }

    // What the hand holds (and triggers, in every frame) until done says the next act is due.
    struct Act {
        std::uint32_t buttons;
        std::function<bool()> done;
    };

    static GameWork::PlayerParam& Player() { return GameWork::GetPlayerParam(0); }
    static GameWork::Param& Fighter() { return Player().p; }
    static bool At(int column, int row) {
        return static_cast<int>(Fighter().cx) == column && static_cast<int>(Fighter().cy) == row;
    }
    std::function<bool()> Left(int squares) const {
        return [this, squares] { return walk && walk->Remaining() == squares; };
    }
    static std::function<bool()> Frames(int n) {
        return [n, count = 0]() mutable { return ++count > n; };
    }

    static void PaintGrid(const Game::BoardCells& board) {
        for (int r = kRow - 3; r <= kRow + 6; ++r)
            for (int c = 36; c <= 54; ++c)
                board.Set(c, r, 0);
        const char* row = "SrSrrrS>SrS";
        for (int i = 0; row[i] != 0; ++i)
            board.Set(40 + i, kRow, row[i] == 'S' ? 10 : row[i] == '>' ? 5 : 1);
        const int column[] = {1, 15, 1, 10};
        for (int i = 0; i < 4; ++i)
            board.Set(kStart, kRow + 1 + i, static_cast<std::uint16_t>(column[i]));
    }

    // Walks a roll from (column, row) with the hand's acts until the walk has ended.
    void Walk(int roll, int column, int row, std::vector<Act> acts, int budget = 3000) {
        seen.clear();
        walk.reset();
        mapMoves = 0;
        std::size_t next = 0;
        int lastRemaining = -1, lastMapX = 0;
        std::shared_ptr<BoardScene> scene;
        GameHarness::beforeFrame = [&] {
            // The hand starts when the walk does.
            if (!walk) return;
            while (next < acts.size() && acts[next].done())
                ++next;
            const Act* act = next < acts.size() ? &acts[next] : nullptr;
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = act ? act->buttons : 0;
            if (walk && walk->Remaining() != lastRemaining) {
                lastRemaining = walk->Remaining();
                seen.emplace_back(int(Fighter().cx), int(Fighter().cy), lastRemaining, Player().ct,
                                  Fighter().status[8]);
            }
            if (const auto* map = scene ? Game::LoadedFieldMap(scene->GetMain()) : nullptr) {
                if (map->GetX() != lastMapX) ++mapMoves;
                lastMapX = map->GetX();
            }
        };
        scene = BoardScene::Steps({
            [column, row](BoardScene& s) {
                s.ReadMap(0);
                Fighter().cx = unsigned(column);
                Fighter().cy = unsigned(row);
                Fighter().map = 0;
                Player().ct = 0;
                s.SetMapPosition(column, row);
                PaintGrid(Game::LoadedBoardCells(s.GetMain()));
                Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
                Game::SelectActingPad();
                // The command menu has the count of squares open when it starts the walk.
                s.WindowCreate(Game::CoPlMove::kSpacesSlot, 64, 576, 240, 96, 0);
            },
            [this, roll](BoardScene& s) {
                walk = std::dynamic_pointer_cast<Game::CoPlMove>(Game::MenuSteps::plMove(roll));
                ASSERT_NE(walk, nullptr);
                s.StartCo(walk);
            },
        });
        ASSERT_NE(Enter(scene), nullptr);
        lastRemaining = -1;
        if (const auto* map = Game::LoadedFieldMap(scene->GetMain())) lastMapX = map->GetX();
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, budget, "the walk to end");
        GameHarness::beforeFrame = nullptr;
    }

    int Asked(std::int32_t text) const {
        return int(std::count_if(messages.messages.begin(), messages.messages.end(),
                                 [text](const Game::ShownMessage& m) { return m.textId == text; }));
    }

    std::shared_ptr<Game::CoPlMove> walk;
    std::vector<Seen> seen;
    int mapMoves = 0;
    TestSupport::MessageRecorder messages;
};

TEST_F(BoardWalkTest, StepsTakeBackWithCancelAndANoToTheStopTakesTheLastStepBack) {
    UseRecord(BoardRecord().Human(4));
    Walk(3, kStart, kRow,
         {{kRight, [] { return At(48, kRow); }},
          {kCancel, [] { return At(kStart, kRow); }},
          {kRight, Left(0)},
          {kCancel, Left(1)}, // "Stop here?" No
          {kRight, Left(0)},
          {kDecide, [] { return false; }}}); // Yes
    // Passing the border cell (44, 63) switches the area between 0 and 1 both ways.
    EXPECT_EQ(seen, (std::vector<Seen>{{kStart, kRow, 3, 0, 0},
                                       {46, kRow, 2, 1, 0},
                                       {48, kRow, 1, 1, 0},
                                       {46, kRow, 2, 1, 0},
                                       {kStart, kRow, 3, 0, 0},
                                       {46, kRow, 2, 1, 0},
                                       {48, kRow, 1, 1, 0},
                                       {50, kRow, 0, 1, 0},
                                       {48, kRow, 1, 1, 0},
                                       {50, kRow, 0, 1, 0}}));
    EXPECT_TRUE(At(50, kRow));
    EXPECT_EQ(Asked(2489), 2);
}

TEST_F(BoardWalkTest, AOneWayRoadAndTwoDirectionsAtOnceAreRefused) {
    UseRecord(BoardRecord().Human(4));
    Walk(1, 48, kRow,
         {{kLeft, Frames(40)},
          {kUp | kRight, Frames(20)},
          {kRight, Left(0)},
          {kDecide, [] { return false; }}});
    EXPECT_EQ(seen, (std::vector<Seen>{{48, kRow, 1, 0, 0}, {50, kRow, 0, 0, 0}}));
}

TEST_F(BoardWalkTest, ASwampPoisonsSteppingBackCuresAndAtRestItsDamageLeavesAtLeast1Hp) {
    for (const auto& [hp, after] : {std::pair{10, 1}, std::pair{50, 38}}) {
        UseRecord(BoardRecord().Human(4));
        Fighter().lv = 12;
        Fighter().hp = Fighter().max_hp = hp;
        messages.messages.clear();
        Walk(2, kStart, kRow,
             {{kDown, Left(1)},
              {kUp, Left(2)},
              {kDown, Left(0)},
              {kDecide, [] { return false; }}});
        EXPECT_EQ(seen, (std::vector<Seen>{{kStart, kRow, 2, 0, 0},
                                           {kStart, kRow + 2, 1, 0, 16},
                                           {kStart, kRow, 2, 0, 0},
                                           {kStart, kRow + 2, 1, 0, 16},
                                           {kStart, kRow + 4, 0, 0, 16}}))
            << hp;
        EXPECT_EQ(Fighter().hp, after) << hp;
        EXPECT_EQ(Asked(2497), 1) << hp;
        EXPECT_EQ(Game::SwampRecord[0], Game::SwampStep{}) << "emptied after the damage";
        LeaveBoard();
    }
}

TEST_F(BoardWalkTest, ADarkWalkOffersOnlyDataAndMapAndEndsWithoutTheQuestion) {
    for (const int dark : {0, 1}) {
        UseRecord(BoardRecord().Human(4));
        GameWork::World().turn.dark = dark;
        messages.messages.clear();
        int cursors = 0; // the cursors the walk started
        float helpHeight = 0;
        Game::Maker<Game::Makers::Ptr<Game::CoCursorMove>(int, int, int, int)>::Scope cursor{
            Game::Makers::cursorMove, [&cursors](int a, int b, int c, int d) {
                ++cursors;
                return Game::GameBehaviour::MakeCo<CancelledCursor>(a, b, c, d);
            }};
        const auto sampleHelp = [&helpHeight] {
            if (auto help = QXFramework::Main::GetWindow(Game::CoPlMove::kHelpSlot))
                helpHeight = std::max(helpHeight, help->GetHeight());
        };
        Walk(1, kStart, kRow,
             {{kDecide,
               [&, frames = 0]() mutable {
                   sampleHelp();
                   return cursors >= 1 || ++frames > 80;
               }},
              {0, Frames(10)},
              {kAuto, [&, frames = 0]() mutable { return cursors >= 2 || ++frames > 80; }},
              {0, Frames(10)},
              {kRight, Left(0)},
              {kDecide, [] { return false; }}});
        EXPECT_EQ(helpHeight, dark ? 144.0f : 240.0f) << dark;
        EXPECT_EQ(cursors, dark ? 0 : 2) << "the look and the automatic walk in the light only";
        EXPECT_TRUE(At(46, kRow)) << dark;
        EXPECT_EQ(Asked(2489), dark ? 0 : 1) << dark;
        LeaveBoard();
    }
}

TEST_F(BoardWalkTest, EachCellTakesTheFramesOfTheMoveSpeed) {
    for (const auto& [speed, frames] : {std::pair{0, 4}, std::pair{1, 3}, std::pair{2, 2}}) {
        UseRecord(BoardRecord().Human(4));
        GameWork::EstInstance().SetMoveSpeed(speed);
        Walk(1, kStart, kRow, {{kRight, Left(0)}, {kDecide, [] { return false; }}});
        EXPECT_EQ(mapMoves, 4 * frames) << "four cells from 42 to 46 at speed " << speed;
        LeaveBoard();
    }
}

TEST_F(BoardWalkTest, TheAutomaticWalkTakesThePieceToTheCursorSquareAndACancelReturnsToTheWalk) {
    for (const bool chosen : {false, true}) {
        UseRecord(BoardRecord().Human(4));
        messages.messages.clear();
        std::vector<std::array<int, 4>> asked;
        // The board cursor picks (48, 63) and leaves the walk there to Game::CoPlLeave, or is
        // cancelled.
        struct Cursor : Game::CoCursorMove {
            Cursor(int a, int b, int c, int d, bool chosen) : CoCursorMove(a, b, c, d), chosen(chosen) {}
            bool operator()(QXFramework::Behaviour::Ptr self) override {
                if (m_resume == 0 && chosen) {
                    Game::BoardCursor = {48, kRow};
                    leave = std::dynamic_pointer_cast<Game::CoPlLeave>(Game::CursorSteps::plLeave(a, b));
                    m_resume = 1;
                    return static_cast<Game::GameBehaviour&>(*self).StartCo(leave);
                }
                Game::CursorResult = leave ? leave->result : -1;
                if (leave) depthAfterLeave = Game::NoSkipDepth();
                m_resume = kFinished;
                return false;
            }
            bool chosen;
            std::shared_ptr<Game::CoPlLeave> leave;
            std::size_t depthAfterLeave = 0;
        };
        std::shared_ptr<Cursor> made;
        Game::Maker<Game::Makers::Ptr<Game::CoCursorMove>(int, int, int, int)>::Scope cursor{
            Game::Makers::cursorMove, [&asked, &made, chosen](int a, int b, int c, int d) {
                asked.push_back({a, b, c, d});
                return made = Game::GameBehaviour::MakeCo<Cursor>(a, b, c, d, chosen);
            }};
        const std::size_t depthBefore = Game::NoSkipDepth();
        std::vector<std::size_t> depthOnTheRoad;
        std::vector<Act> acts{{0, Frames(5)}, {kAuto, [&asked] { return !asked.empty(); }}};
        if (chosen) {
            // "Move to this space?" Yes; the walk to the square may be fast-forwarded.
            acts.push_back({kDecide, [&depthOnTheRoad] {
                                if (Fighter().cx > unsigned(kStart) && Fighter().cx < 48u)
                                    depthOnTheRoad.push_back(Game::NoSkipDepth());
                                return Fighter().cx >= 48u;
                            }});
        } else {
            acts.push_back({0, Frames(5)});
            acts.push_back({kRight, Left(0)});
        }
        acts.push_back({kDecide, [] { return false; }});
        Walk(2, kStart, kRow, acts);
        ASSERT_EQ(asked.size(), 1u) << chosen;
        EXPECT_EQ(asked[0], (std::array<int, 4>{1, -1, 2, 0})) << "mode 1, no last direction, the squares left";
        EXPECT_TRUE(At(48, kRow)) << chosen;
        EXPECT_EQ(walk->Remaining(), 0) << chosen;
        EXPECT_EQ(Asked(2488), chosen ? 1 : 0) << chosen;
        EXPECT_EQ(Asked(2489), chosen ? 0 : 1) << chosen;
        const std::size_t afterLeave = made->depthAfterLeave;
        made.reset(); // the cursor's own no-fast-forward level goes with it
        EXPECT_EQ(Game::NoSkipDepth(), depthBefore) << chosen;
        if (chosen) {
            ASSERT_FALSE(depthOnTheRoad.empty());
            for (const std::size_t depth : depthOnTheRoad)
                EXPECT_EQ(depth, depthBefore) << "the cursor's no-fast-forward level is given back on the road";
            EXPECT_EQ(afterLeave, depthBefore + 1) << "and taken again when the piece has arrived";
        }
        LeaveBoard();
    }
}

TEST_F(BoardWalkTest, AComputerHandsItsWalkOverAndALongRollIsWalkedAs31) {
    EXPECT_EQ(Game::CoPlMove(40).Remaining(), Game::kMaxWalkSquares);
    EXPECT_EQ(Game::CoPlMove(31).Remaining(), 31);
    for (const int roll : {0, 3}) {
        UseRecord(BoardRecord().Computer());
        std::vector<int> handed;
        Game::Maker<Game::MenuSteps::CoPtr(int)>::Scope cpu{Game::MenuSteps::cpuLeave, [&handed](int r) {
                                                               handed.push_back(r);
                                                               return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                                                           }};
        Walk(roll, kStart, kRow, {});
        EXPECT_EQ(handed, roll == 0 ? std::vector<int>{} : std::vector<int>{roll});
        EXPECT_TRUE(At(kStart, kRow));
        LeaveBoard();
    }
}

} // namespace
