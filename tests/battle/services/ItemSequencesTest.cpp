// The item sequences of an action: the sleep beast wakes its carrier, the revival names the item
// that brought the fighter back, and the Nitroglycerin deals 9999 to its holder, after which a
// carried revival item leads the direction to the restoration.
#include "battle/influence/InfluenceFixture.h"

#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/PL_ODER.h"
#include "battle/sequences/CoBattleInn.h"
#include "battle/sequences/CoBattleNitro.h"
#include "battle/sequences/CoBattleRevive.h"
#include "battle/direction/CoDirection.h"
#include "gamework/rules/Goods.h"

namespace ItemSequencesTestLocal {

using InfluenceTest::Ptr;
using InfluenceTest::kMonster;

class ItemSequencesTest : public InfluenceTest::Fixture {
protected:
    template <class C, class... Args> void Start(Args... args) {
        Run([args...](Game::GameBehaviour&, const Ptr& self) {
            self->GetCoroutines().Start(Game::GameBehaviour::MakeCo<C>(args...));
        });
    }
    static std::string ItemName(unsigned item) {
        const char* name = GameWork::Goods::GetInstance().GetGoodsName(0, int(item));
        return name ? name : "";
    }
};

TEST_F(ItemSequencesTest, TheSleepBeastWakesItsCarrier) {
    Ready(1);
    Player(1).p.status[1] = 3;
    Start<Battle::CoBattleInn>(1);
    EXPECT_EQ(Player(1).p.status[1], 0);
    ASSERT_TRUE(Shown({455}));
    EXPECT_EQ(Args(0), "Rival");
    EXPECT_EQ(Draws(), 0);
}

TEST_F(ItemSequencesTest, TheRevivalNamesItsItem) {
    struct Case {
        int code;
        unsigned item;
        std::vector<int> texts;
    } cases[] = {{2, 3, {528}}, {3, 59, {528}}, {4, 59, {528, 529}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Ready(1);
        Start<Battle::CoBattleRevive>(1, c.code);
        ASSERT_TRUE(Shown(c.texts));
        EXPECT_EQ(Args(0), "Rival|" + ItemName(c.item));
        if (c.code == 4) {
            EXPECT_EQ(Args(1), ItemName(59));
        }
    }
}

// 9999 to the holder from the other slot's fighter, announced first; the speed setting is the
// battle's own afterwards whatever it was; the damage rule's result is the direction's restore code.
TEST_F(ItemSequencesTest, TheNitroDeals9999ToItsHolder) {
    struct Case {
        const char* name;
        unsigned carried;
        int hpAfter, restoreCode;
    } cases[] = {{"nothing else carried", 0, 0, 1}, {"a Revival carried", 3, 50, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(1);
        Player(1).item[0] = c.carried;
        Player(1).n_item = c.carried ? 1 : 0;
        Battle::SetBattleSpeed(0x101);
        Start<Battle::CoBattleNitro>(1, 0);
        EXPECT_EQ(Player(1).p.hp, c.hpAfter);
        EXPECT_EQ(Battle::Direction.restoreCode, c.restoreCode);
        EXPECT_EQ(SpeedSetting, Battle::kBattleSpeed);
        ASSERT_TRUE(Shown({516}));
        EXPECT_EQ(Args(0), "Rival|" + ItemName(52));
        for (const Battle::NitroExplosion& e : Battle::NitroExplosions())
            EXPECT_FALSE(e.present) << "the explosions are removed";
    }
}

// In the direction of a blow: the holder of Nitroglycerin and a Revival blows up, is revived by the
// Revival and the restoration follows.
TEST_F(ItemSequencesTest, ARevivalAfterTheNitroLeadsToTheRestoration) {
    Ready(1);
    Player(1).item = {3, 52};
    Player(1).n_item = 2;
    Battle::State().sides[0].command = Battle::BT_C_ATTACK;
    Battle::State().sides[1].command = Battle::BT_C_DEFEND;
    static Battle::PL_ODER order{};
    order = {0, 1, 0, 1};
    // Every draw of the action passes the Nitroglycerin check.
    NextDraws({[](std::uint32_t r) { return (r & 0xFF) <= 51; }, [](std::uint32_t r) { return (r & 0xFF) <= 51; },
               [](std::uint32_t r) { return (r & 0xFF) <= 51; }});
    Start<Battle::CoDirection>(&order, 5);
    EXPECT_EQ(Player(1).p.hp, 50);
    EXPECT_EQ(Player(1).n_item, 0u) << "the Nitroglycerin exploded and the Revival was used up";
    EXPECT_TRUE(Shown({516, 528})) << log.Last(4);
}

} // namespace ItemSequencesTestLocal
