// The board cursor in the running board mode: its margins and speeds, the snap to a neighbouring
// square on decide, the fighter jumps and the computer players' automatic choice.
#include "game/BoardModeFixture.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/cursor/CoCursorMove.h"
#include "game/cursor/CursorSteps.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/SquareChecks.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/turn/TurnSteps.h"
#include "graphics/board/FieldMap.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace BoardCursorTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// The loaded grid's cells, put back when the test ends (the map stays installed for later tests).
class CellsScope {
public:
    // Copies columns * rows values out of the board; the BoardCells kept beside them still points
    // at the loaded grid, so the destructor can write back through it. The grid must therefore
    // stay loaded for as long as this object lives.
    explicit CellsScope(const Game::BoardCells& board)
        : m_board(board), m_saved(board.cells, board.cells + board.columns * board.rows) {}
    ~CellsScope() { std::copy(m_saved.begin(), m_saved.end(), m_board.cells); }
    // A second copy would write the same saved cells back again when it ended, possibly over newer
    // changes.
    CellsScope(const CellsScope&) = delete;
    CellsScope& operator=(const CellsScope&) = delete;

private:
    Game::BoardCells m_board;
    std::vector<std::uint16_t> m_saved;
};

class BoardCursorTest : public BoardModeTest {
protected:
    // Notes the loaded map's id and owner before a test reads its own map. The owner is held
    // weakly, so the fixture does not keep that behaviour alive.
    BoardCursorTest() : m_map(Game::LoadedMapId), m_owner(Game::MapOwner) {}
    // Also empties the automatic key queue and resets the chosen target to -1, because both are
    // globals that the computer player tests fill and a later test would otherwise find.
    ~BoardCursorTest() override {
        Game::LoadedMapId = m_map;
        Game::MapOwner = m_owner;
        Game::ClearComKeyQueue();
        Game::CpuChosenTarget = -1;
    }
    // Brings up an idle scene on map 0 with the road sprites in its list. Each test installs its
    // record first. The check is an EXPECT because a function that returns a value cannot use
    // ASSERT.
    std::shared_ptr<BoardScene> EnterScene() {
        auto scene = BoardScene::Idle();
        EXPECT_NE(Enter(scene), nullptr);
        const auto& sets = Game::GetFieldResources().roadSprites;
        scene->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
        scene->ReadMap(0);
        return scene;
    }
    // The keyboard's buttons by frame from now on: (held, newly pressed).
    void Script(std::function<std::pair<std::uint32_t, std::uint32_t>(int frame)> script) {
        // The counter lives on the heap because the lambda is not mutable and std::function may
        // copy it: the copies share one count. Every call of Script starts again at 0, so a press
        // at frame 0 falls on the very next frame.
        auto frame = std::make_shared<int>(0);
        GameHarness::beforeFrame = [script, frame] {
            const auto [hold, trigger] = script((*frame)++);
            // Slot 4 is the pad that the records name with Human(4). Both words are overwritten
            // before each frame, so a press lasts one frame only if the script returns 0 for the
            // next.
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = hold;
            words.trigger = trigger;
        };
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            GameHarness::Frame();
    }
    // The result is dereferenced unchecked, so a map must have been read before this is called.
    static QXFramework::Position& MapOf(BoardScene& scene) { return *Game::LoadedFieldMap(scene.GetMain()); }
    // Cancels the cursor and waits for it to end.
    void Cancel(BoardScene& scene, std::size_t depth) {
        Script([](int frame) { return std::make_pair(0u, frame == 0 ? 0x20u : 0u); });
        TestSupport::FrameWatchdog().RunUntil([&] { return scene.GetCoroutines().Size() <= depth; }, 400,
                                              "the cursor to be cancelled");
        EXPECT_EQ(Game::CursorResult, -1);
        // The result alone does not prove the end, as it is also -1 while a cursor goes on in mode
        // 1; the missing sprite does.
        EXPECT_EQ(scene.GetObject(Game::CoCursorMove::kCursorSprite), nullptr);
    }

private:
    std::int32_t m_map;
    std::weak_ptr<QXFramework::Behaviour> m_owner;
};

TEST_F(BoardCursorTest, TheCursorMovesASquarePerSixFramesOrThreeWhenFastAndStaysInsideTheMargins) {
    struct Row {
        int column, row;
        std::uint32_t held;
        int squares; // passes of input the buttons are held for
        int endColumn, endRow;
    };
    UseRecord(BoardRecord().Human(4));
    auto scene = EnterScene();
    const Game::BoardCells board = Game::LoadedBoardCells(scene->GetMain());
    ASSERT_TRUE(board.Valid());
    // These are counts, one past the last index. The third row of the table ends at columns - 8
    // and rows - 6, which leaves seven columns and five rows beyond the cursor.
    const int right = board.columns;
    const int bottom = board.rows;
    // In the held buttons 0x1 is up, 0x2 down, 0x4 left and 0x8 right, and 0x80 makes the cursor
    // fast. The first row asks for three squares up and left from (8, 6) but gets one, since
    // column 7 and row 5 are the limits. The second shows that a blocked column does not stop the
    // row: 10 becomes 12.
    const std::vector<Row> rows{
        {8, 6, 0x1 | 0x4, 3, 7, 5},
        {7, 10, 0x4 | 0x2, 2, 7, 12},
        {right - 10, bottom - 8, 0x8 | 0x2, 3, right - 8, bottom - 6},
        {20, 20, 0x8, 2, 22, 20},
        {20, 20, 0x8 | 0x80, 4, 24, 20},
    };
    for (const Row& row : rows) {
        // The cursor opens on the acting player's square, so moving the player chooses where each
        // case starts.
        GameWork::GetPlayerParam(0).p.cx = unsigned(row.column);
        GameWork::GetPlayerParam(0).p.cy = unsigned(row.row);
        const std::size_t depth = scene->GetCoroutines().Size();
        Script([](int) { return std::make_pair(0u, 0u); });
        EXPECT_TRUE(scene->CursorMove(0, 0, 0, 0));
        Frames(2);
        ASSERT_EQ(Game::BoardCursor.column, row.column);
        // Read after the cursor has opened, so that the difference taken below holds only the
        // scrolling caused by the buttons.
        const int mapX = MapOf(*scene).GetX();
        const int mapY = MapOf(*scene).GetY();
        const int framesPerSquare = (row.held & 0x80) ? 3 : 6;
        const std::uint32_t held = row.held;
        Script([held](int) { return std::make_pair(held, 0u); });
        // The hold stops one frame short of the next pass of input, so no extra square is begun: 6
        // * 3 - 1 = 17 frames for three squares, or 3 * 4 - 1 = 11 for four fast ones.
        Frames(framesPerSquare * row.squares - 1);
        Script([](int) { return std::make_pair(0u, 0u); });
        // Longer than the six frames of a slow square, so the last step has finished before
        // positions are compared.
        Frames(8);
        EXPECT_EQ(std::make_pair(Game::BoardCursor.column, Game::BoardCursor.row),
                  std::make_pair(row.endColumn, row.endRow))
            << "from " << row.column << "," << row.row << " held " << row.held;
        // A square is 24 map units: from (20, 20) to (22, 20) the map must move by (48, 0).
        EXPECT_EQ(std::make_pair(MapOf(*scene).GetX() - mapX, MapOf(*scene).GetY() - mapY),
                  std::make_pair((row.endColumn - row.column) * 24, (row.endRow - row.row) * 24))
            << "the map scrolls with the cursor";
        Cancel(*scene, depth);
    }
}

TEST_F(BoardCursorTest, DecideOnARoadSnapsToTheFirstNeighbouringSquareInOrder) {
    struct Row {
        std::vector<std::tuple<int, int, int>> squares; // dx, dy, kind
        int endColumn, endRow;
        std::vector<int> inspected;
    };
    // Together the rows pin the search order by pairs: above comes before right, below before
    // left, and upper left before upper right. The order within a row's list does not count: in
    // the fifth row the upper right square is listed first, yet the upper left one wins. With no
    // neighbour the cursor stays on (30, 30) and nothing is inspected.
    const std::vector<Row> rows{
        {{{0, -1, 20}, {1, 0, 21}}, 30, 29, {20}},
        {{{1, 0, 21}, {-1, 1, 22}}, 31, 30, {21}},
        {{{1, -1, 23}, {-1, 1, 22}}, 31, 29, {23}},
        {{{-1, -1, 24}, {1, 1, 25}}, 29, 29, {24}},
        {{{1, -1, 23}, {-1, -1, 24}}, 29, 29, {24}},
        {{{-1, 0, 27}, {0, 1, 26}}, 30, 31, {26}},
        {{}, 30, 30, {}},
    };
    UseRecord(BoardRecord().Human(4));
    auto scene = EnterScene();
    const Game::BoardCells board = Game::LoadedBoardCells(scene->GetMain());
    // Declared after the scene, so it is destroyed first and puts the cells back while the scene
    // still exists.
    CellsScope cells(board);
    std::vector<int> inspected;
    // Stands in for the real inspection: it notes the kind of square and ends at its first step,
    // so the cursor gets control back without anyone reading a window.
    Game::Maker<Game::CursorSteps::CoPtr(int)>::Scope inspect(Game::CursorSteps::inspect, [&](int kind) {
        inspected.push_back(kind);
        return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
    });
    for (const Row& row : rows) {
        inspected.clear();
        // Clears the whole 3 by 3 block, since squares placed by the row before would otherwise
        // still be found.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                board.Set(30 + dx, 30 + dy, 0);
        board.Set(30, 30, 1);
        for (const auto& [dx, dy, kind] : row.squares)
            board.Set(30 + dx, 30 + dy, std::uint16_t(kind));
        GameWork::GetPlayerParam(0).p.cx = 30;
        GameWork::GetPlayerParam(0).p.cy = 30;
        const std::size_t depth = scene->GetCoroutines().Size();
        scene->CursorMove(0, 0, 0, 0);
        // The press waits until frame 3 so that the cursor is open to receive it.
        Script([](int frame) { return std::make_pair(0u, frame == 3 ? 0x10u : 0u); });
        Frames(20);
        EXPECT_EQ(std::make_pair(Game::BoardCursor.column, Game::BoardCursor.row),
                  std::make_pair(row.endColumn, row.endRow))
            << row.endColumn << "," << row.endRow;
        EXPECT_EQ(inspected, row.inspected);
        // The cursor goes on after an inspection, so it has to be cancelled before the next row
        // starts its own.
        Cancel(*scene, depth);
    }
}

TEST_F(BoardCursorTest, TheShoulderButtonsJumpBetweenFightersOnTheActingMap) {
    BoardRecord record = BoardRecord().Human(4).Human(4).Human(4).CurrentPlayer(1);
    record.Player(1).x = 20;
    record.Player(1).y = 22;
    record.Player(2).x = 25;
    record.Player(2).y = 26;
    UseRecord(record);
    GameWork::GetPlayerParam(2).ufo = 1;
    // A reference into the world record, so the changes made to the boss further down reach the
    // cursor that is already running.
    GameWork::Param& boss = GameWork::World().enemies[54].m_param.p;
    boss.hp = 0;
    auto scene = EnterScene();
    const std::size_t depth = scene->GetCoroutines().Size();
    scene->CursorMove(0, 0, 0, 0);
    Frames(2);
    ASSERT_EQ(std::make_pair(Game::BoardCursor.column, Game::BoardCursor.row), std::make_pair(20, 22));
    // Presses a button for one frame and waits for the cursor to reach the given square. 0x800 and
    // 0x200 go to the next fighter, 0x100 and 0x400 to the previous one.
    const auto press = [&](std::uint32_t button, int column, int row, const char* what) {
        Script([button](int frame) { return std::make_pair(0u, frame == 0 ? button : 0u); });
        TestSupport::FrameWatchdog().RunUntil(
            [&] { return Game::BoardCursor.column == column && Game::BoardCursor.row == row; }, 300, what);
        Script([](int) { return std::make_pair(0u, 0u); });
        Frames(3);
    };
    // Next from player 1: player 2 is away with the UFO and the boss is down, so player 0.
    press(0x800, 13, 32, "next: player 0");
    // Previous from player 0: the boss slot and player 2 are passed over.
    press(0x100, 20, 22, "previous: player 1");
    // The boss up on this map counts after the players.
    boss.hp = 10;
    // Map 0 is the one on show; a fighter on another map would not be a stop for the jump.
    boss.map = 0;
    boss.cx = 40;
    boss.cy = 44;
    boss.status[0] = 0;
    // From player 1 the search passes player 2, still away, and stops at the boss on (40, 44).
    press(0x200, 40, 44, "next: the boss");
    press(0x400, 20, 22, "previous: player 1 again");
    Cancel(*scene, depth);
}

TEST_F(BoardCursorTest, AComputerPlayerInModes2And3GetsTheCursorOnItsTargetAndADecidePress) {
    struct Row {
        int mode, a, target;
        int column, row;
    };
    // A target below 100 is a player here and 103 is village 3, that is 100 plus its index. A
    // column and row of -1 stand for that village's square, (61, 47), which is set in the loop.
    const std::vector<Row> rows{
        {2, 0, 1, 20, 22},   // a player
        {3, 0, 103, -1, -1}, // village 3
        {3, 2, 103, 13, 32}, // a = 2 keeps the acting fighter's square
    };
    for (const Row& row : rows) {
        BoardRecord record = BoardRecord().Computer().Human(4);
        record.Player(1).x = 20;
        record.Player(1).y = 22;
        UseRecord(record);
        GameWork::World().villages[3].cx = 61;
        GameWork::World().villages[3].cy = 47;
        auto scene = EnterScene();
        Game::UpdateCpuInputFlag(0);
        ASSERT_NE(Game::AutoInputFlag, 0);
        // Empties the queue so that the single press found at the end can only come from this
        // cursor.
        Game::ClearComKeyQueue();
        Game::UpdateCpuInputFlag(0);
        Game::CpuChosenTarget = row.target;
        scene->CursorMove(row.mode, row.a, 0, 0);
        // The frame hook that passes queued presses to the pad is not installed in this test, so
        // the press stays in the queue to be examined.
        TestSupport::FrameWatchdog().RunUntil([] { return !Game::AutoKeyQueue().empty(); }, 300,
                                              "the automatic decide press");
        const int column = row.column < 0 ? 61 : row.column;
        const int rowSquare = row.row < 0 ? 47 : row.row;
        EXPECT_EQ(std::make_pair(Game::BoardCursor.column, Game::BoardCursor.row),
                  std::make_pair(column, rowSquare))
            << "mode " << row.mode << " a " << row.a;
        const std::vector<Game::AutoKey> queue = Game::AutoKeyQueue();
        ASSERT_EQ(queue.size(), 1u);
        EXPECT_EQ(queue[0].button, 0x10);
        EXPECT_GE(queue[0].frames, 30);
        // Each row installs a new record and enters a new scene, so the old board has to be left
        // first.
        LeaveBoard();
    }
}

// A computer player's square that the check refuses (the White Arrow's cursor on a square without
// a village) is not waited on: nobody presses another key, so the choice is cancelled.
TEST_F(BoardCursorTest, AComputerPlayersRefusedSquareCancelsTheCursor) {
    UseRecord(BoardRecord().Computer().Human(4));
    auto scene = EnterScene();
    const std::size_t depth = scene->GetCoroutines().Size();
    Game::ClearComKeyQueue();
    Game::UpdateCpuInputFlag(0);
    ASSERT_NE(Game::AutoInputFlag, 0);
    Game::CpuChosenTarget = 1; // a fighter: the cursor stays on the acting player's own square
    // The board's frame hook, which hands the computer's queued presses to the pad.
    scene->SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), scene);
    scene->CursorMove(3, 3, 0, 0);
    // No script presses cancel here; the coroutine count can only fall back if the cursor gives up
    // by itself.
    EXPECT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->GetCoroutines().Size() <= depth; },
                                                      400, "the refused choice to be cancelled"));
    EXPECT_EQ(Game::CursorResult, -1);
    EXPECT_EQ(scene->GetObject(Game::CoCursorMove::kCursorSprite), nullptr);
    LeaveBoard();
}

TEST_F(BoardCursorTest, InMode1TheInspectButtonAloneExaminesAndDecideHandsTheSquareToTheWalk) {
    BoardRecord record = BoardRecord().Human(4);
    // The first village's square.
    record.Player(0).x = 59;
    record.Player(0).y = 53;
    UseRecord(record);
    auto scene = EnterScene();
    const GameWork::Param& p = GameWork::GetPlayerParam(0).p;
    // The inspect button needs something to examine, so a plain road under the player would make
    // the test meaningless.
    ASSERT_GE(Game::LoadedBoardCells(scene->GetMain()).At(int(p.cx), int(p.cy)), 10)
        << "the fixture stands on a square";
    std::vector<std::string> seen;
    Game::Maker<Game::CursorSteps::CoPtr(int)>::Scope inspect(Game::CursorSteps::inspect, [&](int) {
        seen.push_back("inspect");
        return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
    });
    Game::Maker<Game::CursorSteps::CoPtr(int, int)>::Scope leave(
        Game::CursorSteps::plLeave, [&](int a, int b) {
            seen.push_back("leave " + std::to_string(a) + " " + std::to_string(b));
            // Tells the cursor that the piece stayed where it was, which is why it carries on
            // after the walk returns instead of ending.
            Game::CursorSteps::LeaveMoved = false;
            return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
        });
    const std::size_t depth = scene->GetCoroutines().Size();
    scene->CursorMove(1, -1, 2, 0);
    Frames(3);
    // Kept in a local because the same number of marker sprites is looked for again after the
    // cursor has gone.
    const int candidates = Game::DestCount;
    EXPECT_GT(candidates, 0) << "squares two steps away are marked";
    for (int i = 0; i < candidates; ++i)
        EXPECT_NE(scene->GetObject(Game::CoCursorMove::kFirstCandidate + i), nullptr) << i;
    // Inspect is pressed at frame 0 and decide at frame 20, which leaves the first time to finish.
    // Had decide examined the square too, a second "inspect" would appear in the list.
    Script([](int frame) { return std::make_pair(0u, frame == 0 ? 0x40u : frame == 20 ? 0x10u : 0u); });
    Frames(40);
    // The walk receives the second and third arguments of CursorMove, -1 and 2, unchanged.
    EXPECT_EQ(seen, (std::vector<std::string>{"inspect", "leave -1 2"}));
    EXPECT_EQ(Game::CursorResult, -1) << "the piece did not move; the cursor goes on";
    Cancel(*scene, depth);
    // Cancelling must take the candidate markers away along with the cursor's own sprite.
    for (int i = 0; i < candidates; ++i)
        EXPECT_EQ(scene->GetObject(Game::CoCursorMove::kFirstCandidate + i), nullptr) << i;
}

} // namespace BoardCursorTestLocal
