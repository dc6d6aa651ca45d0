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
    EXPECT_FALSE(EnemyAnimationList(149).empty());
    EXPECT_FALSE(BossAnimationList(84).empty());
    EXPECT_FALSE(PlayerAnimationList(8).empty());
}

TEST(AnimationTables, RowsRepeatAndKeepTheirRegularities) {
    EXPECT_EQ(EnemyAnimationList(0), EnemyAnimationList(50));
    EXPECT_EQ(EnemyAnimationList(0), EnemyAnimationList(100));
    for (int n = 31; n < kBossModels; ++n)
        EXPECT_EQ(BossAnimationList(n), BossAnimationList((n - 31) % 18)) << n;
    EXPECT_EQ(BossAnimationList(23), BossAnimationList(4));
    for (int n = 0; n < kEnemyModels + kBossModels; ++n) {
        const AnimationList& row =
            n < kEnemyModels ? EnemyAnimationList(n) : BossAnimationList(n - kEnemyModels);
        for (std::size_t k = 0; k < row.size(); ++k) {
            const auto [count, kind] = row[k];
            if (k > 0) {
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
    const std::array<int, 28> playerFixed = {4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0,
                                             0, 0, 0, 0, 0, 2, 2, 3, 3, 3, 0, 1, 1, 3};
    for (int n = 0; n < 8; ++n)
        for (const auto& [count, kind] : PlayerAnimationList(n))
            if (playerFixed[static_cast<std::size_t>(kind)] != 0) {
                EXPECT_EQ(count, playerFixed[static_cast<std::size_t>(kind)]) << n << " kind " << kind;
            }
}

} // namespace AnimationTablesTestLocal
