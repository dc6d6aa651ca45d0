// The battle behaviour's small sequences on the board's behaviour: goods handed over by category,
// money taken with its message, the battle reset, and a combatant brought onto the stage.
#include "battle/influence/InfluenceFixture.h"

#include "battle/services/CoBaZenitakeCom.h"
#include "battle/services/CoBtBttlReset.h"
#include "battle/services/CoBtGetGoods.h"
#include "battle/services/CoBtInitBPlayer.h"
#include "battle/rules/MonsterTable.h"
#include "battle/services/BattleServices.h"
#include "battle/present/BattleCamera.h"
#include "graphics/3d/Camera.h"
#include "battle/present/SlotPresentation.h"
#include "foundation/records/BT_STAT.h"

namespace BattleServicesTestLocal {

using InfluenceTest::Ptr;
using InfluenceTest::kMonster;

class BattleServicesTest : public InfluenceTest::Fixture {
protected:
    template <class C, class... Args> void Start(Args... args) {
        Run([args...](Game::GameBehaviour&, const Ptr& self) {
            self->GetCoroutines().Start(Game::GameBehaviour::MakeCo<C>(args...));
        });
    }
};

// Goods go to the slot's player by the category in the high byte: the item and the field magic into
// the pocket by their number, arms into their places, attack magic with 10 uses, a treasure at once
// without a message; an unknown category and a monster's slot get nothing.
TEST_F(BattleServicesTest, GoodsAreHandedOverByCategory) {
    struct Case {
        const char* name;
        int slot, code;
        std::function<bool(GameWork::PlayerParam&)> received;
        bool viaGoodsScene; // else nothing is shown
    };
    const std::vector<Case> cases{
        {"an item", 0, 7, [](auto& p) { return p.n_item == 1 && p.item[0] == 7; }, true},
        {"a field magic", 0, 256 + 3, [](auto& p) { return p.n_magic == 1 && p.magic[0] == 3; }, true},
        {"a weapon", 0, 512 + 5, [](auto& p) { return p.weapon == 5; }, true},
        {"an armour", 0, 768 + 4, [](auto& p) { return p.armor == 4; }, true},
        {"a shield", 0, 1024 + 2, [](auto& p) { return p.shield == 2; }, true},
        {"an attack magic with 10 uses", 0, 1280 + 6, [](auto& p) { return p.p.m_atk == 6 && p.p.m_atk_n == 10; }, true},
        {"a defence magic", 0, 1536 + 3, [](auto& p) { return p.p.m_def == 3; }, true},
        {"a treasure at once", 0, 1792 + 12, [](auto& p) { return p.trs[12] == 1; }, false},
        {"an unknown category", 0, 2048 + 12, [](auto& p) { return p.n_item == 0 && p.trs[12] == 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(kMonster);
        Player(0).m_item = Player(0).m_magic = 8;
        Start<Battle::CoBtGetGoods>(c.slot, c.code);
        EXPECT_TRUE(c.received(Player(0)));
        if (!c.viaGoodsScene) {
            EXPECT_TRUE(Shown({}));
        }
    }
    // The monster's slot has no pockets.
    Ready(kMonster);
    Start<Battle::CoBtGetGoods>(1, 1792 + 12);
    EXPECT_TRUE(Shown({}));
}

// The thief takes the amount within the nine-digit range and says so; an amount below 1 moves
// nothing and says the victim had none.
TEST_F(BattleServicesTest, MoneyTheftMovesTheAmountWithItsMessage) {
    struct Case {
        int thief, victim, amount;
        int thiefAfter, victimAfter;
        int text;
    } cases[] = {
        {100, 50, 50, 150, 0, 567},
        {999999989, 500, 100, 999999999, 400, 567},
        {0, 0, 0, 0, 0, 632},
        {10, -5, -5, 10, -5, 632},
        {10, 0, 30, 40, -30, 567},
        {0, -999999990, 100, 100, -999999999, 567},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Ready(1);
        Player(0).p.money = c.thief;
        Player(1).p.money = c.victim;
        Run([&c, this](Game::GameBehaviour& b, const Ptr&) {
            EXPECT_TRUE(Battle::BaZenitakeCom(b, &Player(0).p, &Player(1).p, c.amount)) << "the message is waited for";
        });
        EXPECT_EQ(Player(0).p.money, c.thiefAfter);
        EXPECT_EQ(Player(1).p.money, c.victimAfter);
        ASSERT_TRUE(Shown({c.text}));
        EXPECT_EQ(Args(0), c.text == 632 ? "Rival" : "Hero|Rival|" + std::to_string(c.amount));
        EXPECT_EQ(Draws(), 0);
    }
}

// The reset with the view restored puts the overview camera back and, two frames later, the board's
// field of view; without, it ends at once and leaves the camera alone.
TEST_F(BattleServicesTest, TheResetRestoresTheNeutralView) {
    const auto hook0 = QXFramework::Behaviour::DrawHook0;
    const auto hook1 = QXFramework::Behaviour::DrawHook1;
    Ready(kMonster);
    Battle::BattleCamera& camera = Battle::GetBattleCamera();
    Run([](Game::GameBehaviour&, const Ptr& self) { Battle::ResetBattleCamera(self); });
    ASSERT_NE(camera.camera, nullptr);
    Battle::StartCameraTween(nullptr, Battle::kCommandCamera, 0, false);
    camera.camera->fieldOfView = 0.0f;
    Start<Battle::CoBtBttlReset>(false);
    EXPECT_EQ(camera.target.distance, Battle::kCommandCamera.distance);
    EXPECT_EQ(camera.camera->fieldOfView, 0.0f);

    Start<Battle::CoBtBttlReset>(true);
    EXPECT_EQ(camera.target.distance, 2500.0f);
    EXPECT_EQ(camera.target.rotation[0], 355.0f);
    EXPECT_NEAR(camera.camera->fieldOfView, 13.69f, 0.01f) << "720 / 3 units at distance 1000";
    Battle::ReleaseBattleCamera();
    QXFramework::Behaviour::DrawHook0 = hook0;
    QXFramework::Behaviour::DrawHook1 = hook1;
}

// A combatant comes in at its slot's place, on the ground its model stands on, turned to face the
// other side; a translucent one fades in with the translucent flags.
TEST_F(BattleServicesTest, ACombatantIsPlacedAtItsSlot) {
    Ready(kMonster);
    Monster().p.type = 61; // a monster model standing 50 units lower
    Battle::FillBattleSlot(1, kMonster);
    Player(0).p.bt_stat.disapear = 2;
    Start<Battle::CoBtInitBPlayer>(0, true, true);
    Start<Battle::CoBtInitBPlayer>(1, false, true);

    const Battle::SlotPresentationRecord& player = Battle::GetSlotPresentation(0);
    EXPECT_TRUE(player.placed && player.shadow);
    EXPECT_EQ(player.position, (std::array<float, 4>{-600.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(player.rotation[1], -90.0f);
    EXPECT_TRUE(player.blendHalf);
    EXPECT_EQ(player.fadeFlags, 0x30000);
    EXPECT_EQ(player.fadeFrames, 60) << "the battle's fast mode divides by 1";
    EXPECT_EQ(Battle::GetSlot(0)->translucent, 1);
    EXPECT_EQ(Battle::GetSlot(0)->present, 1);

    const Battle::SlotPresentationRecord& monster = Battle::GetSlotPresentation(1);
    const int offset = Battle::ENE_DATA[61].heightOffset;
    EXPECT_EQ(Battle::GetSlot(1)->baseHeight, -offset * 4096);
    EXPECT_EQ(monster.position, (std::array<float, 4>{600.0f, float(-offset), 0.0f, 1.0f}));
    EXPECT_EQ(monster.rotation[1], 90.0f);
    EXPECT_EQ(offset, 50);
    EXPECT_EQ(monster.drawStyle, Battle::MonsterDrawStyle::kPlain);
    EXPECT_EQ(monster.fadeFrames, 0) << "no fade-in asked";
    EXPECT_EQ(Battle::GetSlot(1)->translucent, Battle::ENE_DATA[61].translucent != 0 ? 1 : 0);
}

} // namespace BattleServicesTestLocal
