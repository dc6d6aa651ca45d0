// The finisher, counter, attack and magic formulas, worked out by hand: results and the draws they
// make.
#include "battle/rules/BattleRulesFixture.h"
#include "battle/rules/DamageFormulas.h"

namespace BattleTest {
namespace DamageFormulasTestLocal {

using namespace Battle;

// Runs the formulas on small fighter records while a script feeds the random generator. For a blow
// or a spell, a test sets stats and state flags in two GameWork::Param records, wraps them as
// player or monster Combatants, gives the expected draws to Next, calls one formula and compares
// the result. Next has to come before the call, because Draws is then compared with the length of
// that script. A formula that draws once too often or too seldom therefore fails even when its
// number is right.
class DamageFormulas : public BattleRulesFixture {};

constexpr int kClub = 3;      // type 4, class 1
constexpr int kLightBow = 7;  // type 7, class 2

// The base is twice the attack minus the defence, here 100 x 2 - 80 = 120. The response picks the
// rate, then a weapon weakness multiplies by 1.3, and a confident attacker halves what is left.
// With a club, weak type 4 and confidence that runs 120, 240, 312, 156. A base of 0 or less goes
// another way: 10 x 2 - 50 = -30 takes one draw and yields 3 or 1, so a blow that lands on a
// defender who is not hard costs at least one point.
TEST_F(DamageFormulas, AttackByRateColumnAndFinishingSteps) {
    struct Case {
        const char* what;
        int atk, def, response;
        int weapon, weakType;
        // The two flags act at different ends: confident is set on the attacker and halves the
        // result, while hard is set on the defender and forces 0. Hard also wins over the small
        // random result of a weak blow, so no draw is made for it.
        bool confident, hard;
        std::vector<Draw> draws;
        int expected;
    };
    const std::vector<Case> cases = {
        {"defend: 120 x 2.0", 100, 80, 2, 0, 8, false, false, {}, 240},
        {"magic defence: 120 x 2.25", 100, 80, 0, 0, 8, false, false, {}, 270},
        {"counter: 120 x 2.75", 100, 80, 1, 0, 8, false, false, {}, 330},
        {"surrender: 120 x 2.5", 100, 80, 3, 0, 8, false, false, {}, 300},
        {"nothing: 120 x 2.5", 100, 80, 4, 0, 8, false, false, {}, 300},
        {"not chosen (5) reads as nothing", 100, 80, 5, 0, 8, false, false, {}, 300},
        {"a club against weak type 4: 240 x 1.3", 100, 80, 2, kClub, 4, false, false, {}, 312},
        {"a bow never matches (class 2)", 100, 80, 2, kLightBow, 2, false, false, {}, 240},
        {"weak type 5 needs class 0: a club misses it", 100, 80, 2, kClub, 5, false, false, {}, 240},
        {"weak type 8 has no entry", 100, 80, 2, 0, 8, false, false, {}, 240},
        {"fists (class 0) against weak type 5", 100, 80, 2, 0, 5, false, false, {}, 312},
        {"confident attacker halves", 100, 80, 2, 0, 8, true, false, {}, 120},
        {"weakness before halving: 312 / 2", 100, 80, 2, kClub, 4, true, false, {}, 156},
        {"hard defender: 0, no draw", 100, 80, 2, 0, 8, false, true, {}, 0},
        {"hard defender of a weak blow: 0, no draw", 10, 50, 4, 0, 8, false, true, {}, 0},
        {"negative base: bit 1 set gives 3", 10, 50, 4, 0, 8, false, false, {Bit1(true)}, 3},
        {"negative base: bit 1 clear gives 1", 10, 50, 4, 0, 8, false, false, {Bit1(false)}, 1},
        {"exactly 0 draws too", 40, 80, 2, 0, 8, false, false, {Bit1(true)}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWork::Param a = Stats(c.atk, 0);
        GameWork::Param b = Stats(0, c.def);
        a.bt_stat.confident = c.confident;
        b.bt_stat.hard = c.hard;
        const Combatant attacker = PlayerOf(a, c.weapon);
        const Combatant defender = MonsterOf(b, c.weakType);
        Next(c.draws);
        EXPECT_EQ(AttackDamage(attacker, defender, c.response), c.expected);
        // Checked apart from the value, since a surplus draw would shift the numbers that later
        // users of the same generator receive.
        EXPECT_EQ(Draws(), int(c.draws.size()));
    }
}

TEST_F(DamageFormulas, WeaknessNeedsAPlayerHittingAMonster) {
    GameWork::Param a = Stats(100, 0), b = Stats(0, 80);
    // A monster attacker's weapon fields do not count, nor does a player defender's weak type.
    Combatant attacker = MonsterOf(a);
    // Type 4 against weak type 4 is the pair that earns the club its 312 in the table above.
    // Staying at 240 here shows that the roles of the two fighters are checked as well as the type
    // numbers.
    attacker.weaponType = 4;
    Combatant defender = PlayerOf(b);
    defender.weakType = 4;
    EXPECT_EQ(AttackDamage(attacker, defender, 2), 240);
}

TEST_F(DamageFormulas, FinisherAndTheCounterBlow) {
    {
        SCOPED_TRACE("finisher: (100 x 3 - 80) x 2.0 against defend, x 2.75 against magic defence");
        GameWork::Param a = Stats(100, 0), b = Stats(0, 80);
        Next({});
        // The finisher triples the attack where a plain blow doubles it: 100 x 3 - 80 = 220, then
        // 440, 605 and 550. Its rate against magic defence is 2.75, not the 2.25 of a plain
        // attack, so the two rate tables cannot be shared. Response 5 again falls back to 2.5.
        EXPECT_EQ(FinisherDamage(PlayerOf(a), MonsterOf(b), 2), 440);
        EXPECT_EQ(FinisherDamage(PlayerOf(a), MonsterOf(b), 0), 605);
        EXPECT_EQ(FinisherDamage(PlayerOf(a), MonsterOf(b), 5), 550);
        EXPECT_EQ(Draws(), 0);
    }
    struct Case {
        const char* what;
        bool countererConfident, userHard, countererClub;
        int expected;
    };
    // The blow lands on the user, so the user's defence, hard flag and weak type count, together
    // with the counterer's confidence and weapon. Fractions are dropped: 405 / 2 = 202.5 gives
    // 202, and 405 x 1.3 = 526.5 gives 526.
    const std::vector<Case> cases = {
        {"(50 + 60) x 2 - 40 = 180, x 2.25", false, false, false, 405},
        {"the counterer's confidence halves", true, false, false, 202},
        {"the user's hard gives 0", false, true, false, 0},
        {"the counterer's club against the user's weak type 4", false, false, true, 526},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counterer's defence of 999 must not matter. If it were subtracted in place of the
        // user's 40, the base would fall far below 0 and ask for a draw that the empty script does
        // not hold.
        GameWork::Param user = Stats(50, 40), counterer = Stats(60, 999);
        counterer.bt_stat.confident = c.countererConfident;
        user.bt_stat.hard = c.userHard;
        const Combatant u = MonsterOf(user, 4);
        const Combatant k = PlayerOf(counterer, c.countererClub ? kClub : 0);
        Next({});
        EXPECT_EQ(CounterBlowDamage(u, k), c.expected);
        EXPECT_EQ(Draws(), 0);
    }
}

// The base is one and a half times the caster's MG minus the target's MG, then times the spell's
// power and the response rate. Magic Shield divides by 4 next, and the defence magic takes its
// percentage last. The rates for responses 0 and 2 are swapped compared with a plain attack: magic
// defence gives 2.0 here and defend gives 2.25.
TEST_F(DamageFormulas, MagicDamage) {
    constexpr int kMeteor = 1, kMeteora = 2, kTeleport = 20, kPickpocket = 15;
    struct Case {
        const char* what;
        int casterAtk, casterMg, targetMg;
        bool targetMonster;
        // Element that a monster target is weak to, with -1 for none. A match multiplies the
        // caster's part by 1.3 before the target's MG is subtracted.
        int magicWeak;
        int spell, uses, response;
        // Takes effect only together with response 0. With value 1 and response 4 the damage stays
        // at 3300, whereas response 0 cuts 2640 to 1320.
        unsigned defenceMagic;
        int shield;
        bool casterPlaydumb, targetPlaydumb;
        std::vector<Draw> draws;
        // Negative values are outcomes, not damage. A spell that fails or is stopped gives -1, and
        // a spell without power that gets through gives -2, so callers must test the sign before
        // using the value as points.
        int expected;
        bool reflected;
    };
    // MG 77 pins down the rounding: 77 x 1.5 x 1.3 = 150.15 gives 150, while cutting 115.5 to 115
    // first would give 149. After a bounce the caster becomes the one who is hit, so the caster's
    // play dumb decides and the target's is ignored. A full cut by M Guard DX leaves 0, which
    // still goes through the draw for 3 or 1.
    const std::vector<Case> cases = {
        {"M Guard halves: 150 - 40 = 110, x 12 = 1320, x 2.0 = 2640, cut 50", 0, 100, 40, false, -1, kMeteora, 3, 0,
         1, 0, false, false, {}, 1320, false},
        {"no magic defence: x 2.5", 0, 100, 40, false, -1, kMeteora, 3, 4, 1, 0, false, false, {}, 3300, false},
        {"a counter: x 2.75", 0, 100, 40, false, -1, kMeteora, 3, 1, 0, 0, false, false, {}, 3630, false},
        {"not chosen (5) reads as nothing", 0, 100, 40, false, -1, kMeteora, 3, 5, 1, 0, false, false, {}, 3300, false},
        {"magic defence without defence magic cuts 0", 0, 100, 40, false, -1, kMeteora, 3, 0, 0, 0, false, false, {}, 2640,
         false},
        {"Magic Shield quarters before the cut: 2640 / 4 = 660, cut 50", 0, 100, 40, false, -1, kMeteora, 3, 0, 1, 18,
         false, false, {}, 330, false},
        {"Magic Shield without magic defence: 3300 / 4", 0, 100, 40, false, -1, kMeteora, 3, 4, 0, 18, false, false, {}, 825,
         false},
        {"type match MG 100: a = 195, x 5 x 2.0", 0, 100, 0, true, 1, kMeteor, 1, 0, 0, 0, false, false, {}, 1950, false},
        {"type match MG 77: a = 150", 0, 77, 0, true, 1, kMeteor, 1, 0, 0, 0, false, false, {}, 1500, false},
        {"type match MG 123: a = 239", 0, 123, 0, true, 1, kMeteor, 1, 0, 0, 0, false, false, {}, 2390, false},
        {"other element: MG 123, a = 184", 0, 123, 0, true, 2, kMeteor, 1, 0, 0, 0, false, false, {}, 1840, false},
        {"a player has no magic weakness", 0, 100, 0, false, 1, kMeteor, 1, 0, 0, 0, false, false, {}, 1500, false},
        {"Teleport takes AT: 150 - 40 = 110, x 4 x 2.25", 100, 0, 40, false, -1, kTeleport, 1, 2, 0, 0, false, false, {},
         990, false},
        {"Bounce reflects the damage unchanged", 0, 100, 40, false, -1, kMeteora, 3, 0, 15, 0, false, false, {}, 2640, true},
        {"Bounce: the caster's play dumb", 0, 100, 40, false, -1, kMeteora, 3, 0, 15, 0, true, false, {}, -1, true},
        {"Bounce: the target's play dumb no longer counts", 0, 100, 40, false, -1, kMeteora, 3, 0, 15, 0, false, true, {},
         2640, true},
        {"the target's play dumb", 0, 100, 40, false, -1, kMeteora, 3, 4, 0, 0, false, true, {}, -1, false},
        {"Banish without magic defence", 0, 1, 999, false, -1, 19, 1, 4, 0, 0, false, false, {}, 9999, false},
        {"Banish against M Guard", 0, 1, 999, false, -1, 19, 1, 0, 1, 0, false, false, {}, -1, false},
        {"Banish against magic defence with none", 0, 1, 999, false, -1, 19, 1, 0, 0, 0, false, false, {}, -1, false},
        {"Banish bounced onto its caster", 0, 1, 999, false, -1, 19, 1, 0, 15, 0, false, false, {}, 9999, true},
        {"Banish on a play-dumb target", 0, 1, 999, false, -1, 19, 1, 4, 0, 0, false, true, {}, -1, false},
        {"a spell without power", 0, 100, 0, false, -1, kPickpocket, 1, 2, 0, 0, false, false, {}, -2, false},
        {"a spell without power against magic defence", 0, 100, 0, false, -1, kPickpocket, 1, 0, 2, 0, false, false, {},
         -1, false},
        {"a spell without power bounced", 0, 100, 0, false, -1, kPickpocket, 1, 0, 15, 0, false, false, {}, -2, true},
        {"no uses left", 0, 100, 0, false, -1, kMeteora, 0, 4, 0, 0, false, false, {}, -1, false},
        {"no spell", 0, 100, 0, false, -1, 0, 5, 4, 0, 0, false, false, {}, -1, false},
        {"a spell id outside the table", 0, 100, 0, false, -1, 37, 5, 4, 0, 0, false, false, {}, -1, false},
        {"a weak spell: 15 - 100 below 0 draws, bit 1 set", 0, 10, 100, false, -1, kMeteor, 1, 4, 0, 0, false, false,
         {Bit1(true)}, 3, false},
        {"a weak spell: bit 1 clear", 0, 10, 100, false, -1, kMeteor, 1, 4, 0, 0, false, false, {Bit1(false)}, 1, false},
        {"M Guard DX cuts all, then the draw", 0, 100, 40, false, -1, kMeteora, 3, 0, 3, 0, false, false, {Bit1(true)}, 3,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWork::Param a = Stats(c.casterAtk, 0, 0, c.casterMg);
        GameWork::Param b = Stats(0, 0, 0, c.targetMg);
        b.m_def = c.defenceMagic;
        a.bt_stat.playdumb = c.casterPlaydumb;
        b.bt_stat.playdumb = c.targetPlaydumb;
        const Combatant caster = PlayerOf(a);
        // A monster is built with its weak element and a player with a shield, so each row's other
        // column has no effect.
        const Combatant target = c.targetMonster ? MonsterOf(b, 8, c.magicWeak) : PlayerOf(b, 0, c.shield);
        Next(c.draws);
        // Starts as the opposite of the expected value, so a path that returns early without
        // writing the flag fails the check below.
        bool reflected = !c.reflected;
        EXPECT_EQ(MagicDamage(caster, target, c.spell, c.uses, c.response, &reflected), c.expected);
        EXPECT_EQ(reflected, c.reflected);
        EXPECT_EQ(Draws(), int(c.draws.size()));
    }
}

TEST_F(DamageFormulas, SpreadMaskAndSpellSpread) {
    // The masks fit d / 16 with all bits below its highest one filled in: 100 / 16 = 6 gives 7,
    // and 9999 / 16 = 624 gives 1023. Below 16 the mask is 0.
    const std::vector<std::pair<int, int>> masks = {{1, 0}, {15, 0}, {16, 1}, {31, 1}, {32, 3}, {100, 7}, {240, 15},
                                                    {9999, 1023}};
    for (const auto& [d, mask] : masks)
        EXPECT_EQ(SpreadMask(d), mask) << d;

    struct Case {
        int d;
        std::vector<Draw> draws;
        int expected;
    };
    // The masked draw is added and the sum is capped at 9999, as with 9990 + 100. A damage of 5
    // has mask 0 but still uses up one draw, while 0 and the negative outcomes pass through
    // without any.
    const std::vector<Case> cases = {
        {240, {Masked(15, 9)}, 249},
        {9990, {Masked(1023, 100)}, 9999},
        {5, {Any()}, 5},
        {0, {}, 0},
        {-1, {}, -1},
        {-2, {}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        Next(c.draws);
        EXPECT_EQ(SpellSpread(c.d), c.expected);
        EXPECT_EQ(Draws(), int(c.draws.size()));
    }
}

} // namespace DamageFormulasTestLocal
} // namespace BattleTest
