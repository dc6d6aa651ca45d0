// The shared raid as the weapon and magic shops play their own steps at its question, visited
// through the real CoShop by a person at the pad who declines: the weapon shop's companion sprite
// and the magic shop's prop.
#include "shop/ShopFixture.h"
#include "support/MessageRecorder.h"

#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/GameFlags.h"
#include "shop/arms/ShopArms.h"
#include "shop/magic/ShopMagic.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace CoShopRaidTestLocal {

constexpr std::uint32_t D = 0x10, C = 0x20, Right = 0x8;
// The weapon shop's companion sprite and the magic shop's prop share object 11.
constexpr int kObject = 11;

bool MenuWaits(const Shop::ShopKit& shop) {
    const auto& stack = shop.GetCoroutines();
    if (stack.Empty()) return false;
    const auto& top = *stack.Top();
    return std::string(typeid(top).name()).find("CoMPnlWait") != std::string::npos;
}

std::pair<int, int> PlaceOf(const std::shared_ptr<QXFramework::Object>& object) {
    const auto* place = dynamic_cast<const QXFramework::Position*>(object.get());
    return place ? std::pair{place->GetX(), place->GetY()} : std::pair{-9999, -9999};
}

class CoShopRaidTest : public ShopSceneTest {
protected:
    CoShopRaidTest() : m_auto(Game::AutoInputFlag), m_speed(GameWork::EstInstance().m_msgSpeed) {
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    }
    ~CoShopRaidTest() override {
        Game::AutoInputFlag = m_auto;
        GameWork::EstInstance().m_msgSpeed = m_speed;
    }

    // A human customer (player 0, pad 4) on a plain weekday.
    void EnterHuman() {
        EnterWith(TestSupport::BoardRecord().Human(4).Computer(1));
        messages.messages.clear();
        GameWork::World().currentPlayer = 0;
        GameWork::World().turn.day = 1;
        GameWork::World().turn.w_event = 0;
        Game::AutoInputFlag = 0;
    }
    bool Shown(int id) const {
        return std::any_of(messages.messages.begin(), messages.messages.end(),
                           [id](const Game::ShownMessage& m) { return m.textId == id; });
    }
    // Runs a visit of shop with the plan; each runs first in every frame.
    void Visit(const std::shared_ptr<Shop::ShopKit>& shop, std::deque<std::uint32_t> plan,
               std::function<void()> each) {
        auto pad = std::make_shared<ShopTest::PadPlan>(std::move(plan));
        pad->shop = shop;
        pad->messages = &messages;
        GameHarness::beforeFrame = [this, pad, each = std::move(each)] {
            ++frame;
            each();
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = pad->Next();
        };
        Open(shop);
        EXPECT_TRUE(RunVisit(6000)) << "the last messages:\n" << messages.Last(8);
        GameHarness::beforeFrame = nullptr;
        EXPECT_TRUE(pad->Done()) << "the plan was pressed to its end";
    }

    TestSupport::MessageRecorder messages;

private:
    std::int32_t m_auto;
    GameWork::Est::Speed m_speed;
};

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
        const auto& stack = shop->GetCoroutines();
        if (menu && !Shown(3402) && !stack.Empty()) {
            const auto& top = *stack.Top();
            if (std::string(typeid(top).name()).find("CoMessageWindowOpen") != std::string::npos) {
                held = true;
                shop->SetPropAnime(shop, 11);
            }
        }
        if (atQuestion < 0 && Shown(3402)) atQuestion = ShopTest::SequenceOf(shop->GetObject(kObject));
    });
    ASSERT_TRUE(held) << "the prop was held out";
    EXPECT_EQ(atQuestion, 13);
}

} // namespace CoShopRaidTestLocal
