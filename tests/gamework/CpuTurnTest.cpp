// A computer player's whole turn through the real turn set-up and command menu on fixture roads
// painted on the main board: its thinking chooses Move, the roulette shows the preset wheels, the
// thinking after the roll leaves the square to stop on at the board cursor, and the walk takes the
// piece there step by step through the pending move direction.
#include "CpuBoardFixture.h"

#include "game/menu/CoPlPlay.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/mode/LeaveGame.h"
#include "game/roulette/CoRoulette.h"
#include "game/script/CoMakers.h"
#include "game/turn/CoInitTurn.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "game/walk/CoPlMvOne.h"
#include "game/walk/WalkWords.h"

#include <array>
#include <vector>

namespace CpuTurnTestLocal {

using namespace CpuTest;

class CpuTurnTest : public CpuBoardTest {
protected:
    // What a turn showed: the rolls, the pad direction and the piece's square at the start of each
    // step of the walk (and the square it ended on), and the preset wheels the roulette was made
    // with.
    std::vector<int> rolls, directions;
    std::vector<std::pair<int, int>> squares;
    std::array<std::int32_t, 5> presetAtRoulette{};

    // Paints the grid from (left, top), puts the acting computer player (a wounded fighter with
    // money, on continent 0) on (x, y) and runs its turn set-up and menu until the menu ends.
    void PlayTurn(int x, int y, int left, int top, const std::vector<std::string>& grid,
                  const std::function<int(char)>& kindOf, const std::function<void()>& beforeRoulette = {}) {
        const auto roulette = Game::Makers::roulette.Get();
        Game::Maker<Game::Makers::Ptr<Game::CoRoulette>(int, int)>::Scope watchRoulette{
            Game::Makers::roulette, [&](int wheels, int style) {
                if (beforeRoulette) beforeRoulette();
                presetAtRoulette = Game::ForcedRouletteValues;
                return roulette(wheels, style);
            }};
        const auto plMove = Game::MenuSteps::plMove.Get();
        Game::Maker<Game::MenuSteps::CoPtr(int)>::Scope watchMove{Game::MenuSteps::plMove, [&](int roll) {
                                                                       rolls.push_back(roll);
                                                                       return plMove(roll);
                                                                   }};
        const auto step = Game::Makers::plMvOne.Get();
        Game::Maker<Game::Makers::Ptr<Game::CoPlMvOne>(int, int, int)>::Scope watchStep{
            Game::Makers::plMvOne, [&](int remaining, int previous, int back) {
                directions.push_back(Game::StepButtons);
                squares.emplace_back(static_cast<int>(Fighter().cx), static_cast<int>(Fighter().cy));
                return step(remaining, previous, back);
            }};
        auto scene = BoardScene::Steps({
            [&](BoardScene& s) {
                s.ReadMap(0);
                Prepare(x, y);
                GameWork::PlayerParam& pp = Player();
                pp.ct = 0;
                pp.p.hp = 40;
                pp.p.max_hp = 100;
                pp.p.money = 1000;
                s.SetMapPosition(x, y);
                const Game::BoardCells cells = Game::LoadedBoardCells(s.GetMain());
                for (int r = y - kClearedAround; r <= y + kClearedAround; ++r)
                    for (int c = x - kClearedAround; c <= x + kClearedAround; ++c)
                        cells.Set(c, r, 0);
                Paint(cells, left, top, grid, kindOf);
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                s.StartCo(Game::CoInitTurn::Create(&pp.p, &pp));
            },
            [](BoardScene&) { Game::SelectActingPad(); },
            [](BoardScene& s) { s.StartCo(Game::CoPlPlay::Create(&Player().p, &Player())); },
        });
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 3000, "the computer's turn");
        squares.emplace_back(static_cast<int>(Fighter().cx), static_cast<int>(Fighter().cy));
    }
};

constexpr int kRight = 8, kUp = 1;

// The inn I three squares right of the piece P; the squares between are of a kind no goal seeks.
TEST_F(CpuTurnTest, AnInnInReachIsPresetOnTheWheelAndWalkedTo) {
    UseRecord(Record());
    PlayTurn(60, 66, 60, 66, {"P-S-S-I-S"}, [](char ch) { return ch == 'I' ? 90 : 14; });
    EXPECT_EQ(Game::TurnOutcome, 0);
    // The thinking before the roll found the inn 3 squares away and preset the one wheel.
    EXPECT_EQ(presetAtRoulette[0], 3);
    EXPECT_EQ(rolls, std::vector<int>{3});
    EXPECT_EQ(Work().targetX, 66);
    EXPECT_EQ(Work().targetY, 66);
    EXPECT_EQ(directions, (std::vector<int>{kRight, kRight, kRight}));
    EXPECT_EQ(squares, (std::vector<std::pair<int, int>>{{60, 66}, {62, 66}, {64, 66}, {66, 66}}));
}

// A ring of sixteen squares two cells apart around an 8 by 8 block, its top-left corner the inn of
// continent 0 at (57, 63). Clockwise from the inn: 4 (65, 63), 5 (65, 65), 7 (65, 69), 9 (63, 71),
// 10 (61, 71), 11 (59, 71). The piece stands on 7: the inn is 7 squares away one way round and 9
// the other, beyond one wheel.
const std::vector<std::string> kRing{
    "I-S-S-S-S",
    "|.......|",
    "S.......S",
    "|.......|",
    "S.......S",
    "|.......|",
    "S.......S",
    "|.......|",
    "S-S-S-S-S",
};

TEST_F(CpuTurnTest, AFarInnIsApproachedByTheWaypointAfterARollOfTwo) {
    UseRecord(Record());
    PlayTurn(65, 69, 57, 63, kRing, [](char ch) { return ch == 'I' ? 90 : 14; },
             [] { Game::ForcedRouletteValues[0] = 2; });
    EXPECT_EQ(Game::TurnOutcome, 0);
    EXPECT_EQ(Work().targetX, -1) << "nothing was in reach before the roll";
    EXPECT_EQ(rolls, std::vector<int>{2});
    // A roll of 2 reaches squares 5 (5 squares from the inn) and 9 (7). Searched back from the inn,
    // 6 squares away lie 6 and 10, 5 squares away 5 and 11: the waypoint is square 5.
    EXPECT_EQ(Game::BoardCursor.column, 65);
    EXPECT_EQ(Game::BoardCursor.row, 65);
    EXPECT_EQ(directions, (std::vector<int>{kUp, kUp}));
    EXPECT_EQ(squares, (std::vector<std::pair<int, int>>{{65, 69}, {65, 67}, {65, 65}}));
}

} // namespace CpuTurnTestLocal
