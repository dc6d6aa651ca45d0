/*
 * Checks how a row of animation counts becomes, for each slot, a count and a first index, and that
 * the built-in enemy, boss and player tables keep their form. A finder returns a row or null for a
 * bad number. ReadAnimeRow then maps each kind to a slot, adds up the counts in row order, and
 * refuses a row that does not fit.
 */
#include "graphics/ModelAnimeTables.h"

#include <gtest/gtest.h>

namespace {

using namespace QX3D;

TEST(ModelAnimeTables, RowsBecomeSlotCountsAndFirstIndexes) {
    AnimeSlots<kEnemySlots> enemy;
    ASSERT_TRUE(ReadAnimeRow(*FindEnemyAnimeRow(0), EnemyKindToSlot, 30, enemy));
    // Indexes run on in row order, not slot order: slot 6 starts at 0 with 4 animations, slot 8 at
    // 4 with 6, slot 7 at 10, and so on to slot 0 at 29. The sum is 30, exactly the limit passed
    // in.
    EXPECT_EQ(enemy.count, (std::array<std::int32_t, 10>{1, 1, 2, 6, 2, 3, 4, 4, 6, 1}));
    EXPECT_EQ(enemy.first, (std::array<std::int32_t, 10>{29, 16, 17, 22, 14, 19, 0, 10, 4, 28}));
    EXPECT_EQ(enemy.Start(), 29);
    for (std::int32_t repeat : {50, 100}) {
        AnimeSlots<kEnemySlots> same;
        // A limit of -1 skips the comparison with the model's animation count.
        ASSERT_TRUE(ReadAnimeRow(*FindEnemyAnimeRow(repeat), EnemyKindToSlot, -1, same));
        EXPECT_EQ(same.count, enemy.count);
        EXPECT_EQ(same.first, enemy.first);
    }

    AnimeSlots<kEnemySlots> boss;
    ASSERT_TRUE(ReadAnimeRow(*FindBossAnimeRow(0), EnemyKindToSlot, -1, boss));
    EXPECT_EQ(boss.total, 34);
    EXPECT_EQ(boss.Start(), 33);
    // Reads into slots already filled from row 0; slots that row 25 lacks must come out as 0.
    ASSERT_TRUE(ReadAnimeRow(*FindBossAnimeRow(25), EnemyKindToSlot, -1, boss));
    EXPECT_EQ(boss.count, (std::array<std::int32_t, 10>{1, 0, 0, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(boss.Start(), 2);
    EXPECT_EQ(boss.first[5], 0);

    AnimeSlots<kPlayerSlots> player;
    ASSERT_TRUE(ReadAnimeRow(*FindPlayerAnimeRow(8), PlayerKindToSlot, 35, player));
    EXPECT_EQ(player.count[2], 0); // kind 25 is absent
    EXPECT_EQ(player.Start(), 32);
    EXPECT_EQ(player.total, 35);
    ASSERT_TRUE(ReadAnimeRow(*FindPlayerAnimeRow(0), PlayerKindToSlot, -1, player));
    // Player slots run against the kinds: slot = 27 - kind in these checks.
    EXPECT_EQ(player.count[27], 4); // kind 0
    EXPECT_EQ(player.count[0], 3);  // kind 27
}

TEST(ModelAnimeTables, TablesKeepTheirShape) {
    EXPECT_EQ(EnemyAnimeTable().size(), 150u);
    EXPECT_EQ(BossAnimeTable().size(), 85u);
    EXPECT_EQ(PlayerAnimeTable().size(), 9u);
    int withoutKind7 = 0;
    for (const AnimeRow& row : EnemyAnimeTable()) {
        bool has7 = false;
        for (const AnimePair& p : row) {
            has7 |= p.kind == 7;
            if (p.kind == 4 || p.kind == 8 || p.kind == 9) {
                EXPECT_EQ(p.count, 1);
            } else if (p.kind == 6) {
                EXPECT_EQ(p.count, 3);
            } else if (p.kind == 3) {
                EXPECT_TRUE(p.count == 2 || p.count == 3);
            } else if (p.kind == 2) {
                EXPECT_LE(p.count, 13);
            }
        }
        withoutKind7 += !has7;
    }
    EXPECT_EQ(withoutKind7, 21);
    for (std::size_t i = 31; i < 85; ++i) {
        const AnimeRow& row = BossAnimeTable()[i];
        // Rows 31 to 84 are three rounds of the first 18 rows: rows 31 and 49 match row 0, and row
        // 84 matches row 17.
        const AnimeRow& base = BossAnimeTable()[(i - 31) % 18];
        ASSERT_EQ(row.size(), base.size());
        for (std::size_t k = 0; k < row.size(); ++k) {
            EXPECT_EQ(row[k].count, base[k].count);
        }
    }
    for (const AnimeRow& row : PlayerAnimeTable())
        for (std::size_t k = 1; k < row.size(); ++k) {
            // Strictly rising kinds also mean that no kind occurs twice in a row.
            EXPECT_LT(row[k - 1].kind, row[k].kind);
        }
}

TEST(ModelAnimeTables, NumbersAndCountsFromModelFilesAreChecked) {
    EXPECT_EQ(FindEnemyAnimeRow(150), nullptr);
    EXPECT_EQ(FindEnemyAnimeRow(-1), nullptr);
    EXPECT_EQ(FindBossAnimeRow(85), nullptr);
    EXPECT_EQ(FindBossAnimeRow(255), nullptr);
    EXPECT_EQ(FindPlayerAnimeRow(9), nullptr);
    EXPECT_NE(FindPlayerAnimeRow(8), nullptr);
    // A model with fewer animations than its row names is refused, and the slots stay as they were.
    AnimeSlots<kEnemySlots> slots;
    // Row 0 names 30 animations, so 29 is one too few.
    EXPECT_FALSE(ReadAnimeRow(*FindEnemyAnimeRow(0), EnemyKindToSlot, 29, slots));
    EXPECT_EQ(slots.total, 0);
    EXPECT_FALSE(ReadAnimeRow(AnimeRow{{1, 10}}, EnemyKindToSlot, -1, slots));
    EXPECT_FALSE(ReadAnimeRow(AnimeRow{{-1, 0}}, EnemyKindToSlot, -1, slots));
}

} // namespace
