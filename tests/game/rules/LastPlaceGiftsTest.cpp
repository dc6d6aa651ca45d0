// The guide's gift to the player in last place, worked out by hand: money while broke or holding
// goods, else the area's missing equipment in the order weapon, armour, shield, else a point on
// every base stat.
#include "game/rules/LastPlaceGifts.h"

#include "RulesFixture.h"
#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/WeaponTable.h"

#include <functional>

namespace LastPlaceGiftsTestLocal {

using BoardGuides = RulesTest::GameFixture;

// Each row changes a freshly reset player 1, asks for the gift once, then compares both the
// returned gift and what was written to the player's record.
TEST_F(BoardGuides, TheLastPlaceGiftFollowsWhatThePlayerLacks) {
    struct Case {
        const char* what;
        // The story value selects the table row of an equipment gift: story 4 gives weapon 12,
        // story 7 armour 18. The week scales a money gift, 1000 for each week, so week 3 gives
        // 3000.
        int story, week;
        std::function<void(GameWork::PlayerParam&)> setUp;
        Game::LastPlaceGift gift;
        std::function<void(const GameWork::PlayerParam&)> check;
    };
    // A slot value of 0 means nothing is held there, so a non-zero index in all three keeps the
    // equipment gifts away, and 500 keeps the player from counting as broke.
    const auto equipped = [](GameWork::PlayerParam& p) {
        p.weapon = 3;
        p.armor = 3;
        p.shield = 3;
        p.p.money = 500;
    };
    const Case cases[] = {
        {"broke, and without a weapon: money first",
         2,
         3,
         [](GameWork::PlayerParam& p) { p.p.money = -200; },
         {2997, 3000, 0},
         [](const GameWork::PlayerParam& p) {
             // -200 + 3 * 1000 = 2800: the debt comes out of the gift.
             EXPECT_EQ(p.p.money, 2800);
             // One call gives one gift, so the missing weapon is not filled as well.
             EXPECT_EQ(p.weapon, 0u);
         }},
        {"no weapon",
         4,
         3,
         [](GameWork::PlayerParam& p) { p.p.money = 10; },
         {2998, 0, GameWork::WeaponTable[12].name},
         [](const GameWork::PlayerParam& p) { EXPECT_EQ(p.weapon, 12u); }},
        {"no armour",
         7,
         3,
         [](GameWork::PlayerParam& p) {
             // Positive money and no goods, so the choice moves on to equipment.
             p.p.money = 10;
             p.weapon = 1;
         },
         {2999, 0, GameWork::ArmorTable[18].name},
         [](const GameWork::PlayerParam& p) { EXPECT_EQ(p.armor, 18u); }},
        {"no shield, last area",
         10,
         3,
         [](GameWork::PlayerParam& p) {
             p.p.money = 10;
             // With weapon and armour filled, the shield is the first empty slot left.
             p.weapon = 1;
             p.armor = 1;
         },
         {3000, 0, GameWork::ShieldTable[16].name},
         [](const GameWork::PlayerParam& p) { EXPECT_EQ(p.shield, 16u); }},
        {"after the game's end the first row",
         -1,
         3,
         [](GameWork::PlayerParam& p) { p.p.money = 10; },
         {2998, 0, GameWork::WeaponTable[1].name},
         [](const GameWork::PlayerParam& p) { EXPECT_EQ(p.weapon, 1u); }},
        {"all equipped and an item: money, not stats",
         5,
         7,
         [&](GameWork::PlayerParam& p) {
             equipped(p);
             // A single item is enough to count as holding goods.
             p.item[0] = 4;
             p.n_item = 1;
         },
         {2997, 7000, 0},
         [](const GameWork::PlayerParam& p) {
             EXPECT_EQ(p.p.money, 7500);
             // Still the 20 set in the loop below: the money came instead of the stat points.
             EXPECT_EQ(p.p.b_atk, 20);
         }},
        {"money stays within nine digits",
         5,
         20,
         [&](GameWork::PlayerParam& p) {
             equipped(p);
             // Must follow equipped, which sets 500. 999990000 + 20000 = 1000010000 passes the
             // limit, so the record stops at 999999999 while the returned amount stays 20000.
             p.p.money = 999990000;
             // A held magic counts as goods just as an item does.
             p.magic[0] = 2;
             p.n_magic = 1;
         },
         {2997, 20000, 0},
         [](const GameWork::PlayerParam& p) { EXPECT_EQ(p.p.money, 999999999); }},
        {"nothing lacking: a point on every stat, 999 at most",
         5,
         3,
         [&](GameWork::PlayerParam& p) {
             equipped(p);
             // Already at the cap, so this stat stays while the other four go from 20 to 21.
             p.p.b_def = 999;
         },
         {3001, 0, 0},
         [](const GameWork::PlayerParam& p) {
             EXPECT_EQ(p.p.b_atk, 21);
             EXPECT_EQ(p.p.b_def, 999);
             EXPECT_EQ(p.p.b_spd, 21);
             EXPECT_EQ(p.p.b_mgc, 21);
             EXPECT_EQ(p.b_phy, 21);
         }},
    };
    for (const Case& c : cases) {
        GameWork::PlayerParam& p = Player(1);
        // The rows share one world, so the record is reset in place; otherwise equipment, goods or
        // money from one row would steer the next.
        p = GameWork::PlayerParam();
        p.union_p = -1;
        p.p.status[29] = -1;
        p.p.b_atk = p.p.b_def = p.p.b_spd = p.p.b_mgc = p.b_phy = 20;
        World().turn.story = c.story;
        World().turn.week = c.week;
        // Runs after the defaults so that a row can override them.
        c.setUp(p);
        const Game::LastPlaceGift gift = Game::GiveLastPlaceGift(1);
        EXPECT_EQ(gift.text, c.gift.text) << c.what;
        EXPECT_EQ(gift.amount, c.gift.amount) << c.what;
        EXPECT_EQ(gift.name, c.gift.name) << c.what;
        c.check(Player(1));
    }
}

// Player 1 goes from 0 to 1 * 1000 and passes player 0's 100. The test makes no ranking call of
// its own, so the new ranks are expected from the gift call.
TEST_F(BoardGuides, TheMoneyGiftIsRankedAtOnce) {
    GameWork::PlayerParam& p = Player(1);
    Player(0).p.money = 100;
    p.p.money = 0;
    World().turn.week = 1;
    Game::GiveLastPlaceGift(1);
    EXPECT_EQ(p.p.money, 1000);
    EXPECT_EQ(p.rank, 1u);
    EXPECT_EQ(Player(0).rank, 2u);
}

} // namespace LastPlaceGiftsTestLocal
