// The rules the villain's board actions share with other spells: the trap candidates of the areas
// in play (sized by the rectangles, not by a fixed array), the first free trap record, and a village
// one development level down with its base values.
#include "game/rules/RulesFixture.h"
#include "gamework/rules/TrapCandidates.h"
#include "gamework/rules/VillageBaseTable.h"
#include "gamework/rules/VillageDowngrade.h"

#include <cstdint>
#include <vector>

namespace BossWorldRulesTestLocal {

using namespace GameWork;

// A board map of its own cells, 0 everywhere until set.
struct Board {
    Board(int columns, int rows) : storage(std::size_t(columns * rows), 0), cells{storage.data(), columns, rows} {}
    void Set(int x, int y, int kind) { cells.Set(x, y, std::uint16_t(kind)); }
    std::vector<std::uint16_t> storage;
    Game::BoardCells cells;
};

class BossWorldActions : public RulesTest::GameFixture {};

TEST_F(BossWorldActions, TrapCandidatesAreTheSquaresAbove39OfTheAreasInPlayColumnByColumn) {
    Board board(130, 130);
    board.Set(50, 60, 40);  // area 0
    board.Set(50, 54, 120); // area 0, same column, higher up: listed first
    board.Set(47, 70, 40);  // area 0, an earlier column
    board.Set(48, 70, 39);  // not above 39
    board.Set(30, 40, 60);  // area 1
    board.Set(40, 80, 60);  // area 2
    board.Set(27, 30, 50);  // outside every rectangle of areas 0-2
    const std::vector<TrapSquare> two = TrapCandidates(board.cells, 2);
    EXPECT_EQ(two, (std::vector<TrapSquare>{{47, 70}, {50, 54}, {50, 60}, {30, 40}}));
    const std::vector<TrapSquare> three = TrapCandidates(board.cells, 3);
    ASSERT_EQ(three.size(), 5u);
    EXPECT_EQ(three.back(), (TrapSquare{40, 80}));
    EXPECT_TRUE(TrapCandidates(board.cells, 0).empty());
    EXPECT_TRUE(TrapCandidates(board.cells, -2).empty());
}

TEST_F(BossWorldActions, AFullBoardGivesEverySquareOfTheRectanglesBeyondTheOld8000AndNothingOffTheMap) {
    Board full(130, 130);
    for (int x = 0; x < 130; ++x)
        for (int y = 0; y < 130; ++y) full.Set(x, y, 100);
    // The rectangles cover 8477 squares; the square (100, 38..43) lies in areas 3 and 6 and comes twice.
    EXPECT_EQ(int(TrapCandidates(full.cells, 9).size()), 8477);
    EXPECT_EQ(int(TrapCandidates(full.cells, 12).size()), 8477);

    // A map 60 squares wide: only the parts of the rectangles on it count.
    Board narrow(60, 130);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 130; ++y) narrow.Set(x, y, 100);
    int expected = 0;
    for (const TrapArea& a : TrapAreaTable)
        for (int x = a.x0; x <= a.x1 && x < 60; ++x) expected += a.y1 - a.y0 + 1;
    EXPECT_EQ(int(TrapCandidates(narrow.cells, 9).size()), expected);
    EXPECT_TRUE(TrapCandidates(Game::BoardCells{}, 9).empty());
}

TEST_F(BossWorldActions, ATrapGoesIntoTheFirstFreeRecordOnMap0AndNoneWhenAllAreTaken) {
    World().traps[0].cx = 5;
    World().traps[1].cy = 7; // cx 0 but cy set: taken
    World().traps[3].cx = 9;
    World().traps[3].cy = 9;
    EXPECT_EQ(FreeTrapCount(), 17);
    World().traps[2].map = 3;
    EXPECT_EQ(SetTrap(60, 61), 2);
    EXPECT_EQ(World().traps[2].cx, 60u);
    EXPECT_EQ(World().traps[2].cy, 61u);
    EXPECT_EQ(World().traps[2].map, 0u);
    EXPECT_EQ(World().traps[2].pno, 58u);
    EXPECT_EQ(SetTrap(62, 63, 1), 4);
    EXPECT_EQ(World().traps[4].pno, 1u);
    EXPECT_EQ(FreeTrapCount(), 15);
    for (int i = 0; i < 15; ++i) EXPECT_GE(SetTrap(70, 70), 5);
    EXPECT_EQ(FreeTrapCount(), 0);
    EXPECT_EQ(SetTrap(71, 71), -1);
}

TEST_F(BossWorldActions, AVillageGoesOneLevelDownToItsBaseValues) {
    struct Case {
        int village;
        unsigned lv;
        bool lowered;
        unsigned lvAfter;
        int incomeFactor, nextFactor;
    };
    const Case cases[] = {
        {3, 2, true, 1, 2, 3},  // city to town: twice the base income, three times the base next
        {17, 1, true, 0, 1, 1}, // town to village: the base values
        {53, 2, true, 1, 2, 3},
        {8, 0, false, 0, 0, 0}, // already at the bottom: untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.village);
        VILLAGE& v = World().villages[c.village];
        v.lv = c.lv;
        v.income = 12345;
        v.next = 67890;
        v.total = 555;
        EXPECT_EQ(LowerVillageLevel(c.village), c.lowered);
        EXPECT_EQ(v.lv, c.lvAfter);
        const VillageBase base = VillageBaseTable[std::size_t(c.village)];
        EXPECT_EQ(v.income, c.lowered ? base.income * c.incomeFactor : 12345);
        EXPECT_EQ(v.next, c.lowered ? base.next * c.nextFactor : 67890);
        EXPECT_EQ(v.total, 555);
    }
    EXPECT_FALSE(LowerVillageLevel(-1));
    EXPECT_FALSE(LowerVillageLevel(54));
}

} // namespace BossWorldRulesTestLocal
