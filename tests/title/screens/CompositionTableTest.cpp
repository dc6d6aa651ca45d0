// The compositions of the player-count screen and the walk of its cursor over the two-row grid.
#include "title/screens/CompositionTable.h"

#include <gtest/gtest.h>

namespace CompositionTableTestLocal {

namespace C = Title::CompositionTable;
using Cell = C::Cell;

// One bit per direction, so a case can combine two presses of the same frame with |.
constexpr unsigned kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8;

TEST(CompositionTable, CountsAndRowsPerPlayMode) {
    EXPECT_EQ(C::Count(0), 7);
    EXPECT_EQ(C::Count(1), 8);
    // A cell is {column, row}, so the index of {0, 1} equals the length of the top row: three
    // cells above four in mode 0, four above four in mode 1.
    EXPECT_EQ(C::IndexOf(0, {0, 1}), 3);
    EXPECT_EQ(C::IndexOf(1, {0, 1}), 4);
    EXPECT_EQ(C::CellOf(0, 6), (Cell{3, 1}));
    EXPECT_EQ(C::CellOf(1, 3), (Cell{3, 0}));
    // Remote players are humans - local humans, computer players total - humans.
    const C::Composition& twoPlusTwoGuests = C::At(1, 3);
    EXPECT_EQ(twoPlusTwoGuests.humans, 4);
    EXPECT_EQ(twoPlusTwoGuests.total, 4);
    EXPECT_EQ(twoPlusTwoGuests.localHumans, 3);
    EXPECT_EQ(twoPlusTwoGuests.guests, 2);
    EXPECT_EQ(C::At(0, 5).iconSequence, 10);
    EXPECT_EQ(C::At(1, 6).iconSprite, 17);
    for (int mode = 0; mode < 2; ++mode)
        for (int i = 0; i < C::Count(mode); ++i) {
            const C::Composition& c = C::At(mode, i);
            // These two bounds keep humans - localHumans and total - humans from going negative.
            EXPECT_LE(c.localHumans, c.humans);
            EXPECT_LE(c.humans, c.total);
            // IndexOf must undo CellOf for every entry, because the cursor cases below convert in
            // both directions.
            EXPECT_EQ(C::IndexOf(mode, C::CellOf(mode, i)), i);
        }
}

TEST(CompositionTable, WindowFramesPerLanguage) {
    // The arguments are language, play mode and composition index; index 7 below exists only in
    // mode 1.
    EXPECT_EQ(C::FrameOf(1, 0, 2).width, 8);
    EXPECT_EQ(C::FrameOf(1, 0, 2).offset, 130);
    EXPECT_EQ(C::FrameOf(0, 0, 2).width, 4);
    EXPECT_EQ(C::FrameOf(0, 0, 2).offset, 144);
    EXPECT_EQ(C::FrameOf(1, 1, 7).offset, 130);
    EXPECT_EQ(C::FrameOf(3, 1, 0).offset, 128);
    EXPECT_EQ(C::ColumnX(3), 107);
    EXPECT_EQ(C::RowY(1), 24);
}

TEST(CompositionTable, TheCursorWrapsAlongRowsAndClampsColumnsBetweenThem) {
    struct Case {
        int mode, from;
        unsigned buttons;
        int to;
    };
    // In mode 0, index 6 is cell {3, 1}. Up and down both lead to the top row, which has no column
    // 3, so the column clamps to 2 and the result is index 2.
    const Case cases[] = {
        {0, 2, kDown, 5},
        {0, 6, kUp, 2},
        {0, 6, kDown, 2},
        {0, 3, kLeft, 6},
        {0, 6, kRight, 3},
        {0, 2, kRight, 0},
        {0, 0, kLeft, 2},
        {1, 3, kDown, 7},
        {1, 7, kUp, 3},
        {1, 4, kLeft, 7},
        {1, 0, kUp, 4},
        {0, 1, 0, 1},
        // Up or down wins over a side press in the same frame.
        {0, 4, kUp | kRight, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(C::IndexOf(c.mode, C::Move(c.mode, C::CellOf(c.mode, c.from), c.buttons)), c.to)
            << "mode " << c.mode << " from " << c.from << " buttons " << c.buttons;
}

} // namespace CompositionTableTestLocal
