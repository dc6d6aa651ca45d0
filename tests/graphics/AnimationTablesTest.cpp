/*
 * Checks the animation rows looked up by model number, where a row is a list of {count, kind}
 * pairs. Numbers outside a table must give an empty row, and valid rows must repeat and order
 * their kinds as expected. The player rows are also run through BuildActionTable, whose counts and
 * starts per slot must agree with the ending poses and the file's animation total. Player 8, the
 * doll, is the exception, with its poses lying after its row.
 */
#include "graphics/3d/AnimationLists.h"
#include "graphics/3d/EnemyModel.h"

#include <gtest/gtest.h>

namespace AnimationTablesTestLocal {

using namespace QX3D;

TEST(AnimationTables, NumbersOutsideTheTablesFindNothing) {
    for (int n : {-1, 150, 255})
        EXPECT_TRUE(EnemyAnimationList(n).empty()) << n;
    for (int n : {-1, 85, 255})
        EXPECT_TRUE(BossAnimationList(n).empty()) << n;
    for (int n : {-1, 9})
        EXPECT_TRUE(PlayerAnimationList(n).empty()) << n;
    // The last valid numbers have rows, so the limits above are exact.
    EXPECT_FALSE(EnemyAnimationList(149).empty());
    EXPECT_FALSE(BossAnimationList(84).empty());
    EXPECT_FALSE(PlayerAnimationList(8).empty());
}

TEST(AnimationTables, RowsRepeatAndKeepTheirRegularities) {
    EXPECT_EQ(EnemyAnimationList(0), EnemyAnimationList(50));
    EXPECT_EQ(EnemyAnimationList(0), EnemyAnimationList(100));
    // From 31 on the bosses reuse the first 18 rows: boss 84 has row (84 - 31) % 18 = 17.
    for (int n = 31; n < kBossModels; ++n)
        EXPECT_EQ(BossAnimationList(n), BossAnimationList((n - 31) % 18)) << n;
    EXPECT_EQ(BossAnimationList(23), BossAnimationList(4));
    for (int n = 0; n < kEnemyModels + kBossModels; ++n) {
        const AnimationList& row =
            n < kEnemyModels ? EnemyAnimationList(n) : BossAnimationList(n - kEnemyModels);
        for (std::size_t k = 0; k < row.size(); ++k) {
            const auto [count, kind] = row[k];
            if (k > 0) {
                // Kinds rise strictly, so no kind appears twice in a row.
                EXPECT_LT(row[k - 1].second, kind) << n;
            }
            if (kind == 4 || kind == 8 || kind == 9) {
                EXPECT_EQ(count, 1) << n;
            } else if (kind == 6) {
                EXPECT_EQ(count, 3) << n;
            } else if (kind == 3) {
                EXPECT_TRUE(count == 2 || count == 3) << n;
            }
        }
    }
    // Indexed by kind; 0 marks a kind with no fixed count, which the loop skips.
    const std::array<int, 28> playerFixed = {4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0,
                                             0, 0, 0, 0, 0, 2, 2, 3, 3, 3, 0, 1, 1, 3};
    for (int n = 0; n < 8; ++n)
        for (const auto& [count, kind] : PlayerAnimationList(n))
            if (playerFixed[static_cast<std::size_t>(kind)] != 0) {
                EXPECT_EQ(count, playerFixed[static_cast<std::size_t>(kind)]) << n << " kind " << kind;
            }
}

// The doll's row is its nine battle pairs and nothing else: its ending poses lie after them in its
// file, so that the row's slots answer as for every figure whose row lacks a kind.
TEST(AnimationTables, TheDollsRowHoldsItsBattleMotionsAndItsEndingPosesFollowThem) {
    const AnimationList doll{{4, 2}, {6, 8}, {10, 14}, {2, 20}, {3, 21}, {3, 22}, {3, 23}, {1, 26}, {3, 27}};
    EXPECT_EQ(PlayerAnimationList(8), doll);
    EXPECT_EQ(AnimationCount(PlayerAnimationList(8)), 35);
    std::array<std::int32_t, 28> counts{}, starts{};
    ASSERT_TRUE(BuildActionTable(PlayerAnimationList(8), kPlayerKindSlots, &counts, &starts));
    EXPECT_EQ(counts[2], 0) << "kind 25 is absent";
    // Starts are running sums in row order: the eight pairs before kind 27 add up to 32. Slots run
    // against the kinds, so kind 27 is slot 0 and kind 0 is slot 27.
    EXPECT_EQ(starts[0], 32);
    EXPECT_EQ(counts[27], 0) << "kind 0 is absent";
    // An absent kind has start 0, which is also a real first animation, so only the count tells
    // them apart.
    EXPECT_EQ(starts[27], 0);

    // Every figure has four ending poses: the kind-0 group of its row, the doll's after its row.
    for (int n = 0; n < kPlayerModels; ++n) {
        ASSERT_TRUE(BuildActionTable(PlayerAnimationList(n), kPlayerKindSlots, &counts, &starts));
        const AnimationRange poses = PlayerEndingPoses(n);
        const int claimed = AnimationCount(PlayerAnimationList(n));
        EXPECT_EQ(poses.count, 4) << n;
        if (n == 8) {
            // The row claims animations 0 to 34, so the poses begin at 35 and the file holds 35 +
            // 4 = 39.
            EXPECT_EQ(poses.first, 35);
            EXPECT_EQ(PlayerFileAnimationCount(n), 39);
        } else {
            EXPECT_EQ(poses.first, starts[27]) << n;
            EXPECT_EQ(poses.count, counts[27]) << n;
            EXPECT_EQ(PlayerFileAnimationCount(n), claimed) << n;
        }
    }
    for (int n : {-1, 9}) {
        EXPECT_EQ(PlayerEndingPoses(n).count, 0) << n;
        EXPECT_EQ(PlayerFileAnimationCount(n), 0) << n;
    }
}

} // namespace AnimationTablesTestLocal
