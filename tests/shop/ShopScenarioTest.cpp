// Weapon shop visits in the real game on the generated main board: a computer player walks onto
// weapon shop 0's square through its own turn, buys what the computer's purchase choice picks and
// leaves, and the turn cycle goes on to the next player; a person whose turn ends on that square
// buys a piece at the pad, or sells and then attacks the shop.
#include "shop/ShopTour.h"
#include "support/InEachLanguage.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"
#include "support/TextLayoutWatch.h"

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
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"
#include "shop/ShopMakers.h"

#include "shop/arms/ShopArms.h"
#include "shop/base/ShopBehaviourCoShop.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ShopScenarioTestLocal {

using TestSupport::BoardRecord;
using TurnTest::CoPtr;

constexpr std::uint32_t kBlack = 0xFF000000u;

class ShopScenario : public TestSupport::InEachLanguage<
                         TestSupport::CleanTextOnTheRenderer<BoardModeTest, Shop::ShopBehaviour>> {};

// The computer stands on the inn a roll of 1 from the shop, wearing the Hand Axe (attack 12) with
// 6000 in cash on a weekday. Shop 0's stock: Steak Knife 450 (4), Club 2500 (8), Hand Axe 5600
// (12), Tracksuit 280 (3), Linen Robe 1600 (5), Cheap Suit 4300 (9), Wooden Shield 320 (3),
// Bronze Shield 2000 (5). The strongest payable piece is the Hand Axe, no better than its own, so
// the Cheap Suit comes next: 1700 left. With the list still open, of what 1700 pays for the
// Linen Robe, the Steak Knife and the Tracksuit are no better than what is worn; the Wooden Shield
// is bought: 1380 left, and nothing payable is an upgrade any more.
TEST_P(ShopScenario, AComputerWalksIntoTheWeaponShopBuysItsChoiceAndTheTurnGoesOn) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    // Story 1 opens the first area, so that the computer's equipment goal can name continent 0's
    // shop; 6000 is too little for its wish to deposit. No pad is held: a held decide button on the
    // computer's slot would take the list's cursor row instead of the computer's choice.
    // The seed's draws before the roll (the turn-start line's among them) let the computer roll
    // rather than stop at the inn it stands on.
    board.Computer(3).Computer(1).Story(1).Calendar(1, 2).VillainWaits().Seed(3);
    board.Player(0).x = ShopTour::kInn.x;
    board.Player(0).y = ShopTour::kInn.y;
    board.Player(0).money = 6000;
    UseRecord(board);
    GameWork::PlayerParam& buyer = GameWork::GetPlayerParam(0);
    buyer.weapon = 4;
    buyer.armor = buyer.shield = 0;
    buyer.item.fill(0);
    buyer.n_item = 0;
    buyer.savings = 0;
    GameWork::CpuWorkBlock.armsStockWish = GameWork::CpuWorkBlock.armsBrowseWish = 0;

    ShopTour::ForcedRoll rollsOne(0, 1);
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
    ShopTour::VisitLog log;
    // The purchases as they happen, and the fades started after the visit up to the next turn.
    std::vector<std::string> bought;
    int fadesAfterVisit = 0;
    GameHarness::beforeFrame = [&, armor = 0u, shield = 0u, weapon = 4u, target = 0u]() mutable {
        if (buyer.weapon != weapon) bought.push_back("weapon " + std::to_string(weapon = buyer.weapon));
        if (buyer.armor != armor) bought.push_back("armor " + std::to_string(armor = buyer.armor));
        if (buyer.shield != shield) bought.push_back("shield " + std::to_string(shield = buyer.shield));
        const std::uint32_t now = QXFramework::GetScriptHost().GetFadeTarget();
        if (dispatched && !log.nextTurn && now == kBlack && target != kBlack) ++fadesAfterVisit;
        target = now;
    };
    TestSupport::MessageRecorder messages;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return log.nextTurn; }, 6000, "player 0's turn and the start of player 1's", &messages));
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(landed, std::make_pair(int(ShopTour::kArmsShop.x), int(ShopTour::kArmsShop.y))) << "the roll of 1 is walked down to the shop";
    EXPECT_EQ(log.visits, std::vector<std::string>{"0 0 0"}) << "one visit: player 0 in weapon shop 0";
    EXPECT_EQ(bought, (std::vector<std::string>{"armor 4", "shield 2"}));
    EXPECT_EQ(buyer.weapon, 4u);
    EXPECT_EQ(buyer.p.money, 1380);
    EXPECT_EQ(masuResult, 1) << "the visit faded the board out itself";
    EXPECT_TRUE(blackAfterVisit);
    EXPECT_EQ(fadesAfterVisit, 0) << "no second fade before the next turn";
}

// A person's turn ends on the shop's square (the command menu is left out and puts the piece
// there): the real dispatch opens weapon shop 0, and at the pad the person buys the Steak Knife
// (450) with 1000 in cash and nothing worn, then closes the list and leaves.
TEST_P(ShopScenario, APersonWhoseTurnEndsOnTheShopBuysAPieceAtThePad) {
    constexpr std::uint32_t D = 0x10, C = 0x20;
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Human(4).Computer(1).Story(1).Calendar(1, 2).VillainWaits();
    // Away from player 1's square, where the two would fight.
    board.Player(0).x = ShopTour::kInn.x;
    board.Player(0).y = ShopTour::kInn.y;
    board.Player(0).money = 1000;
    UseRecord(board);
    GameWork::PlayerParam& buyer = GameWork::GetPlayerParam(0);
    buyer.weapon = buyer.armor = buyer.shield = 0;
    buyer.item.fill(0);
    buyer.n_item = 0;
    buyer.savings = 0;
    // Welcome, buy, the prompt, row 0, yes; close the list, the cancel that moves to the leave
    // panel, leave.
    ShopTest::PadPlan pad({D, D, D, D, D, C, C, D});
    ShopTour::HeldShop<Shop::ShopArms> at(Shop::ShopKind::Arms, Shop::ShopArms::Create, &ShopTour::kArmsShop,
                                          [&pad](const auto& shop) { pad.shop = shop; });
    ShopTour::VisitLog log;
    GameHarness::beforeFrame = ShopTour::PersonAtPad(log, at, [&pad] { return pad.Next(); });
    TestSupport::MessageRecorder messages;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return log.nextTurn; }, 8000, "player 0's visit and the start of player 1's", &messages));
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(log.visits, std::vector<std::string>{"0 0 0"}) << "one visit: player 0 in weapon shop 0";
    EXPECT_TRUE(pad.Done()) << "every press of the plan was taken";
    EXPECT_EQ(buyer.weapon, 2u);
    EXPECT_EQ(buyer.armor, 0u);
    EXPECT_EQ(buyer.shield, 0u);
    EXPECT_EQ(buyer.p.money, 550);
}

// The same person sells the item it carries (half price) and then attacks the shop: yes to the
// question, the shopkeeper heard out, hand 0 in the bout, whose draws come from a state set when its
// buttons appear (the shopkeeper's hand 2 beats it, the prize's category is 0). Worn: weapon 35
// (the stock's best), armour 23 and shield 16, so the prize is weapon 35 and the bounty three
// times its price. The poster ends the visit and the turn goes on to player 1.
TEST_P(ShopScenario, APersonSellsAtThePadThenAttacksTheShopLosesAndTheTurnGoesOn) {
    constexpr std::uint32_t D = 0x10, C = 0x20, Right = 0x8, kHand0 = 0x80;
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Human(4).Computer(1).Story(1).Calendar(1, 2).VillainWaits();
    board.Player(0).x = ShopTour::kInn.x;
    board.Player(0).y = ShopTour::kInn.y;
    board.Player(0).money = 100;
    UseRecord(board);
    GameWork::PlayerParam& person = GameWork::GetPlayerParam(0);
    person.weapon = 35;
    person.armor = 23;
    person.shield = 16;
    person.item.fill(0);
    person.item[0] = 2;
    person.n_item = 1;
    person.savings = 0;
    person.prize = 0;
    person.max_prize = 0;
    person.crime = 0;
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    const int itemPrice = goods.GetGoodsPrice(GameWork::kGoodsItem, 2, 0);
    const int bounty = 3 * goods.GetGoodsPrice(GameWork::kGoodsWeapon, 35, 0);
    Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement, [](int) {});
    CRandom::State state{};
    for (std::int32_t v = 1; v < 100000 && state.state == 0; ++v) {
        const auto d = TestSupport::DrawsFrom({v, 8}, 3);
        if (d[0] % 3 == 2 && d[1] % 3 == 0) state = {v, 8};
    }
    ASSERT_NE(state.state, 0);
    // The sale's money, taken when the attack's question is asked.
    int moneyBeforeAttack = -1;
    int seen = 0;
    TestSupport::MessageRecorder messages;
    // Welcome, the sell panel, items, the prompt, row 0, yes (the last item sold closes the list);
    // back to the main menu, the attack panel; every question and message after is answered D.
    ShopTest::PadPlan pad({D, Right, D, D, D, D, D, C, Right, D}, nullptr, D);
    pad.Each([&]() -> std::uint32_t {
        const auto& shop = pad.shop;
        if (moneyBeforeAttack < 0 && std::any_of(messages.messages.begin(), messages.messages.end(),
                                                 [](const Game::ShownMessage& m) { return m.textId == 10; }))
            moneyBeforeAttack = person.p.money;
        const auto glyph = shop->GetObject(50);
        if (seen < 2 && glyph && glyph->GetVisible() != 0) {
            if (++seen == 1) {
                CRandom::GetInstance()->SetState(state);
                return 0;
            }
            return kHand0;
        }
        return 0;
    });
    ShopTour::HeldShop<Shop::ShopArms> at(Shop::ShopKind::Arms, Shop::ShopArms::Create, &ShopTour::kArmsShop,
                                          [&pad](const auto& shop) { pad.shop = shop; });
    ShopTour::VisitLog log;
    GameHarness::beforeFrame = ShopTour::PersonAtPad(log, at, [&pad] { return pad.Next(); });
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return log.nextTurn; }, 12000, "player 0's visit and the start of player 1's", &messages));
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(log.visits, std::vector<std::string>{"0 0 0"});
    EXPECT_TRUE(pad.Done()) << "every press of the plan was taken";
    EXPECT_EQ(person.n_item, 0u);
    EXPECT_EQ(moneyBeforeAttack, 100 + itemPrice / 2) << "the item sold at half price before the attack";
    EXPECT_EQ(seen, 2) << "one bout";
    ASSERT_NE(at.shop, nullptr);
    EXPECT_EQ(at.shop->playerHand, 0);
    EXPECT_EQ(at.shop->tradeInId, 2) << "the shopkeeper's hand";
    EXPECT_EQ(person.prize, bounty);
    EXPECT_EQ(person.max_prize, bounty);
    EXPECT_EQ(person.crime, 1u);
    EXPECT_EQ(person.weapon, 35u) << "nothing won";
    EXPECT_EQ(person.p.money, 100 + itemPrice / 2);
}

MASU_IN_EACH_LANGUAGE(ShopScenario);

} // namespace ShopScenarioTestLocal
