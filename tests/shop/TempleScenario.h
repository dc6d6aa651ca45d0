// Set-ups for visits to the inn, the castle and the church in the real game on the generated main
// board, for any test that plays whole turns into a shop: the squares, a roll forced for one player,
// the visits the dispatch starts, the start of the next player's turn, and a person's turn that
// ends on a chosen square with a given shop handed to the pad.
#pragma once

#include "game/TurnCycleFixture.h"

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

namespace TempleScenario {

// Squares of continent 0: the inn, weapon shop 0 at the end of the spur one square below it, and
// the castle.
constexpr unsigned kInnX = 57, kInnY = 63;
constexpr unsigned kArmsX = 57, kArmsY = 74;
constexpr unsigned kCastleX = 66, kCastleY = 60;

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
    explicit VisitLog(int nextPlayer)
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

// Player 0's turn leaves out its command menu and puts the piece on (x, y); the real dispatch then
// opens the square's shop. A shop of `kind` for player 0 is made by make (so that the test holds
// it, to read its state or drive its pad) and kept in shop.
class PersonEndsOn {
public:
    using Make = std::function<std::shared_ptr<Shop::ShopKit>(int number)>;
    PersonEndsOn(unsigned x, unsigned y, Shop::ShopKind kind, Make make)
        : m_menu(Game::Makers::plPlay,
                 [x, y, f = Game::Makers::plPlay.Get()](GameWork::Param* p, GameWork::PlayerParam* pp) {
                     if (GameWork::World().currentPlayer != 0) return f(p, pp);
                     p->cx = x;
                     p->cy = y;
                     Game::TurnOutcome = 0;
                     return TurnTest::Ends();
                 }),
          m_shop(Shop::Makers::shop, [this, kind, make, f = Shop::Makers::shop.Get()](Shop::ShopKind k, int number) {
              if (k != kind || GameWork::World().currentPlayer != 0) return f(k, number);
              shop = make(number);
              return TurnTest::CoPtr(Game::GameBehaviour::MakeCo<Shop::ShopBehaviour::CoShop>(shop));
          }) {}
    PersonEndsOn(const PersonEndsOn&) = delete;
    PersonEndsOn& operator=(const PersonEndsOn&) = delete;

    std::shared_ptr<Shop::ShopKit> shop;

private:
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_menu;
    Game::Maker<TurnTest::CoPtr(Shop::ShopKind, int)>::Scope m_shop;
};

} // namespace TempleScenario
