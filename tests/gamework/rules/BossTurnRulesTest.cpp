// The rules of the villain's turn, worked out by hand from the generator's draws: his level and
// column, the action table, the second choice with its shifts and overrides, the money and revenue
// he takes, the Block Rock's host and its bounded search, the villages he downgrades, assaults or
// moves to, the monsters' revival, Friday's share of the savings and the whale's squares.
#include "game/rules/RulesFixture.h"
#include "game/rules/Money.h"
#include "gamework/rules/BossTurnRules.h"
#include "gamework/rules/VillageBaseTable.h"
#include "support/RandomDraws.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace BossTurnRulesTestLocal {

using namespace GameWork;
using namespace GameWork::BossRules;
using DrawList = std::vector<std::uint32_t>;

// A board map of its own cells, 0 everywhere until set.
struct Board {
    Board(int columns, int rows) : storage(std::size_t(columns * rows), 0), cells{storage.data(), columns, rows} {}
    void Set(int x, int y, int kind) { cells.Set(x, y, std::uint16_t(kind)); }
    std::vector<std::uint16_t> storage;
    Game::BoardCells cells;
};

class BossTurn : public RulesTest::GameFixture {
protected:
    BossTurn() : RulesTest::GameFixture(3) {}

    // Sets the generator to the first state whose next n draws satisfy wanted and returns them.
    DrawList DrawsWhere(int n, const std::function<bool(const DrawList&)>& wanted) {
        for (std::int32_t c = 0; c < 500000; ++c) {
            const CRandom::State s{1, c};
            const DrawList d = TestSupport::DrawsFrom(s, n);
            if (wanted(d)) {
                state->random->SetState(s);
                m_start = c;
                return d;
            }
        }
        ADD_FAILURE() << "no state gives such draws";
        return DrawList(std::size_t(n), 0);
    }
    int Made() const {
        CRandom::State s{};
        state->random->GetState(s);
        return s.counter - m_start;
    }
    void Village(int v, unsigned continent, unsigned owner, unsigned lv = 0) {
        VILLAGE& village = World().villages[v];
        village.continent = continent;
        village.owner = owner;
        village.lv = lv;
    }
    // Every village nobody's and undeveloped, on continent 8.
    void EmptyWorld() {
        for (int v = 0; v < WorldRecord::kVillageCount; ++v) Village(v, 8, 4);
    }

private:
    std::int32_t m_start = 0;
};

TEST_F(BossTurn, TheLevelIsTurnsPerPlayerLessThreeCappedAt26AndTheColumnIsNextMod6) {
    struct Case {
        int boss, players, level;
    };
    for (const Case& c : {Case{12, 4, 0}, Case{15, 4, 0}, Case{16, 4, 1}, Case{23, 3, 4}, Case{9, 1, 6}, Case{90, 3, 26},
                          Case{500, 2, 26}, Case{5, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.boss) + "/" + std::to_string(c.players));
        EXPECT_EQ(Level(c.boss, c.players), c.level);
    }
    for (std::uint32_t next : {0u, 5u, 6u, 2147483646u}) {
        NextRandIs(next);
        EXPECT_EQ(DrawColumn(), int(next % 6));
        EXPECT_EQ(Draws(), 1);
    }
}

TEST_F(BossTurn, TheActionTableHasItsKindsAndAmountsAndColumn5IsAlwaysTheFallback) {
    struct Case {
        int level, column, kind, amount;
    };
    const Case cases[] = {
        {0, 0, kSpell, 1},  {0, 4, kSpell, 17}, {1, 4, kTraps, 1},      {4, 3, kRocks, 1},   {5, 0, kMoney, 4},
        {5, 4, kDowngrade, 1}, {8, 4, kAssault, 1}, {10, 0, kRevenue, 1}, {14, 0, kMoney, 2}, {15, 3, kTraps, 3},
        {17, 4, kAssault, 2}, {21, 0, kMoney, 1}, {24, 0, kRevenue, 2}, {24, 2, kSpell, 43}, {26, 4, kSpell, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "," + std::to_string(c.column));
        EXPECT_EQ(BossActionTable[std::size_t(c.level)][std::size_t(c.column)].kind, c.kind);
        EXPECT_EQ(BossActionTable[std::size_t(c.level)][std::size_t(c.column)].amount, c.amount);
    }
    for (const auto& row : BossActionTable) {
        EXPECT_EQ(row[5].kind, kFallback);
        EXPECT_EQ(row[5].amount, 0);
        for (int k = 0; k < 5; ++k) EXPECT_NE(row[std::size_t(k)].kind, kFallback);
    }
}

TEST_F(BossTurn, TheSecondChoiceShiftsInDarknessRedrawsOnSideMapsAndIsAPassInStory6) {
    struct Case {
        const char* what;
        int dark, map, story;
        std::uint32_t first;      // the first draw, mod 4
        std::uint32_t second;     // the second draw, mod 3 (side maps only)
        int r, draws;
    };
    const Case cases[] = {
        {"darkness", 0, 0, 1, 0, 0, kDarkness, 1},
        {"move", 0, 0, 1, 1, 0, kMove, 1},
        {"pass 3", 0, 3, 1, 3, 0, 3, 1},
        {"dark shifts 0 to the move", 5, 0, 1, 0, 0, kMove, 1},
        {"dark shifts 3 to 4, a pass", 5, 0, 1, 3, 0, 4, 1},
        {"a side map draws again: 0 + 2", 0, 4, 1, 0, 0, kRevive, 2},
        {"a side map draws again: 2 + 2", 5, 9, 1, 1, 2, 4, 2},
        {"story 6 passes after its draw", 0, 0, 6, 0, 0, kPass, 1},
        {"story 6 passes after both draws", 0, 7, 6, 2, 1, kPass, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawsWhere(2, [&](const DrawList& d) { return d[0] % 4 == c.first && d[1] % 3 == c.second; });
        EXPECT_EQ(DrawFallback(c.dark, c.map, c.story), c.r);
        EXPECT_EQ(Made(), c.draws);
    }
    for (std::uint32_t next : {0u, 1u, 2u, 3u}) {
        NextRandIs(next);
        EXPECT_EQ(DrawDarkness(), int(next % 3) + 6);
    }
}

TEST_F(BossTurn, MoneyIsTakenByTheDivisorFromEveryoneButTheDevilAndThoseBelowIt) {
    Player(0).p.money = 100;
    Player(1).p.money = 3;
    Player(2).p.money = 5000;
    Player(2).p.type = kDevilType;
    EXPECT_EQ(MoneyTaken(Player(0), 4), 25);
    EXPECT_EQ(MoneyTaken(Player(0), 1), 100);
    EXPECT_EQ(MoneyTaken(Player(1), 4), 0);
    EXPECT_EQ(MoneyTaken(Player(1), 3), 1);
    EXPECT_EQ(MoneyTaken(Player(2), 4), 0) << "the devil is never robbed";
    EXPECT_EQ(MoneyTaken(Player(0), 0), 0);
    EXPECT_TRUE(MoneyWorthTaking(100));
    EXPECT_FALSE(MoneyWorthTaking(101));
    Player(0).p.money = -50;
    EXPECT_FALSE(MoneyWorthTaking(4)) << "debts and the devil's money are nothing to take";
}

TEST_F(BossTurn, RevenueIsRobbedFromAnAreaThatHoldsSomeAndThenCountsAsEmpty) {
    EmptyWorld();
    Village(3, 2, 0);
    World().villages[3].total = 700;
    Village(4, 2, 1);
    World().villages[4].total = 300;
    Village(9, 4, 2);
    World().villages[9].total = 50;
    Village(10, 2, 4); // nobody's: not in the bank, but its stored revenue goes too
    World().villages[10].total = 90;
    Game::SumVillageValues();
    EXPECT_EQ(AreaRevenue(2), 1000);
    EXPECT_EQ(AreaRevenue(4), 50);
    EXPECT_EQ(AreasWithRevenue(5), 2);
    EXPECT_EQ(AreasWithRevenue(4), 1) << "area 4 is not in play";

    // Draws of area 0 and 3 hold nothing: drawn again until area 2 comes up.
    DrawsWhere(3, [](const DrawList& d) { return d[0] % 4 == 0 && d[1] % 4 == 3 && d[2] % 4 == 2; });
    EXPECT_EQ(DrawRobbedArea(4), 2);
    EXPECT_EQ(Made(), 3);

    Param boss;
    boss.money = 999999500;
    EXPECT_EQ(RobArea(2, boss), 1000);
    EXPECT_EQ(boss.money, 999999999) << "nine digits";
    EXPECT_EQ(World().villages[3].total, 0);
    EXPECT_EQ(World().villages[4].total, 0);
    EXPECT_EQ(World().villages[10].total, 0);
    EXPECT_EQ(World().villages[9].total, 50);
    EXPECT_EQ(AreaRevenue(2), 0) << "the banks are summed anew";
    EXPECT_EQ(AreasWithRevenue(5), 1);

    EmptyWorld();
    Game::SumVillageValues();
    NextRandIs(0);
    EXPECT_EQ(DrawRobbedArea(9), -1);
    EXPECT_EQ(Draws(), 0) << "nothing to rob: no draw";
}

TEST_F(BossTurn, TheRockHostIsAPlayerOrTheBossByTwoDrawsAndTheRockStays4Or5Rounds) {
    DrawsWhere(2, [](const DrawList& d) { return d[0] % 3 == 2 && d[1] % 3 == 1; });
    EXPECT_EQ(DrawRockHost(3), 2);
    EXPECT_EQ(Made(), 2);
    DrawsWhere(2, [](const DrawList& d) { return d[0] % 3 == 2 && d[1] % 3 == 0; });
    EXPECT_EQ(DrawRockHost(3), 58);
    EXPECT_EQ(Made(), 2);
    for (std::uint32_t next : {4u, 7u}) {
        NextRandIs(next);
        EXPECT_EQ(DrawRockTurns(3), next % 2 ? 15 : 12);
        NextRandIs(next);
        EXPECT_EQ(DrawRockTurns(4), next % 2 ? 20 : 16);
    }
}

TEST_F(BossTurn, TheRockSearchWalksTheRoadToTheNextSquareAndGivesUpAfter16Tries) {
    // The host on (10, 10). Up: a road, then a square on (10, 7). Down: a square at once on
    // (10, 11). Left: a road into a gap. Right: a road off the map's edge (the map is 13 wide).
    Board board(13, 20);
    board.Set(10, 10, 20);
    board.Set(10, 9, 1);
    board.Set(10, 8, 6);
    board.Set(10, 7, 15);
    board.Set(10, 11, 12);
    board.Set(9, 10, 1);
    board.Set(11, 10, 1);
    board.Set(12, 10, 1);

    DrawsWhere(1, [](const DrawList& d) { return d[0] % 4 == 0; });
    RockSquare up = SearchRockSquare(board.cells, 10, 10, 0);
    EXPECT_TRUE(up.found);
    EXPECT_EQ(up.x, 10);
    EXPECT_EQ(up.y, 7);
    EXPECT_EQ(Made(), 1);

    // Left ends in a gap, right runs off the map: both are tries; then down.
    DrawsWhere(3, [](const DrawList& d) { return d[0] % 4 == 2 && d[1] % 4 == 3 && d[2] % 4 == 1; });
    RockSquare down = SearchRockSquare(board.cells, 10, 10, 0);
    EXPECT_TRUE(down.found);
    EXPECT_EQ(down.y, 11);
    EXPECT_EQ(Made(), 3);

    // Both squares hold rocks of slots 0-3 on this map: 16 tries and the rock is given up.
    World().rocks[1].cx = 10;
    World().rocks[1].cy = 7;
    World().rocks[3].cx = 10;
    World().rocks[3].cy = 11;
    DrawsWhere(1, [](const DrawList&) { return true; });
    EXPECT_FALSE(SearchRockSquare(board.cells, 10, 10, 0).found);
    EXPECT_EQ(Made(), 16);

    // A rock of another map, or a player's rock (slots 4-7), does not block a square.
    World().rocks[1].cx = 0;
    World().rocks[1].cy = 0;
    World().rocks[3].map = 2;
    World().rocks[6].cx = 10;
    World().rocks[6].cy = 7;
    DrawsWhere(1, [](const DrawList& d) { return d[0] % 4 == 0; });
    EXPECT_EQ(SearchRockSquare(board.cells, 10, 10, 0).y, 7);
    EXPECT_EQ(Made(), 1);
    DrawsWhere(1, [](const DrawList& d) { return d[0] % 4 == 1; });
    EXPECT_EQ(SearchRockSquare(board.cells, 10, 10, 0).y, 11);
    EXPECT_EQ(Made(), 1);

    // No road at all: 16 tries.
    Board bare(13, 20);
    DrawsWhere(1, [](const DrawList&) { return true; });
    EXPECT_FALSE(SearchRockSquare(bare.cells, 10, 10, 0).found);
    EXPECT_EQ(Made(), 16);

    EXPECT_EQ(FreeRockSlots(), 3);
    EXPECT_EQ(FirstFreeRockSlot(), 0);
    World().rocks[0].cy = 4;
    EXPECT_EQ(FirstFreeRockSlot(), 1);
    World().rocks[1].cx = 4;
    World().rocks[2].cx = 4;
    EXPECT_EQ(FreeRockSlots(), 0);
    EXPECT_EQ(FirstFreeRockSlot(), -1);
}

TEST_F(BossTurn, ADowngradeDrawsAmongDevelopedVillagesAndAnAssaultAmongThoseNotYetTaken) {
    EmptyWorld();
    Village(0, 0, 4, 0); // undeveloped
    Village(1, 0, 2, 2);
    Village(2, 0, 5, 2); // a monster's
    Village(5, 1, 4, 1); // an area not in play
    Village(6, 0, 6, 1); // the boss's
    EXPECT_EQ(DowngradeCount(8, 1), 1);
    EXPECT_EQ(DowngradeCount(8, 2), 2);
    EXPECT_EQ(DowngradeCount(1, 2), 0) << "village 1 is not in play";
    // The draw does not test the area: village 5 may come.
    DrawsWhere(3, [](const DrawList& d) { return d[0] % 8 == 0 && d[1] % 8 == 2 && d[2] % 8 == 5; });
    EXPECT_EQ(DrawDowngradeVillage(8), 5);
    EXPECT_EQ(Made(), 3);
    EmptyWorld();
    NextRandIs(3);
    EXPECT_EQ(DrawDowngradeVillage(8), -1);
    EXPECT_EQ(Draws(), 0);

    EmptyWorld();
    Village(0, 0, 4);
    Village(1, 0, 5);
    Village(2, 1, 1);
    Village(40, 1, 0); // beyond the villages in play, but its continent counts
    Village(3, 2, 4);  // continent not in play
    Village(4, 0, 6);
    EXPECT_EQ(AssaultCandidates(2), (std::vector<int>{0, 2, 40}));
    EXPECT_EQ(AssaultCandidates(2, {2}), (std::vector<int>{0, 40}));
    EXPECT_TRUE(AssaultCandidates(0).empty());
}

TEST_F(BossTurn, TheMoveNeedsABossVillageAndASecondVillageAndNeverLandsOnTheOldOne) {
    EmptyWorld();
    EXPECT_EQ(BossVillage(), -1);
    EXPECT_FALSE(CanMove(54)) << "no village of his";
    Village(7, 0, 6);
    Village(12, 1, 6);
    EXPECT_EQ(BossVillage(), 7);
    EXPECT_TRUE(CanMove(2));
    EXPECT_FALSE(CanMove(1)) << "one village in play";
    EXPECT_FALSE(CanMove(0));
    DrawsWhere(3, [](const DrawList& d) { return d[0] % 8 == 7 && d[1] % 8 == 7 && d[2] % 8 == 3; });
    EXPECT_EQ(DrawMoveVillage(7, 8), 3);
    EXPECT_EQ(Made(), 3);
}

TEST_F(BossTurn, RevivalHealsEveryMonsterAndClearsItsAilmentsButNotTheOtherEntries) {
    for (int i = 0; i < WorldRecord::kEnemyCount; ++i) {
        Param& p = World().enemies[i].m_param.p;
        p.max_hp = 100 + i;
        p.hp = 3;
        p.status.fill(7);
    }
    ReviveEnemies();
    for (int i = 0; i < WorldRecord::kEnemyCount; ++i) {
        const Param& p = World().enemies[i].m_param.p;
        EXPECT_EQ(p.hp, 100 + i);
        for (int s : {1, 4, 5, 6, 8, 11, 12, 13, 19, 22}) EXPECT_EQ(p.status[std::size_t(s)], 0) << s;
        for (int s : {0, 2, 3, 7, 9, 10, 14, 29}) EXPECT_EQ(p.status[std::size_t(s)], 7) << s;
    }
}

TEST_F(BossTurn, FridayTakesAFiftiethOfTheSavingsWithinTheLimits) {
    struct Case {
        int savings, bossMoney, share, savingsAfter, bossAfter;
    };
    const Case cases[] = {
        {49, 10, 0, 49, 10},
        {100, 10, 2, 98, 12},
        {999999999, 999999990, 19999999, 980000000, 999999999},
        {-500, 0, 0, -500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savings);
        Player(0).savings = c.savings;
        Param boss;
        boss.money = c.bossMoney;
        EXPECT_EQ(RaidSavings(Player(0), boss), c.share);
        EXPECT_EQ(Player(0).savings, c.savingsAfter);
        EXPECT_EQ(boss.money, c.bossAfter);
    }
}

TEST_F(BossTurn, TheWhaleSwimsToCell19InsideItsRectangleColumnByColumn) {
    Board sea(40, 40);
    sea.Set(9, 20, 19);
    sea.Set(9, 8, 19);
    sea.Set(30, 27, 19);
    sea.Set(31, 20, 19); // outside
    sea.Set(8, 7, 19);   // outside
    sea.Set(12, 12, 18);
    EXPECT_EQ(WhaleSquares(sea.cells), (std::vector<Square>{{9, 8}, {9, 20}, {30, 27}}));
    EXPECT_TRUE(WhaleSquares(Game::BoardCells{}).empty());
}

} // namespace BossTurnRulesTestLocal
