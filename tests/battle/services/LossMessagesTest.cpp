// The battle's messages of losses: all items, magic or money with their texts and the current
// cash, and the loss of one piece of equipment with its one draw and its name.
#include "battle/influence/InfluenceFixture.h"

#include "battle/services/BattleServices.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

#include <string>
#include <vector>

namespace LossMessagesTestLocal {

using InfluenceTest::Ptr;
using InfluenceTest::kMonster;

class LossMessagesTest : public InfluenceTest::Fixture {
protected:
    void Do(std::function<bool(Game::GameBehaviour&)> service) {
        Run([&](Game::GameBehaviour& b, const Ptr&) { EXPECT_TRUE(service(b)) << "the caller waits"; });
    }
};

TEST_F(LossMessagesTest, ClearBelongTakesWhatTheMaskSays) {
    struct Case {
        int opponent, mask, money;
        bool message;
        unsigned items, magic;
        int moneyAfter;
        std::vector<int> texts;
    } cases[] = {
        {1, 7, 500, true, 0, 0, 0, {540, 541, 517, 519}},
        {1, 7, 0, true, 0, 0, 0, {540, 541}},
        {1, 7, 500, false, 0, 0, 0, {}},
        {1, 1, 500, true, 0, 1, 500, {540}},
        {1, 2, 500, true, 1, 0, 500, {541}},
        {1, 4, -20, true, 1, 1, -20, {}},
        {1, 4, 20, true, 1, 1, 0, {517, 519}},
        // A monster has no pockets: only its money goes.
        {kMonster, 7, 500, true, 1, 1, 0, {517, 519}},
    };
    for (const Case& c : cases) {
        Ready(c.opponent);
        Player(1).item[0] = 5;
        Player(1).n_item = 1;
        Player(1).magic[0] = 2;
        Player(1).n_magic = 1;
        Fighter(c.opponent).money = c.money;
        Do([&](Game::GameBehaviour& b) { return Battle::BtClearBelong(b, 1, c.mask, c.message); });
        EXPECT_EQ(Player(1).n_item, c.items);
        EXPECT_EQ(Player(1).item[0], c.items ? 5u : 0u);
        EXPECT_EQ(Player(1).n_magic, c.magic);
        EXPECT_EQ(Fighter(c.opponent).money, c.moneyAfter);
        EXPECT_TRUE(Shown(c.texts));
    }
    // The current cash of a fighter in debt keeps its minus sign.
    Ready(1);
    Fighter(1).money = -250;
    Do([](Game::GameBehaviour& b) { return Battle::BtMsgNowMoney(b, 1); });
    ASSERT_TRUE(Shown({519}));
    EXPECT_EQ(Args(0), "-250");
}

// One draw picks among weapon, shield and armour in that order and the piece is named; no
// equipment, no draw and "Nothing happened!"; the class-8 fighter keeps a chosen weapon.
TEST_F(LossMessagesTest, LostWeaponPicksOnePieceWithOneDraw) {
    struct Case {
        unsigned weapon, shield, armor;
        unsigned type;
        std::uint32_t draw; // its low 9 bits pick from the repeated list
        unsigned weaponAfter, shieldAfter, armorAfter;
        int draws;
        int text;
    } cases[] = {
        {7, 3, 2, 0, 0, 0, 3, 2, 1, 530}, {7, 3, 2, 0, 1, 7, 0, 2, 1, 530}, {7, 3, 2, 0, 2, 7, 3, 0, 1, 530},
        {0, 3, 2, 0, 1, 0, 3, 0, 1, 530}, {7, 0, 0, 8, 0, 7, 0, 0, 1, 532}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 531},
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
        EXPECT_TRUE(Shown({c.text}));
    }
    // The lost piece is named after the fighter.
    Ready(1);
    Player(1).weapon = 0;
    Player(1).shield = 0;
    Player(1).armor = 4;
    Do([](Game::GameBehaviour& b) { return Battle::BtLostWeapon(b, 1); });
    ASSERT_TRUE(Shown({530}));
    EXPECT_EQ(Args(0), "Rival|" + std::string(GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsArmor, 4)));
    // Armour outside the tables (a damaged record) is lost with an empty name.
    Ready(1);
    Player(1).armor = 250;
    Do([](Game::GameBehaviour& b) { return Battle::BtLostWeapon(b, 1); });
    ASSERT_TRUE(Shown({530}));
    EXPECT_EQ(Args(0), "Rival|");
    EXPECT_EQ(Player(1).armor, 0u);
    Ready(kMonster);
    Do([](Game::GameBehaviour& b) { return Battle::BtLostWeapon(b, 1); });
    EXPECT_EQ(Draws(), 0);
    EXPECT_TRUE(Shown({}));
}

} // namespace LossMessagesTestLocal
