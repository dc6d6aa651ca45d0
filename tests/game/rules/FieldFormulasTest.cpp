/*
 * Checks two formulas used on the field: the damage of an attack spell and the chance that an
 * action succeeds. Both combine the stats of two fighters with the treasures they hold, where an
 * alliance's shared treasures count like their own. The damage takes one random draw, whereas the
 * chance is computed without one and stays between 0 and 100. Later checks in a test build on the
 * stats left by its last table case.
 */
#include "game/rules/FieldFormulas.h"

#include "RulesFixture.h"

#include <stdexcept>

namespace FieldFormulasTestLocal {

using FieldFormulas = RulesTest::GameFixture;

TEST_F(FieldFormulas, AttackMagicDamageFromMagicPowerOneDrawAndResistances) {
    struct Case {
        const char* what;
        int magic;
        int casterMgc, targetMgc;
        int resistance, held, allied;
        int rand; // -1: no draw expected
        int damage;
    };
    // Each resistance takes 5 percent, and the product is cut to a whole number: magma keeps 85
    // percent of 62, which is 52. With 20 held and 1 allied the share would be -5 percent, so the
    // damage stops at 0.
    const Case cases[] = {
        // Magma, power 6: x = (10 * 1.5 - 0) * 0.7 = 10.5, d = 60 + 17 mod 15, three Icy Fans.
        {"magma", 3, 10, 0, 35, 3, 0, 17, 85 * 62 / 100},
        // Weaker than the target: multiplier 1, d = 6 + 5 mod 2.
        {"weak caster", 3, 1, 10, 35, 0, 0, 5, 7},
        // Crash Bomb, power 28: m = 1048, d = 29344 + 0, at most 9999.
        {"limit", 43, 999, 0, 39, 0, 0, 0, 9999},
        // Quake: 21 resistances are more than the whole damage.
        {"resisted", 40, 10, 0, 38, 20, 1, 3, 0},
        // Volt, power 2: x = 21 * 0.7 = 14.7, d = 28 + 9 mod 7, one resistance.
        {"volt", 1, 20, 9, 36, 0, 1, 9, 95 * 30 / 100},
        // Ice, power 4: x = 4.2, d = 16 + 3 mod 4.
        {"ice", 38, 4, 0, 37, 2, 0, 3, 90 * 19 / 100},
        // Mean Missile leaves 1 HP; the other Spite 'Em spells and status spells deal nothing.
        {"mean missile", 44, 10, 0, 35, 0, 0, -1, 249},
        {"goofy ghost", 47, 10, 0, 35, 0, 0, -1, 0},
        {"sleepy time", 9, 10, 0, 35, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        Player(0).p.mgc = c.casterMgc;
        GameWork::PlayerParam& target = Player(1);
        target.p.mgc = c.targetMgc;
        target.p.hp = 250;
        target.trs = {};
        target.trs[std::size_t(c.resistance)] = unsigned(c.held);
        // -1 means no alliance; otherwise union_t picks the row of unionTreasures whose counts are
        // added.
        target.union_p = c.allied ? 2 : -1;
        target.union_t = 0;
        World().unionTreasures[0][c.resistance] = unsigned(c.allied);
        NextRandIs(c.rand < 0 ? 0 : std::uint32_t(c.rand));
        EXPECT_EQ(Game::CalcFieldMagicDamage(0, 1, c.magic), c.damage) << c.what;
        EXPECT_EQ(Draws(), c.rand < 0 ? 0 : 1) << c.what;
    }

    // A monster holds no resistances.
    Enemy(10).p.mgc = 0;
    // The caster's mgc is still 10 from the last case, so this is the magma calculation again, 60
    // + 17 mod 15, without the reduction.
    NextRandIs(17);
    EXPECT_EQ(Game::CalcFieldMagicDamage(0, 10, 3), 62);
    EXPECT_THROW(Game::CalcFieldMagicDamage(0, 10, 49), std::out_of_range);
}

TEST_F(FieldFormulas, SuccessChanceFromSpeedDistanceAndTreasures) {
    struct Side {
        int fighter;
        int spd, map;
        unsigned int cx, cy;
    };
    struct Case {
        const char* what;
        Side actor, target;
        int type;
        std::vector<std::pair<int, int>> targetStatus;
        int chance;
    };
    const Side actor{0, 10, 0, 10, 10};
    const Side target{1, 30, 0, 16, 4};
    // Base is actor speed - target speed + 100 - half the distance, with the two axes added: (6 +
    // 6) / 2 = 6 gives 74. When just one side is inside a map such as 8 or 5, the coordinates in
    // there are not compared with the board's. Sleep gives 100 even where the sum is -130, but an
    // effect already present gives 0 before sleep is looked at.
    const Case cases[] = {
        {"distance halved", actor, target, -1, {}, 10 - 30 + 100 - 6},
        {"odd distance truncated", actor, {1, 30, 0, 17, 4}, -1, {}, 74},
        {"the boss", {58, 10, 0, 10, 10}, target, -1, {}, 94},
        {"target inside map 8", actor, {1, 30, 8, 16, 4}, -1, {}, 10 - 30 + 100 - (29 + 64) / 2},
        {"both inside map 8", {0, 10, 8, 10, 10}, {1, 30, 8, 16, 4}, -1, {}, 74},
        {"actor inside map 5", {0, 10, 5, 0, 0}, {1, 30, 0, 80, 80}, -1, {}, 10 - 30 + 100 - 2},
        {"two main maps", actor, {1, 30, 2, 16, 4}, -1, {}, 74},
        {"at most 100", {0, 100, 0, 10, 10}, target, -1, {}, 100},
        {"at least 0", {0, 0, 0, 0, 0}, {1, 30, 0, 200, 200}, -1, {}, 0},
        {"asleep", {0, 0, 0, 0, 0}, {1, 30, 0, 200, 200}, -1, {{1, 3}}, 100},
        {"Puppeteer on the drunk", actor, target, 28, {{28, 2}, {1, 3}}, 0},
        {"Puppeteer on the sober", actor, target, 28, {}, 74},
        {"Sozzle on the controlled", actor, target, 22, {{29, 0}}, 0},
        {"Sozzle on the free", actor, target, 22, {{29, -1}}, 74},
    };
    for (const Case& c : cases) {
        for (const Side& s : {c.actor, c.target}) {
            GameWork::Param& p = s.fighter < 4 ? Player(s.fighter).p : Enemy(s.fighter).p;
            p.spd = s.spd;
            p.map = s.map;
            p.cx = s.cx;
            p.cy = s.cy;
            p.status = {};
            // 0 would mean controlled by player 0 and turn the Sozzle cases into failures.
            p.status[29] = -1;
        }
        // Written after the loop above, which clears the statuses of both sides.
        GameWork::Param& t = Player(c.target.fighter).p;
        for (auto [slot, value] : c.targetStatus)
            t.status[std::size_t(slot)] = value;
        EXPECT_EQ(Game::CalcSuccessChance(c.actor.fighter, c.target.fighter, c.type), c.chance) << c.what;
    }

    // Buddha Beads help the actor, Shiny Rings the target, alliances included.
    Player(0).p.spd = 10;
    Player(0).trs[80] = 2;
    Player(0).union_p = 3;
    Player(0).union_t = 1;
    // The top bit is a mark and not part of the count, so the alliance adds one bead to the two
    // held: 3 * 5 = 15 for the actor, against 5 for the target's one ring.
    World().unionTreasures[1][80] = 0x80 | 1;
    Player(1).trs[40] = 1;
    EXPECT_EQ(Game::CalcSuccessChance(0, 1, -1), 74 + 15 - 5);
}

} // namespace FieldFormulasTestLocal
