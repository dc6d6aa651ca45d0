/*
 * Checks the geometry and text marks of the two use lists, items and magic, against fixed numbers.
 * The windows slide sideways when the shown list changes, the entries fill two columns, and the
 * count line takes its marks from language, held count and capacity. The tests call free functions
 * without a fixture or shared state, so their order does not matter.
 */
#include "game/rules/UseListLayout.h"

#include <gtest/gtest.h>

namespace UseListLayoutTestLocal {

using Game::WindowRect;

// The two lists and the hint by language and by the list shown.
TEST(UseListLayout, WindowsByLanguageAndShownList) {
    struct Case {
        int language;
        bool magicShown;
        WindowRect items, magic, hint;
    };
    // With magic shown, the item list ends at x = -80 whatever its width: -656 + 576, -800 + 720,
    // -1040 + 960. Capacity 8 gives height 336 and capacity 12 gives 432, so four more entries,
    // two rows of 48, add 96.
    const Case cases[] = {
        {1, false, {184, 48, 576, 336}, {1384, 48, 576, 336}, {856, 144, 216, 96}},
        {1, true, {-656, 48, 576, 336}, {520, 48, 576, 336}, {232, 144, 216, 96}},
        {2, false, {88, 48, 672, 336}, {1384, 48, 672, 336}, {808, 144, 288, 96}},
        {3, true, {-800, 48, 720, 336}, {472, 48, 720, 336}, {232, 144, 216, 96}},
        {4, false, {40, 48, 960, 336}, {1528, 48, 960, 336}, {1024, 144, 240, 96}},
        {4, true, {-1040, 48, 960, 336}, {280, 48, 960, 336}, {232, 144, 240, 96}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::ItemListRect(c.language, 8, c.magicShown), c.items) << c.language << c.magicShown;
        EXPECT_EQ(Game::MagicListRect(c.language, 8, c.magicShown), c.magic) << c.language << c.magicShown;
        EXPECT_EQ(Game::SwitchHintRect(c.language, c.magicShown), c.hint) << c.language << c.magicShown;
    }
    // The height follows the capacity.
    EXPECT_EQ(Game::ItemListRect(1, 12, false).height, 432);
}

// Entry k stands in column k % 2 and row k / 2, with y = 48 + 48 * row. Entry 5 is column 1, row
// 2: y = 144. The x of the second column depends on the language, 288 for 1 and 456 for 4.
TEST(UseListLayout, EntriesStandInTwoColumns) {
    EXPECT_EQ(Game::UseListEntryPlace(1, 0).x, 0);
    EXPECT_EQ(Game::UseListEntryPlace(1, 0).y, 48);
    EXPECT_EQ(Game::UseListEntryPlace(1, 3).x, 288);
    EXPECT_EQ(Game::UseListEntryPlace(1, 3).y, 96);
    EXPECT_EQ(Game::UseListEntryPlace(4, 5).x, 456);
    EXPECT_EQ(Game::UseListEntryPlace(4, 5).y, 144);
    // Language 0 puts the name at y 0 even for entry 5; language 1 gives 144, the y of the entry's
    // own row.
    EXPECT_EQ(Game::UseListNamePlace(0, 5).y, 0);
    EXPECT_EQ(Game::UseListNamePlace(1, 5).y, 144);
    EXPECT_EQ(Game::UseListNamePlace(3, 0).y, 48);
}

TEST(UseListLayout, CountLineMarks) {
    struct Case {
        int language, held, capacity;
        const char *x, *y, *second;
    };
    // The y mark follows the capacity alone: 8, 10 and 12 give %10y, %12y and %14y, while 6 and 16
    // give an empty one. The second mark moves one back once the held count has two digits:
    // language 1 has %18x for 3 held and %17x for 10.
    const Case cases[] = {
        {1, 3, 8, "%10x", "%10y", "%18x"},   {1, 10, 10, "%10x", "%12y", "%17x"},
        {1, 9, 12, "%10x", "%14y", "%18x"},  {0, 12, 16, "%10x", "", "%17x"},
        {2, 10, 12, "%12x", "%14y", "%21x"}, {2, 1, 6, "%12x", "", "%22x"},
        {3, 11, 16, "%14x", "", "%23x"},     {3, 2, 10, "%14x", "%12y", "%24x"},
        {4, 10, 10, "%25x", "%12y", "%33x"}, {4, 9, 16, "%25x", "", "%34x"},
    };
    for (const Case& c : cases) {
        const Game::CountLineMarks m = Game::UseListCountMarks(c.language, c.held, c.capacity);
        EXPECT_EQ(m.x, c.x) << c.language << " " << c.held << "/" << c.capacity;
        EXPECT_EQ(m.y, c.y) << c.language << " " << c.held << "/" << c.capacity;
        EXPECT_EQ(m.second, c.second) << c.language << " " << c.held << "/" << c.capacity;
    }
}

} // namespace UseListLayoutTestLocal
