// The bank in the real game on the generated main board: bank 0 stands at (67, 53) on continent 0.
// AtTheBank wraps the turn's makers for a scenario: the square dispatch's bank (any number) is
// made here so that a BankPad can answer it, each visit is noted as "player number", and nextTurn
// turns true when player 1's turn starts. With personEndsThere, player 0's command menu is left
// out and its turn ends on bank 0's square.
#pragma once

#include "game/TurnCycleFixture.h"
#include "shop/BankFixture.h"

#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "shop/ShopMakers.h"
#include "shop/bank/ShopBank.h"
#include "shop/base/ShopBehaviourCoShop.h"

#include <string>
#include <vector>

namespace BankTest {

constexpr int kBankX = 67, kBankY = 53;
// A square one step from it (away from the start square, where players would meet).
constexpr int kNextToBankX = 72, kNextToBankY = 53;

class AtTheBank {
public:
    using CoPtr = TurnTest::CoPtr;

    AtTheBank(BankPad& pad, bool personEndsThere)
        : m_menu(Game::Makers::plPlay,
                 [personEndsThere, f = Game::Makers::plPlay.Get()](GameWork::Param* p, GameWork::PlayerParam* pp) {
                     if (!personEndsThere || GameWork::World().currentPlayer != 0) return f(p, pp);
                     p->cx = kBankX;
                     p->cy = kBankY;
                     Game::TurnOutcome = 0;
                     return TurnTest::Ends();
                 }),
          m_shop(Shop::Makers::shop,
                 [this, &pad, f = Shop::Makers::shop.Get()](Shop::ShopKind kind, int number) {
                     if (kind != Shop::ShopKind::Bank) return f(kind, number);
                     visits.push_back(std::to_string(GameWork::World().currentPlayer) + " " + std::to_string(number));
                     bank = Shop::ShopBank::Create(number);
                     pad.shop = bank;
                     return CoPtr(Game::GameBehaviour::MakeCo<Shop::ShopBehaviour::CoShop>(bank));
                 }),
          m_start(Game::Makers::startTurn,
                  [this, f = Game::Makers::startTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                      if (GameWork::World().currentPlayer == 1) nextTurn = true;
                      return f(a, b);
                  }) {}
    AtTheBank(const AtTheBank&) = delete;
    AtTheBank& operator=(const AtTheBank&) = delete;

    std::vector<std::string> visits;
    std::shared_ptr<Shop::ShopBank> bank;
    bool nextTurn = false;

private:
    Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_menu;
    Game::Maker<CoPtr(Shop::ShopKind, int)>::Scope m_shop;
    Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_start;
};

} // namespace BankTest
