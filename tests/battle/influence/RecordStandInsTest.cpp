// The stand-ins of the services that change the records: the loss of belongings, the loss of one
// piece of equipment and of a treasure, with their draws.
#include "battle/influence/InfluenceFixture.h"

#include "battle/standins/BattleServices.h"
#include "battle/standins/Death.h"

namespace {

using InfluenceTest::Ptr;
using InfluenceTest::kMonster;

class RecordStandInsTest : public InfluenceTest::Fixture {
protected:
    void Do(std::function<bool(Game::GameBehaviour&)> service) {
        Run([&](Game::GameBehaviour& b, const Ptr&) { EXPECT_FALSE(service(b)) << "nothing to wait for"; });
    }
};

TEST_F(RecordStandInsTest, ClearBelongTakesWhatTheMaskSays) {
    struct Case {
        int opponent, mask, money;
        unsigned items, magic;
        int moneyAfter;
    } cases[] = {
        {1, 7, 500, 0, 0, 0},   {1, 1, 500, 0, 1, 500}, {1, 2, 500, 1, 0, 500},
        {1, 4, -20, 1, 1, -20}, {1, 4, 20, 1, 1, 0},    {kMonster, 7, 500, 1, 1, 0},
    };
    for (const Case& c : cases) {
        Ready(c.opponent);
        Player(1).item[0] = 5;
        Player(1).n_item = 1;
        Player(1).magic[0] = 2;
        Player(1).n_magic = 1;
        Fighter(c.opponent).money = c.money;
        Do([&](Game::GameBehaviour& b) { return Battle::BtClearBelong(b, 1, c.mask, true); });
        EXPECT_EQ(Player(1).n_item, c.items);
        EXPECT_EQ(Player(1).item[0], c.items ? 5u : 0u);
        EXPECT_EQ(Player(1).n_magic, c.magic);
        EXPECT_EQ(Fighter(c.opponent).money, c.moneyAfter);
    }
}

// One draw picks among weapon, shield and armour in that order; no equipment, no draw.
TEST_F(RecordStandInsTest, LostWeaponPicksOnePieceWithOneDraw) {
    struct Case {
        unsigned weapon, shield, armor;
        unsigned type;
        std::uint32_t draw; // its low 9 bits pick from the repeated list
        unsigned weaponAfter, shieldAfter, armorAfter;
        int draws;
    } cases[] = {
        {7, 3, 2, 0, 0, 0, 3, 2, 1}, {7, 3, 2, 0, 1, 7, 0, 2, 1}, {7, 3, 2, 0, 2, 7, 3, 0, 1},
        {0, 3, 2, 0, 1, 0, 3, 0, 1}, {7, 0, 0, 8, 0, 7, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Ready(1);
        Player(1).weapon = c.weapon;
        Player(1).shield = c.shield;
        Player(1).armor = c.armor;
        Player(1).p.type = c.type;
        NextDraws({[&c](std::uint32_t r) { return (r & 511) == c.draw; }});
        Do([](Game::GameBehaviour& b) { return Battle::BtLostWeapon(b, 1); });
        EXPECT_EQ(Player(1).weapon, c.weaponAfter);
        EXPECT_EQ(Player(1).shield, c.shieldAfter);
        EXPECT_EQ(Player(1).armor, c.armorAfter);
        EXPECT_EQ(Draws(), c.draws);
    }
    Ready(kMonster);
    Do([](Game::GameBehaviour& b) { return Battle::BtLostWeapon(b, 1); });
    EXPECT_EQ(Draws(), 0);
}

// One treasure kind among those held, by one draw; one of it, or the whole stack.
TEST_F(RecordStandInsTest, LoseTreasureTakesOneKindByOneDraw) {
    struct Case {
        int all;
        std::uint32_t draw; // modulo the two kinds held
        unsigned entry4, entry9;
        int result, draws;
    } cases[] = {{0, 0, 0x80 | 4, 0x80 | 1, -1, 1}, {0, 1, 0x80 | 5, 0x80, -1, 1}, {1, 0, 0x80, 0x80 | 1, -1, 1}};
    for (const Case& c : cases) {
        Ready(1);
        Player(1).trs[4] = 0x80 | 5;
        Player(1).trs[9] = 0x80 | 1;
        Player(1).trs[11] = 0x80; // flag only: not held
        NextDraws({[&c](std::uint32_t r) { return r % 2 == c.draw; }});
        Do([&c](Game::GameBehaviour& b) { return GameWork::Death::lose_treasure(b, 1, 0, c.all); });
        EXPECT_EQ(Player(1).trs[4], c.entry4);
        EXPECT_EQ(Player(1).trs[9], c.entry9);
        EXPECT_EQ(Player(1).trs[93], c.all == 0 ? 0x80u : 0u);
        EXPECT_EQ(GameWork::Death::lossResult, c.result);
        EXPECT_EQ(Draws(), c.draws);
    }
    Ready(1);
    Do([](Game::GameBehaviour& b) { return GameWork::Death::lose_treasure(b, 1, 0, 0); });
    EXPECT_EQ(GameWork::Death::lossResult, 0);
    EXPECT_EQ(Draws(), 0);
}

} // namespace
