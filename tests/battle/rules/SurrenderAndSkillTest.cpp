// Surrender and special-skill success, with the guard treasures, worked out by hand.
#include "battle/rules/BattleRulesFixture.h"
#include "battle/rules/SkillSuccessTable.h"
#include "battle/rules/SurrenderRules.h"

namespace BattleTest {
namespace SurrenderAndSkillTestLocal {

using namespace Battle;

class SurrenderAndSkill : public BattleRulesFixture {};

// The chance is 100 less the speed the defender lacks, held between 50 and 100: 60 against 90
// gives 70, 0 against 49 gives 51, and 10 against 90 would be 20 but is raised to 50. Forcing
// gives 100 whatever the speeds.
TEST_F(SurrenderAndSkill, SurrenderChance) {
    struct Case {
        int defender, attacker;
        bool forced;
        int chance;
    };
    const std::vector<Case> cases = {
        {90, 90, false, 100}, {120, 90, false, 100}, {60, 90, false, 70},
        {10, 90, false, 50},  {0, 49, false, 51},    {10, 90, true, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SurrenderChance(c.defender, c.attacker, c.forced), c.chance)
            << c.defender << " against " << c.attacker << (c.forced ? " forced" : "");
}

TEST_F(SurrenderAndSkill, DecideSurrender) {
    struct Case {
        const char* what;
        int defenderSp, attackerSp;
        bool forced, confident, slipAwayMonster;
        std::vector<Draw> draws;
        bool away;
    };
    // The byte is drawn even where the result is already settled, by chance 100 or a confident
    // attacker, so the generator stays in step. Only the monster of row 175 skips the draw.
    const std::vector<Case> cases = {
        {"as fast: chance 100, the byte still drawn", 50, 50, false, false, false, {Byte(255)}, true},
        {"80 slower: chance 50, byte 127 gets away", 10, 90, false, false, false, {Byte(127)}, true},
        {"80 slower: byte 128 does not", 10, 90, false, false, false, {Byte(128)}, false},
        {"a confident attacker lets anyone go, after the draw", 10, 90, false, true, false, {Byte(255)}, true},
        {"forced by the Dennis Rod: chance 100", 0, 200, true, false, false, {Byte(255)}, true},
        {"the monster of row 175: no draw", 0, 200, false, false, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWork::Param a = Stats(0, 0, c.attackerSp), d = Stats(0, 0, c.defenderSp);
        a.bt_stat.confident = c.confident;
        // The last argument is the monster's row; 174 is a neighbour without the special escape,
        // so the other cases go through the chance and the byte.
        const Combatant defender = c.slipAwayMonster ? MonsterOf(d, 8, 0, kMonsterSlipAway) : MonsterOf(d, 8, 0, 174);
        Next(c.draws);
        EXPECT_EQ(DecideSurrender(PlayerOf(a), defender, c.forced), c.away);
        EXPECT_EQ(Draws(), int(c.draws.size()));
    }
}

TEST_F(SurrenderAndSkill, SkillChanceWithGuardTreasures) {
    struct Case {
        const char* what;
        int skill, treasure, count, chance;
    };
    // Each guard treasure held takes a fixed amount off the skill's own chance. Tickle starts at
    // 20 and loses 5 for each Sourbug, so four give 0 and five give -5; the result is not raised
    // to 0 here, and SkillSucceeds has to cope with it.
    const std::vector<Case> cases = {
        {"Slip Away", 8, 0, 0, 90},
        {"Tickle against four Sourbugs: 0", 23, 70, 4, 0},
        {"Tickle against five Sourbugs: below 0", 23, 70, 5, -5},
        {"Charm against two Chakras", 22, 59, 2, 40},
        {"Fear against two Chakras", 25, 59, 2, 15},
        {"Sing against an Earplugs", 26, 60, 1, 35},
        {"Steal against a Silver Chain", 28, 61, 1, 85},
        {"Chomp against three Red Bottles", 18, 63, 3, 60},
        {"Vital Strike against a Sweetsop", 34, 66, 1, 45},
        {"Neck Strike against a Zorid's Armlet", 21, 69, 1, 75},
        {"a guard treasure of another skill", 12, 70, 4, 50},
        {"the negative placeholder skill: 0", -1, 0, 0, 0},
        {"an id past the table: 0", 36, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player outlives one case, so treasures of the case before must be cleared or they
        // would lower this chance too.
        Player(1).trs.fill(0);
        if (c.count) Player(1).trs[std::size_t(c.treasure)] = unsigned(c.count);
        EXPECT_EQ(SkillSuccessChance(c.skill, 1), c.chance);
    }
    // An enemy holds no treasures.
    EXPECT_EQ(SkillSuccessChance(23, 4), 20);
}

TEST_F(SurrenderAndSkill, SkillSuccessDraw) {
    struct Case {
        int chance;
        int byte;
        bool success;
    };
    // The limits fit a byte up to chance * 255 / 100: 90 gives 229.5, so 229 succeeds and 230
    // fails, and 20 gives exactly 51, which still succeeds. Chance 0 fails even with byte 0,
    // although that equals its limit.
    const std::vector<Case> cases = {
        {90, 229, true}, {90, 230, false}, {20, 51, true}, {20, 52, false},
        {0, 0, false},   {-5, 0, false},   {100, 255, true}, {150, 255, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chance " << c.chance << " byte " << c.byte);
        Next({Byte(c.byte)});
        EXPECT_EQ(SkillSucceeds(c.chance), c.success);
        // One draw even for a chance of 0 or above 100, where the byte cannot matter.
        EXPECT_EQ(Draws(), 1);
    }
    // Five times the value passed in: 33 gives 165.
    EXPECT_EQ(IronSlicingSwordDamage(100), 500);
    EXPECT_EQ(IronSlicingSwordDamage(33), 165);
}

} // namespace SurrenderAndSkillTestLocal
} // namespace BattleTest
