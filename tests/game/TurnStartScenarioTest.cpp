// A game of computer players on the generated main board through the real turn cycle: every turn
// starts with the rock, boss, monster and devil checks in that order, each doing its work on the
// records, and a player who stops on a treasure square gets the box window and what it holds.
#include "game/TurnCycleFixture.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/board/BoxWindow.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameMain.h"
#include "game/script/CoMakers.h"
#include "game/turn/MainLoop.h"
#include "gamework/devil/Devil.h"
#include "gamework/devil/DevilSteps.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace TurnStartScenarioTestLocal {

using TestSupport::BoardRecord;
using TurnTest::CoPtr;

class TurnStartScenario : public BoardModeTest {};

// Records the checks and the turn-start message as the turn cycle makes them.
class CheckLog {
public:
    CheckLog()
        : m_rock(Game::Makers::checkRock, Wrap("rock", Game::Makers::checkRock.Get())),
          m_boss(Game::Makers::checkBoss, Wrap("boss", Game::Makers::checkBoss.Get())),
          m_enStatus(Game::Makers::checkEnStatus, Wrap("enStatus", Game::Makers::checkEnStatus.Get())),
          m_evDevil(Game::Makers::checkEvDevil, Wrap("evDevil", Game::Makers::checkEvDevil.Get())),
          m_start(Game::Makers::startTurn,
                  [this, f = Game::Makers::startTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                      entries.push_back("start " + std::to_string(GameWork::World().currentPlayer));
                      return f(a, b);
                  }),
          m_box(GameWork::DevilSteps::eventBox, [this] {
              entries.push_back("boxes reopen");
              return TurnTest::Ends();
          }) {}
    std::vector<std::string> entries;

private:
    std::function<CoPtr()> Wrap(std::string name, std::function<CoPtr()> f) {
        return [this, name, f] {
            entries.push_back(name);
            return f();
        };
    }
    Game::Maker<CoPtr()>::Scope m_rock, m_boss, m_enStatus, m_evDevil;
    Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_start;
    Game::Maker<CoPtr()>::Scope m_box;
};

TEST_F(TurnStartScenario, EveryTurnStartsWithItsChecksInOrderAndEachDoesItsWork) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Computer(1).Computer(2).Computer(1).Computer(3).Calendar(1, 2).VillainWaits();
    UseRecord(board);
    GameWork::WorldRecord& world = GameWork::World();
    // A rock at its end, a poisoned monster and the boxes' closing at its end, all off the roads.
    world.rocks[0].cx = 2;
    world.rocks[0].cy = 2;
    world.rocks[0].map = 0;
    world.rocks[0].turn = 1;
    GameWork::Param& monster = GameWork::GetEnemy(0).p;
    monster.name = "Slime";
    monster.hp = monster.max_hp = 100;
    monster.lv = 5;
    monster.map = 0;
    monster.cx = 3;
    monster.cy = 2;
    monster.status[8] = 1;
    world.turn.box = 1;
    TestSupport::MessageRecorder messages;
    CheckLog log;
    Hold({{4, 0x10}, {5, 0x10}});
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play(
        [&] {
            return std::count(log.entries.begin(), log.entries.end(), "start 2") > 0;
        },
        6000, "the turns of players 0 and 1 and the start of player 2's", &messages));
    // Before each turn-start message the four checks, in the turn cycle's order (the devil's
    // closing scene runs inside its check).
    int starts = 0;
    for (std::size_t i = 0; i < log.entries.size(); ++i) {
        if (log.entries[i].rfind("start ", 0) != 0) continue;
        ++starts;
        std::vector<std::string> before;
        for (std::size_t k = i; k-- > 0 && before.size() < 4;)
            if (log.entries[k] != "boxes reopen") before.insert(before.begin(), log.entries[k]);
        EXPECT_EQ(before, (std::vector<std::string>{"rock", "boss", "enStatus", "evDevil"})) << log.entries[i];
    }
    EXPECT_EQ(starts, 3);
    // The rock crumbled first, then the poison struck on player 0's turn only.
    std::vector<int> checks;
    for (const auto& m : messages.messages)
        if (m.textId == 2516 || m.textId == 2496) checks.push_back(m.textId);
    EXPECT_EQ(checks, (std::vector<int>{2516, 2496}));
    EXPECT_EQ(world.rocks[0].cx, 0u);
    EXPECT_EQ(monster.hp, 85);
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "boxes reopen"), 1);
    EXPECT_EQ(world.turn.box, 0);
}

TEST_F(TurnStartScenario, AComputerStoppingOnAnItemBoxSquareGetsTheWindowAndItsContent) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Computer(3).Computer(1).Calendar(1, 2).VillainWaits();
    UseRecord(board);
    GameWork::PlayerParam& first = GameWork::GetPlayerParam(0);
    first.item = {};
    first.n_item = 0;
    // Player 0's turn ends its walk on the nearest item-box square of the loaded map.
    std::pair<int, int> square{-1, -1};
    Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope menu(
        Game::Makers::plPlay, [&square, f = Game::Makers::plPlay.Get()](GameWork::Param* p, GameWork::PlayerParam* pp) {
            if (GameWork::World().currentPlayer != 0 || square.first >= 0) return f(p, pp);
            const Game::BoardCells cells = Game::LoadedBoardCells(&Game::GameMain::Current()->GetMain());
            int best = 1 << 30;
            for (int r = 0; r < cells.rows; ++r)
                for (int c = 0; c < cells.columns; ++c) {
                    const int d = std::abs(c - int(p->cx)) + std::abs(r - int(p->cy));
                    if (cells.At(c, r) == 40 && d < best) {
                        best = d;
                        square = {c, r};
                    }
                }
            if (square.first >= 0) {
                p->cx = unsigned(square.first);
                p->cy = unsigned(square.second);
            }
            Game::TurnOutcome = 0;
            return TurnTest::Ends();
        });
    int boxes = 0;
    Game::BoxWindow* window = nullptr;
    Game::Maker<std::shared_ptr<Game::BoxWindow::CoBoxItem>(Game::BoxWindow*)>::Scope box(
        Game::Makers::boxItem, [&boxes, &window, f = Game::Makers::boxItem.Get()](Game::BoxWindow* w) {
            ++boxes;
            window = w;
            return f(w);
        });
    bool dispatched = false;
    Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope masu(
        Game::Makers::disMasu, [&dispatched, f = Game::Makers::disMasu.Get()](GameWork::Param* p, GameWork::PlayerParam* pp) {
            if (GameWork::World().currentPlayer != 0) return f(p, pp);
            return CoPtr(Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(f(p, pp), [&dispatched] { dispatched = true; }));
        });
    // The records put both players on one square, where the battle marks would have them fight.
    Game::Maker<void(int)>::Scope menuMarks(Game::MenuSteps::updateBattleMarks, [](int) {});
    Game::Maker<void(Game::GameBehaviour&, int)>::Scope pieceMarks(Game::Makers::updateBattleMarks,
                                                                    [](Game::GameBehaviour&, int) {});
    TestSupport::MessageRecorder messages;
    Hold({{4, 0x10}, {5, 0x10}});
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return dispatched; }, 4000, "player 0's square", &messages));
    ASSERT_GE(square.first, 0) << "the main board has item-box squares";
    EXPECT_EQ(boxes, 1);
    ASSERT_NE(window, nullptr);
    ASSERT_GE(Game::BoxChoice, 0);
    const int item = window->contents[std::size_t(Game::BoxChoice)];
    EXPECT_EQ(first.n_item, 1u);
    EXPECT_EQ(first.item[0], unsigned(item));
    EXPECT_FALSE(window->IsActive());
}

} // namespace TurnStartScenarioTestLocal
