// The shared raid as the weapon and magic shops play their own steps at its question, visited
// through the real CoShop by a person at the pad who declines: the weapon shop's companion sprite
// and the magic shop's prop.
#include "shop/base/CounterShopFixture.h"

#include "shop/arms/ShopArms.h"
#include "shop/magic/ShopMagic.h"

#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace CoShopRaidTestLocal {

constexpr std::uint32_t D = 0x10, C = 0x20, Right = 0x8;
// The weapon shop's companion sprite and the magic shop's prop share object 11.
constexpr int kObject = 11;

bool MenuWaits(const Shop::ShopKit& shop) {
    return CounterShopTest::TopIs(shop, "CoMPnlWait");
}

std::pair<int, int> PlaceOf(const std::shared_ptr<QXFramework::Object>& object) {
    const auto* place = dynamic_cast<const QXFramework::Position*>(object.get());
    return place ? std::pair{place->GetX(), place->GetY()} : std::pair{-9999, -9999};
}

class CoShopRaidTest : public CounterShopVisit {};

// The companion stands at (-38, -34) while the question (10) waits and at (-54, -44) once it is
// declined.
TEST_F(CoShopRaidTest, TheWeaponShopsCompanionStepsUpForTheQuestionAndBackOnceItIsDeclined) {
    EnterHuman();
    auto shop = Shop::ShopArms::Create(0);
    std::pair<int, int> asking{}, declined{};
    bool asked = false, back = false;
    // Welcome, the attack panel, no to the question, the cancel that moves to the leave panel, leave.
    Visit(shop, {D, Right, Right, D, C, C, D}, [&] {
        if (!asked && Shown(10)) {
            asked = true;
            asking = PlaceOf(shop->GetObject(kObject));
        } else if (asked && !back && MenuWaits(*shop)) {
            back = true;
            declined = PlaceOf(shop->GetObject(kObject));
        }
    });
    ASSERT_TRUE(asked && back);
    EXPECT_EQ(asking, std::pair(-38, -34));
    EXPECT_EQ(declined, std::pair(-54, -44));
}

// The prop held out as the message window opens for the raid is put away (its sequence 13) as the
// question (3402) is asked.
TEST_F(CoShopRaidTest, TheMagicShopsPropIsPutAwayForTheQuestion) {
    EnterHuman();
    auto shop = Shop::ShopMagic::Create(0);
    bool menu = false, held = false;
    int atQuestion = -1;
    // Welcome, the raid panel, no to the question, the cancel that moves to the leave panel, leave.
    Visit(shop, {D, Right, Right, D, C, C, D}, [&] {
        menu = menu || MenuWaits(*shop);
        if (menu && !Shown(3402) && CounterShopTest::TopIs(*shop, "CoMessageWindowOpen")) {
            held = true;
            shop->SetPropAnime(shop, 11);
        }
        if (atQuestion < 0 && Shown(3402)) atQuestion = ShopTest::SequenceOf(shop->GetObject(kObject));
    });
    ASSERT_TRUE(held) << "the prop was held out";
    EXPECT_EQ(atQuestion, 13);
}

} // namespace CoShopRaidTestLocal
