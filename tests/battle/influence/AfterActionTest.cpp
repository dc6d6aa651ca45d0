// The after-action influences of a physical blow: the Neck Strike and Equipment Strike, the money
// weapons, the status and breaking weapons at their thresholds, the monster's sickness and the Toy
// Shield, with the records, the draws in their order and the texts.
#include "battle/influence/InfluenceFixture.h"

#include "battle/influence/Influences.h"
#include "gamework/rules/Goods.h"

namespace AfterActionTestLocal {

using InfluenceTest::DrawCheck;
using InfluenceTest::Ptr;
using InfluenceTest::kMonster;

DrawCheck ByteAtMost(std::uint32_t b) {
    return [b](std::uint32_t r) { return (r & 0xFF) <= b; };
}
DrawCheck ByteAbove(std::uint32_t b) {
    return [b](std::uint32_t r) { return (r & 0xFF) > b; };
}
DrawCheck Any() {
    return [](std::uint32_t) { return true; };
}

class AfterActionTest : public InfluenceTest::Fixture {
protected:
    void Blow(Battle::PL_ODER order, int damage, Battle::BT_C command) {
        m_order = order;
        Run([&](Game::GameBehaviour&, const Ptr& self) {
            Battle::Influence::SetEtcInfluence(self, &m_order, damage, command);
        });
    }

    Battle::PL_ODER m_order;
};

constexpr Battle::PL_ODER kHeroStrikes{0, 1, 0, 1};

struct Case {
    const char* name;
    int opponent;
    std::function<void(AfterActionTest&)> before;
    std::vector<DrawCheck> draws;
    std::function<void(AfterActionTest&)> check;
    int drawn;
    std::vector<int> texts;
    int damage = 5;
    Battle::BT_C command = Battle::BT_C_ATTACK;
    Battle::PL_ODER order = kHeroStrikes;
};

TEST_F(AfterActionTest, StrikesAndMoneyWeapons) {
    auto& hero = Player(0);
    auto& rival = Player(1);
    const std::vector<Case> cases{
        {"Neck Strike: 9999 damage, and no weapon special follows", kMonster,
         [&](auto&) { hero.p.bt_stat.neck = true, hero.p.bt_stat.target = kMonster, hero.weapon = 54; }, {},
         [&](auto& f) {
             EXPECT_EQ(f.Monster().p.hp, 0);
             EXPECT_FALSE(hero.p.bt_stat.neck);
             EXPECT_EQ(Battle::Direction.restoreCode, 1);
         },
         0, {413}},
        {"Neck Strike aimed at another fighter", 1,
         [&](auto&) { hero.p.bt_stat.neck = true, hero.p.bt_stat.target = 2; }, {},
         [&](auto&) { EXPECT_EQ(rival.p.hp, 50); EXPECT_TRUE(hero.p.bt_stat.neck); }, 0, {}},
        {"Equipment Strike, then the weapon special", 1,
         [&](auto&) { hero.p.bt_stat.equipment = true, hero.p.bt_stat.target = 1, rival.weapon = 5, hero.weapon = 54; },
         {Any(), ByteAbove(63)},
         [&](auto&) { EXPECT_EQ(rival.weapon, 0u); EXPECT_FALSE(hero.p.bt_stat.equipment); EXPECT_EQ(rival.p.status[1], 0); },
         2, {530}},
        {"Joker Sword", kMonster, [&](auto&) { hero.weapon = 40; }, {},
         [&](auto& f) { EXPECT_EQ(hero.p.money, 1150); EXPECT_EQ(f.Monster().p.money, 150); }, 0, {567}},
        {"Joker Sword on oneself", 1, [&](auto&) { hero.weapon = 40; }, {},
         [&](auto&) { EXPECT_EQ(hero.p.money, 1000); }, 0, {}, 5, Battle::BT_C_ATTACK, {0, 1, 0, 0}},
        {"Lucky Mallet with 50", kMonster, [&](auto&) { hero.weapon = 53, hero.p.money = 50; }, {},
         [&](auto&) { EXPECT_EQ(hero.p.money, 51); }, 0, {546}},
        {"Lucky Mallet in debt", kMonster, [&](auto&) { hero.weapon = 53, hero.p.money = -300; }, {},
         [&](auto&) { EXPECT_EQ(hero.p.money, -297); }, 0, {546}},
        {"Lucky Mallet on a miss", kMonster, [&](auto&) { hero.weapon = 53; }, {},
         [&](auto&) { EXPECT_EQ(hero.p.money, 1000); }, 0, {}, -1},
        {"Lucky Mallet with magic", kMonster, [&](auto&) { hero.weapon = 53; }, {},
         [&](auto&) { EXPECT_EQ(hero.p.money, 1000); }, 0, {}, 5, Battle::BT_C_MAGIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(c.opponent);
        c.before(*this);
        if (!c.draws.empty()) NextDraws(c.draws);
        Blow(c.order, c.damage, c.command);
        c.check(*this);
        EXPECT_EQ(Draws(), c.drawn);
        EXPECT_TRUE(Shown(c.texts));
    }
}

// The status weapons at their byte thresholds (one draw each), the Drill Lance and the Rigid
// Claws: the status or the breakage and the texts.
TEST_F(AfterActionTest, StatusAndBreakingWeapons) {
    struct Weapon {
        unsigned weapon;
        std::uint32_t last; // the highest byte that acts
        int statusText;
        std::function<bool(const GameWork::Param&)> has;
    };
    const std::vector<Weapon> weapons{
        {43, 30, 494, [](const auto& p) { return p.bt_stat.charm >= 2; }},
        {54, 63, 533, [](const auto& p) { return p.status[1] >= 4; }},
        {59, 63, 527, [](const auto& p) { return p.status[8] == 1; }},
        {60, 30, 497, [](const auto& p) { return p.status[5] == 1; }},
        {65, 63, 494, [](const auto& p) { return p.bt_stat.charm >= 2; }},
        {69, 30, 533, [](const auto& p) { return p.status[1] >= 4; }},
    };
    for (const Weapon& w : weapons) {
        for (bool acts : {true, false}) {
            SCOPED_TRACE(std::to_string(w.weapon) + (acts ? " acts" : " fails"));
            Ready(kMonster);
            Player(0).weapon = w.weapon;
            const std::uint32_t byte = acts ? w.last : w.last + 1;
            // The charm and sleep counts take a second draw.
            NextDraws({[byte](std::uint32_t r) { return (r & 0xFF) == byte; }, Any()});
            Blow(kHeroStrikes, 0, Battle::BT_C_FINISHER);
            EXPECT_EQ(w.has(Monster().p), acts);
            const bool counted = w.statusText == 494 || w.statusText == 533;
            EXPECT_EQ(Draws(), acts && counted ? 2 : 1);
            EXPECT_TRUE(Shown(acts ? std::vector<int>{544, w.statusText} : std::vector<int>{}));
            if (acts) {
                EXPECT_EQ(Args(0), GameWork::Goods::GetInstance().GetGoodsName(512, int(w.weapon)));
            }
        }
    }

    struct Breakage {
        const char* name;
        unsigned weapon;
        int opponent;
        unsigned shield, armor;
        std::uint32_t byte;
        unsigned shieldAfter, armorAfter;
        std::vector<int> texts;
    };
    const std::vector<Breakage> breakages{
        {"Drill Lance", 63, 1, 3, 2, 0x7F, 0, 2, {547}},
        {"Drill Lance, bit 7 set", 63, 1, 3, 2, 0x80, 3, 2, {}},
        {"Drill Lance on no shield", 63, 1, 0, 2, 0x00, 0, 2, {}},
        {"Drill Lance on a monster", 63, kMonster, 0, 0, 0x00, 0, 0, {}},
        {"Rigid Claws", 75, 1, 3, 2, 127, 3, 0, {547}},
        {"Rigid Claws, chance fails", 75, 1, 3, 2, 128, 3, 2, {}},
        {"Rigid Claws on no armour", 75, 1, 3, 0, 0, 3, 0, {}},
    };
    for (const Breakage& b : breakages) {
        SCOPED_TRACE(b.name);
        Ready(b.opponent);
        Player(0).weapon = b.weapon;
        Player(1).shield = b.shield;
        Player(1).armor = b.armor;
        NextByteIs(b.byte);
        Blow(kHeroStrikes, 5, Battle::BT_C_ATTACK);
        EXPECT_EQ(Player(1).shield, b.shieldAfter);
        EXPECT_EQ(Player(1).armor, b.armorAfter);
        EXPECT_EQ(Draws(), 1);
        EXPECT_TRUE(Shown(b.texts));
        if (b.texts.empty()) continue;
        const GameWork::Goods& goods = GameWork::Goods::GetInstance();
        const std::string broken = b.weapon == 63 ? goods.GetGoodsName(1024, int(b.shield)) : goods.GetGoodsName(768, int(b.armor));
        EXPECT_EQ(Args(0), std::string(goods.GetGoodsName(512, int(b.weapon))) + "|Rival|" + broken);
    }
}

// The monster's sickness and the Toy Shield hold for any landed physical blow, a partner's too;
// the weapon rules only for a main slot's own blow.
TEST_F(AfterActionTest, SicknessToyShieldAndPartnersBlows) {
    // Monster row 173 strikes player 0.
    Ready(kMonster);
    Monster().p.type = 173;
    Blow({1, 0, 1, 0}, 3, Battle::BT_C_ATTACK);
    EXPECT_EQ(Player(0).p.status[9], 1);
    EXPECT_TRUE(Shown({503}));
    EXPECT_EQ(Draws(), 0);

    // The Toy Shield breaks on a finisher for 0 damage (0 counts as landed) with 10 %: byte 25.
    for (std::uint32_t byte : {25u, 26u}) {
        Ready(1);
        Player(1).shield = 22;
        NextByteIs(byte);
        Blow(kHeroStrikes, 0, Battle::BT_C_FINISHER);
        EXPECT_EQ(Player(1).shield, byte == 25 ? 0u : 22u);
        EXPECT_TRUE(Shown(byte == 25 ? std::vector<int>{565} : std::vector<int>{}));
        EXPECT_EQ(Draws(), 1);
    }

    // A partner (slot 2, player 1 with a Dream Rod) strikes player 2 in slot 1, who holds a Toy
    // Shield: no weapon draw, one shield draw.
    Ready(2);
    Battle::FillBattleSlot(2, 1);
    Player(1).weapon = 54;
    Player(2).shield = 22;
    NextDraws({ByteAtMost(25)});
    Blow({2, 1, 2, 1}, 4, Battle::BT_C_ATTACK);
    EXPECT_EQ(Player(2).shield, 0u);
    EXPECT_EQ(Player(2).p.status[1], 0);
    EXPECT_EQ(Draws(), 1);

    // A weapon special and then the Toy Shield: two draws, in that order.
    Ready(1);
    Player(0).weapon = 59;
    Player(1).shield = 22;
    NextDraws({ByteAtMost(63), ByteAtMost(25)});
    Blow(kHeroStrikes, 4, Battle::BT_C_ATTACK);
    EXPECT_EQ(Player(1).p.status[8], 1);
    EXPECT_EQ(Player(1).shield, 0u);
    EXPECT_TRUE(Shown({544, 527, 565}));
    EXPECT_EQ(Draws(), 2);

    // A miss and a spell draw nothing.
    for (auto [damage, command] : {std::pair{-1, Battle::BT_C_ATTACK}, std::pair{5, Battle::BT_C_MAGIC}}) {
        Ready(1);
        Player(0).weapon = 59;
        Player(1).shield = 22;
        Blow(kHeroStrikes, damage, command);
        EXPECT_EQ(Draws(), 0);
        EXPECT_TRUE(Shown({}));
    }
}

} // namespace AfterActionTestLocal
