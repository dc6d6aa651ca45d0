/*
 * Checks how money is added under a limit, how debts are treated, and how village values are
 * summed. A plain table drives the clamped addition without any game state. The other tests fill
 * player, enemy, village and bank records in the fixture's world, call a rule and read the records
 * back.
 */
#include "game/rules/Money.h"

#include "RulesFixture.h"

#include <limits>

namespace MoneyRulesTestLocal {

using Game::AddCapped;

TEST(AddCapped, ClampsAtTheDigitLimitInEachMode) {
    // The value is changed in place and the result says how: 0 it fitted, 1 it stopped high, 2 it
    // stopped low. The upper limit is 10^digits - 1 as far as an int can hold it.
    struct Case {
        int value;
        std::int64_t delta;
        int digits, mode;
        int expected, result;
    };
    constexpr int kMax = 999999999;
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    const Case cases[] = {
        {999999998, 5, 9, 1, kMax, 1}, // above the limit
        {999999998, 1, 9, 1, kMax, 1}, // reaching it counts as clamped
        {999999998, 0, 9, 1, 999999998, 0},
        {-999999990, -20, 9, 1, -kMax, 2}, // debts stop at -(10^9 - 1)
        {-999999998, -1, 9, 1, -kMax, 2},
        {-999999997, -1, 9, 1, -999999998, 0},
        {5, -5, 9, 0, 0, 2}, // mode 0: exactly 0 is clamped low
        {5, -4, 9, 0, 1, 0},
        {5, -10, 9, 0, 0, 2},
        {5, -10, 9, 1, -5, 0},
        {5, -10, 9, 2, -5, 0},                        // other modes: no lower limit
        {-2000000000, -2000000000, 9, 2, kIntMin, 2}, // but never past the int
        {10, 90, 2, 0, 99, 1},                        // two digits
        {0, 50, 2, 0, 50, 0},
        {0, std::int64_t(1) << 60, 9, 1, kMax, 1},
        {0, -(std::int64_t(1) << 60), 9, 1, -kMax, 2},
        {0, 3000000000LL, 12, 0, kIntMax, 1}, // more digits than an int holds
    };
    for (const Case& c : cases) {
        // AddCapped writes to its argument, so a copy keeps the row's start value for the
        // messages.
        int value = c.value;
        EXPECT_EQ(AddCapped(value, c.delta, c.digits, c.mode), c.result)
            << c.value << " + " << c.delta << " digits " << c.digits << " mode " << c.mode;
        EXPECT_EQ(value, c.expected) << c.value << " + " << c.delta << " digits " << c.digits << " mode "
                                     << c.mode;
    }
}

using MoneyRules = RulesTest::GameFixture;

// The value of currentPlayer picks the record that pays: 2 reaches player 2, 9 reaches enemy 9.
TEST_F(MoneyRules, CurrentMoneyOfAPlayerOrAMonsterAllowsDebts) {
    World().currentPlayer = 2;
    Player(2).p.money = 100;
    EXPECT_EQ(Game::AddCurrentMoney(-300), Game::kCapNone);
    EXPECT_EQ(Player(2).p.money, -200);
    // The comparison is strict: -200 is below -199, but holding exactly the amount is not short.
    EXPECT_TRUE(Game::IsShortOfMoney(2, -199));
    EXPECT_FALSE(Game::IsShortOfMoney(2, -200));

    World().currentPlayer = 9; // a monster's turn
    Enemy(9).p.money = 999999000;
    EXPECT_EQ(Game::AddCurrentMoney(5000), Game::kCapHigh);
    EXPECT_EQ(Enemy(9).p.money, 999999999);
    EXPECT_EQ(Player(2).p.money, -200);
}

TEST_F(MoneyRules, VillageValuesGoToTheOwnersBankOfTheirContinent) {
    auto& banks = World().banks;
    // No village set below lies on continent 0, so the zeros expected here show that totals are
    // rebuilt, not added to.
    banks[0].total = {7, 7, 7, 7}; // stale values go
    auto& v = World().villages;
    v[0].owner = 1, v[0].continent = 2, v[0].total = 300;
    v[1].owner = 1, v[1].continent = 2, v[1].total = 50;
    // 999999990 + 20 = 1000000010, so this owner's total stops at 999999999.
    v[2].owner = 3, v[2].continent = 2, v[2].total = 999999990;
    v[3].owner = 3, v[3].continent = 2, v[3].total = 20;   // past the limit
    // Banks are indexed by continent and totals by owner 0 to 3, so owners 4 and 5 have no slot
    // and must be left out.
    v[4].owner = 4, v[4].continent = 2, v[4].total = 1000; // nobody's
    v[5].owner = 5, v[5].continent = 2, v[5].total = 1000; // the monsters'
    v[6].owner = 0, v[6].continent = 8, v[6].total = 5;
    Game::SumVillageValues();
    EXPECT_EQ(banks[0].total, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(banks[2].total, (std::array<int, 4>{0, 350, 0, 999999999}));
    EXPECT_EQ(banks[8].total, (std::array<int, 4>{5, 0, 0, 0}));
}

} // namespace MoneyRulesTestLocal
