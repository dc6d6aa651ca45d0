// Item shop visits in the real game on the generated main board, for the scenario tests: where item
// shop 0 stands, a pad that a person presses once the shop waits for input, and the set-up that
// ends a person's turn on the shop's square so that the real square dispatch opens the shop.
#pragma once

#include "game/TurnCycleFixture.h"
#include "shop/ShopFixture.h"

#include "foundation/records/WorldRecord.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "shop/ShopMakers.h"
#include "shop/base/ShopBehaviourCoShop.h"
#include "shop/item/ShopItem.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ItemShopScenario {

// Item shop 0 on the main board, and the square beside it on the road from the castle (where the
// players start: a player who stays there meets the others in a battle).
constexpr int kShopX = 74, kShopY = 60;
constexpr unsigned kBesideX = 70, kBesideY = 60;

// A person at pad 4: presses D while the turn starts, then, once the shop is open, the buttons of
// plan one at a time, each when the shop has waited still for a press a moment (and again when
// nothing took it), then tail the same way. each runs first in every frame of the visit; a
// non-zero answer is pressed at once instead.
class ScriptedPad {
public:
    ScriptedPad(std::deque<std::uint32_t> plan, std::function<std::uint32_t()> each = nullptr, std::uint32_t tail = 0)
        : m_plan(std::move(plan)), m_each(std::move(each)), m_tail(tail) {}
    std::shared_ptr<Shop::ShopBehaviour> shop;

    void Frame() {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        std::uint32_t press = 0;
        if (!shop) {
            press = 0x10;
        } else if (const std::uint32_t at = m_each ? m_each() : 0u; at != 0) {
            press = at;
            m_still = 0;
        } else {
            const std::string now = ShopTest::StackSignature(*shop) + ShopTest::ListCursorSignature();
            if (now != m_signature || !ShopTest::WaitsForInput(*shop)) {
                m_still = 0;
            } else if (++m_still == kStill || (m_still > kStill && (m_still - kStill) % kRetry == 0)) {
                if (m_still == kStill) {
                    m_pending = m_tail;
                    if (!m_plan.empty()) {
                        m_pending = m_plan.front();
                        m_plan.pop_front();
                    }
                }
                press = m_pending;
            }
            m_signature = now;
        }
        words.hold = words.trigger = words.repeat = press;
    }
    bool Done() const { return m_plan.empty(); }

private:
    static constexpr int kStill = 12, kRetry = 40;

    std::deque<std::uint32_t> m_plan;
    std::function<std::uint32_t()> m_each;
    std::uint32_t m_tail;
    std::uint32_t m_pending = 0;
    std::string m_signature;
    int m_still = 0;
};

// The turn of player 0 ends on item shop 0's square: its command menu is left out and puts the
// piece there; the real dispatch opens the shop (noted in visits, and handed to pad when one is
// given); nextTurn turns true when player 1's turn starts.
class TurnEndsAtTheShop {
public:
    explicit TurnEndsAtTheShop(ScriptedPad* pad = nullptr)
        : m_menu(Game::Makers::plPlay,
                 [f = Game::Makers::plPlay.Get()](GameWork::Param* p, GameWork::PlayerParam* pp) {
                     if (GameWork::World().currentPlayer != 0) return f(p, pp);
                     p->cx = kShopX;
                     p->cy = kShopY;
                     Game::TurnOutcome = 0;
                     return TurnTest::Ends();
                 }),
          m_shop(Shop::Makers::shop,
                 [this, pad, f = Shop::Makers::shop.Get()](Shop::ShopKind kind, int number) {
                     if (kind != Shop::ShopKind::Item || GameWork::World().currentPlayer != 0) return f(kind, number);
                     visits.push_back(number);
                     shop = Shop::ShopItem::Create(number);
                     if (pad) pad->shop = shop;
                     return TurnTest::CoPtr(Game::GameBehaviour::MakeCo<Shop::ShopBehaviour::CoShop>(shop));
                 }),
          m_start(Game::Makers::startTurn,
                  [this, f = Game::Makers::startTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                      if (GameWork::World().currentPlayer == 1) nextTurn = true;
                      return f(a, b);
                  }) {}
    TurnEndsAtTheShop(const TurnEndsAtTheShop&) = delete;
    TurnEndsAtTheShop& operator=(const TurnEndsAtTheShop&) = delete;

    std::vector<int> visits;
    std::shared_ptr<Shop::ShopItem> shop;
    bool nextTurn = false;

private:
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_menu;
    Game::Maker<TurnTest::CoPtr(Shop::ShopKind, int)>::Scope m_shop;
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_start;
};

} // namespace ItemShopScenario
