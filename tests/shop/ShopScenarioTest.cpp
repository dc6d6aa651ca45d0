// A weapon shop visit in the real game on the generated main board: a computer player walks onto
// weapon shop 0's square through its own turn, buys what the computer's purchase choice picks and
// leaves, and the turn cycle goes on to the next player.
#include "game/TurnCycleFixture.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/ScriptHost.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameMain.h"
#include "game/roulette/CoRoulette.h"
#include "game/script/CoMakers.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/cpu/CpuWork.h"
#include "shop/ShopMakers.h"

#include <string>
#include <utility>
#include <vector>

namespace ShopScenarioTestLocal {

using TestSupport::BoardRecord;
using TurnTest::CoPtr;

constexpr std::uint32_t kBlack = 0xFF000000u;
// Weapon shop 0 stands at the end of a spur one square below the inn of continent 0.
constexpr unsigned kInnX = 57, kInnY = 63;
constexpr int kShopX = 57, kShopY = 74;

class ShopScenario : public BoardModeTest {};

// The computer stands on the inn a roll of 1 from the shop, wearing the Hand Axe (attack 12) with
// 6000 in cash on a weekday. Shop 0's stock: Steak Knife 450 (4), Club 2500 (8), Hand Axe 5600
// (12), Tracksuit 280 (3), Linen Robe 1600 (5), Cheap Suit 4300 (9), Wooden Shield 320 (3),
// Bronze Shield 2000 (5). The strongest payable piece is the Hand Axe, no better than its own, so
// the Cheap Suit comes next: 1700 left. With the list still open, of what 1700 pays for the
// Linen Robe, the Steak Knife and the Tracksuit are no better than what is worn; the Wooden Shield
// is bought: 1380 left, and nothing payable is an upgrade any more.
TEST_F(ShopScenario, AComputerWalksIntoTheWeaponShopBuysItsChoiceAndTheTurnGoesOn) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    // Story 1 opens the first area, so that the computer's equipment goal can name continent 0's
    // shop; 6000 is too little for its wish to deposit. No pad is held: a held decide button on the
    // computer's slot would take the list's cursor row instead of the computer's choice.
    board.Computer(3).Computer(1).Story(1).Calendar(1, 2).VillainWaits();
    board.Player(0).x = kInnX;
    board.Player(0).y = kInnY;
    board.Player(0).money = 6000;
    UseRecord(board);
    GameWork::PlayerParam& buyer = GameWork::GetPlayerParam(0);
    buyer.weapon = 4;
    buyer.armor = buyer.shield = 0;
    buyer.item.fill(0);
    buyer.n_item = 0;
    buyer.savings = 0;
    GameWork::CpuWorkBlock.armsStockWish = GameWork::CpuWorkBlock.armsBrowseWish = 0;

    const auto roulette = Game::Makers::roulette.Get();
    Game::Maker<std::shared_ptr<Game::CoRoulette>(int, int)>::Scope rollsOne(
        Game::Makers::roulette, [roulette](int wheels, int style) {
            if (GameWork::World().currentPlayer == 0) Game::ForcedRouletteValues[0] = 1;
            return roulette(wheels, style);
        });
    std::vector<std::string> shops;
    Game::Maker<CoPtr(Shop::ShopKind, int)>::Scope shop(
        Shop::Makers::shop, [&shops, f = Shop::Makers::shop.Get()](Shop::ShopKind kind, int number) {
            shops.push_back(std::to_string(GameWork::World().currentPlayer) + " " + std::to_string(int(kind)) + " " +
                            std::to_string(number));
            return f(kind, number);
        });
    // The square the walk ended on, and the dispatch's result with the fade as it ended.
    std::pair<int, int> landed{-1, -1};
    int masuResult = -1;
    bool dispatched = false, blackAfterVisit = false;
    Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope masu(
        Game::Makers::disMasu, [&, dispatch = Game::Makers::disMasu.Get()](GameWork::Param* p, GameWork::PlayerParam* pp) {
            if (GameWork::World().currentPlayer != 0) return dispatch(p, pp);
            landed = {int(p->cx), int(p->cy)};
            return CoPtr(Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(dispatch(p, pp), [&] {
                dispatched = true;
                masuResult = Game::MasuResult;
                blackAfterVisit = QXFramework::GetScriptHost().GetFadeTarget() == kBlack;
            }));
        });
    bool nextTurn = false;
    Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope start(
        Game::Makers::startTurn, [&nextTurn, f = Game::Makers::startTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
            if (GameWork::World().currentPlayer == 1) nextTurn = true;
            return f(a, b);
        });
    // The purchases as they happen, and the fades started after the visit up to the next turn.
    std::vector<std::string> bought;
    int fadesAfterVisit = 0;
    GameHarness::beforeFrame = [&, armor = 0u, shield = 0u, weapon = 4u, target = 0u]() mutable {
        if (buyer.weapon != weapon) bought.push_back("weapon " + std::to_string(weapon = buyer.weapon));
        if (buyer.armor != armor) bought.push_back("armor " + std::to_string(armor = buyer.armor));
        if (buyer.shield != shield) bought.push_back("shield " + std::to_string(shield = buyer.shield));
        const std::uint32_t now = QXFramework::GetScriptHost().GetFadeTarget();
        if (dispatched && !nextTurn && now == kBlack && target != kBlack) ++fadesAfterVisit;
        target = now;
    };
    TestSupport::MessageRecorder messages;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return nextTurn; }, 6000, "player 0's turn and the start of player 1's", &messages));
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(landed, std::make_pair(kShopX, kShopY)) << "the roll of 1 is walked down to the shop";
    EXPECT_EQ(shops, std::vector<std::string>{"0 0 0"}) << "one visit: player 0 in weapon shop 0";
    EXPECT_EQ(bought, (std::vector<std::string>{"armor 4", "shield 2"}));
    EXPECT_EQ(buyer.weapon, 4u);
    EXPECT_EQ(buyer.p.money, 1380);
    EXPECT_EQ(masuResult, 1) << "the visit faded the board out itself";
    EXPECT_TRUE(blackAfterVisit);
    EXPECT_EQ(fadesAfterVisit, 0) << "no second fade before the next turn";
}

} // namespace ShopScenarioTestLocal
