// The magic shop on the running board: a human customer (player 0 at pad 4) with a computer
// opponent, and a pad that presses a plan of buttons one at a time as a person would, each once the
// shop has waited still for a press a moment (and again when nothing took it).
#pragma once

#include "shop/ShopFixture.h"
#include "support/MessageRecorder.h"

#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "gamework/cpu/CpuWork.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/file/Settings.h"
#include "shop/magic/ShopMagic.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace MagicShopTest {

constexpr std::uint32_t D = 0x10, C = 0x20, Left = 0x4, Right = 0x8, Up = 0x1, Down = 0x2;
constexpr std::uint32_t kHand0 = 0x80;

// The pad of a person in the magic shop (shared by the shop tests).
using PadPlan = ShopTest::PadPlan;

} // namespace MagicShopTest

// A visit of a magic shop from an idle board scene through the real CoShop.
class MagicShopVisit : public ShopSceneTest {
protected:
    MagicShopVisit()
        : m_auto(Game::AutoInputFlag), m_language(CurrentLanguage), m_speed(GameWork::EstInstance().m_msgSpeed),
          m_illust(GameWork::EstInstance().m_illustEffect), m_exchange(Kernel::Settings::ExchangeAB),
          m_swap(QX2D::UIPad::GetGlyphSwap()) {
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    }
    ~MagicShopVisit() override {
        Game::AutoInputFlag = m_auto;
        CurrentLanguage = m_language;
        GameWork::EstInstance().m_msgSpeed = m_speed;
        GameWork::EstInstance().m_illustEffect = m_illust;
        Kernel::Settings::ExchangeAB = m_exchange;
        QX2D::UIPad::SetGlyphSwap(m_swap);
        GameWork::CpuWorkBlock.magicStockWish = GameWork::CpuWorkBlock.magicBrowseWish = 0;
    }
    static GameWork::PlayerParam& Player(int n) { return GameWork::GetPlayerParam(n); }

    // A human customer (player 0, pad 4) on a plain weekday, without equipment, goods or money.
    void EnterHuman() {
        EnterWith(TestSupport::BoardRecord().Human(4).Computer(1));
        GameWork::World().currentPlayer = 0;
        GameWork::World().turn.day = 1;
        GameWork::World().turn.w_event = 0;
        Game::AutoInputFlag = 0;
        GameWork::PlayerParam& p = Player(0);
        p.weapon = p.armor = p.shield = 0;
        p.p.m_atk = p.p.m_def = 0;
        p.p.m_atk_n = 0;
        p.item.fill(0);
        p.magic.fill(0);
        p.n_item = p.n_magic = 0;
        p.m_magic = 8;
        p.p.money = 0;
        p.savings = 0;
        messages.messages.clear();
    }
    // Drives the next visit with the plan.
    void Fly(std::deque<std::uint32_t> plan, std::function<std::uint32_t()> each = nullptr, std::uint32_t tail = 0) {
        m_pad = std::make_shared<MagicShopTest::PadPlan>(std::move(plan), std::move(each), tail);
        m_pad->messages = &messages;
        GameHarness::beforeFrame = [this, pad = m_pad] {
            ++frame;
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = pad->Next();
        };
    }
    // Opens magic shop number (m_shop) and runs the visit to its end.
    std::shared_ptr<Shop::ShopMagic> Visit(int number = 0, int budget = 6000) {
        if (!m_shop) m_shop = Shop::ShopMagic::Create(number);
        auto shop = m_shop;
        EXPECT_NE(shop, nullptr);
        if (!shop) return shop;
        if (m_pad) m_pad->shop = shop;
        Open(shop);
        EXPECT_TRUE(RunVisit(budget)) << "the last messages:\n" << messages.Last(8);
        GameHarness::beforeFrame = nullptr;
        m_shop.reset();
        return shop;
    }
    bool WasShown(int id) const {
        return std::any_of(messages.messages.begin(), messages.messages.end(),
                           [id](const Game::ShownMessage& m) { return m.textId == id; });
    }
    int CountShown(int id) const {
        return int(std::count_if(messages.messages.begin(), messages.messages.end(),
                                 [id](const Game::ShownMessage& m) { return m.textId == id; }));
    }
    const Game::ShownMessage* Find(int id) const {
        const auto it = std::find_if(messages.messages.begin(), messages.messages.end(),
                                     [id](const Game::ShownMessage& m) { return m.textId == id; });
        return it == messages.messages.end() ? nullptr : &*it;
    }

    TestSupport::MessageRecorder messages;
    // The shop the next Visit opens (made by Visit when empty).
    std::shared_ptr<Shop::ShopMagic> m_shop;
    std::shared_ptr<MagicShopTest::PadPlan> m_pad;

private:
    std::int32_t m_auto;
    int m_language;
    GameWork::Est::Speed m_speed;
    GameWork::Est::IllustEffect m_illust;
    std::int32_t m_exchange;
    bool m_swap;
};
