// The peddler's trading lists: the sale prices, the rows' marks, the computer player's wishes to buy
// and to sell (with the flea market's 99-piece limit), the flea goods shrinking and the sell list's
// place after a sale; then the lists through the real event.
#include "event/character/PeddlerFixture.h"

#include "event/character/PeddlerRules.h"

#include <array>
#include <cstdint>
#include <vector>

namespace PeddlerListsTestLocal {

// ---- Rules ----

TEST_F(PeddlerEvent, PeddlerPaysTheTablePriceForAppraisedTreasuresAndAHundredAPieceOtherwise) {
    struct Case {
        unsigned int word;
        int quantity, tablePrice, paid;
    };
    const std::vector<Case> cases{
        {0x80 | 3, 2, 10000, 20000},
        {0x80 | 1, 1, 500000, 500000},
        {3, 3, 10000, 300},
        {99, 99, 7800, 9900},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Event::PeddlerTreasureSalePrice(c.word, c.quantity, c.tablePrice), c.paid) << std::hex << c.word;
    EXPECT_EQ(Event::PeddlerTreasureCount(0x80 | 42), 42);
    EXPECT_TRUE(Event::PeddlerTreasureAppraised(0x80));
    EXPECT_FALSE(Event::PeddlerTreasureAppraised(0x7F));
}

TEST_F(PeddlerEvent, PeddlerTreasureSaleRowsMarkAppraisedByCategoryUnappraisedAndNotHeld) {
    EXPECT_EQ(Event::PeddlerTreasureSaleIcon(0x80 | 2, 3), 53);
    EXPECT_EQ(Event::PeddlerTreasureSaleIcon(0x80 | 1, 0), 50);
    EXPECT_EQ(Event::PeddlerTreasureSaleIcon(5, 3), 63);
    EXPECT_EQ(Event::PeddlerTreasureSaleIcon(0, 3), -1);
    // The appraised bit alone is no treasure held.
    EXPECT_EQ(Event::PeddlerTreasureSaleIcon(0x80, 2), -1);
}

TEST_F(PeddlerEvent, PeddlerComputerWantsTheFirstFleaGoodsItCanPayAndTheMarketWouldSell) {
    using Wish = Event::FleaWish;
    struct Case {
        const char* what;
        std::vector<Wish> goods;
        int money, row;
    };
    const std::vector<Case> cases{
        {"category 0 is never wanted", {{100, 0, 0}, {100, 1, 0}}, 1000, 1},
        {"category 1 only while not held", {{100, 1, 1}, {100, 1, 0}}, 1000, 1},
        {"category 2 and up also when held", {{100, 1, 3}, {100, 2, 3}}, 1000, 1},
        {"too dear is passed over", {{5000, 3, 0}, {1000, 2, 0}}, 1000, 1},
        {"the price may take all the money", {{1000, 4, 0}}, 1000, 0},
        // The market refuses a 100th piece: the computer must not want it (it would ask again for
        // ever).
        {"99 held is passed over", {{100, 2, 99}, {100, 4, 98}}, 1000, 1},
        {"nothing fits", {{100, 2, 99}, {100, 0, 0}, {2000, 1, 0}}, 1000, -1},
        {"no goods left", {}, 1000000, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Event::PeddlerCpuFleaRow(c.goods, c.money), c.row) << c.what;
}

TEST_F(PeddlerEvent, PeddlerComputerWantsTheFirstRareItemNotAmongItsHeldSlotsThatItCanPay) {
    const std::array<std::int16_t, 3> wares{26, 43, 25};
    const std::array<int, 3> prices{3000, 500, 800};
    std::array<unsigned int, 16> pocket{};
    pocket[0] = 26;
    // Slot 2 lies past the held count: it is not looked at.
    pocket[2] = 43;
    EXPECT_EQ(Event::PeddlerCpuRareRow(wares, prices, pocket, 2, 4, 10000), 1);
    EXPECT_EQ(Event::PeddlerCpuRareRow(wares, prices, pocket, 3, 4, 10000), 2);
    EXPECT_EQ(Event::PeddlerCpuRareRow(wares, prices, pocket, 0, 4, 3000), 0);
    EXPECT_EQ(Event::PeddlerCpuRareRow(wares, prices, pocket, 0, 4, 2999), 1);
    EXPECT_EQ(Event::PeddlerCpuRareRow(wares, prices, pocket, 3, 4, 700), -1);
    // A full pocket wants nothing.
    EXPECT_EQ(Event::PeddlerCpuRareRow(wares, prices, pocket, 4, 4, 10000), -1);
}

TEST_F(PeddlerEvent, PeddlerComputerSellsTheFirstAppraisedTreasureOfCategoryZero) {
    std::array<unsigned int, 100> words{};
    std::array<int, 100> categories{};
    categories.fill(1);
    categories[3] = categories[7] = categories[9] = 0;
    words[1] = 0x80 | 5; // category 1
    words[3] = 4;        // not appraised
    words[7] = 0x80;     // none held
    EXPECT_EQ(Event::PeddlerCpuSaleTreasure(words, categories), -1);
    words[9] = 0x80 | 2;
    EXPECT_EQ(Event::PeddlerCpuSaleTreasure(words, categories), 9);
    words[7] = 0x80 | 1;
    EXPECT_EQ(Event::PeddlerCpuSaleTreasure(words, categories), 7);
}

TEST_F(PeddlerEvent, PeddlerFleaGoodsMoveUpWhenOneIsSoldAndTheCursorFollowsTheLastRow) {
    struct Case {
        int cursor;
        std::array<std::int16_t, 8> after;
        int cursorAfter;
    };
    const std::array<std::int16_t, 8> start{10, 11, 12, 13, 14, 15, 16, 17};
    const std::vector<Case> cases{
        {0, {11, 12, 13, 14, 15, 16, 17, -1}, 0},
        {3, {10, 11, 12, 14, 15, 16, 17, -1}, 3},
        {7, {10, 11, 12, 13, 14, 15, 16, -1}, 6},
    };
    for (const Case& c : cases) {
        std::array<std::int16_t, 8> goods = start;
        std::int16_t count = 8;
        std::int32_t cursor = c.cursor;
        Event::PeddlerRemoveFleaGoods(goods, count, cursor);
        EXPECT_EQ(goods, c.after) << c.cursor;
        EXPECT_EQ(count, 7) << c.cursor;
        EXPECT_EQ(cursor, c.cursorAfter) << c.cursor;
    }
    // The last goods: nothing left, the cursor stays on a row.
    std::array<std::int16_t, 8> goods{42, -1, -1, -1, -1, -1, -1, -1};
    std::int16_t count = 1;
    std::int32_t cursor = 0;
    Event::PeddlerRemoveFleaGoods(goods, count, cursor);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(goods[0], -1);
    EXPECT_EQ(cursor, 0);
}

TEST_F(PeddlerEvent, PeddlerSellListKeepsAFullPageAfterASale) {
    struct Case {
        int cursor, top, rows;
        Event::ListPlace after;
    };
    const std::vector<Case> cases{
        // 16 rows became 15: the cursor on the old last row moves up, the page comes back one row.
        {15, 8, 15, {14, 7}},
        {10, 8, 15, {10, 7}},
        {3, 0, 15, {3, 0}},
        // Fewer rows than a page: the top goes back to 0.
        {5, 2, 7, {5, 0}},
        {6, 0, 6, {5, 0}},
    };
    for (const Case& c : cases) {
        const Event::ListPlace place = Event::PeddlerListAfterSale(c.cursor, c.top, c.rows, 8);
        EXPECT_EQ(place.cursor, c.after.cursor) << c.cursor << '/' << c.rows;
        EXPECT_EQ(place.top, c.after.top) << c.cursor << '/' << c.rows;
    }
}

} // namespace PeddlerListsTestLocal
