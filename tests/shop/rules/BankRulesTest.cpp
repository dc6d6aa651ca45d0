// The bank's pure rules: when revenue is paid, the deposit and withdrawal maxima under the
// nine-digit limits, the computer's amounts and menu choice, and the robbery's targets.
#include "shop/rules/BankRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace BankRulesTestLocal {

using namespace Shop;

// Pins the precedence of the states: a strike is reported even when the story condition holds as
// well, as in the last row.
TEST(BankRules, RevenueWaitsDuringAStrikeAndTheFridayStory) {
    struct Case {
        int strike, weekEvent, story, event;
        BankRevenue state;
    };
    // A week event of 2 counts as a strike while 1 does not, and the Friday state needs both story
    // 2 and event 1; either one alone still pays.
    for (const Case& c : std::vector<Case>{{0, 0, 0, 0, BankRevenue::Paid},
                                           {1, 0, 0, 0, BankRevenue::Strike},
                                           {0, 2, 0, 0, BankRevenue::Strike},
                                           {0, 1, 0, 0, BankRevenue::Paid},
                                           {0, 0, 2, 1, BankRevenue::Friday},
                                           {0, 0, 2, 0, BankRevenue::Paid},
                                           {0, 0, 1, 1, BankRevenue::Paid},
                                           {3, 0, 2, 1, BankRevenue::Strike}})
        EXPECT_EQ(BankRevenueState(c.strike, c.weekEvent, c.story, c.event), c.state)
            << c.strike << " " << c.weekEvent << " " << c.story << " " << c.event;
}

// Each maximum is the smaller of what the source holds and the room left in the destination, and
// never drops below zero.
TEST(BankRules, TheMaximaKeepMoneyAndSavingsWithinNineDigits) {
    struct Case {
        int money, savings, deposit, withdrawal;
    };
    // With 5000 in hand and 999999000 saved, the room is 999999999 - 999999000 = 999, so only 999
    // can be deposited. Negative money deposits nothing but widens the room for a withdrawal, so
    // the whole 999999999 may be taken out.
    for (const Case& c : std::vector<Case>{{5000, 0, 5000, 0},
                                           {5000, 8000, 5000, 8000},
                                           {5000, 999999000, 999, 999994999},
                                           {999999000, 8000, 999991999, 999},
                                           {999999999, 999999999, 0, 0},
                                           {-999999999, 999999999, 0, 999999999},
                                           {-50, 0, 0, 0}})
        EXPECT_EQ(std::make_pair(DepositMaximum(c.money, c.savings), WithdrawalMaximum(c.savings, c.money)),
                  std::make_pair(c.deposit, c.withdrawal))
            << c.money << " " << c.savings;
}

TEST(BankRules, AComputersAmountsAreWholeTenThousandsLoweredToTheMaxima) {
    struct Case {
        // The deposit and withdrawal fields are expected results; money, savings and story are the
        // inputs.
        int money, savings, story, deposit, withdrawal;
        bool wish;
    };
    // At story 1 the deposit rows fit holding back 10000 and rounding down the rest: 35000 leaves
    // 25000 and gives 20000, while 19999 leaves 9999 and gives 0. The limit applies after the
    // rounding, so a lowered amount such as 9999 or 15000 need not be a whole ten thousand.
    for (const Case& c : std::vector<Case>{
             {35000, 0, 1, 20000, 0, true},
             {19999, 0, 1, 0, 0, false},
             {20000, 0, 1, 10000, 0, true},
             {9999, 0, 0, 0, 0, false},
             {50000, 999990000, 0, 9999, 50000, true},
             {-5000, 100000, 1, 0, 10000, false},
             {3000, 15000, 2, 0, 15000, false},
             {999990000, 50000, 0, 999949999, 9999, true},
             {-999999999, 999999999, 3, 0, 999999999, false},
         })
        EXPECT_EQ(std::make_tuple(CpuDepositAmount(c.money, c.savings, c.story),
                                  CpuWithdrawalAmount(c.money, c.savings, c.story), CpuWantsToDeposit(c.money, c.story)),
                  std::make_tuple(c.deposit, c.withdrawal, c.wish))
            << c.money << " " << c.savings << " " << c.story;
}

// A wish is cleared once it is considered, even if it cannot be carried out, and wishes after the
// chosen one stay set.
TEST(BankRules, TheComputersMenuReadsAndClearsItsWishesInOrder) {
    struct Case {
        const char* name;
        int deposit, withdraw, rob;
        int money;
        std::vector<int> revenue;
        int choice;
        int depositAfter, withdrawAfter, robAfter;
    };
    // Story 1, week 3: a target counts above 3000.
    for (const Case& c : std::vector<Case>{
             {"deposit first", 1, 1, 1, 30000, {9000}, kBankDeposit, 0, 1, 1},
             {"nothing to deposit: withdraw", 1, 1, 0, 15000, {}, kBankWithdraw, 0, 0, 0},
             {"rob a target above the week's line", 0, 0, 1, 0, {3000, 3001}, kBankRob, 0, 0, 0},
             {"no target above the line", 0, 0, 1, 0, {3000}, kBankLeave, 0, 0, 0},
             {"no targets", 0, 0, 1, 0, {}, kBankLeave, 0, 0, 0},
             {"no wish", 0, 0, 0, 90000, {9000}, kBankLeave, 0, 0, 0},
         }) {
        // Working copies, because the call changes the wishes and the case row is const.
        int deposit = c.deposit, withdraw = c.withdraw, rob = c.rob;
        std::array<int, kMaxRobTargets> revenue{};
        // Rows may list at most kMaxRobTargets revenues, as the copy has no bounds check; unused
        // entries stay zero and the count passed below excludes them.
        std::copy(c.revenue.begin(), c.revenue.end(), revenue.begin());
        EXPECT_EQ(CpuBankCommand({deposit, withdraw, rob}, c.money, 0, 1, 3, revenue, int(c.revenue.size())), c.choice)
            << c.name;
        EXPECT_EQ(std::make_tuple(deposit, withdraw, rob), std::make_tuple(c.depositAfter, c.withdrawAfter, c.robAfter))
            << c.name;
    }
}

TEST(BankRules, TheTargetsLeaveOutTheBanksAndTheActingPlayerAndTheRichestIsTheFirstOfEquals) {
    // Only the first count entries are compared, so the contents of the rest do not matter.
    const auto players = [](RobTargets t) { return std::vector<int>(t.player.begin(), t.player.begin() + t.count); };
    EXPECT_EQ(players(MakeRobTargets(4, 0, 0)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(players(MakeRobTargets(4, 2, 0)), (std::vector<int>{1, 3}));
    // Players 0 and 1 are both excluded here, which leaves a two-player game without targets; when
    // both arguments name the same player, only one is left out.
    EXPECT_EQ(players(MakeRobTargets(2, 1, 0)), std::vector<int>{});
    EXPECT_EQ(players(MakeRobTargets(1, 0, 0)), std::vector<int>{});
    struct Case {
        std::array<int, kMaxRobTargets> revenue;
        int count, row;
    };
    // The result is a row index, not a player number. A tie keeps the earlier row, so {5, 9, 9}
    // gives 1. {-5, 0} gives 0 because a zero revenue does not displace the first row even when
    // that is negative, and the 9 in the last case lies beyond its count of 2.
    for (const Case& c : std::vector<Case>{{{5, 9, 9}, 3, 1}, {{0, 0, 0}, 3, 0}, {{-5, 0}, 2, 0}, {{0, 3}, 2, 1}, {{1, 2, 9}, 2, 1}})
        EXPECT_EQ(RichestTargetRow(c.revenue, c.count), c.row) << c.revenue[0] << " " << c.revenue[1] << " " << c.revenue[2];
}

} // namespace BankRulesTestLocal
