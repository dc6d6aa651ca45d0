// A computer player on a board map in the running game: a board scene reads the map, clears a
// region of it, places the computer player's piece there and runs the test's body, in which the
// test paints squares and roads and asks the computer player's routines directly (they finish within
// the call). Cases worked out by hand run one after another in one scene.
#pragma once

#include "support/RoadPicture.h"

#include "game/BoardModeFixture.h"

#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/SquareChecks.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/cpu/CpuWork.h"

#include <functional>
#include <string>
#include <vector>

namespace CpuTest {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// The cleared region around the acting piece: this many cells on each side.
constexpr int kClearedAround = 14;

// A square placed by a test: its cell and kind.
struct Square {
    int x, y, kind;
};

inline GameWork::Cpu& Cpu() {
    return GameWork::Cpu::GetInstance();
}
inline GameWork::CpuWork& Work() {
    return GameWork::Cpu::Work();
}
inline GameWork::PlayerParam& Player(int i = 0) {
    return GameWork::GetPlayerParam(i);
}
inline GameWork::Param& Fighter(int i = 0) {
    return Player(i).p;
}

// Paints rows of text from (left, top): '.' no road, '-' '|' '+' two-way road, '^' 'v' '<' '>' one-way
// roads, a letter a square of the kind the map gives it (10 when it gives none).
inline void Paint(const Game::BoardCells& cells, int left, int top, const std::vector<std::string>& rows,
                  const std::function<int(char)>& kindOf = {}) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            int kind = TestSupport::RoadKindOf(ch);
            if (kind == 0 && ch != '.') {
                const int given = kindOf ? kindOf(ch) : 0;
                kind = given > 0 ? given : 10;
            }
            cells.Set(left + static_cast<int>(c), top + static_cast<int>(r), static_cast<std::uint16_t>(kind));
        }
}

// The destination list set by hand: each square painted and listed in order.
inline void List(const Game::BoardCells& cells, const std::vector<Square>& squares) {
    Game::DestCount = 0;
    for (const Square& s : squares) {
        cells.Set(s.x, s.y, static_cast<std::uint16_t>(s.kind));
        Game::DestList[static_cast<std::size_t>(Game::DestCount++)] = cells.Index(s.x, s.y);
    }
}

// The board cursor as a cell position.
inline int CursorCell(const Game::BoardCells& cells) {
    return cells.Index(Game::BoardCursor.column, Game::BoardCursor.row);
}

// An enemy no computer player beats, standing on (x, y) of map.
inline void PlaceGiant(int enemy, int x, int y, int map) {
    GameWork::Param& e = GameWork::GetEnemy(enemy).p;
    e.hp = e.max_hp = 9999;
    e.atk = e.def = 999;
    e.status[0] = e.status[1] = 0;
    e.cx = static_cast<unsigned>(x);
    e.cy = static_cast<unsigned>(y);
    e.map = map;
}

class CpuBoardTest : public BoardModeTest {
protected:
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        BoardModeTest::TearDown();
    }

    // Four computer players (player 0 acts) with no alliance, nobody's villages and enemies off the
    // board; the acting piece at (x, y).
    static BoardRecord Record() {
        return BoardRecord().Computer(5).Computer(5).Computer(5).Computer(5);
    }
    void Prepare(int x, int y) {
        GameWork::WorldRecord& world = GameWork::World();
        for (auto& v : world.villages) {
            v.owner = 4;
            v.cx = v.cy = 0;
            v.trs = -1;
        }
        for (auto& e : world.enemies) {
            e.m_param.p.map = 99;
            e.m_param.p.hp = 0;
        }
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
            Player(i).union_p = -1;
            Player(i).rank = static_cast<unsigned>(i + 1);
            Fighter(i).map = 0;
            Fighter(i).cx = 13;
            Fighter(i).cy = 32;
        }
        Fighter().cx = static_cast<unsigned>(x);
        Fighter().cy = static_cast<unsigned>(y);
    }

    // Runs body once on a board scene showing map, with the region around (x, y) cleared and the
    // acting piece there; the body gets the scene and the map's cells.
    void OnBoard(int map, int x, int y, const std::function<void(BoardScene&, const Game::BoardCells&)>& body) {
        bool ran = false;
        auto scene = BoardScene::Steps({[&](BoardScene& s) {
            s.ReadMap(map);
            Prepare(x, y);
            Fighter().map = map;
            s.SetMapPosition(x, y);
            const Game::BoardCells cells = Game::LoadedBoardCells(s.GetMain());
            ASSERT_TRUE(cells.Valid());
            for (int r = y - kClearedAround; r <= y + kClearedAround; ++r)
                for (int c = x - kClearedAround; c <= x + kClearedAround; ++c)
                    cells.Set(c, r, 0);
            Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
            body(s, cells);
            ran = true;
        }});
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 300, "the board scene");
        EXPECT_TRUE(ran);
        LeaveBoard();
    }
};

} // namespace CpuTest
