/*
 * Checks how a fighter's working stats are rebuilt from base values, equipment, treasures,
 * statuses and battle boosts, and how the players' totals and ranks follow from their money and
 * treasures. CalcFighterParam writes into the fighter's record and also leaves the change caused
 * by effects in the global StatDelta, which the next call overwrites. Fake tables bound as
 * services give equipment and treasures simple values, so an expected number can be split into its
 * sources.
 */
#include "game/rules/Fighters.h"

#include "RulesFixture.h"
#include "foundation/core/Service.h"
#include "foundation/records/IGameTables.h"
#include "gamework/rules/Goods.h"

#include <string>

namespace FighterParamTestLocal {

// Equipment strengths and treasure prices that can be told apart.
class Tables : public GameWork::IGameTables {
public:
    // With the ids from Equipped, weapon 2 gives 20, armor 3 gives 9 and shield 4 gives 8, so a
    // mix-up between them changes the sum.
    int WeaponAttack(unsigned int id) override { return int(id) * 10; }
    int ArmorDefence(unsigned int id) override { return int(id) * 3; }
    int ShieldStrength(unsigned int id) override { return int(id) * 2; }
};
class Prices : public GameWork::Goods {
public:
    int TreasurePrice(int id) override { return 1000 * (id + 1); }
};

class FighterParamTest : public RulesTest::GameFixture {
protected:
    Tables tables;
    Prices prices;
    // The scopes come after the objects they bind: members are destroyed in reverse order, so the
    // bindings end while tables and prices still exist.
    Utility::Service<GameWork::IGameTables>::Scope bindTables{tables};
    Utility::Service<GameWork::Goods>::Scope bindPrices{prices};

    // Base values differ from one another so that a swapped stat is noticed, and hp 500 lies above
    // the max_hp of 140 that b_phy 14 gives without bonuses.
    GameWork::PlayerParam& Equipped(int i) {
        GameWork::PlayerParam& pp = Player(i);
        pp.weapon = 2;
        pp.armor = 3;
        pp.shield = 4;
        pp.p.b_atk = 10;
        pp.p.b_def = 11;
        pp.p.b_spd = 12;
        pp.p.b_mgc = 13;
        pp.b_phy = 14;
        pp.p.hp = 500;
        return pp;
    }
};

// Uses the same order as StatDelta and the stat index of GetStatChangeType: atk, def, spd, mgc.
std::array<int, 4> Stats(const GameWork::Param& p) {
    return {p.atk, p.def, p.spd, p.mgc};
}

TEST_F(FighterParamTest, APlayerAddsEquipmentAndTreasuresOwnAndAllied) {
    GameWork::PlayerParam& pp = Equipped(0);
    pp.trs[8] = 2;         // atk +1 each
    // The low seven bits are the count, and the top bit makes the treasure count toward the
    // player's worth. The bonus applies either way.
    pp.trs[0] = 0x80 | 3;  // phy +1 each; counted at 1000
    pp.trs[55] = 1;        // mgc and phy +3; not counted
    pp.trs[16] = 0x80 | 1; // def -1; counted at 17000
    pp.union_p = 1;
    pp.union_t = 0;
    World().unionTreasures[0][50] = 0x80 | 2; // atk +3 each; counted at 51000
    World().unionTreasures[1][50] = 50;       // the other alliance's
    Game::CalcFighterParam(0);
    // atk 20 + 10 + 2 + 6, def 9 + 8 + 11 - 1, spd 12, mgc 13 + 3, phy 14 + 3 + 3.
    EXPECT_EQ(Stats(pp.p), (std::array<int, 4>{38, 27, 12, 16}));
    EXPECT_EQ(pp.phy, 20);
    // max_hp is ten times phy with its bonuses, b_max_hp ten times the base alone. hp is only cut
    // down to max_hp, never raised, as the later call with hp 100 shows.
    EXPECT_EQ(pp.p.max_hp, 200);
    EXPECT_EQ(pp.b_max_hp, 140);
    EXPECT_EQ(pp.p.hp, 200);
    EXPECT_EQ(pp.treasure, 3000 + 17000 + 102000);
    // Equipment and treasures do not count as a change; only effects on top of them do.
    EXPECT_EQ(Game::StatDelta, (std::array<int, 4>{0, 0, 0, 0}));

    // The devil has three times the base values; equipment and treasures stay.
    pp.p.type = 8;
    pp.p.hp = 100;
    Game::CalcFighterParam(0);
    EXPECT_EQ(Stats(pp.p), (std::array<int, 4>{20 + 30 + 8, 17 + 33 - 1, 36, 39 + 3}));
    EXPECT_EQ(pp.phy, 42 + 6);
    EXPECT_EQ(pp.p.max_hp, 480);
    EXPECT_EQ(pp.b_max_hp, 420);
    EXPECT_EQ(pp.p.hp, 100);
}

TEST_F(FighterParamTest, ValuesStayWithinTheirLimits) {
    GameWork::PlayerParam& pp = Equipped(1);
    pp.weapon = pp.armor = pp.shield = 0;
    pp.p.b_atk = 1500;
    pp.b_phy = 990;
    pp.p.hp = 20000;
    // The base is capped first and written back, 1500 to 999, and the sum with the bonus is capped
    // again.
    pp.trs[90] = 21; // everything +210
    Game::CalcFighterParam(1);
    EXPECT_EQ(pp.p.b_atk, 999);
    EXPECT_EQ(pp.phy, 999); // 1200
    // 9999 is more than ten times the capped phy, which would be 9990.
    EXPECT_EQ(pp.p.max_hp, 9999);
    EXPECT_EQ(pp.p.hp, 9999);
    EXPECT_EQ(pp.b_max_hp, 9900);
    EXPECT_EQ(Stats(pp.p), (std::array<int, 4>{999, 221, 222, 223}));

    pp.b_phy = 5000;
    pp.trs[90] = 0;
    pp.trs[7] = 20; // everything -100
    Game::CalcFighterParam(1);
    EXPECT_EQ(pp.b_phy, 999);
    // 999 - 100 leaves 899, while 11, 12 and 13 would turn negative and stop at 1 for a player.
    EXPECT_EQ(Stats(pp.p), (std::array<int, 4>{899, 1, 1, 1}));
    EXPECT_EQ(pp.phy, 899);

    pp.b_phy = 50;
    Game::CalcFighterParam(1);
    EXPECT_EQ(pp.phy, 1);
    // The lower limit of 1 on phy keeps max_hp at 10, so a penalty cannot bring it to 0.
    EXPECT_EQ(pp.p.max_hp, 10);
    EXPECT_EQ(pp.p.hp, 10);

    GameWork::EnemyParam& enemy = Enemy(7);
    enemy.p.b_atk = 5000;
    enemy.p.b_def = -4;
    Game::CalcFighterParam(7);
    EXPECT_EQ(enemy.p.b_atk, 999);
    EXPECT_EQ(enemy.p.atk, 999);
    EXPECT_EQ(enemy.p.def, -4); // an enemy has no lower limit
}

// The effects on a fighter in their order: statuses raise from the values so far and lower by half
// the values before any status; then battle values replace, the battle boosts multiply, weakness
// takes a third, and the result is capped.
TEST_F(FighterParamTest, StatusEffectsApplyInTheirOrder) {
    struct Case {
        const char* what;
        std::vector<int> statuses;
        GameWork::BT_STAT bt;
        int base;
        std::array<int, 4> stats;
    };
    auto bt = [](int atk, int accum, int concent, int stood, int footwork, int weakness) {
        GameWork::BT_STAT b;
        b.atk = atk;
        b.accum = accum;
        b.concent = concent;
        b.stood = stood;
        b.footwork = footwork;
        b.weakness = weakness;
        return b;
    };
    // An up adds half, 101 + 50 = 151, and all up doubles. A down subtracts half of the starting
    // value, so up and down together give 150 - 50 = 100. Each boost step multiplies by 1.5: after
    // all down, three footwork steps take 50 to 168. For weakness, 700 becomes 1050 and then 700;
    // capping first would have left 666.
    const Case cases[] = {
        {"nothing", {}, {}, 100, {100, 100, 100, 100}},
        {"each up", {15, 16, 17, 20}, {}, 101, {151, 151, 151, 151}},
        {"all up wins over up", {21, 15, 16}, {}, 100, {200, 200, 200, 200}},
        {"each down", {11, 12, 13, 19}, {}, 101, {51, 51, 51, 51}},
        {"down halves the value before up", {15, 11}, {}, 100, {100, 100, 100, 100}},
        {"all down", {22}, {}, 100, {50, 50, 50, 50}},
        {"all up and all down", {21, 22}, {}, 100, {150, 150, 150, 150}},
        {"down and all down halve once", {11, 22}, {}, 100, {50, 50, 50, 50}},
        {"battle value replaces", {15, 16}, bt(400, 0, 0, 0, 0, 0), 100, {400, 150, 100, 100}},
        {"then boosts", {22}, bt(0, 2, 1, 0, 3, 0), 100, {112, 50, 168, 75}},
        {"boost truncates", {}, bt(0, 1, 0, 1, 0, 0), 101, {151, 151, 101, 101}},
        {"weakness after the boosts, before the cap", {}, bt(0, 1, 0, 0, 0, 1), 700, {700, 466, 466, 466}},
        {"weakness on small values", {}, bt(3, 0, 0, 0, 0, 1), 2, {2, 1, 1, 1}},
        {"cap", {21}, {}, 600, {999, 999, 999, 999}},
    };
    for (const Case& c : cases) {
        GameWork::EnemyParam& enemy = Enemy(20);
        enemy.p.status = {};
        for (int s : c.statuses)
            enemy.p.status[std::size_t(s)] = 2;
        // Copied whole, so boosts from the previous case are gone.
        enemy.p.bt_stat = c.bt;
        enemy.p.b_atk = enemy.p.b_def = enemy.p.b_spd = enemy.p.b_mgc = c.base;
        Game::CalcFighterParam(20);
        EXPECT_EQ(Stats(enemy.p), c.stats) << c.what;
        // An enemy has no equipment here, so the base is the value before effects. The cap counts
        // too: 600 doubled ends at 999, a delta of 399.
        const std::array<int, 4> delta{c.stats[0] - c.base, c.stats[1] - c.base, c.stats[2] - c.base,
                                       c.stats[3] - c.base};
        EXPECT_EQ(Game::StatDelta, delta) << c.what;
    }
}

TEST_F(FighterParamTest, AFighterInDangerFightsHarder) {
    struct Case {
        unsigned int type;
        int hp;
        unsigned int treasure89, allied89;
        bool harder;
    };
    // max_hp 100: type 6 below 20, a holder of treasure 89 below 10.
    for (const Case& c :
         {Case{6, 19, 0, 0, true}, Case{6, 20, 0, 0, false}, Case{1, 19, 0, 0, false}, Case{1, 9, 1, 0, true},
          Case{1, 10, 1, 0, false}, Case{1, 9, 0, 1, true}, Case{1, 9, 0x80, 0, false}}) {
        GameWork::PlayerParam& pp = Equipped(2);
        pp.weapon = pp.armor = pp.shield = 0;
        pp.p.type = c.type;
        // Gives max_hp 100, so the hp values of the cases read as percentages.
        pp.b_phy = 10;
        pp.p.b_atk = 101;
        pp.p.status[15] = 1; // 151 before the danger
        pp.p.hp = c.hp;
        pp.trs[89] = c.treasure89;
        pp.union_p = 0;
        pp.union_t = 1;
        World().unionTreasures[1][89] = c.allied89;
        Game::CalcFighterParam(2);
        // Danger multiplies by 1.5 after the status effect: 151 becomes 226 and the base def 11
        // becomes 16.
        EXPECT_EQ(pp.p.atk, c.harder ? 226 : 151) << c.type << " " << c.hp;
        EXPECT_EQ(pp.p.def, c.harder ? 16 : 11) << c.type << " " << c.hp;
    }
}

TEST_F(FighterParamTest, StatChangeTellsTheDirectionOfTheStatusEffect) {
    GameWork::EnemyParam& enemy = Enemy(8);
    enemy.p.b_atk = enemy.p.b_def = enemy.p.b_spd = enemy.p.b_mgc = 10;
    enemy.p.status[15] = 1;
    enemy.p.status[12] = 1;
    // 2 means raised, 1 lowered and 0 unchanged. Attack goes from 10 to 15 and defence from 10 to
    // 5, while speed has no status.
    EXPECT_EQ(Game::GetStatChangeType(8, 0), 2);
    EXPECT_EQ(Game::GetStatChangeType(8, 1), 1);
    EXPECT_EQ(Game::GetStatChangeType(8, 2), 0);
    enemy.p.status[15] = 0;
    // The status was cleared with no separate CalcFighterParam call, so the answer has to follow
    // the current statuses.
    EXPECT_EQ(Game::GetStatChangeType(8, 0), 0);
}

TEST_F(FighterParamTest, EqualTotalsShareARankAndTheNextSkipsAPlace) {
    struct Money {
        int money, savings, treasure0;
    };
    // Treasure 0 is counted at 1000 each.
    const Money players[] = {{400, 100, 0}, {0, 0, 0x80 | 9}, {500, 0, 0}, {-300, 0, 0x80 | 1}};
    for (int i = 0; i < 4; ++i) {
        GameWork::PlayerParam& pp = Equipped(i);
        pp.p.money = players[i].money;
        pp.savings = players[i].savings;
        pp.trs[0] = unsigned(players[i].treasure0);
        // lowest keeps the smallest total so far: 500 replaces 600, but 700 and 9000 leave it
        // alone.
        pp.lowest = 600;
    }
    Game::RecalcAllPlayers();
    const int totals[] = {500, 9000, 500, 700};
    const unsigned int ranks[] = {3, 1, 3, 2};
    const int lowest[] = {500, 600, 500, 600};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Player(i).total, totals[i]) << i;
        EXPECT_EQ(Player(i).rank, ranks[i]) << i;
        EXPECT_EQ(Player(i).lowest, lowest[i]) << i;
    }

    // The sums 1000000004 and -1999999998 still fit in an int and are then cut to the limits on
    // either side.
    Player(0).p.money = 999999999;
    Player(0).savings = 5;
    Player(3).p.money = -999999999;
    Player(3).savings = -999999999;
    Player(3).trs[0] = 0;
    Game::RecalcAllPlayers();
    EXPECT_EQ(Player(0).total, 999999999);
    EXPECT_EQ(Player(3).total, -999999999);
    EXPECT_EQ(Player(3).lowest, -999999999);
    EXPECT_EQ(Player(3).rank, 4u);
}

TEST_F(FighterParamTest, TheDevilAndTheBattleMarkOfTheCurrentPlayer) {
    World().currentPlayer = 1;
    EXPECT_EQ(Game::FindDevilPlayer(), -1);
    Player(1).p.type = 8;
    // The search looks for a devil among the other players, so the current player's own type is
    // passed over.
    EXPECT_EQ(Game::FindDevilPlayer(), -1); // the current player is not another
    Player(3).p.type = 8;
    EXPECT_EQ(Game::FindDevilPlayer(), 3);

    EXPECT_FALSE(Game::IsCurrentPlayerInBattle());
    Player(1).battle = 1;
    EXPECT_TRUE(Game::IsCurrentPlayerInBattle());
    // 6 is not a player number, so the answer is false although player 1 still has its battle
    // mark.
    World().currentPlayer = 6;
    EXPECT_FALSE(Game::IsCurrentPlayerInBattle());
}

} // namespace FighterParamTestLocal
