// Magic shop 0 in the real game on the generated main board: where a customer stands a roll of 1
// away from it, the roll of 1, an empty-handed customer, and a person whose turn ends on the shop's
// square with a pad plan for the visit. Tests that walk into several shops reuse these.
#pragma once

#include "game/TurnCycleFixture.h"
#include "shop/MagicShopFixture.h"

#include "game/roulette/CoRoulette.h"
#include "game/script/CoMakers.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "shop/ShopMakers.h"
#include "shop/base/ShopBehaviourCoShop.h"

#include <memory>
#include <string>
#include <vector>

namespace MagicShopTest {

// A square a roll of 1 from magic shop 0 on the main board, six road cells below it.
constexpr unsigned kApproachX = 53, kApproachY = 62;

// Puts player on the approach square with money in cash (the record's set-up).
inline void PlaceOnApproach(TestSupport::BoardRecord& board, int player, int money) {
    board.Player(player).x = kApproachX;
    board.Player(player).y = kApproachY;
    board.Player(player).money = money;
}

// After the record is in use: the player holds no magic, battle magic, items or savings.
inline void EmptyHanded(int player) {
    GameWork::PlayerParam& p = GameWork::GetPlayerParam(player);
    p.magic.fill(0);
    p.n_magic = 0;
    p.m_magic = 8;
    p.p.m_atk = p.p.m_def = 0;
    p.p.m_atk_n = 0;
    p.item.fill(0);
    p.n_item = 0;
    p.savings = 0;
}

// While it lives, player's rolls are 1.
class RollsOne {
public:
    explicit RollsOne(int player)
        : m_scope(Game::Makers::roulette, [player, f = Game::Makers::roulette.Get()](int wheels, int style) {
              if (GameWork::World().currentPlayer == player) Game::ForcedRouletteValues[0] = 1;
              return f(wheels, style);
          }) {}

private:
    Game::Maker<std::shared_ptr<Game::CoRoulette>(int, int)>::Scope m_scope;
};

// The turn of the person, player 0, ends on the magic shop's square: its command menu is left out
// and puts the piece there; the real dispatch opens the shop (its numbers noted in visits), which
// the pad plan drives; nextTurn turns true when player 1's turn starts.
class PersonAtTheMagicShop {
public:
    explicit PersonAtTheMagicShop(PadPlan& pad)
        : m_menu(Game::Makers::plPlay,
                 [f = Game::Makers::plPlay.Get()](GameWork::Param* p, GameWork::PlayerParam* pp) {
                     if (GameWork::World().currentPlayer != 0) return f(p, pp);
                     p->cx = kShopX;
                     p->cy = kShopY;
                     Game::TurnOutcome = 0;
                     return TurnTest::Ends();
                 }),
          m_shop(Shop::Makers::shop,
                 [this, &pad, f = Shop::Makers::shop.Get()](Shop::ShopKind kind, int number) {
                     if (kind != Shop::ShopKind::Magic || GameWork::World().currentPlayer != 0) return f(kind, number);
                     visits.push_back(number);
                     shop = Shop::ShopMagic::Create(number);
                     pad.shop = shop;
                     return TurnTest::CoPtr(Game::GameBehaviour::MakeCo<Shop::ShopBehaviour::CoShop>(shop));
                 }),
          m_start(Game::Makers::startTurn,
                  [this, f = Game::Makers::startTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                      if (GameWork::World().currentPlayer == 1) nextTurn = true;
                      return f(a, b);
                  }) {}
    PersonAtTheMagicShop(const PersonAtTheMagicShop&) = delete;
    PersonAtTheMagicShop& operator=(const PersonAtTheMagicShop&) = delete;

    std::vector<int> visits;
    std::shared_ptr<Shop::ShopMagic> shop;
    bool nextTurn = false;

private:
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_menu;
    Game::Maker<TurnTest::CoPtr(Shop::ShopKind, int)>::Scope m_shop;
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_start;
};

} // namespace MagicShopTest
