// The computer's choice of an opponent by controller kind with its tie rules, and the league
// partner's refusal reasons in their order and the opponent test.
#include "battle/rules/choice/LeagueRefusalTexts.h"
#include "battle/rules/choice/LeagueRules.h"
#include "battle/rules/choice/OpponentChoice.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "game/rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace OpeningChoiceTestLocal {

// Fighters carry just the four numbers the choice can weigh, and NextRandIs with Draws shows
// whether a choice used the random source.
class BattleChoiceOpponent : public RulesTest::GameFixture {
protected:
    static GameWork::Param Fighter(unsigned lv, int hp, int atk, int def) {
        GameWork::Param p;
        p.lv = lv;
        p.hp = hp;
        p.atk = atk;
        p.def = def;
        return p;
    }
    // The list holds pointers into the caller's vector, which outlives the call. For an empty
    // vector the count is 0 and the pointer may be null, so the callee must check the count before
    // reading.
    int Pick(int kind, const GameWork::Param& attacker, const std::vector<GameWork::Param>& candidates) {
        std::vector<const GameWork::Param*> list;
        for (const auto& c : candidates)
            list.push_back(&c);
        return Battle::CpuOpponentIndex(kind, attacker, list.data(), int(list.size()));
    }
};

// A candidate replaces the best when its level is equal or higher, starting from best level 0. For
// 8, 2, 8, 1 the pick moves from index 0 to 2 and stays there. With a strict comparison three
// candidates of level 0 would leave no pick at all.
TEST_F(BattleChoiceOpponent, KindOneTakesTheHighestLevelAndTheLaterOfEqualLevels) {
    const GameWork::Param attacker = Fighter(10, 100, 50, 10);
    struct Case {
        std::vector<unsigned> levels;
        int expected;
    } cases[] = {
        {{3, 9, 5}, 1},
        {{7, 7}, 1},       // a tie goes to the later candidate
        {{8, 2, 8, 1}, 2}, // ... of the best level only
        {{0, 0, 0}, 2},    // level 0 equals the starting best
    };
    for (const Case& c : cases) {
        std::vector<GameWork::Param> candidates;
        for (unsigned lv : c.levels)
            candidates.push_back(Fighter(lv, 100, 10, 10));
        NextRandIs(0);
        EXPECT_EQ(Pick(1, attacker, candidates), c.expected) << testing::PrintToString(c.levels);
        // The draw is prepared but must stay unused; a stray draw would shift the random values of
        // everything after it.
        EXPECT_EQ(Draws(), 0);
    }
}

// A candidate falls when its hp is not above the estimate. In the first case the estimates are 90
// against hp 95 and 80 against hp 80, so the second wins despite the lower estimate. In the third,
// the estimate of 100 loses to 95 because hp 500 survives it. Defences of 300 and 200 give -200
// and -100, so the search for the best cannot start from 0.
TEST_F(BattleChoiceOpponent, KindThreePrefersTheBestEstimateAmongThoseBeatenInOneBlowElseTheBestOverall) {
    // Estimate e = 2 x 50 - def.
    const GameWork::Param attacker = Fighter(10, 100, 50, 10);
    struct Case {
        const char* what;
        std::vector<GameWork::Param> candidates; // (hp, def)
        int expected;
    } cases[] = {
        {"only the second falls in one blow", {Fighter(1, 95, 0, 10), Fighter(1, 80, 0, 20)}, 1},
        {"hp equal to the estimate falls", {Fighter(1, 500, 0, 0), Fighter(1, 90, 0, 10)}, 1},
        {"among those that fall, the largest estimate",
         {Fighter(1, 10, 0, 40), Fighter(1, 10, 0, 5), Fighter(1, 500, 0, 0)},
         1},
        {"equal estimates: the later", {Fighter(1, 10, 0, 30), Fighter(1, 10, 0, 30)}, 1},
        {"none falls: the largest estimate", {Fighter(1, 999, 0, 60), Fighter(1, 999, 0, 10), Fighter(1, 999, 0, 30)},
         1},
        {"none falls, equal estimates: the later", {Fighter(1, 999, 0, 10), Fighter(1, 999, 0, 10)}, 1},
        {"negative estimates still compare", {Fighter(1, 999, 0, 300), Fighter(1, 999, 0, 200)}, 1},
    };
    for (const Case& c : cases) {
        NextRandIs(0);
        EXPECT_EQ(Pick(3, attacker, c.candidates), c.expected) << c.what;
        EXPECT_EQ(Draws(), 0) << c.what;
    }
}

// The draw is cut to 9 bits first and then taken modulo the number of candidates: 511 gives 1 of
// three, and 512 + 2 becomes 2 and gives 2. Without the cut, 514 modulo 3 would give 1.
TEST_F(BattleChoiceOpponent, KindTwoPicksByOneDrawOverTheRepeatedIndexes) {
    const GameWork::Param attacker = Fighter(10, 100, 50, 10);
    // The candidates are identical, so nothing but the draw can decide between them.
    const std::vector<GameWork::Param> three(3, Fighter(1, 1, 1, 1));
    const std::vector<GameWork::Param> two(2, Fighter(1, 1, 1, 1));
    struct Case {
        const std::vector<GameWork::Param>* candidates;
        std::uint32_t value;
        int expected;
    } cases[] = {
        {&three, 0, 0}, {&three, 1, 1}, {&three, 5, 2}, {&three, 510, 0}, {&three, 511, 1},
        {&three, 512 + 2, 2}, // only the low 9 bits index the table
        {&two, 7, 1},         {&two, 8, 0},
    };
    for (const Case& c : cases) {
        NextRandIs(c.value);
        EXPECT_EQ(Pick(2, attacker, *c.candidates), c.expected) << c.value;
        EXPECT_EQ(Draws(), 1);
    }
}

// Kinds outside 1 to 3 give -1, which callers must tell apart from index 0.
TEST_F(BattleChoiceOpponent, AHumanOrNoCandidateGivesNoPick) {
    const GameWork::Param attacker = Fighter(10, 100, 50, 10);
    const std::vector<GameWork::Param> two(2, Fighter(1, 1, 1, 1));
    for (int kind : {0, 4, -1}) {
        NextRandIs(0);
        EXPECT_EQ(Pick(kind, attacker, two), -1) << kind;
        EXPECT_EQ(Draws(), 0);
    }
    // Kind 2 is the one that draws, so an empty list has to be caught before the draw and before
    // any division by the count.
    EXPECT_EQ(Pick(2, attacker, {}), -1);
    EXPECT_EQ(Draws(), 0);
}

class BattleChoiceLeague : public ::testing::Test {
protected:
    // Entry 29 must be set after the fill, because its resting value is -1 and a 0 there is
    // already a reason to refuse.
    static GameWork::PlayerParam Able() {
        GameWork::PlayerParam p;
        p.p.status.fill(0);
        p.p.status[29] = -1;
        p.ufo = 0;
        return p;
    }
};

TEST_F(BattleChoiceLeague, EachConditionAloneGivesItsReason) {
    struct Case {
        // The cases follow the order of the reasons, not of the entries: 24 comes before 14. Entry
        // 29 appears twice because both 2 and 0 refuse.
        int entry; // status entry, -1 for ufo
        int value;
        TextID reason;
    } cases[] = {
        {0, 1, 309},  {1, 1, 310},  {2, 1, 311}, {24, 1, 312}, {14, 1, 313},
        {28, 1, 314}, {29, 2, 315}, {29, 0, 315}, {23, 1, 316}, {-1, 1, 317},
    };
    EXPECT_EQ(Battle::LeagueRefusalReason(Able()), 0);
    for (const Case& c : cases) {
        // Each case starts from a fresh able partner, so no earlier condition can supply the
        // reason.
        GameWork::PlayerParam partner = Able();
        if (c.entry < 0)
            partner.ufo = c.value;
        else
            partner.p.status[std::size_t(c.entry)] = c.value;
        EXPECT_EQ(Battle::LeagueRefusalReason(partner), c.reason) << "entry " << c.entry;
    }
    // Statuses outside the list do not keep a partner away.
    GameWork::PlayerParam other = Able();
    other.p.status[3] = other.p.status[13] = other.p.status[30] = 1;
    EXPECT_EQ(Battle::LeagueRefusalReason(other), 0);
}

// When several conditions hold, the first in the table gives the reason, and the size of the
// status number plays no part: with entries 14 and 24 both set the answer is 312, which belongs to
// 24.
TEST_F(BattleChoiceLeague, TheTableOrderDecidesBetweenSeveralReasons) {
    GameWork::PlayerParam asleepAndDrunk = Able();
    asleepAndDrunk.p.status[1] = asleepAndDrunk.p.status[28] = 1;
    EXPECT_EQ(Battle::LeagueRefusalReason(asleepAndDrunk), 310);

    GameWork::PlayerParam controlled = Able();
    controlled.p.status[29] = 1;
    controlled.p.status[23] = 1;
    controlled.ufo = 1;
    EXPECT_EQ(Battle::LeagueRefusalReason(controlled), 315);

    GameWork::PlayerParam everything = Able();
    // The fill also sets entry 29 to 1, so with ufo all nine conditions hold and the first one,
    // 309, must win.
    everything.p.status.fill(1);
    everything.ufo = 1;
    EXPECT_EQ(Battle::LeagueRefusalReason(everything), 309);

    GameWork::PlayerParam fugitiveAndParalyzed = Able();
    fugitiveAndParalyzed.p.status[14] = fugitiveAndParalyzed.p.status[24] = 1;
    EXPECT_EQ(Battle::LeagueRefusalReason(fugitiveAndParalyzed), 312);

    // The whole array is compared, which fixes the number of texts as well as their order. The
    // outer parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(Battle::LeagueRefusalTexts,
              (std::array<TextID, 9>{309, 310, 311, 312, 313, 314, 315, 316, 317}));
}

// Kind 1 qualifies at any rank tried here. For kind 0, ranks 0 and 5 are turned away while 1, 4, 6
// and even -1 pass, so the rule excludes single values and is not a range.
TEST_F(BattleChoiceLeague, OnlyAPlayerOrARankedMonsterIsWorthAPartner) {
    struct Case {
        int kind;
        int rank;
        bool qualifies;
    } cases[] = {{1, 0, true}, {1, 5, true}, {0, 0, false}, {0, 5, false}, {0, 1, true},
                 {0, 4, true}, {0, 6, true}, {0, -1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(Battle::LeagueOpponentQualifies(c.kind, c.rank), c.qualifies) << c.kind << " " << c.rank;
}

} // namespace OpeningChoiceTestLocal
