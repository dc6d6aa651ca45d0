// The hit check with its clamps and miss count, the spread with its cap and the specials of the
// blow (Nihilist Sword, Chance Blade, the Inferno Sword family), worked out by hand.
#include "battle/rules/BattleRulesFixture.h"
#include "battle/rules/DamageFormulas.h"

namespace BattleTest {
namespace HitAndSpreadTestLocal {

using namespace Battle;

// Follows a blow through its random steps: whether it hits, how far the damage spreads, and what a
// special weapon adds. Each table row scripts its draws in the order the rule must ask for them,
// then compares the result, the effect code or spark flag, and the number of draws. HitCheck and
// DamageBoost also change the fighter's record, so their tests read it back afterwards. The
// Combatant passed in works on that record, which is why the local Param shows the change.
class HitAndSpread : public BattleRulesFixture {};

constexpr int kMirage = 25, kGlitzy = 24, kMagicShield = 18;

// The chance is 100 minus the defender's lead in SP, plus 10 for each earlier miss, then held
// between 50 and 100. The misses are added before the lower limit applies: 40 + 30 = 70, not 50 +
// 30 = 80. A byte hits up to that percentage of 255, so 70 allows 178.5, and 178 hits while 179
// misses.
TEST_F(HitAndSpread, HitCheck) {
    struct Case {
        const char* what;
        int attackerSp, defenderSp;
        // A blow decided by the chance sets the count to 0 on a hit and raises it by one on a
        // miss. A disappeared defender, a Mirage Shield dodge and the Glitzy Shield bypass the
        // chance and leave the count alone.
        unsigned missesBefore;
        bool slow;
        int shield, command;
        bool disapear;
        std::vector<Draw> draws;
        bool hit, spark;
        unsigned missesAfter;
    };
    // A disappeared defender is settled before anything is drawn. Mirage Shield takes its own byte
    // first, whatever the command, but dodges only with command 2 and a byte below 128; otherwise
    // a second byte goes to the chance. Swapping these two draws, or skipping the first when the
    // defender is not defending, would break the script order.
    const std::vector<Case> cases = {
        {"disappeared defender: miss, no draw, count kept", 200, 0, 2, false, 0, 4, true, {}, false, false, 2},
        {"Mirage Shield, defending, byte 127: dodged with a spark", 200, 0, 2, false, kMirage, 2, false, {Byte(127)}, false,
         true, 2},
        {"Mirage Shield, defending, byte 128: the chance decides", 200, 0, 2, false, kMirage, 2, false,
         {Byte(128), Byte(255)}, true, false, 0},
        {"Mirage Shield, not defending: the byte is drawn anyway", 200, 0, 2, false, kMirage, 4, false,
         {Byte(0), Byte(255)}, true, false, 0},
        {"Glitzy Shield: always hit, no draw, count kept", 0, 200, 2, false, kGlitzy, 2, false, {}, true, false, 2},
        {"another shield changes nothing", 30, 90, 0, false, kMagicShield, 2, false, {Byte(127)}, true, false, 0},
        {"SP 30 against 90: 40 raised to 50, byte 127 hits", 30, 90, 0, false, 0, 2, false, {Byte(127)}, true, false, 0},
        {"SP 30 against 90: byte 128 misses", 30, 90, 0, false, 0, 2, false, {Byte(128)}, false, false, 1},
        {"after 3 misses 40 + 30 = 70: byte 178 hits", 30, 90, 3, false, 0, 2, false, {Byte(178)}, true, false, 0},
        {"after 3 misses: byte 179 misses", 30, 90, 3, false, 0, 2, false, {Byte(179)}, false, false, 4},
        {"status entry 4, no misses: 13 raised to 50", 200, 0, 0, true, 0, 2, false, {Byte(127)}, true, false, 0},
        {"status entry 4: byte 128 misses", 200, 0, 0, true, 0, 2, false, {Byte(128)}, false, false, 1},
        {"status entry 4 with 5 misses: 63", 200, 0, 5, true, 0, 2, false, {Byte(160)}, true, false, 0},
        {"status entry 4 with 5 misses: byte 161 misses", 200, 0, 5, true, 0, 2, false, {Byte(161)}, false, false, 6},
        {"far faster: capped at 100, byte 255 hits", 200, 10, 0, false, 0, 2, false, {Byte(255)}, true, false, 0},
        {"equal speed: 100", 50, 50, 0, false, 0, 2, false, {Byte(255)}, true, false, 0},
        {"many misses cannot pass 100", 0, 0, 1000000, false, 0, 2, false, {Byte(255)}, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWork::Param a = Stats(0, 0, c.attackerSp), b = Stats(0, 0, c.defenderSp);
        a.bt_stat.miss_cnt = c.missesBefore;
        a.status[4] = c.slow ? 1 : 0;
        b.bt_stat.disapear = c.disapear;
        Next(c.draws);
        // Seeded with the wrong answer, so HitCheck has to write the flag on hits and misses
        // alike, not just when a spark appears.
        bool spark = !c.spark;
        EXPECT_EQ(HitCheck(PlayerOf(a), PlayerOf(b, 0, c.shield), c.command, &spark), c.hit);
        EXPECT_EQ(spark, c.spark);
        EXPECT_EQ(a.bt_stat.miss_cnt, c.missesAfter);
        EXPECT_EQ(Draws(), int(c.draws.size()));
    }
}

TEST_F(HitAndSpread, AMonsterDefenderWearsNoShield) {
    GameWork::Param a = Stats(0, 0, 30), b = Stats(0, 0, 90);
    Combatant monster = MonsterOf(b);
    // On a player this shield would mean a sure hit with no draw. Here the byte is drawn and 128
    // misses at a chance of 50, so the shield field is ignored for a monster. The call also shows
    // that the spark pointer may be null.
    monster.shield = kGlitzy;
    Next({Byte(128)});
    EXPECT_FALSE(HitCheck(PlayerOf(a), monster, 2, nullptr));
    EXPECT_EQ(Draws(), 1);
}

constexpr int kNihilist = 46, kChanceBlade = 39, kInferno = 36, kIceJavelin = 64, kMjollnir = 52, kClub = 3;

// Three steps run in a fixed order. Nihilist Sword may first replace the damage with 9999, then
// the spread is added and capped at 9999, and last Chance Blade turns every digit into the ones
// digit. Since Chance Blade sees the spread value, 450 + 6 = 456 becomes 666, and a 0 at the end
// wipes out the damage.
TEST_F(HitAndSpread, DamageSpread) {
    struct Case {
        const char* what;
        int d;
        bool player;
        int weapon;
        // Both flags limit the specials. Without attackerActs Nihilist Sword does not draw at all,
        // but in a follow-up its byte is still drawn and then ignored, so the two cases use up
        // different numbers of draws.
        bool attackerActs, followUp;
        std::vector<Draw> draws;
        int expected, effect;
    };
    // Nihilist Sword works on bytes 0 to 63, one in four, and even lifts a damage of 0 to 9999. On
    // a miss of -1 neither sword acts and nothing is drawn. The spread mask follows the replaced
    // damage, hence 1023 and not 15 after 9999.
    const std::vector<Case> cases = {
        {"240 spreads by up to 15", 240, false, 0, true, false, {Masked(15, 15)}, 255, 0},
        {"the cap", 9990, true, 0, true, false, {Masked(1023, 10)}, 9999, 0},
        {"below 16 no spread, one draw still", 12, true, 0, true, false, {Any()}, 12, 0},
        {"0: no draw", 0, true, 0, true, false, {}, 0, 0},
        {"a miss: no draw", -1, true, 0, true, false, {}, -1, 0},
        {"Nihilist Sword, byte 63: 9999, spread capped", 240, true, kNihilist, true, false,
         {Byte(63), Masked(1023, 1023)}, 9999, 2},
        {"Nihilist Sword on 0 damage (hard defender): 9999", 0, true, kNihilist, true, false, {Byte(0), Any()}, 9999, 2},
        {"Nihilist Sword, byte 64: a plain spread", 240, true, kNihilist, true, false, {Byte(64), Masked(15, 3)}, 243, 0},
        {"Nihilist Sword, byte 64 on 0: stops", 0, true, kNihilist, true, false, {Byte(64)}, 0, 0},
        {"Nihilist Sword on a miss: no draw", -1, true, kNihilist, true, false, {}, -1, 0},
        {"Nihilist Sword as a partner's follow-up: drawn, not applied", 240, true, kNihilist, true, true,
         {Byte(0), Masked(15, 1)}, 241, 0},
        {"Nihilist Sword as the counterer: no draw", 240, true, kNihilist, false, false, {Masked(15, 1)}, 241, 0},
        {"Nihilist Sword held by a monster record: no draw", 240, false, kNihilist, true, false, {Masked(15, 1)}, 241, 0},
        {"Chance Blade: 1234 becomes 4444", 1234, true, kChanceBlade, true, false, {Masked(127, 0)}, 4444, 10},
        {"Chance Blade on the spread value: 1230 + 4", 1230, true, kChanceBlade, true, false, {Masked(127, 4)}, 4444, 10},
        {"Chance Blade: 57 becomes 77", 57, true, kChanceBlade, true, false, {Masked(3, 0)}, 77, 10},
        {"Chance Blade: 5 stays", 5, true, kChanceBlade, true, false, {Any()}, 5, 10},
        {"Chance Blade: 1230 becomes 0", 1230, true, kChanceBlade, true, false, {Masked(127, 0)}, 0, 10},
        {"Chance Blade: 9999 stays", 9999, true, kChanceBlade, true, false, {Any()}, 9999, 10},
        {"Chance Blade: 456 becomes 666", 450, true, kChanceBlade, true, false, {Masked(31, 6)}, 666, 10},
        {"Chance Blade on a miss: nothing", -1, true, kChanceBlade, true, false, {}, -1, 0},
        {"Chance Blade in a follow-up: nothing", 1234, true, kChanceBlade, true, true, {Masked(127, 0)}, 1234, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWork::Param a = Stats(0, 0);
        // The monster gets its weapon number by hand, so the row proves that the special depends
        // on being a player and not just on the weapon. The lambda is called on the spot, which
        // lets attacker stay const.
        const Combatant attacker = c.player ? PlayerOf(a, c.weapon) : [&] {
            Combatant m = MonsterOf(a);
            m.weapon = c.weapon;
            return m;
        }();
        Next(c.draws);
        // Begins at 0, so a row that expects 0 shows that no effect code was left behind.
        int effect = 0;
        EXPECT_EQ(DamageSpread(c.d, attacker, c.attackerActs, c.followUp, effect), c.expected);
        EXPECT_EQ(effect, c.effect);
        EXPECT_EQ(Draws(), int(c.draws.size()));
    }
}

TEST_F(HitAndSpread, DamageBoost) {
    struct Case {
        const char* what;
        bool player;
        int weapon, atk;
        std::vector<Draw> draws;
        int atkAfter, effect;
    };
    // Bytes 0 to 63 raise AT by a fifth with the fraction dropped: 7 x 1.2 = 8.4 gives 8, and 99 x
    // 1.2 = 118.8 gives 118. A player's byte is drawn before the weapon matters, so a club costs a
    // draw too, while a monster costs none.
    const std::vector<Case> cases = {
        {"Inferno Sword, byte 63: AT by a fifth, code 3", true, kInferno, 100, {Byte(63)}, 120, 3},
        {"Inferno Sword, byte 64: nothing", true, kInferno, 100, {Byte(64)}, 100, 0},
        {"Ice Javelin: code 4", true, kIceJavelin, 7, {Byte(0)}, 8, 4},
        {"Mjollnir: code 5", true, kMjollnir, 99, {Byte(10)}, 118, 5},
        {"any other weapon: drawn, nothing", true, kClub, 100, {Byte(0)}, 100, 0},
        {"a monster: no draw", false, kInferno, 100, {}, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWork::Param a = Stats(c.atk, 0);
        Combatant fighter = c.player ? PlayerOf(a, c.weapon) : MonsterOf(a);
        // Set again for both kinds of fighter, so the monster row really holds the Inferno Sword
        // and still gains nothing.
        fighter.weapon = c.weapon;
        Next(c.draws);
        int effect = 0;
        DamageBoost(fighter, effect);
        // The boost is written into the fighter's own AT, so any later formula that reads this
        // record works with the raised value.
        EXPECT_EQ(a.atk, c.atkAfter);
        EXPECT_EQ(effect, c.effect);
        EXPECT_EQ(Draws(), int(c.draws.size()));
    }
}

} // namespace HitAndSpreadTestLocal
} // namespace BattleTest
