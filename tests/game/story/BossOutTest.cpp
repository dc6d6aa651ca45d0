// The villain's exit, started by the real end check when an area is cleared: in the first area it
// puts every player back on the start square with full HP and no status, and starts the calendar;
// in any other area it does nothing.
#include "game/story/BossCheckFixture.h"

#include "game/checks/CoBossOut.h"
#include "game/menu/MenuSteps.h"
#include "game/standins/EndsAtFirstStep.h"

namespace BossOutTestLocal {

using TurnTest::ThenRun;
using TurnTest::CoPtr;

class BossOut : public BoardModeTest {};

struct PlayerSeen {
    int map;
    unsigned cx, cy, revX, revY;
    int hp, maxHp, status0, status29;
};

TEST_F(BossOut, TheFirstAreasExitSendsEveryoneToTheStartAndStartsTheCalendar) {
    struct Case {
        int story, mapSize;
        bool acts;
    };
    TurnTest::AutoSlotScope autoSlot;
    for (const Case& c : {Case{0, 1, true}, Case{3, 2, false}}) {
        SCOPED_TRACE("story " + std::to_string(c.story));
        TestSupport::BoardRecord board;
        board.Computer().Computer().Computer().Calendar(0, 2).CurrentPlayer(1);
        board.Player(1).x = 13;
        board.Player(1).y = 9;
        UseRecord(board);
        GameWork::TURN& turn = GameWork::World().turn;
        turn.story = c.story;
        turn.event = 1;
        turn.map_size = c.mapSize;
        turn.week = 0;
        BossCheckTest::Boss() = GameWork::EnemyParam();
        for (int i = 0; i < 3; ++i) {
            GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
            p.p.map = 3;
            p.p.max_hp = 40;
            p.p.hp = 7;
            p.p.status[0] = 1;
            p.p.status[29] = 2;
            p.battle = 1;
        }
        TurnTest::StepLog log;
        std::vector<PlayerSeen> after;
        int weekAfter = -1;
        bool ended = false;
        Game::Maker<CoPtr(GameWork::Param*)>::Scope exit(
            Game::Makers::bossOut, [&, f = Game::Makers::bossOut.Get()](GameWork::Param* fighter) -> CoPtr {
                return Game::GameBehaviour::MakeCo<ThenRun>(f(fighter), [&] {
                    for (int i = 0; i < 3; ++i) {
                        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
                        after.push_back({p.p.map, p.p.cx, p.p.cy, p.rev_x, p.rev_y, p.p.hp, p.p.max_hp, p.p.status[0],
                                         p.p.status[29]});
                    }
                    weekAfter = GameWork::World().turn.week;
                    ended = true;
                });
            });
        // The boss slot is empty at the turn's start, as after the King's fall: the boss check's
        // entrance would put a boss on the board, and the end check would not clear the area.
        Game::Maker<std::shared_ptr<Game::CoBossIn>(int)>::Scope entrance(Game::Makers::bossIn, [](int n) {
            return std::shared_ptr<Game::CoBossIn>(Game::GameBehaviour::MakeCo<BossInEndsAtOnce>(n));
        });
        // The acting player's own check at its turn's start is out of the way: it would bring the
        // dead player back to life before the exit is seen.
        Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope statusCheck(
            Game::MenuSteps::playerCheckStatus, [](GameWork::Param*, GameWork::PlayerParam*) -> CoPtr {
                return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
            });
        Hold({{5, 0x10}});
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        ASSERT_TRUE(TurnTest::Play([&] { return ended; }, 3000, "the villain's exit"));
        ASSERT_EQ(after.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("player " + std::to_string(i));
            const PlayerSeen& p = after[std::size_t(i)];
            if (c.acts) {
                EXPECT_EQ(p.map, 0);
                EXPECT_EQ(p.cx, 66u);
                EXPECT_EQ(p.cy, 60u);
                EXPECT_EQ(p.revX, 66u);
                EXPECT_EQ(p.revY, 60u);
                EXPECT_EQ(p.hp, p.maxHp);
                EXPECT_GT(p.hp, 7);
                EXPECT_EQ(p.status0, 0);
                EXPECT_EQ(p.status29, -1);
            } else {
                EXPECT_EQ(p.map, 3);
                EXPECT_EQ(p.hp, 7);
                EXPECT_EQ(p.status29, 2);
            }
        }
        EXPECT_EQ(weekAfter, c.acts ? 1 : 0);
        LeaveBoard();
    }
}

} // namespace BossOutTestLocal
