// The draws of the status spells' presentations: how many, in which order and what each gives.
#include "game/rules/RulesFixture.h"
#include "gamework/rules/StatusSpellDraws.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <array>
#include <vector>

namespace StatusSpellDrawsTestLocal {

using namespace GameWork;
using StatusSpellDraws::Point;

class StatusSpellsDraws : public RulesTest::GameFixture {
protected:
    // The draws the generator gives from now on, without moving it.
    static std::vector<std::uint32_t> Upcoming(int n) { return TestSupport::DrawsFrom(TestSupport::Random(), n); }
};

// Each snake redraws its row until it finds one that no earlier snake has, then draws its palette;
// whatever the generator gives, the six rows are the six rows of the table, and every draw is used.
TEST_F(StatusSpellsDraws, CobraStrikesSnakesTakeEveryRowOnceEachWithItsPaletteDraw) {
    for (std::uint32_t first = 0; first < 30; ++first) {
        SCOPED_TRACE(first);
        NextRandIs(first);
        const std::vector<std::uint32_t> draws = Upcoming(200);
        const auto snakes = StatusSpellDraws::DrawSnakes();
        std::array<int, 6> rows{};
        for (std::size_t k = 0; k < snakes.size(); ++k)
            rows[k] = snakes[k].row;
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
        // The first snake takes the first draw's row and the second draw's palette; the last draw of
        // all is the last snake's palette.
        EXPECT_EQ(snakes[0].row, int(first % 6));
        EXPECT_EQ(snakes[0].palette, int(draws[1] % 3));
        ASSERT_GE(Draws(), 12);
        EXPECT_EQ(snakes[5].palette, int(draws[std::size_t(Draws() - 1)] % 3));
        EXPECT_EQ(snakes[5].row, int(draws[std::size_t(Draws() - 2)] % 6));
    }
}

// A repeated row is drawn again: with the first two row draws equal, the second snake's row comes
// from the third draw (a palette draw lies between).
TEST_F(StatusSpellsDraws, ARepeatedSnakeRowIsDrawnAgain) {
    for (std::int32_t seed = 1;; ++seed) {
        const std::vector<std::uint32_t> d = TestSupport::DrawsFrom({seed, 8}, 4);
        if (d[0] % 6 != d[2] % 6) continue;
        CRandom::GetInstance()->SetState({seed, 8});
        const auto snakes = StatusSpellDraws::DrawSnakes();
        EXPECT_EQ(snakes[0].row, int(d[0] % 6));
        EXPECT_EQ(snakes[1].row, int(d[3] % 6));
        break;
    }
}

// Worked by hand: the sheep's y draw comes before its x draw, a spark's y before its x, a Nonap Beast
// particle's x before its y.
TEST_F(StatusSpellsDraws, SheepSparksAndParticlesDrawTheirCoordinatesInOrder) {
    NextRandIs(21); // 21 % 16 = 5 for the first sheep's y
    const std::vector<std::uint32_t> d = Upcoming(2);
    const auto sheep = StatusSpellDraws::DrawSheep();
    EXPECT_EQ(Draws(), 38);
    EXPECT_EQ(sheep[0], (Point{210 + 160 + 2 * int(d[1] % 8), 48 + 5}));

    NextRandIs(50); // 50 % 48 = 2
    const std::uint32_t second = Upcoming(2)[1];
    EXPECT_EQ(StatusSpellDraws::DrawSpark(), (Point{int(second % 48) - 24, 2}));
    EXPECT_EQ(Draws(), 2);

    NextRandIs(50);
    EXPECT_EQ(StatusSpellDraws::DrawNonapParticle(), (Point{-2, int(second % 32) + 16}));
    EXPECT_EQ(Draws(), 2);

    struct Case {
        std::uint32_t draw;
        int jitter;
        bool wail;
    };
    for (const Case& c : std::vector<Case>{{0, -6, true}, {11, 5, false}, {32, 2, true}, {45, 3, false}}) {
        NextRandIs(c.draw);
        EXPECT_EQ(StatusSpellDraws::DrawTrailJitter(), c.jitter);
        NextRandIs(c.draw);
        EXPECT_EQ(StatusSpellDraws::DrawWail(), c.wail);
        EXPECT_EQ(Draws(), 1);
    }
}

} // namespace StatusSpellDrawsTestLocal
