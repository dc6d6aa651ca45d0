// The rules of the field items' scenes: the Gold Bug's double-or-nothing with its poses, the Field
// Warp's ripple offsets, the White Arrow's hand-over of a town to Raruzez, and the presentation
// draws of the Elixir, the Gold Bug and the Field Warp, each worked out by hand from its draws.
#include "game/rules/RulesFixture.h"
#include "gamework/rules/GoldBugGamble.h"
#include "gamework/rules/ItemSparkDraws.h"
#include "gamework/rules/WarpRipple.h"
#include "gamework/rules/WhiteArrowTown.h"
#include "support/RandomDraws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace ItemSceneRulesTestLocal {

using namespace GameWork;

// An odd draw doubles the money and an even one sets it to 0. The pose follows whether the change
// is welcome: with money above 0 doubling pleases, while at 0 or in debt doubling dismays and the
// wipe-out pleases.
TEST(GoldBugGamble, DoublesWithinTheLimitInBothSignsOrTakesEverythingWithThePoseOfTheOutcome) {
    struct Row {
        int money;
        std::uint32_t draw;
        GoldBugOutcome outcome;
    };
    // Doubling is held within plus or minus 999999999: 500000000 would become 1000000000 and is
    // cut to 999999999, and -600000000 stops at -999999999 instead of -1200000000. A balance
    // already at the limit stays there and still counts as a win.
    for (const Row row :
         {Row{1000, 7, {2000, kGoldBugPleased}}, Row{1000, 8, {0, kGoldBugDismayed}},
          Row{0, 1, {0, kGoldBugDismayed}}, Row{0, 2, {0, kGoldBugPleased}},
          Row{500000000, 3, {999999999, kGoldBugPleased}}, Row{-600000000, 3, {-999999999, kGoldBugDismayed}},
          Row{-600000000, 4, {0, kGoldBugPleased}}, Row{999999999, 1, {999999999, kGoldBugPleased}},
          Row{-5, 1, {-10, kGoldBugDismayed}}}) {
        SCOPED_TRACE(std::to_string(row.money) + " " + std::to_string(row.draw));
        EXPECT_EQ(GoldBugGamble(row.money, row.draw), row.outcome);
    }
}

TEST(WarpRipple, RowsStayAtDivisor4096AndWobbleByOneAt2048AndSevenAt520) {
    // Scans each phase and row for the smallest and largest offset. Both start at 0, which phase
    // 0, row 0 gives anyway.
    const auto extremes = [](int divisor) {
        int low = 0, high = 0;
        for (int phase = 0; phase < kRipplePhases; ++phase)
            for (int row = 0; row < kRippleRows; ++row) {
                const int offset = RippleOffset(phase, row, divisor);
                low = std::min(low, offset);
                high = std::max(high, offset);
            }
        return std::array<int, 2>{low, high};
    };
    // Angles go in steps of 20 degrees, so the sine never gets past 0.985. At 4096 the product
    // stays below 1 and is cut to 0; at 2048 it peaks at 1.97 and is cut to 1.
    EXPECT_EQ(extremes(4096), (std::array<int, 2>{0, 0}));
    EXPECT_EQ(extremes(2048), (std::array<int, 2>{-1, 1}));
    EXPECT_EQ(extremes(520), (std::array<int, 2>{-7, 7}));
    // sin(20 (p + k)) / d × 4096, whole: at phase 0 row 4 (80 degrees) 4096 / 520 × 0.985 = 7.76.
    EXPECT_EQ(RippleOffset(0, 4, 520), 7);
    // The product is -7.76 and is cut towards zero, so -7; rounding down would give -8 and make
    // the ripple lopsided.
    EXPECT_EQ(RippleOffset(0, 13, 520), -7) << "260 degrees";
    EXPECT_EQ(RippleOffset(0, 0, 520), 0);
    EXPECT_EQ(RippleOffset(37, 3, 2048), RippleOffset(1, 3, 2048)) << "the phase counts modulo 36";
    EXPECT_EQ(RippleOffset(1, 3, 2048), 1) << "80 degrees";
}

// Villages at (10 + i, 90) owned by nobody, but for those a row gives.
std::vector<VILLAGE> Villages(std::initializer_list<std::array<unsigned, 4>> special) {
    std::vector<VILLAGE> villages(8);
    for (std::size_t i = 0; i < villages.size(); ++i) {
        villages[i].cx = unsigned(10 + i);
        villages[i].cy = 90;
        villages[i].owner = kUnownedTown;
    }
    // Each special entry is index, x, y, owner. The index is not checked, so it must stay below
    // the 8 villages made above.
    for (const auto& [i, x, y, owner] : special) {
        villages[i].cx = x;
        villages[i].cy = y;
        villages[i].owner = owner;
    }
    return villages;
}

TEST(WhiteArrowTown, RaruzezLeavesHisTownAndTakesTheOneOnTheSquareWhoeverOwnedIt) {
    std::vector<VILLAGE> v = Villages({{2, 40, 50, 1}, {5, 30, 20, kRaruzezTown}});
    EXPECT_EQ(HandTownToRaruzez(v, 40, 50), std::vector<int>{2}) << "a player's village passes";
    EXPECT_EQ(v[2].owner, kRaruzezTown);
    EXPECT_EQ(v[5].owner, kUnownedTown);

    v = Villages({{5, 30, 20, kRaruzezTown}});
    // The old town is given up even when the target square has no village, so Raruzez may end up
    // with no town at all.
    EXPECT_EQ(HandTownToRaruzez(v, 44, 51), std::vector<int>{}) << "no village on the square";
    EXPECT_EQ(std::count_if(v.begin(), v.end(), [](const VILLAGE& t) { return t.owner == kRaruzezTown; }), 0);

    v = Villages({{5, 30, 20, kRaruzezTown}});
    // Releasing the old town after the hand-over would leave village 5 unowned here, so the
    // release must not undo the new ownership.
    EXPECT_EQ(HandTownToRaruzez(v, 30, 20), std::vector<int>{5}) << "his own town again";
    EXPECT_EQ(v[5].owner, kRaruzezTown);
}

class ItemSparkDrawsTest : public RulesTest::GameFixture {
protected:
    // Peeks at the next n draws without advancing the game's generator, so a test can work out its
    // expected value first and then let the rule take the same draws.
    std::vector<std::uint32_t> Upcoming(int n) { return TestSupport::DrawsFrom(TestSupport::Random(), n); }
    // A state whose next draws satisfy wanted.
    void NextDrawsWhere(int n, const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
        // Tries first draws 1, 2, 3 and so on, and leaves the generator at the first state that
        // fits. FAIL() needs a void function, so the result is handed over as generator state, not
        // as a return value.
        for (std::uint32_t v = 1; v < 200000; ++v) {
            // NextRandIs also restarts the count that Draws() reports, so later counts cover only
            // what was drawn since the last call.
            NextRandIs(v);
            if (wanted(Upcoming(n))) return;
        }
        FAIL() << "no such state";
    }
};

TEST_F(ItemSparkDrawsTest, AnElixirSparkDrawsSixTimesForAnEdgeOfEachKind) {
    using ItemSparkDraws::ElixirSpark;
    for (const std::uint32_t side : {0u, 1u}) {
        SCOPED_TRACE(side);
        // The third draw picks the kind of edge. Both values are forced in turn, because a single
        // arbitrary state would exercise only one branch.
        NextDrawsWhere(6, [side](const auto& d) { return (d[2] & 1u) == side; });
        const auto d = Upcoming(6);
        const ElixirSpark spark = ItemSparkDraws::DrawElixirSpark();
        EXPECT_EQ(Draws(), 6);
        ElixirSpark want;
        want.sequence = 3 * int(d[0] & 1u) + 3;
        want.palette = int(d[1] & 3u);
        // For 0 the spark starts on the upper or lower edge, x from -160 to 159; for 1 on a side
        // edge, y from -128 to 127. Draws 3 and 4 are used either way, so the total stays at six.
        if (side == 0) {
            want.x = int(d[3] % 320) - 160;
            want.y = (d[4] & 1u) == 0 ? 128 : -128;
        } else {
            want.x = (d[3] & 1u) == 0 ? 180 : -180;
            want.y = int(d[4] & 255u) - 128;
        }
        want.step = int(d[5] % 3) + 3;
        EXPECT_EQ(spark, want);
    }
}

TEST_F(ItemSparkDrawsTest, AWarpBurstSparkDrawsFiveTimesForAnEdgeOfEachKind) {
    using ItemSparkDraws::BurstSpark;
    for (const std::uint32_t odd : {1u, 0u}) {
        SCOPED_TRACE(odd);
        // Here the parity of the second draw picks the edge, as the first one has already gone to
        // the step.
        NextDrawsWhere(5, [odd](const auto& d) { return (d[1] & 1u) == odd; });
        const auto d = Upcoming(5);
        const BurstSpark spark = ItemSparkDraws::DrawWarpBurstSpark();
        EXPECT_EQ(Draws(), 5);
        BurstSpark want;
        want.step = int(d[0] % 3) + 3;
        if (odd == 1) {
            want.x = (d[2] & 1u) != 0 ? -180 : 180;
            want.y = int(d[3] % 280) - 140;
        } else {
            want.x = int(d[2] % 360) - 180;
            want.y = (d[3] & 1u) != 0 ? -140 : 140;
        }
        want.sequence = 10 + int(d[4] % 2);
        EXPECT_EQ(spark, want);
    }
}

TEST_F(ItemSparkDrawsTest, TwinklesGlitterAndSparklesTakeTheirDrawsInOrder) {
    NextRandIs(1000);
    auto d = Upcoming(3);
    // The draws fill the fields from last to first: a first draw of 1000 gives y = (1000 & 63) -
    // 36 = 4. Swapping two draws would keep the ranges plausible but change each spark.
    EXPECT_EQ(ItemSparkDraws::DrawElixirTwinkle(),
              (ItemSparkDraws::Twinkle{3 * int(d[2] & 1u) + 5, int(d[1] & 63u) - 32, int(d[0] & 63u) - 36}))
        << "y0, then x0, then the sequence";
    NextRandIs(2000);
    d = Upcoming(2);
    // y comes from the first draw and is never positive: 2000 % 48 = 32 gives -32.
    EXPECT_EQ(ItemSparkDraws::DrawGoldBugGlitter(),
              (ItemSparkDraws::Point{int(d[1] % 48) - 24, -int(d[0] % 48)}));
    EXPECT_EQ(Draws(), 2);
    NextRandIs(3000);
    d = Upcoming(3);
    // The first draw again sets y, from -48 to -1: 3000 % 48 = 24 gives -24. The sequence is 0 or
    // 2, never 1.
    EXPECT_EQ(ItemSparkDraws::DrawWarpSparkle(),
              (ItemSparkDraws::Twinkle{int(d[2] % 2) * 2, int(d[1] % 48) - 24, int(d[0] % 48) - 48}));
    NextRandIs(30);
    EXPECT_TRUE(ItemSparkDraws::DrawWarpSparkleChance()) << "one in ten";
    NextRandIs(31);
    EXPECT_FALSE(ItemSparkDraws::DrawWarpSparkleChance());
    EXPECT_EQ(Draws(), 1);
}

} // namespace ItemSceneRulesTestLocal
