// Shop visits in the real game on the generated main board, for every test that plays whole turns
// into a shop: where the shops stand and squares a roll of 1 from them, a player's roll forced, the
// visits the real square dispatch starts with the start of the next player's turn, a person's turn
// that ends on a chosen square (the dispatch then opens that square's shop, which the test holds to
// drive a pad), and a customer's pockets emptied.
#pragma once

#include "game/TurnCycleFixture.h"
#include "shop/ShopFixture.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/roulette/CoRoulette.h"
#include "game/script/CoMakers.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "shop/ShopMakers.h"
#include "shop/base/ShopBehaviourCoShop.h"
#include "shop/base/ShopKit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ShopTour {

struct Square {
    unsigned x, y;
};

// Continent 0: each shop, and a square a roll of 1 from it that is not the start square by the
// castle (where players who stay meet the others in a battle).
constexpr Square kItemShop{74, 60}, kBesideItemShop{70, 60};
constexpr Square kMagicShop{53, 56}, kBesideMagicShop{53, 62};
// The inn, and weapon shop 0 at the end of the spur one square below it.
constexpr Square kInn{57, 63}, kArmsShop{57, 74};
constexpr Square kCastle{66, 60};
constexpr Square kBank{67, 53}, kBesideBank{72, 53};

// Player `player`'s roulette shows `value` while the scope lives.
class ForcedRoll {
public:
    ForcedRoll(int player, int value)
        : m_scope(Game::Makers::roulette, [player, value, f = Game::Makers::roulette.Get()](int wheels, int style) {
              if (GameWork::World().currentPlayer == player) Game::ForcedRouletteValues[0] = value;
              return f(wheels, style);
          }) {}

private:
    Game::Maker<std::shared_ptr<Game::CoRoulette>(int, int)>::Scope m_scope;
};

// Every shop visit the dispatch starts, as "player kind number", and whether the turn of
// `nextPlayer` has started. It sees what the makers installed before it hand on.
class VisitLog {
public:
    explicit VisitLog(int nextPlayer = 1)
        : m_shop(Shop::Makers::shop,
                 [this, f = Shop::Makers::shop.Get()](Shop::ShopKind kind, int number) {
                     visits.push_back(std::to_string(GameWork::World().currentPlayer) + " " + std::to_string(int(kind)) +
                                      " " + std::to_string(number));
                     return f(kind, number);
                 }),
          m_start(Game::Makers::startTurn,
                  [this, nextPlayer, f = Game::Makers::startTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                      if (GameWork::World().currentPlayer == nextPlayer) nextTurn = true;
                      return f(a, b);
                  }) {}
    VisitLog(const VisitLog&) = delete;
    VisitLog& operator=(const VisitLog&) = delete;

    std::vector<std::string> visits;
    bool nextTurn = false;

private:
    Game::Maker<TurnTest::CoPtr(Shop::ShopKind, int)>::Scope m_shop;
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_start;
};

// The shop of a kind that the dispatch opens for player 0 is made by the test (to hold it, read its
// state or drive a pad at it) and kept in shop; opened is told of it. With a square, player 0's turn
// also leaves out its command menu and puts the piece there, so that the real dispatch opens the
// square's shop.
template <class ShopClass> class HeldShop {
public:
    using Make = std::function<std::shared_ptr<ShopClass>(int number)>;
    HeldShop(Shop::ShopKind kind, Make make, const Square* endsOn = nullptr,
             std::function<void(const std::shared_ptr<ShopClass>&)> opened = nullptr)
        : m_menu(Game::Makers::plPlay,
                 [endsOn, f = Game::Makers::plPlay.Get()](GameWork::Param* p, GameWork::PlayerParam* pp) {
                     if (!endsOn || GameWork::World().currentPlayer != 0) return f(p, pp);
                     p->cx = endsOn->x;
                     p->cy = endsOn->y;
                     Game::TurnOutcome = 0;
                     return TurnTest::Ends();
                 }),
          m_shop(Shop::Makers::shop, [this, kind, make, opened, f = Shop::Makers::shop.Get()](Shop::ShopKind k, int number) {
              if (k != kind || GameWork::World().currentPlayer != 0) return f(k, number);
              shop = make(number);
              if (opened) opened(shop);
              return TurnTest::CoPtr(Game::GameBehaviour::MakeCo<Shop::ShopBehaviour::CoShop>(shop));
          }) {}
    HeldShop(const HeldShop&) = delete;
    HeldShop& operator=(const HeldShop&) = delete;

    std::shared_ptr<ShopClass> shop;

private:
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_menu;
    Game::Maker<TurnTest::CoPtr(Shop::ShopKind, int)>::Scope m_shop;
};

// A person at pad 4 until the next player's turn starts: decide while the turn starts (the command
// menu, the roulette), then, once the held shop is open, press's answer in each frame.
template <class ShopClass>
std::function<void()> PersonAtPad(const VisitLog& log, const HeldShop<ShopClass>& at, std::function<std::uint32_t()> press) {
    return [&log, &at, press] {
        const std::uint32_t buttons = log.nextTurn ? 0u : (at.shop ? press() : 0x10u);
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = words.repeat = buttons;
    };
}

// After the record is in use: the player holds no items, magic, battle magic, treasures or savings.
inline void EmptyHanded(int player) {
    GameWork::PlayerParam& p = GameWork::GetPlayerParam(player);
    p.item.fill(0);
    p.n_item = 0;
    p.m_item = 8;
    p.magic.fill(0);
    p.n_magic = 0;
    p.m_magic = 8;
    p.p.m_atk = p.p.m_def = 0;
    p.p.m_atk_n = 0;
    p.trs.fill(0);
    p.savings = 0;
}

} // namespace ShopTour
