// A visit of a weapon, item or magic shop from an idle board scene through the real CoShop: a human
// customer (player 0 at pad 4) with a computer opponent, and a pad that presses a plan of buttons
// one at a time as a person would, with a look at the shop in every frame.
#pragma once

#include "shop/ShopFixture.h"
#include "support/MessageRecorder.h"

#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/menu/MenuWork.h"
#include "game/mode/GameFlags.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace CounterShopTest {

// The name of the coroutine on top of the shop's stack ("" when none runs).
inline std::string TopName(const Shop::ShopKit& shop) {
    const auto& stack = shop.GetCoroutines();
    if (stack.Empty()) return "";
    const auto& top = *stack.Top();
    return typeid(top).name();
}

inline bool TopIs(const Shop::ShopKit& shop, const char* name) {
    return TopName(shop).find(name) != std::string::npos;
}

} // namespace CounterShopTest

class CounterShopVisit : public ShopSceneTest {
protected:
    CounterShopVisit() : m_auto(Game::AutoInputFlag), m_speed(GameWork::EstInstance().m_msgSpeed) {
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    }
    ~CounterShopVisit() override {
        Game::AutoInputFlag = m_auto;
        GameWork::EstInstance().m_msgSpeed = m_speed;
        Game::MenuWork::Get().inputState = Game::MenuWork::kInputNone;
    }
    static GameWork::PlayerParam& Customer() { return GameWork::GetPlayerParam(0); }

    // A human customer (player 0, pad 4) on a plain weekday, with nothing but the weapon given.
    void EnterHuman(unsigned weapon = 0) {
        EnterWith(TestSupport::BoardRecord().Human(4).Computer(1));
        messages.messages.clear();
        GameWork::World().currentPlayer = 0;
        GameWork::World().turn.day = 1;
        GameWork::World().turn.w_event = 0;
        Game::AutoInputFlag = 0;
        GameWork::PlayerParam& p = Customer();
        p.weapon = weapon;
        p.armor = p.shield = 0;
        p.p.m_atk = p.p.m_def = 0;
        p.p.m_atk_n = 0;
        p.item.fill(0);
        p.magic.fill(0);
        p.n_item = p.n_magic = 0;
        p.m_item = 8;
        p.p.money = 0;
        p.savings = 0;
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
    bool Shown(int id) const {
        return std::any_of(messages.messages.begin(), messages.messages.end(),
                           [id](const Game::ShownMessage& m) { return m.textId == id; });
    }

    TestSupport::MessageRecorder messages;

private:
    std::int32_t m_auto;
    GameWork::Est::Speed m_speed;
};
