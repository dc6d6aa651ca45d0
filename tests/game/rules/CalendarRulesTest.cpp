/*
 * Checks three groups of calendar rules: the weighted treasure draw for villages, the daily
 * payment of village income, and the interest on savings. Random numbers come from a script passed
 * in as a function, so a test fixes both the outcome and the exact number of draws, and a change
 * in draw order shows up as a failure. PayVillageIncome goes through the villages in index order
 * and, after a successful chance roll, runs the same draw that DrawVillageTreasure is tested for
 * alone, so one script serves both steps.
 */
#include "game/rules/Calendar.h"
#include "game/rules/TreasureChanceTable.h"

#include "RulesFixture.h"

#include <deque>
#include <vector>

namespace CalendarRulesTestLocal {

// Hands out the given values one by one and counts the draws.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<std::uint32_t> values) : m_values(values.begin(), values.end()) {}
    // The returned function captures this, so the ScriptedDraws object must outlive it. Its state
    // is shared: draws and Left() reflect calls made through the returned function.
    Game::DrawFunction Function() {
        return [this] {
            // Counted before the script is checked, so a draw past its end still shows up in the
            // count.
            ++draws;
            EXPECT_FALSE(m_values.empty()) << "more draws than the script holds";
            // front() on an empty deque is undefined, so after the reported failure a 0 lets the
            // caller go on.
            if (m_values.empty()) return 0u;
            const std::uint32_t v = m_values.front();
            m_values.pop_front();
            return v;
        };
    }
    int draws = 0;
    std::size_t Left() const { return m_values.size(); }

private:
    std::deque<std::uint32_t> m_values;
};

TEST(TreasureChanceTable, HoldsTheVillageWeightsAndTheFindChances) {
    int weightSum = 0, weighted = 0, candidates = 0;
    for (const Game::TreasureChance& row : Game::TreasureChanceTable) {
        weightSum += row.weight;
        weighted += row.weight != 0;
        candidates += row.findChance != 0;
    }
    // 612 is also the first modulus of the draw, so changing a weight changes the results of the
    // scripted draws below.
    EXPECT_EQ(weightSum, 612);
    EXPECT_EQ(weighted, 57);
    EXPECT_EQ(candidates, 50);
    struct Row {
        int treasure, weight, findChance;
    };
    for (const Row& r : {Row{0, 20, 625}, Row{6, 45, 0}, Row{7, 0, 19}, Row{41, 0, 0}, Row{44, 30, 0},
                         Row{59, 15, 312}, Row{71, 15, 312}, Row{72, 0, 4}, Row{86, 1, 0}, Row{99, 0, 1}}) {
        EXPECT_EQ(Game::TreasureChanceTable[std::size_t(r.treasure)].weight, r.weight) << r.treasure;
        EXPECT_EQ(Game::TreasureChanceTable[std::size_t(r.treasure)].findChance, r.findChance) << r.treasure;
    }
}

TEST(DrawVillageTreasure, ExaminesTheTreasuresInOrderWithOneDrawEach) {
    struct Case {
        std::vector<std::uint32_t> draws;
        int treasure;
    };
    // A draw is reduced modulo the weight still left and compared with the treasure's own weight;
    // a miss subtracts that weight. In the last case 20 misses weight 20, 5 misses 5, three zeros
    // miss weight 0, 3 misses treasure 5's weight 3, and 44 is below treasure 6's 45.
    const Case cases[] = {
        {{19}, 0},                // 19 mod 612 is below treasure 0's weight 20
        {{612 + 19}, 0},          // reduced by what is left
        {{20, 4}, 1},             // 592 left; 4 is below treasure 1's weight 5
        {{20, 5, 0, 0, 0, 2}, 5}, // treasures 2-4 weigh 0 and still take a draw each
        {{20, 5, 0, 0, 0, 3, 44}, 6},
    };
    for (const Case& c : cases) {
        ScriptedDraws draws(c.draws);
        EXPECT_EQ(Game::DrawVillageTreasure(draws.Function()), c.treasure);
        EXPECT_EQ(draws.draws, int(c.draws.size()));
    }
}

TEST(DrawVillageTreasure, EndsAtTreasure86AtTheLatest) {
    // The worst draws: each value is one below what is left, which only the last weight takes.
    int remaining = 612, draws = 0;
    const int treasure = Game::DrawVillageTreasure([&] {
        const std::uint32_t v = std::uint32_t(remaining - 1);
        // Lowered after v is taken, because the value must fit the total before this treasure is
        // passed over. The draw count serves as the treasure index, which works only with one draw
        // per treasure.
        remaining -= Game::TreasureChanceTable[std::size_t(draws)].weight;
        ++draws;
        return v;
    });
    EXPECT_EQ(treasure, 86);
    // Treasures 0 to 86 are 87 draws; at the last one 1 is left, so the value is 0 and must hit.
    EXPECT_EQ(draws, 87);
}

TEST(VillageIncomeStopped, OnTheStrikeAndDuringArea2sBossEvent) {
    struct Case {
        int wEvent, story, event;
        bool stopped;
    };
    // A w_event of 2 is enough alone, while event 3 stops the income only together with story 2:
    // story 3 with the same event does not.
    for (const Case& c : {Case{0, 0, 0, false}, Case{2, 0, 0, true}, Case{1, 0, 0, false},
                          Case{0, 2, 0, false}, Case{0, 2, 3, true}, Case{0, 3, 3, false}}) {
        GameWork::TURN turn;
        turn.w_event = c.wEvent;
        turn.story = c.story;
        turn.event = c.event;
        EXPECT_EQ(Game::VillageIncomeStopped(turn), c.stopped)
            << c.wEvent << " " << c.story << " " << c.event;
    }
}

class VillageIncome : public RulesTest::GameFixture {
protected:
    GameWork::VILLAGE& Village(int i, unsigned owner, unsigned lv, int income, int total) {
        GameWork::VILLAGE& v = World().villages[i];
        v.owner = owner;
        v.lv = lv;
        v.income = income;
        v.total = total;
        v.trs = Game::kNoVillageTreasure;
        return v;
    }
    // Owner 4 means nobody, so villages a test does not set up neither earn nor use up scripted
    // draws.
    void SetUp() override {
        for (GameWork::VILLAGE& v : World().villages) {
            v.owner = 4;
            v.trs = Game::kNoVillageTreasure;
        }
    }
};

TEST_F(VillageIncome, PaysOwnedVillagesAndDrawsTheirTreasures) {
    GameWork::VILLAGE& capped = Village(0, 0, 0, 20, 999990);
    GameWork::VILLAGE& debt = Village(1, 1, 4, -500, 100);
    GameWork::VILLAGE& unowned = Village(2, 4, 4, 50, 10);
    GameWork::VILLAGE& villain = Village(3, 5, 4, 50, 10);
    GameWork::VILLAGE& strike = Village(4, 2, 4, 50, 10);
    GameWork::VILLAGE& lucky = Village(5, 3, 0, 7, 0);
    // Player 2 owns village 4; this status alone keeps that village from both its income and its
    // chance roll.
    Player(2).p.status[31] = 2;
    // Village 0 (lv 0): 4 is not below 4, no treasure. Village 1 (lv 4): 119 mod 100 = 19 is below
    // 20, then the draw 20, 4 gives treasure 1. Villages 2-4 draw nothing. Village 5 (lv 0): 3 is
    // below 4, then 7 gives treasure 0.
    ScriptedDraws draws({4, 119, 20, 4, 3, 7});
    Game::PayVillageIncome(draws.Function());
    EXPECT_EQ(draws.Left(), 0u);
    // 999990 + 20 would be 1000010, so the total stops at the limit.
    EXPECT_EQ(capped.total, 999999);
    EXPECT_EQ(capped.trs, Game::kNoVillageTreasure);
    EXPECT_EQ(debt.total, 0) << "a negative income stops at 0";
    EXPECT_EQ(debt.trs, 1);
    EXPECT_EQ(unowned.total, 10);
    EXPECT_EQ(villain.total, 10);
    EXPECT_EQ(strike.total, 10) << "the owner's villagers are on strike";
    EXPECT_EQ(strike.trs, Game::kNoVillageTreasure);
    EXPECT_EQ(lucky.total, 7);
    EXPECT_EQ(lucky.trs, 0);
}

TEST_F(VillageIncome, TheChanceGrowsWithTheLevel) {
    struct Case {
        unsigned lv;
        std::uint32_t r;
        bool draws;
    };
    // The roll modulo 100 must be below 4, 12 and 20 for levels 0, 2 and 4, which fits 4 * (lv +
    // 1). 211 leaves 11 and wins, 212 leaves 12 and loses.
    for (const Case& c : {Case{0, 3, true}, Case{0, 4, false}, Case{4, 19, true}, Case{4, 20, false},
                          Case{2, 211, true}, Case{2, 212, false}}) {
        Village(0, 0, c.lv, 0, 0);
        // A winning roll needs a second value for the treasure draw; 0 is below treasure 0's
        // weight, so it ends there.
        ScriptedDraws draws(c.draws ? std::vector<std::uint32_t>{c.r, 0} : std::vector<std::uint32_t>{c.r});
        Game::PayVillageIncome(draws.Function());
        EXPECT_EQ(World().villages[0].trs, c.draws ? 0 : Game::kNoVillageTreasure) << c.lv << " " << c.r;
        EXPECT_EQ(draws.Left(), 0u);
    }
}

TEST_F(VillageIncome, InterestIsThreeOrWithTheVipBadgeFivePercentOfWholeHundreds) {
    struct Case {
        int savings;
        bool badge;
        int after;
    };
    // Hundreds are cut off before the rate is applied: 199 holds one hundred and earns 3 or 5, 99
    // earns nothing. For 999999990 the interest of 29999997 would pass the limit, so the savings
    // stop at 999999999.
    for (const Case& c : {Case{199, false, 202}, Case{199, true, 204}, Case{99, false, 99}, Case{0, true, 0},
                          Case{100000, true, 105000}, Case{999999990, false, 999999999}}) {
        Player(0).savings = c.savings;
        Player(0).trs[Game::kInterestTreasure] = c.badge ? 1 : 0;
        Game::PaySavingsInterest(0);
        EXPECT_EQ(Player(0).savings, c.after)
            << c.savings << (c.badge ? " with" : " without") << " the badge";
    }
    // -250 / 100 is -2 in integer division, times 3 gives -6; rounding down would give -9.
    EXPECT_EQ(Game::SavingsInterest(-250, false), -6) << "rounded toward zero";
}

} // namespace CalendarRulesTestLocal
