/*
 * Covers what a hit does to a fighter: it lowers hp, and at 0 it tries the player's revival items,
 * clears the battle state, moves the body and updates the kill and death counters. Fighters 0 to 3
 * are players and the higher numbers are monsters, and the two take different paths. The return
 * value tells the outcome: 0 still standing, 1 dead, 2 to 4 brought back by an item. Cases in a
 * test share one world, so the loops set again the fields that an earlier hit changed.
 */
#include "game/rules/Fighters.h"

#include "RulesFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace DamageFighterTestLocal {

using Game::DamageFighter;

class DamageFighterTest : public RulesTest::GameFixture {
protected:
    // Settings from outside the world records: the loaded map, whether a battle is active and the
    // achievement callback. A new fixture is built for each test, so changes made here do not leak
    // into the next one.
    Game::DamageContext context;
};

TEST_F(DamageFighterTest, FiveResultsWithTheRevivalItemsAndTheirDraw) {
    struct Case {
        const char* what;
        std::vector<unsigned int> items;
        unsigned int heldSlots;
        unsigned int flg;
        // Also decides the expected draw count: a Resurrector costs one random number, while the
        // other outcomes here must leave the generator untouched.
        int rand; // -1: no draw expected
        int damage;
        int result, hp;
        std::vector<unsigned int> itemsAfter;
        unsigned int heldAfter;
        int turnsOut;
    };
    // Item 3 is Revival and 59 is Resurrector. Revival is used up first even when it lies in a
    // later slot, and needs no draw. A used item is taken out and the rest move up, so {59, 7}
    // becomes {7} with n_item 1. Revived players get half of max_hp, 101 / 2 = 50.
    const Case cases[] = {
        {"alive", {}, 0, 0, -1, 9, 0, 1, {}, 0, 0},
        {"dead", {}, 0, 0, -1, 10, 1, 0, {}, 0, 3},
        {"dead far below 0", {7}, 1, 0, -1, 5000, 1, 0, {7}, 1, 3},
        {"Revival before Resurrector", {59, 3}, 2, 0, -1, 10, 2, 50, {59}, 1, 0},
        {"Resurrector stays", {7, 59}, 2, 0, 7, 10, 3, 50, {7, 59}, 2, 0},
        {"Resurrector breaks", {59, 7}, 2, 0, 12, 10, 4, 50, {7}, 1, 0},
        {"Resurrector breaks on a draw of 0", {59}, 1, 0, 0, 10, 4, 50, {}, 0, 0},
        {"only held slots count", {7, 8, 3}, 2, 0, -1, 10, 1, 0, {7, 8, 3}, 2, 3},
        {"flg 0x80: reset, no turns out", {}, 0, 0x80, -1, 10, 1, 0, {}, 0, 0},
    };
    for (const Case& c : cases) {
        GameWork::PlayerParam& pp = Player(0);
        pp.item = {};
        for (std::size_t i = 0; i < c.items.size(); ++i)
            pp.item[i] = c.items[i];
        // Slots at or past n_item may still hold old numbers; the case with a Revival in the third
        // slot and a count of 2 shows that they are ignored.
        pp.n_item = c.heldSlots;
        pp.flg = c.flg;
        pp.rank = 2;
        pp.p.hp = 10;
        pp.p.max_hp = 101;
        pp.p.status = {};
        pp.p.status[11] = 3;
        pp.p.status[29] = 1;
        pp.p.puppet = 2;
        pp.com = 0;
        // p_com holds the control setting to return to: a fall copies it back into com, which is 0
        // while the player is controlled.
        pp.p_com = 3;
        pp.p.bt_stat.accum = 2;
        World().rocks[4].cx = 12;
        World().rocks[4].turn = 5;
        NextRandIs(c.rand < 0 ? 0 : std::uint32_t(c.rand));

        EXPECT_EQ(DamageFighter(0, 5, c.damage, false, context), c.result) << c.what;
        EXPECT_EQ(pp.p.hp, c.hp) << c.what;
        EXPECT_EQ(Draws(), c.rand < 0 ? 0 : 1) << c.what;
        // Compares only as many slots as the case expects; the n_item check after it covers the
        // length.
        std::vector<unsigned int> after(pp.item.begin(), pp.item.begin() + long(c.itemsAfter.size()));
        EXPECT_EQ(after, c.itemsAfter) << c.what;
        EXPECT_EQ(pp.n_item, c.heldAfter) << c.what;
        // A survivor keeps statuses and control, so the checks for a fall do not apply.
        if (c.result == 0) {
            EXPECT_EQ(pp.p.status[11], 3) << c.what;
            EXPECT_EQ(pp.p.puppet, 2) << c.what;
            continue;
        }
        // Every fall clears the statuses, the control and the player's rock.
        std::array<int, 32> status{};
        // Only a real death sets turns to sit out; a revived player, or one with flg 0x80, gets 0.
        status[0] = c.turnsOut;
        // -1 stands for nobody in control. A plain 0 would not do, because it names player 0.
        status[29] = -1;
        EXPECT_EQ(pp.p.status, status) << c.what;
        EXPECT_EQ(pp.p.puppet, 0) << c.what;
        EXPECT_EQ(pp.com, 3u) << c.what;
        EXPECT_EQ(pp.p.bt_stat.accum, 0) << c.what;
        EXPECT_EQ(World().rocks[4].cx, 0u) << c.what;
        EXPECT_EQ(World().rocks[4].turn, 0u) << c.what;
    }
}

TEST_F(DamageFighterTest, ADeadPlayerReturnsToItsRevivalPointAndIsCounted) {
    struct Case {
        const char* what;
        int battle;
        int loadedMap;
        unsigned int flg;
        std::pair<unsigned, unsigned> square;
        int map, ct;
        unsigned int diedTo, killed;
    };
    // Only the deaths in a battle move the player to rev_x, rev_y and rev_ct. The map becomes 0 as
    // well, except with map 6 loaded, where the old map 2 stays. With flg 0x80 nothing moves and
    // neither counter changes.
    const Case cases[] = {
        {"in a battle", 1, 0, 0, {7, 9}, 0, -3, 999, 999},
        {"in a battle in the castle", 1, 6, 0, {7, 9}, 2, -3, 999, 999},
        {"not in a battle", 0, 0, 0, {1, 1}, 2, 4, 999, 999},
        {"flg 0x80", 1, 0, 0x80, {1, 1}, 2, 4, 998, 5000},
    };
    for (const Case& c : cases) {
        GameWork::PlayerParam& pp = Player(0);
        pp.flg = c.flg;
        pp.battle = c.battle;
        pp.p.hp = 1;
        pp.p.cx = pp.p.cy = 1;
        pp.p.map = 2;
        pp.ct = 4;
        pp.rev_x = 7;
        pp.rev_y = 9;
        pp.rev_ct = -3;
        // 998 is one below the limit, so a single death reaches 999 exactly.
        pp.die_p[1] = 998;
        Player(1).mas_p[0] = 5000; // past the limit: it comes back to it
        context.loadedMapId = c.loadedMap;
        EXPECT_EQ(DamageFighter(0, 1, 1, false, context), 1) << c.what;
        EXPECT_EQ(std::make_pair(pp.p.cx, pp.p.cy), c.square) << c.what;
        EXPECT_EQ(pp.p.map, c.map) << c.what;
        EXPECT_EQ(pp.ct, c.ct) << c.what;
        EXPECT_EQ(pp.die_p[1], c.diedTo) << c.what;
        EXPECT_EQ(Player(1).mas_p[0], c.killed) << c.what;
    }
}

TEST_F(DamageFighterTest, ADeathRemembersTheBountyAndCountsTheMonsterRank) {
    struct Case {
        int rank;
        std::array<unsigned int, 3> diedTo;
    };
    // die_m has three counters: ranks 0 and 5 go to the first, 1 to the second, 2, 3, 4 and 6 to
    // the third. Ranks 9 and -1 are counted nowhere and must not index past the array.
    for (const Case& c :
         {Case{5, {1, 0, 0}}, Case{3, {0, 0, 1}}, Case{4, {0, 0, 1}}, Case{6, {0, 0, 1}}, Case{0, {1, 0, 0}},
          Case{1, {0, 1, 0}}, Case{2, {0, 0, 1}}, Case{9, {0, 0, 0}}, Case{-1, {0, 0, 0}}}) {
        GameWork::PlayerParam& pp = Player(3);
        pp.die_m = {};
        pp.p.hp = 5;
        // The fall clears all statuses, so the bounty has to be saved to defeatFlag before that.
        // For rank -1 the remainder is -1, which is still nonzero and counts as wanted.
        pp.p.status[14] = c.rank % 2; // wanted on odd ranks
        Enemy(30).rank = c.rank;
        EXPECT_EQ(DamageFighter(3, 30, 5, false, context), 1) << c.rank;
        EXPECT_EQ(pp.die_m, c.diedTo) << c.rank;
        EXPECT_EQ(pp.defeatFlag, c.rank % 2 != 0 ? 1 : 0) << c.rank;
    }
}

TEST_F(DamageFighterTest, ADeadMonsterFreesTheVillagesOnItsSquare) {
    struct Case {
        const char* what;
        int target, attacker;
        unsigned int attackerFlg;
        int hp;
        int result;
        std::array<unsigned int, 3> owners;
        std::array<unsigned int, 3> beaten;
    };
    // Villages on the dead monster's square go to owner 4, nobody, even when a player held them,
    // as village 2 shows. Village 1 is one square off and stays. Slot 58 and an attacker with flg
    // 0x80 free nothing; a monster as the attacker frees them but has no counter to raise.
    const Case cases[] = {
        {"beaten by a player", 10, 1, 0, 5, 1, {4, 5, 4}, {0, 0, 1}},
        {"beaten by a monster", 10, 20, 0, 5, 1, {4, 5, 4}, {0, 0, 0}},
        {"the boss slot", 58, 1, 0, 5, 1, {5, 5, 2}, {0, 0, 1}},
        {"a player with flg 0x80", 10, 1, 0x80, 5, 1, {5, 5, 2}, {0, 0, 0}},
        {"still standing", 10, 1, 0, 6, 0, {5, 5, 2}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto& v = World().villages;
        v[0].cx = 5, v[0].cy = 6, v[0].owner = 5;
        v[1].cx = 5, v[1].cy = 7, v[1].owner = 5;
        v[2].cx = 5, v[2].cy = 6, v[2].owner = 2;
        for (int i = 3; i < GameWork::WorldRecord::kVillageCount; ++i)
            v[i].owner = 3;
        GameWork::EnemyParam& enemy = Enemy(c.target);
        enemy.p.cx = 5;
        enemy.p.cy = 6;
        enemy.p.hp = c.hp;
        enemy.rank = 3;
        Player(1).flg = c.attackerFlg;
        // The counters add up over hits, so without this reset a later case would see the earlier
        // kills.
        Player(1).mas_m = {};
        EXPECT_EQ(DamageFighter(c.target, c.attacker, 5, false, context), c.result) << c.what;
        EXPECT_EQ(enemy.p.hp, c.hp - 5) << c.what;
        EXPECT_EQ((std::array<unsigned int, 3>{v[0].owner, v[1].owner, v[2].owner}), c.owners) << c.what;
        EXPECT_EQ(v[3].owner, 3u) << c.what;
        EXPECT_EQ(Player(1).mas_m, c.beaten) << c.what;
    }
}

TEST_F(DamageFighterTest, AHeavyHitOfAPlayerInABattleUnlocksItsAchievement) {
    std::vector<std::pair<int, int>> unlocked;
    context.unlockAchievement = [&](int player, int n) { unlocked.emplace_back(player, n); };
    struct Case {
        bool count, battle;
        int attacker, damage;
        bool unlocks;
    };
    // All conditions must hold at once: the count argument is true, a battle is active, the
    // attacker is a player, and the damage is at least 999. Each failing case breaks just one of
    // them.
    for (const Case& c :
         {Case{true, true, 2, 999, true}, Case{true, true, 2, 998, false}, Case{false, true, 2, 5000, false},
          Case{true, false, 2, 5000, false}, Case{true, true, 12, 5000, false}}) {
        unlocked.clear();
        // Refilled for each case, because the hits take up to 5000 from the same monster.
        Enemy(40).p.hp = 100000; // the hit does not need to kill
        context.battleActive = c.battle;
        DamageFighter(40, c.attacker, c.damage, c.count, context);
        std::vector<std::pair<int, int>> expected;
        if (c.unlocks) expected.emplace_back(c.attacker, 40);
        EXPECT_EQ(unlocked, expected) << c.attacker << " " << c.damage;
    }
}

} // namespace DamageFighterTestLocal
