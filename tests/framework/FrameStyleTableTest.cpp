/*
 * Pins the frame style table at 19 rows, where rows 9 to 16 repeat the parts of rows 0 to 7 with a
 * translucent centre, and checks that looking up -1 or 19 gives row 0.
 */
#include "framework/window/FrameStyleTable.h"

#include <gtest/gtest.h>

namespace FrameStyleTableTestLocal {

TEST(FrameStyleTable, RowsAndFallback) {
    const auto& table = Window::FrameStyleTable();
    ASSERT_EQ(table.size(), 19u);
    EXPECT_EQ(table[4].parts[0], 1);
    EXPECT_EQ(table[8].parts[9], 58);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(table[9 + i].parts, table[i].parts) << i;
        EXPECT_TRUE(table[9 + i].translucentCentre);
        EXPECT_FALSE(table[i].translucentCentre);
    }
    EXPECT_EQ(table[17].parts[5], 36);
    EXPECT_EQ(table[18].parts[5], 6);
    EXPECT_EQ(&Window::GetFrameStyle(19), &table[0]);
    EXPECT_EQ(&Window::GetFrameStyle(-1), &table[0]);
}

} // namespace FrameStyleTableTestLocal
