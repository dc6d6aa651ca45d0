/*
 * Checks the ranking's calculations on plain values, without a running game. They build on each
 * other: PrepareHistory makes room and yields the count, RecordAndMeasure writes this week's worth
 * into column count and derives the scale, and SortOrders compares those totals with column count
 * - 1. The scale and orders then feed GraphY, MarkY and GraphSegments. Titles, category tables and
 * the animation steps stand apart from that chain and are tested on their own inputs.
 */
#include "event/ranking/RankingRules.h"

#include "foundation/records/Player.h"
#include "foundation/records/VILLAGE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace RankingRulesTestLocal {

using namespace Event::Ranking;

TEST(RankingHistoryTest, FirstRankingClearsAndLaterOnesShiftPastTwentyFourPoints) {
    struct Case {
        int week;
        int count;
        bool cleared;
        bool shifted;
    };
    // The count is week - 1, capped at 24. Weeks 1 and 2 wipe the history, since no comparison
    // with an earlier ranking is possible yet. Week 25 fills the last column, 24, without a shift;
    // from week 26 the columns are full and everything moves left to free column 24 again.
    const Case cases[] = {
        {1, 0, true, false},    {2, 1, true, false},   {3, 2, false, false},
        {25, 24, false, false}, {26, 24, false, true}, {40, 24, false, true},
    };
    for (const Case& c : cases) {
        History history{};
        for (int p = 0; p < kSlots; ++p) {
            for (int i = 0; i < kHistoryColumns; ++i)
                history[p][i] = 100 * p + i;
        }
        EXPECT_EQ(PrepareHistory(history, c.week), c.count) << "week " << c.week;
        // Slot 3 starts with 305 in column 5. A shift brings in its right neighbour, 306, and a
        // wipe leaves 0.
        const int expected = c.cleared ? 0 : (c.shifted ? 300 + 6 : 300 + 5);
        EXPECT_EQ(history[3][5], expected) << "week " << c.week;
        if (c.shifted) {
            EXPECT_EQ(history[3][23], 324) << "the newest recorded point moves left by one";
        }
    }
}

TEST(RankingHistoryTest, RecordedWorthIsClampedBothWays) {
    EXPECT_EQ(ClampWorth(1000000000), 999999999);
    // The argument has to be wider than 32 bits: cut down to an int, this value would become
    // -705032704 and pass through unclamped.
    EXPECT_EQ(ClampWorth(-5000000000LL), -999999999);
    History history{};
    // The last two arguments are the count, which is also the column written, and the number of
    // players. Clamping comes before measuring, so the range is at most 1999999998, which still
    // fits a 32-bit int.
    const GraphScale scale = RecordAndMeasure(history, {2000000000, -2000000000, 5, 0}, 3, 3);
    EXPECT_EQ(history[0][3], 999999999);
    EXPECT_EQ(history[1][3], -999999999);
    EXPECT_EQ(scale.minimum, -999999999);
    EXPECT_EQ(scale.maximum, 999999999);
    EXPECT_EQ(scale.range, 1999999998);
}

TEST(RankingOrderTest, ExchangeSortPlacesAndMovedFlags) {
    struct Case {
        const char* name;
        std::array<int, 4> totals;
        std::array<int, 4> lastWeek;
        int count;
        int players;
        std::array<int, 4> current;
        std::array<int, 4> previous;
        std::array<bool, 4> moved;
    };
    // In "unstable", position 0 takes player 1, then swaps him with player 3, which sends player 1
    // to the end behind his equal, player 2. The later swaps move player 0 down and give 3, 2, 1,
    // 0. A stable sort would give 3, 1, 2, 0 and fail this case.
    const Case cases[] = {
        // First ranking: previous is the player order, so anyone out of index order moves.
        {"first",
         {10, 40, 30, 20},
         {99, 0, 0, 0},
         1,
         4,
         {1, 2, 3, 0},
         {0, 1, 2, 3},
         {true, true, true, true}},
        {"all equal",
         {7, 7, 7, 7},
         {7, 7, 7, 7},
         5,
         4,
         {0, 1, 2, 3},
         {0, 1, 2, 3},
         {false, false, false, false}},
        // Tied players keep their relative order; the lower one is passed by both.
        {"ties", {5, 9, 9, 1}, {0, 0, 0, 0}, 3, 4, {1, 2, 0, 3}, {0, 1, 2, 3}, {true, true, true, false}},
        // The exchange sort is not stable: a later swap can carry a player past its equal.
        {"unstable", {1, 5, 5, 9}, {0, 0, 0, 0}, 3, 4, {3, 2, 1, 0}, {0, 1, 2, 3}, {true, true, true, true}},
        {"rise",
         {50, 60, 0, 0},
         {60, 50, 0, 0},
         2,
         2,
         {1, 0, 2, 3},
         {0, 1, 2, 3},
         {true, true, false, false}},
        {"unchanged",
         {3, 2, 1, 0},
         {30, 20, 10, 0},
         8,
         3,
         {0, 1, 2, 3},
         {0, 1, 2, 3},
         {false, false, false, false}},
        {"fell", {1, 2, 3, 4}, {4, 3, 2, 1}, 4, 4, {3, 2, 1, 0}, {0, 1, 2, 3}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        History history{};
        for (int p = 0; p < 4; ++p)
            history[p][c.count - 1] = c.lastWeek[p];
        // Last week's values sit in column count - 1, where the sort looks for the previous order.
        // Slots beyond the number of players keep their own index, as "rise" shows with 2 and 3.
        const Orders orders = SortOrders(c.totals, history, c.count, c.players);
        EXPECT_EQ(orders.current, c.current) << c.name;
        for (int p = 0; p < c.players; ++p) {
            // currentPlace is the inverse of current: one maps player to place, the other place to
            // player.
            EXPECT_EQ(orders.current[orders.currentPlace[p]], p) << c.name;
            EXPECT_EQ(orders.Moved(p), c.moved[p]) << c.name << " player " << p;
        }
        const bool any = std::any_of(c.moved.begin(), c.moved.end(), [](bool m) { return m; });
        EXPECT_EQ(orders.AnyMoved(c.players), any) << c.name;
    }
}

TEST(RankingOrderTest, PreviousOrderFollowsLastWeeksRecordedValue) {
    History history{};
    history[0][4] = 10;
    history[1][4] = 30;
    history[2][4] = 20;
    // Last week 30, 20, 10 ranked players 1, 2, 0; now 30, 20, 10 belong to 0, 2, 1. Moved() takes
    // a player, not a place: player 2 is second both times and has not moved, although the third
    // place changed hands.
    const Orders orders = SortOrders({30, 10, 20, 0}, history, 5, 3);
    EXPECT_EQ(orders.previous, (std::array<int, 4>{1, 2, 0, 3}));
    EXPECT_EQ(orders.previousPlace[0], 2);
    EXPECT_EQ(orders.currentPlace[0], 0);
    EXPECT_TRUE(orders.Moved(0));
    EXPECT_FALSE(orders.Moved(2));
}

TEST(RankingGraphTest, RangeAndPlacement) {
    // Flat graph: range 1, minimum lowered by 1.
    History flat{};
    // Equal values would give a range of 0, and placement divides by the range. Lowering the
    // minimum to 499 makes it 1 and puts the flat line at the top of the 136-pixel graph.
    GraphScale scale = RecordAndMeasure(flat, {500, 500, 500, 500}, 0, 4);
    EXPECT_EQ(scale.minimum, 499);
    EXPECT_EQ(scale.range, 1);
    EXPECT_EQ(GraphY(500, scale, 100), 100 + 51 - 136);

    // The maximum starts at 1, so an all-negative graph still reaches up to 1.
    History negative{};
    scale = RecordAndMeasure(negative, {-100, -300, 0, 0}, 2, 2);
    EXPECT_EQ(scale.minimum, -300);
    EXPECT_EQ(scale.maximum, 1);
    EXPECT_EQ(scale.range, 301);
    // Height is (value - minimum) * 136 / range in whole numbers: 40800 / 301 gives 135, so y is
    // 51 - 135 = -84.
    EXPECT_EQ(GraphY(0, scale, 0), 51 - 300 * 136 / 301);
    // Marks use a scale three times as tall, with the minimum at 459 and the maximum 3 * 136
    // higher, at 51.
    EXPECT_EQ(MarkY(-300, scale), 459);

    // Only rows of players in the game are measured.
    History absent{};
    absent[3][0] = -5000;
    scale = RecordAndMeasure(absent, {10, 20, 0, 0}, 1, 2);
    // The 0 comes from the empty column 0 of the two players present, as columns before the
    // recorded one are measured too.
    EXPECT_EQ(scale.minimum, 0);

    // A wide range divides both sides by 1000 before scaling.
    const GraphScale wide{0, 20000000, 20000000};
    // 20000000 * 136 would overflow a 32-bit int, while 20000 * 136 does not. Here 10000 * 136 /
    // 20000 is 68, giving y = -17.
    EXPECT_EQ(GraphY(10000999, wide, 0), 51 - 10000 * 136 / 20000);
    EXPECT_EQ(MarkY(20000000, wide), 459 - 3 * 136);
    const GraphScale narrow{0, 9999999, 9999999};
    EXPECT_EQ(GraphY(5000000, narrow, 0), static_cast<int>(51 - 5000000LL * 136 / 9999999));
}

TEST(RankingGraphTest, PointsSpreadAcrossTheWidth) {
    EXPECT_EQ(PointX(0, 24), 0);
    // The product is divided last, 190 * 1 / 24 = 7. Adding up steps of 7 instead would end at
    // 168, short of the full width of 190.
    EXPECT_EQ(PointX(1, 24), 7);
    EXPECT_EQ(PointX(24, 24), 190);
    EXPECT_EQ(PointX(1, 3), 63);
    EXPECT_EQ(PointX(2, 3), 126);
}

TEST(RankingGraphTest, SegmentsRunPlaceByPlaceInThePlaceOrder) {
    History history{};
    history[0][0] = 0;
    history[0][1] = 100;
    history[1][0] = 100;
    history[1][1] = 0;
    const Orders orders = SortOrders({100, 0, 0, 0}, history, 1, 2);
    const GraphScale scale{0, 100, 100};
    // Arguments after the scale are count, players and the x and y origin. Each player gets count
    // segments, joining column i to i + 1, so 24 points and 4 players make 96, and a count of 0
    // makes none.
    const std::vector<GraphSegment> segments = GraphSegments(history, orders, scale, 1, 2, 10, 20);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].place, 0);
    EXPECT_EQ(segments[0].x0, 10);
    EXPECT_EQ(segments[0].x1, 200);
    EXPECT_EQ(segments[0].y0, 20 + 51) << "player 0 leads and starts at the bottom";
    EXPECT_EQ(segments[0].y1, 20 + 51 - 136);
    EXPECT_EQ(segments[1].y0, 20 + 51 - 136);
    EXPECT_TRUE(GraphSegments(history, orders, scale, 0, 2, 0, 0).empty());
    EXPECT_EQ(GraphSegments(history, orders, scale, 24, 4, 0, 0).size(), 96u);
    // A minimum of 0 puts zero on the bottom edge, so a separate line is needed just for graphs
    // that go below it.
    EXPECT_TRUE(HasZeroLine(GraphScale{-1, 5, 6}));
    EXPECT_FALSE(HasZeroLine(GraphScale{0, 5, 5}));
}

struct TitleFixture {
    std::vector<GameWork::Player> players;
    GameWork::VILLAGE villages[54];

    // Starts from a game in which nobody earns a title: owner 4 is no player, and level 1 earns
    // nothing.
    explicit TitleFixture(int count) : players(count) {
        for (auto& v : villages)
            v.owner = 4;
        for (auto& p : players)
            p.m_param.p.lv = 1;
    }
    // Works the title out afresh from the current records, so a test can change them between
    // calls.
    int Title(int a) const { return CalcTitle(a, players, villages, 54); }
};

TEST(RankingTitleTest, EachDistinctionGoesToTheMostIncludingTies) {
    TitleFixture f(3);
    // Everyone ties at zero here, and a tie at zero earns no bit.
    EXPECT_EQ(f.Title(0), 0) << "nobody has anything and level 1";

    f.villages[0].owner = 1;
    f.villages[1].owner = 2;
    f.villages[2].owner = 3; // no such player in a three-player game: not counted for anyone
    f.villages[3].owner = 3;
    EXPECT_EQ(f.Title(0), 0);
    // Players 1 and 2 hold one village each and share bit 1. Counting owner 3's two villages would
    // have taken it from both.
    EXPECT_EQ(f.Title(1), 1);
    EXPECT_EQ(f.Title(2), 1);

    // Bit 0x80 marks an entry as appraised and the low bits hold the number. Player 0's 3 equals
    // player 1's 2 + 1, so both get bit 2.
    f.players[0].m_param.trs[5] = 0x80 | 3; // appraised, three held
    f.players[1].m_param.trs[7] = 0x80 | 2;
    f.players[1].m_param.trs[8] = 0x80 | 1;
    f.players[2].m_param.trs[9] = 50; // held, not appraised: not counted
    EXPECT_EQ(f.Title(0), 2);
    EXPECT_EQ(f.Title(1), 1 | 2);

    f.players[2].m_param.mas_p[2] = 9; // its own slot is skipped
    f.players[2].m_param.mas_p[0] = 1;
    f.players[2].m_param.mas_m = {1, 1, 0};
    f.players[0].m_param.ass = {0, 0, 4};
    // Distinctions add up as bits: 1 for villages, 4 for mas_p, 8 for mas_m. Player 0's ass entry
    // adds 16 to the 2 already held.
    EXPECT_EQ(f.Title(2), 1 | 4 | 8);
    EXPECT_EQ(f.Title(0), 2 | 16);
}

TEST(RankingTitleTest, LevelGivesTheTopBitOrTheConsolationTitle) {
    TitleFixture f(4);
    f.players[1].m_param.p.lv = 5;
    f.players[2].m_param.p.lv = 5;
    f.players[3].m_param.p.lv = 3;
    EXPECT_EQ(f.Title(0), 0) << "level 1 never wins the level bit";
    EXPECT_EQ(f.Title(1), 32);
    EXPECT_EQ(f.Title(2), 32);
    // The consolation title goes to a player above level 1 who has neither the top level nor
    // another distinction.
    EXPECT_EQ(f.Title(3), 64);
    f.players[3].m_param.mas_m = {2, 0, 0};
    EXPECT_EQ(f.Title(3), 8) << "any distinction replaces the consolation title";

    TitleFixture single(1);
    EXPECT_EQ(single.Title(0), 0);
    single.players[0].m_param.p.lv = 2;
    EXPECT_EQ(single.Title(0), 32);
}

TEST(RankingCategoryTest, BubbleSortPerCategoryAndSharedPlaces) {
    CategoryValues values{};
    values[0] = {10, 30, 30, 20}; // attack: 1 and 2 tie for first
    values[1] = {5, 5, 5, 5};     // defense: all tied
    values[2] = {1, 2, 3, 4};     // magic
    values[3] = {9, 0, 9, 0};     // speed
    values[4] = {0, 7, 0, 99};    // stamina: player 3 absent in a three-player game
    // Rows are categories and entries are players in order of value. Ties stay in index order
    // here, and the absent player 3 keeps the last slot even with the highest stamina, 99.
    const CategoryTable table = RankCategories(values, 3);
    EXPECT_EQ(table[0], (std::array<int, 4>{1, 2, 0, 3}));
    EXPECT_EQ(table[1], (std::array<int, 4>{0, 1, 2, 3}));
    EXPECT_EQ(table[2], (std::array<int, 4>{2, 1, 0, 3}));
    EXPECT_EQ(table[3], (std::array<int, 4>{0, 2, 1, 3}));
    EXPECT_EQ(table[4], (std::array<int, 4>{1, 0, 2, 3}));

    // Places follow the sorted row, not the player index: 30, 30, 10 gives 1, 1, 2. The place
    // after a tie is the next number, not one skipped, and the absent slot holds 0.
    EXPECT_EQ(CategoryPlaces(values, table, 0, 3), (std::array<int, 4>{1, 1, 2, 0}));
    EXPECT_EQ(CategoryPlaces(values, table, 1, 3), (std::array<int, 4>{1, 1, 1, 0}));
    EXPECT_EQ(CategoryPlaces(values, table, 2, 3), (std::array<int, 4>{1, 2, 3, 0}));
    EXPECT_EQ(CategoryPlaces(values, table, 3, 3), (std::array<int, 4>{1, 1, 2, 0}));

    const CategoryTable four = RankCategories(values, 4);
    EXPECT_EQ(four[4], (std::array<int, 4>{3, 1, 0, 2}));
    EXPECT_EQ(four[2], (std::array<int, 4>{3, 2, 1, 0}));
}

TEST(RankingCategoryTest, ValuesAreReadInRowOrder) {
    // Five different values in the second player's column show up both a swapped category and a
    // swapped index.
    std::vector<GameWork::Player> players(2);
    auto& p = players[1].m_param;
    p.p.atk = 1;
    p.p.def = 2;
    p.p.mgc = 3;
    p.p.spd = 4;
    p.phy = 5;
    const CategoryValues values = CategoryValuesOf(players);
    for (int c = 0; c < kCategories; ++c)
        EXPECT_EQ(values[c][1], c + 1);
}

TEST(RankingPresentationTest, ColoursAnimesBounceAndMoves) {
    EXPECT_EQ(CharacterColour(0).r, 231);
    EXPECT_EQ(CharacterColour(5).b, 223);
    EXPECT_EQ(CharacterColour(8).r, 37);
    EXPECT_EQ(SettledPieceAnime(0, 3), 11);
    EXPECT_EQ(SettledPieceAnime(7, 2), 12);
    EXPECT_EQ(SettledPieceAnime(8, 1), 17);

    int scale = 0;
    int bounce = 0;
    int peak = 0;
    // The same two variables go through all 46 frames in order, since each step continues from the
    // values left by the last. The bounce overshoots to 6783 before settling at 4225.
    for (int f = 0; f < 46; ++f) {
        BounceStep(f, scale, bounce);
        peak = std::max(peak, bounce);
        if (f == 14) {
            EXPECT_EQ(bounce, 15 * 384) << "a step of 1024 counts as 384";
        }
    }
    EXPECT_EQ(scale, 4096) << "the vertical scale ends at 1";
    EXPECT_EQ(peak, 6783);
    EXPECT_EQ(bounce, 4225);
    // The lift grows by 48 pixels for each place above the last, in units of 4096. Place 3 gets
    // none and stays at 73; place 0 gets 4225 * 144 / 4096 = 148 and ends at -75.
    EXPECT_EQ(BouncedPieceY(bounce, 3), 73);
    EXPECT_EQ(BouncedPieceY(bounce, 0), 73 - 4225 * 3 * 48 / 4096);

    // Arguments are start, end, frame and number of frames. The way covered is cut to whole
    // pixels, so 144 * 1 / 120 moves by 1, and the last frame lands exactly on the end.
    EXPECT_EQ(MovedTo(320, 0, 40, 80), 160);
    EXPECT_EQ(MovedTo(-133, 11, 1, 120), -132);
    EXPECT_EQ(MovedTo(5, 9, 80, 80), 9);
}

} // namespace RankingRulesTestLocal
