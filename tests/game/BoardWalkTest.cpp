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
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/CWindowFrameBase.h"
#include "framework/window/CWindowMessage.h"
#include "game/atlas/Atlas.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuSteps.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/mode/LeaveGame.h"
#include "game/pieces/CoPlLeave.h"
#include "game/rules/SquareChecks.h"
#include "game/script/CoMakers.h"
#include "game/sprites/BoardMarks.h"
#include "game/cursor/CursorSteps.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/walk/CoPlMove.h"
#include "game/walk/WalkWords.h"
#include "graphics/board/FieldMap.h"
#include "graphics_core/2d/UIPad.h"
#include "support/HangGuard.h"
#include "support/MessageRecorder.h"
#include "support/ScopedSound.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

namespace BoardWalkTestLocal {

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
        setUp = nullptr;
    }

    // What the hand holds (and triggers, in every frame) until done says the next act is due; the
    // first frame of an act also shows its buttons in the key-repeat word, as a key that goes down.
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
        std::size_t next = 0, pressed = acts.size();
        int lastRemaining = -1, lastMapX = 0;
        walkScene.reset();
        GameHarness::beforeFrame = [&] {
            // The hand starts when the walk does.
            if (!walk) return;
            while (next < acts.size() && acts[next].done())
                ++next;
            const Act* act = next < acts.size() ? &acts[next] : nullptr;
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = act ? act->buttons : 0;
            words.repeat = act && next != pressed ? act->buttons : 0;
            pressed = next;
            if (walk && walk->Remaining() != lastRemaining) {
                lastRemaining = walk->Remaining();
                seen.emplace_back(int(Fighter().cx), int(Fighter().cy), lastRemaining, Player().ct,
                                  Fighter().status[8]);
            }
            if (const auto* map = walkScene ? Game::LoadedFieldMap(walkScene->GetMain()) : nullptr) {
                if (map->GetX() != lastMapX) ++mapMoves;
                lastMapX = map->GetX();
            }
        };
        walkScene = BoardScene::Steps({
            [this, column, row](BoardScene& s) {
                // The board's own sprite sets come first, as the turn cycle has them.
                const auto& sets = Game::GetFieldResources().roadSprites;
                s.AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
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
                if (setUp) setUp(s);
            },
            [this, roll](BoardScene& s) {
                walk = std::dynamic_pointer_cast<Game::CoPlMove>(Game::MenuSteps::plMove(roll));
                ASSERT_NE(walk, nullptr);
                s.StartCo(walk);
            },
        });
        ASSERT_NE(Enter(walkScene), nullptr);
        lastRemaining = -1;
        if (const auto* map = Game::LoadedFieldMap(walkScene->GetMain())) lastMapX = map->GetX();
        TestSupport::FrameWatchdog().RunUntil([&] { return walkScene->Finished(); }, budget,
                                              "the walk to end");
        GameHarness::beforeFrame = nullptr;
    }

    int Asked(std::int32_t text) const {
        return int(std::count_if(messages.messages.begin(), messages.messages.end(),
                                 [text](const Game::ShownMessage& m) { return m.textId == text; }));
    }

    // Runs on the shown board before the walk starts.
    std::function<void(BoardScene&)> setUp;
    std::shared_ptr<BoardScene> walkScene;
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

// "Stop here?" typed slowly: the question takes a press only from twelve frames after its text is
// out, and nothing keeps a press for it. A down pressed while the text types, or in those twelve
// frames, is gone, and the decide that follows answers the default Yes; a down pressed once the
// choice takes input answers No, which takes the last step back. A decide while the text types
// shows the rest of it at once and answers nothing.
TEST_F(BoardWalkTest, APressBeforeStopHereTakesInputIsNotKeptForIt) {
    const auto message = [] { return Window::ToMessageWindow(QXFramework::Main::GetWindow(0)); };
    const auto typing = [message] {
        const auto window = message();
        const String::CStringBase* text = window ? window->GetTextObject() : nullptr;
        return text && text->GetTypingPosition() > 0 && text->GetTypingPosition() < text->GetTokens().size();
    };
    const auto shownNotChoosing = [message] {
        const auto window = message();
        return window && window->IsQuestionShown() && !window->GetQuestion()->GetChoice().active;
    };
    const auto choosing = [message] {
        const auto window = message();
        return window && window->IsQuestionShown() && window->GetQuestion()->GetChoice().active;
    };
    const auto answered = [message] { return !message() || !message()->GetQuestion(); };
    struct Case {
        const char* name;
        std::function<bool()> when;
        std::uint32_t press;
        bool yes;
    };
    const std::vector<Case> cases{
        {"down while the text types", typing, kDown, true},
        {"down after the text, before the choice takes input", shownNotChoosing, kDown, true},
        {"down once the choice takes input", choosing, kDown, false},
        {"decide while the text types", typing, kDecide, true},
    };
    for (const Case& c : cases) {
        UseRecord(BoardRecord().Human(4));
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedSlow);
        messages.messages.clear();
        // What the frame of the press left (the text typed out), and whether the question came to
        // take input after it (a press that answered it would end the wait for that).
        bool typedOut = false, tookInput = false;
        const auto afterPress = [&] {
            const auto window = message();
            const String::CStringBase* text = window ? window->GetTextObject() : nullptr;
            typedOut = text && text->GetTypingPosition() == text->GetTokens().size();
            return true;
        };
        Walk(1, kStart, kRow,
             {{kRight, Left(0)},
              {0, c.when},
              {c.press, Frames(1)},
              {0, afterPress},
              {0, [&] { return tookInput = choosing(); }},
              {kDecide, answered},
              {0, Left(1)},
              {kRight, Left(0)},
              {kDecide, [] { return false; }}});
        EXPECT_TRUE(tookInput) << c.name;
        if (c.press == kDecide) {
            EXPECT_TRUE(typedOut) << c.name << ": the rest of the text at once";
        }
        const std::vector<Seen> yes{{kStart, kRow, 1, 0, 0}, {46, kRow, 0, 1, 0}};
        const std::vector<Seen> no{{kStart, kRow, 1, 0, 0}, {46, kRow, 0, 1, 0}, {kStart, kRow, 1, 0, 0},
                                   {46, kRow, 0, 1, 0}};
        EXPECT_EQ(seen, c.yes ? yes : no) << c.name;
        EXPECT_EQ(Asked(2489), c.yes ? 1 : 2) << c.name;
        EXPECT_TRUE(At(46, kRow)) << c.name;
        LeaveBoard();
    }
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

// The walk's guide (decide, auto, data, map) on the keyboard: the key caps of the four buttons
// are drawn in every frame it shows.
TEST_F(BoardWalkTest, TheWalksGuideDrawsItsFourButtonsAsKeyCaps) {
    UseRecord(BoardRecord().Human(4));
    QX2D::UIPad::GlyphCounts most;
    int framesMissing = 0;
    Walk(1, kStart, kRow,
         {{0,
           [&, frames = 0]() mutable {
               const QX2D::UIPad::GlyphCounts& c = QX2D::UIPad::GetFrameCounts();
               if (c.guideAsked > most.guideAsked) most = c;
               if (c.guideDrawn != c.guideAsked || c.noKey != 0) ++framesMissing;
               return ++frames > 60;
           }},
          {kRight, Left(0)},
          {kDecide, [] { return false; }}});
    EXPECT_GE(most.guideAsked, 4);
    EXPECT_EQ(most.guideDrawn, most.guideAsked);
    EXPECT_EQ(framesMissing, 0);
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
        std::vector<std::tuple<int, int, int>> marks; // the target mark on the road: x, y, sequence
        std::vector<Act> acts{{0, Frames(5)}, {kAuto, [&asked] { return !asked.empty(); }}};
        if (chosen) {
            // "Move to this space?" Yes; the walk to the square may be fast-forwarded.
            acts.push_back({kDecide, [this, &depthOnTheRoad, &marks] {
                                if (Fighter().cx > unsigned(kStart) && Fighter().cx < 48u) {
                                    depthOnTheRoad.push_back(Game::NoSkipDepth());
                                    const auto mark = std::dynamic_pointer_cast<QXFramework::S2DObject>(
                                        walkScene->GetObject(4));
                                    marks.emplace_back(mark ? mark->GetX() : 0, mark ? mark->GetY() : 0,
                                                       mark ? mark->GetSequence() : -1);
                                }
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
            ASSERT_FALSE(marks.empty());
            for (const auto& mark : marks)
                EXPECT_EQ(mark, std::make_tuple(48 * 24 - 148, kRow * 24 - 108, 1))
                    << "the target square's mark";
        }
        EXPECT_EQ(walkScene->GetObject(4), nullptr) << "no target mark after the walk";
        LeaveBoard();
    }
}

// A cursor square the player may not stop on (a shop on its day off) is refused with its reason;
// the piece stays and the walk goes on from where it stood.
TEST_F(BoardWalkTest, AnAutomaticWalkToASquareThePlayerMayNotStopOnShowsWhyAndTheWalkGoesOn) {
    UseRecord(BoardRecord().Human(4).Calendar(1, 6));
    messages.messages.clear();
    setUp = [](BoardScene& s) { Game::LoadedBoardCells(s.GetMain()).Set(48, kRow, 60); };
    struct Cursor : Game::CoCursorMove {
        Cursor(int a, int b, int c, int d, bool& returned) : CoCursorMove(a, b, c, d), returned(returned) {}
        bool operator()(QXFramework::Behaviour::Ptr self) override {
            if (m_resume == 0) {
                Game::BoardCursor = {48, kRow};
                leave = std::dynamic_pointer_cast<Game::CoPlLeave>(Game::CursorSteps::plLeave(a, b));
                m_resume = 1;
                return static_cast<Game::GameBehaviour&>(*self).StartCo(leave);
            }
            Game::CursorResult = leave ? leave->result : -1;
            returned = true;
            m_resume = kFinished;
            return false;
        }
        bool& returned;
        std::shared_ptr<Game::CoPlLeave> leave;
    };
    bool returned = false;
    std::shared_ptr<Cursor> made;
    Game::Maker<Game::Makers::Ptr<Game::CoCursorMove>(int, int, int, int)>::Scope cursor{
        Game::Makers::cursorMove, [&made, &returned](int a, int b, int c, int d) {
            return made = Game::GameBehaviour::MakeCo<Cursor>(a, b, c, d, returned);
        }};
    Walk(2, kStart, kRow,
         {{0, Frames(5)},
          {kAuto, [&made] { return made != nullptr; }},
          {0, [this, &returned] { return returned || Asked(2524) >= 1; }},
          {kDecide, [&returned] { return returned; }},
          {0, Frames(5)},
          {kDown, Left(0)},
          {kDecide, [] { return false; }}});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->leave->result, -1);
    EXPECT_EQ(Asked(2524), 1) << "\"On break!\"";
    EXPECT_EQ(Asked(2488), 0) << "no question for a refused square";
    EXPECT_TRUE(At(kStart, kRow + 4));
    made.reset();
    LeaveBoard();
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

TEST_F(BoardWalkTest, TheFlagMarksOfThePlayerWhoControlsThePieceSitOnItDuringTheWalk) {
    // Player 0 holds flags 0x8 and 0x20 (marks 46 and 48), player 1 flag 0x10 (mark 47); the acting
    // player 0 controls its own piece, or player 1 controls it.
    for (const int controller : {-1, 1}) {
        UseRecord(BoardRecord().Human(4).Human(4));
        GameWork::GetPlayerParam(0).flg = 0x8 | 0x20;
        GameWork::GetPlayerParam(1).flg = 0x10;
        Fighter().status[29] = controller;
        std::vector<float> before, during; // x offsets of marks 46-48
        const auto offsets = [](const BoardScene& s) {
            std::vector<float> x;
            for (int id = 46; id <= 48; ++id) {
                const auto mark = std::dynamic_pointer_cast<QXFramework::S2DObject>(s.GetObject(id));
                x.push_back(mark ? mark->GetOffsetX() : -1000.0f);
            }
            return x;
        };
        setUp = [&](BoardScene& s) {
            Game::ShowFlagMarks(s);
            before = offsets(s);
        };
        const auto arrived = Left(0);
        Walk(1, kStart, kRow,
             {{kRight,
               [&] {
                   if (during.empty() && Fighter().cx > unsigned(kStart)) during = offsets(*walkScene);
                   return arrived();
               }},
              {kDecide, [] { return false; }}});
        EXPECT_EQ(before, (std::vector<float>{24.0f, 24.0f, -24.0f})) << controller;
        EXPECT_EQ(during, controller < 0 ? (std::vector<float>{0.0f, 24.0f, 0.0f})
                                         : (std::vector<float>{24.0f, 0.0f, -24.0f}))
            << controller;
        LeaveBoard();
    }
}

TEST_F(BoardWalkTest, TheDataScreensAndTheWorldMapReturnToTheWalkAndTheWorldMapRebuildsTheBoard) {
    UseRecord(BoardRecord().Human(4));
    // A rock off the walk's road: its sprite comes only with a rebuild of the board sprites.
    GameWork::ROCK& rock = GameWork::World().rocks[0];
    rock.cx = 60;
    rock.cy = 70;
    rock.map = 0;
    int dataScreens = 0;
    Game::Maker<Game::MenuSteps::CoPtr()>::Scope data{
        Game::MenuSteps::dataScreen, [&dataScreens] {
            ++dataScreens;
            return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
        }};
    // The world map scrolls the board elsewhere and draws with its own update; it ends at once.
    struct WorldMap : Game::Atlas {
        bool operator()(Behaviour::Ptr self) override {
            SetMapPosition(10, 10);
            SetDrawHooks(
                nullptr, [](Behaviour::Ptr) {}, self);
            ran = true;
            m_resume = kFinished;
            return false;
        }
        bool ran = false;
    };
    std::vector<std::shared_ptr<WorldMap>> maps;
    Game::Maker<std::shared_ptr<Game::Atlas>()>::Scope atlas(Game::Makers::atlas, [&maps] {
        maps.push_back(QXFramework::Behaviour::Create<WorldMap>());
        return maps.back();
    });
    using Update = void (*)(const QXFramework::Behaviour::Ptr&);
    const auto boardUpdate = [] {
        const auto hook = QXFramework::Behaviour::GetDrawHook1();
        return hook.target<Update>() && *hook.target<Update>() == &Game::FieldFrameUpdate;
    };
    bool rockBefore = true, rockAfter = false;
    std::pair<int, int> mapAfter{};
    QXFramework::Behaviour::Ptr updateOwner;
    setUp = [&rockBefore](BoardScene& s) { rockBefore = s.GetObject(6) != nullptr; };
    Walk(1, kStart, kRow,
         {{0, Frames(3)},
          {0x80, [&dataScreens] { return dataScreens >= 1; }},
          {0, Frames(5)},
          {0x4000, [&maps] { return !maps.empty(); }},
          {0,
           [&] {
               if (!maps.back()->ran || !boardUpdate()) return false;
               const QX2D::FieldMap* map = Game::LoadedFieldMap(walkScene->GetMain());
               mapAfter = {map->GetX(), map->GetY()};
               rockAfter = walkScene->GetObject(6) != nullptr;
               updateOwner = QXFramework::Behaviour::DrawHook1.owner;
               return true;
           }},
          {kRight, Left(0)},
          {kDecide, [] { return false; }}});
    EXPECT_EQ(dataScreens, 1);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_TRUE(boardUpdate()) << "the board's update is hook 1 again";
    EXPECT_EQ(updateOwner, walkScene) << "handed to the scene outside the turn cycle";
    EXPECT_EQ(mapAfter, std::make_pair(kStart * 24 - 148, kRow * 24 - 108))
        << "the board centred on the piece";
    EXPECT_FALSE(rockBefore);
    EXPECT_TRUE(rockAfter) << "the board sprites rebuilt";
    EXPECT_TRUE(At(46, kRow));
    EXPECT_EQ(Asked(2489), 1) << "the walk went on to its stop";
}

TEST_F(BoardWalkTest, TheLastStepIsRefusedOntoASquareThePlayerMayNotStopOn) {
    // A shop on the walk's road, on its day off: a roll of 1 may not end there, a roll of 2 passes.
    for (const int roll : {1, 2}) {
        UseRecord(BoardRecord().Human(4).Calendar(1, 6));
        messages.messages.clear();
        setUp = [](BoardScene& s) { Game::LoadedBoardCells(s.GetMain()).Set(46, kRow, 60); };
        bool countShown = true;
        std::vector<Act> acts;
        if (roll == 1) {
            acts.push_back({kRight, [this] { return Asked(2524) >= 1; }});
            // The refusal waits for a key; then the walk goes on.
            acts.push_back({kDecide, [this] { return walkScene->GetCoroutines().Size() <= 2; }});
            acts.push_back({0, [&countShown, frames = 0]() mutable {
                                countShown =
                                    QXFramework::Behaviour::IsWindowOpen(Game::CoPlMove::kSpacesSlot);
                                return ++frames > 20;
                            }});
            acts.push_back({kLeft, Left(0)});
        } else {
            acts.push_back({kRight, Left(0)});
        }
        acts.push_back({kDecide, [] { return false; }});
        Walk(roll, kStart, kRow, acts);
        if (roll == 1) {
            EXPECT_EQ(seen, (std::vector<Seen>{{kStart, kRow, 1, 0, 0}, {40, kRow, 0, 0, 0}}));
            EXPECT_EQ(Asked(2524), 1) << "\"On break!\" once";
            EXPECT_TRUE(countShown) << "the squares left stay on show";
        } else {
            EXPECT_EQ(seen,
                      (std::vector<Seen>{{kStart, kRow, 2, 0, 0}, {46, kRow, 1, 1, 0}, {48, kRow, 0, 1, 0}}));
            EXPECT_EQ(Asked(2524), 0);
        }
        LeaveBoard();
    }
}

TEST_F(BoardWalkTest, LoudSandalsSoundOnEverySquareAndTheHazmatMaskKeepsTheSwampsPoisonOff) {
    constexpr int kLoudSandals = 31, kHazmatMask = 26, kFootstep = 126;
    struct Case {
        int treasure;
        int footsteps;
        int poison;
    };
    // The game's loading thread makes the sound player once the sounds are there; nothing here may
    // make it earlier.
    for (const auto until = std::chrono::steady_clock::now() + TestSupport::kHangGuard;
         !QXFramework::SoundPlayer::GetInstancePointer() && std::chrono::steady_clock::now() < until;) {
        GameHarness::Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(QXFramework::SoundPlayer::GetInstancePointer(), nullptr) << "the game has loaded its sounds";
    for (const Case& c : {Case{-1, 0, 16}, Case{kLoudSandals, 2, 16}, Case{kHazmatMask, 0, 0}}) {
        UseRecord(BoardRecord().Human(4));
        if (c.treasure >= 0) Player().trs[static_cast<std::size_t>(c.treasure)] = 1;
        Fighter().lv = 3;
        Fighter().hp = Fighter().max_hp = 50;
        messages.messages.clear();
        // Effects on a mixer without an output device never finish: each footstep stays listed
        // until the next one cuts it. The player's frames are the walk's frames.
        std::uint64_t frame = 0;
        struct StopsSounds {
            StopsSounds() { QXFramework::SoundPlayerInstance().StopAll(); }
            ~StopsSounds() { QXFramework::SoundPlayerInstance().StopAll(); }
        };
        struct FrameClock {
            explicit FrameClock(const std::uint64_t& frame) {
                QXFramework::SoundPlayerInstance().SetFrameClock([&frame] { return frame; });
            }
            ~FrameClock() { QXFramework::SoundPlayerInstance().SetFrameClock(nullptr); }
        };
        struct QuietMixer {
            StopsSounds before;
            TestSupport::ScopedSound mixer;
            FrameClock clock;
            StopsSounds after;
        } quiet{{}, {}, FrameClock(frame), {}};
        // The frames the footstep started in, since the walk began.
        std::set<std::uint64_t> earlier, footsteps;
        for (const auto& [voice, se] : QXFramework::SoundPlayerInstance().PlayingSEs())
            if (se.number == kFootstep) earlier.insert(se.startFrame);
        const auto arrived = Left(0);
        Walk(2, kStart, kRow,
             {{kDown,
               [&] {
                   ++frame;
                   for (const auto& [voice, se] : QXFramework::SoundPlayerInstance().PlayingSEs())
                       if (se.number == kFootstep && !earlier.count(se.startFrame))
                           footsteps.insert(se.startFrame);
                   return arrived();
               }},
              {kDecide, [] { return false; }}});
        EXPECT_EQ(seen, (std::vector<Seen>{{kStart, kRow, 2, 0, 0},
                                           {kStart, kRow + 2, 1, 0, c.poison},
                                           {kStart, kRow + 4, 0, 0, c.poison}}))
            << c.treasure;
        EXPECT_EQ(static_cast<int>(footsteps.size()), c.footsteps) << c.treasure;
        EXPECT_EQ(Fighter().hp, c.poison ? 47 : 50) << c.treasure;
        EXPECT_EQ(Asked(2497), c.poison ? 1 : 0) << c.treasure;
        LeaveBoard();
    }
}

} // namespace BoardWalkTestLocal
