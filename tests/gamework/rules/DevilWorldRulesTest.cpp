// The record work of the devil's world events: the villages Regression lowers and the armies take,
// the armies' experience with its cap, and Market Crash's share of the savings with its two
// transfers (the devil's purse capped, the victim losing the whole amount).
#include "gamework/rules/DevilWorldRules.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "game/rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace DevilWorldRulesTestLocal {

namespace Rules = GameWork::DevilWorldRules;

class DevilWorldEventsRules : public RulesTest::GameFixture {};

GameWork::VILLAGE Village(unsigned owner, unsigned continent, unsigned lv = 1) {
    GameWork::VILLAGE v;
    v.owner = owner;
    v.continent = continent;
    v.lv = lv;
    return v;
}

// Each player's share is one draw: Rand % 3 + 2 divides the savings, truncated. The devil's purse
// stops at 999999999 (and at -999999999 below), the savings at 0, and the victim loses the whole
// amount even where the purse is full.
TEST_F(DevilWorldEventsRules, TheRaidTakesAHalfAThirdOrAQuarterAndMovesItWithTheDevilsPurseCapped) {
    struct Case {
        int savings;
        std::uint32_t rand;
        int money;
        int amount, moneyAfter, savingsAfter;
    };
    for (const Case& c : std::vector<Case>{
             {7, 0, 100, 3, 103, 4},                       // 7 / 2
             {7, 1, 100, 2, 102, 5},                       // 7 / 3
             {7, 2, 100, 1, 101, 6},                       // 7 / 4
             {1000, 5, 0, 250, 250, 750},                  // 5 % 3 = 2: a quarter
             {0, 0, 5, 0, 5, 0},                           // nothing to take
             {160, 0, 999999950, 80, 999999999, 80},       // the purse is capped, the savings are not spared
             {999999999, 0, -999999999, 499999999, -500000000, 500000000},
         }) {
        NextRandIs(c.rand);
        const int divisor = Rules::DrawRaidDivisor();
        EXPECT_EQ(Draws(), 1);
        const int amount = Rules::RaidAmount(c.savings, divisor);
        EXPECT_EQ(amount, c.amount) << c.savings << " rand " << c.rand;
        GameWork::Param devil;
        devil.money = c.money;
        GameWork::PlayerParam& victim = Player(1);
        victim.savings = c.savings;
        Rules::MoveRaid(devil, victim, amount);
        EXPECT_EQ(devil.money, c.moneyAfter) << c.savings << " rand " << c.rand;
        EXPECT_EQ(victim.savings, c.savingsAfter) << c.savings << " rand " << c.rand;
    }
}

TEST_F(DevilWorldEventsRules, RegressionLowersOnlyDevelopedFreeOrPlayersVillagesOfTheDevilsContinent) {
    struct Case {
        GameWork::VILLAGE village;
        int continent;
        bool lowers;
    };
    for (const Case& c : std::vector<Case>{
             {Village(0, 2, 2), 2, true},
             {Village(3, 2, 1), 2, true},
             {Village(4, 2, 1), 2, true},  // nobody's
             {Village(5, 2, 2), 2, false}, // a monster's
             {Village(6, 2, 2), 2, false}, // the villain's
             {Village(0, 2, 0), 2, false}, // level 0
             {Village(0, 1, 2), 2, false}, // another continent
             {Village(0, 0, 2), -1, false},
         })
        EXPECT_EQ(Rules::RegressionLowers(c.village, c.continent), c.lowers)
            << "owner " << c.village.owner << " continent " << c.village.continent << " lv " << c.village.lv;
}

// Army Attack takes the villages of the devil's continent, Great Army Attack those of the open
// continents; both any village that monsters do not hold, whatever its owner or level.
TEST_F(DevilWorldEventsRules, TheArmiesTakeEveryVillageMonstersDoNotHoldOnTheirContinents) {
    struct Case {
        GameWork::VILLAGE village;
        bool every;
        int continent, open;
        bool takes;
    };
    for (const Case& c : std::vector<Case>{
             {Village(0, 1, 0), false, 1, 3, true},
             {Village(4, 1, 2), false, 1, 3, true},
             {Village(5, 1, 1), false, 1, 3, false},
             {Village(6, 1, 1), false, 1, 3, false},
             {Village(0, 2, 1), false, 1, 3, false},
             {Village(4, 2, 1), true, 1, 3, true},
             {Village(4, 3, 1), true, 1, 3, false}, // continent 3 is not open with three
             {Village(5, 0, 1), true, 1, 3, false},
             {Village(4, 0, 1), true, 1, 0, false},
         })
        EXPECT_EQ(Rules::ArmyTakes(c.village, c.every, c.continent, c.open), c.takes)
            << "owner " << c.village.owner << " continent " << c.village.continent << " every " << c.every;
}

TEST_F(DevilWorldEventsRules, TheArmiesExperienceIsCapped) {
    EXPECT_EQ(Rules::AddExperience(100, 80), 180u);
    EXPECT_EQ(Rules::AddExperience(999999949, 80), 999999999u);
    EXPECT_EQ(Rules::AddExperience(999999999, 0), 999999999u);
    EXPECT_EQ(Rules::AddExperience(3000000000u, 0), 999999999u) << "a record past the cap is brought back";
    EXPECT_EQ(Rules::AddExperience(7, 54LL * 999999999), 999999999u);
}

} // namespace DevilWorldRulesTestLocal
