// Item shop visits in the real game on the generated main board: a computer whose turn ends on item
// shop 0's square buys what its purchase choice picks through the shop's own screens, and a person
// on the pad raids the shop, wins, and the turn goes on to the next player.
#include "shop/ShopTour.h"
#include "support/InEachLanguage.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"
#include "support/TextLayoutWatch.h"

#include "foundation/records/PlayerParam.h"
#include "gamework/cpu/CpuWork.h"
#include "random/CRandom.h"
#include "shop/item/ShopItem.h"
#include "shop/rules/ItemShopRules.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace ItemShopScenarioTestLocal {

using TestSupport::BoardRecord;

class ItemShopInTheGame : public TestSupport::InEachLanguage<
                              TestSupport::CleanTextOnTheRenderer<BoardModeTest, Shop::ShopBehaviour>> {};

// Shop 0's stock: 2 Spinner 700, 6 Crystal 900, Potion 600, Soul Mop 2100, Mighty Mochi 300, Firm
// Noodles 300, Grab Robot 1200, Magic Key 500. With 2000 and an empty pocket the computer wants the
// 6 Crystal (no crystal held) and then the Potion (neither Potion nor Elixir held); the stat foods
// are wanted only below the final boss's stats, and with 500 left the only spinner costs 700: it
// leaves.
TEST_P(ItemShopInTheGame, AComputerWhoseTurnEndsOnTheShopBuysItsChoiceAndTheTurnGoesOn) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Computer(3).Computer(1).Story(1).Calendar(1, 2).VillainWaits();
    board.Player(0).x = ShopTour::kBesideItemShop.x;
    board.Player(0).y = ShopTour::kBesideItemShop.y;
    board.Player(0).money = 2000;
    UseRecord(board);
    GameWork::PlayerParam& buyer = GameWork::GetPlayerParam(0);
    ShopTour::EmptyHanded(0);
    GameWork::CpuWork& work = GameWork::CpuWorkBlock;
    ShopTour::HeldShop<Shop::ShopItem> at(Shop::ShopKind::Item, Shop::ShopItem::Create, &ShopTour::kItemShop);
    ShopTour::VisitLog log;
    std::vector<unsigned> bought;
    GameHarness::beforeFrame = [&, count = 0u]() mutable {
        if (buyer.n_item > count) {
            // The newest id: the pocket is sorted, so look for the one not seen before.
            for (unsigned k = 0; k < buyer.n_item; ++k)
                if (std::count(bought.begin(), bought.end(), buyer.item[k]) == 0) bought.push_back(buyer.item[k]);
        }
        count = buyer.n_item;
        // The computer's turn planning may wish to sell, appraise or raid; this visit only buys.
        if (!at.shop) work.itemStockWish = work.treasureSaleWish = work.itemBrowseWish = 0;
    };
    TestSupport::MessageRecorder messages;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return log.nextTurn; }, 8000, "player 0's visit and the start of player 1's", &messages));
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(log.visits, std::vector<std::string>{"0 1 0"}) << "one visit: player 0 in item shop 0";
    EXPECT_EQ(bought, (std::vector<unsigned>{13, 1}));
    EXPECT_EQ(buyer.p.money, 2000 - 900 - 600);
}

// A person's turn ends on the shop: at the pad the raid is chosen and accepted, the shopkeeper
// heard out and hand 0 played, whose draws come from a state set when the bout's buttons appear
// (the shopkeeper's hand 1 loses to it; the prize is the Elixir). The prize goes into the pocket and
// the turn goes on to player 1.
TEST_P(ItemShopInTheGame, APersonRaidsTheShopAtThePadWinsThePrizeAndTheTurnGoesOn) {
    constexpr std::uint32_t D = 0x10, Right = 0x8, kHand0 = 0x80;
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Human(4).Computer(1).Story(1).Calendar(1, 2).VillainWaits();
    board.Player(0).x = ShopTour::kBesideItemShop.x;
    board.Player(0).y = ShopTour::kBesideItemShop.y;
    board.Player(0).money = 100;
    UseRecord(board);
    GameWork::PlayerParam& person = GameWork::GetPlayerParam(0);
    ShopTour::EmptyHanded(0);
    person.prize = 0;
    std::vector<int> unlocked;
    Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement,
                                         [&unlocked](int player) { unlocked.push_back(player); });
    CRandom::State state{};
    for (std::int32_t v = 1; v < 100000 && state.state == 0; ++v) {
        const auto d = TestSupport::DrawsFrom({v, 8}, 2);
        if (d[0] % 3 == 1 && Shop::RaidPrize(d[1]) == 2) state = {v, 8};
    }
    ASSERT_NE(state.state, 0);
    int seen = 0;
    ShopTest::PadPlan scripted({D, Right, Right, Right, D, D, D, D}, [&]() -> std::uint32_t {
        const auto glyph = scripted.shop ? scripted.shop->GetObject(50) : nullptr;
        if (seen < 2 && glyph && glyph->GetVisible() != 0) {
            if (++seen == 1) {
                CRandom::GetInstance()->SetState(state);
                return 0;
            }
            return kHand0;
        }
        return 0;
    }, D);
    ShopTour::HeldShop<Shop::ShopItem> at(Shop::ShopKind::Item, Shop::ShopItem::Create, &ShopTour::kItemShop,
                                          [&scripted](const auto& shop) { scripted.shop = shop; });
    ShopTour::VisitLog log;
    TestSupport::MessageRecorder messages;
    scripted.messages = &messages;
    GameHarness::beforeFrame = ShopTour::PersonAtPad(log, at, [&scripted] { return scripted.Next(); });
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return log.nextTurn; }, 12000, "player 0's visit and the start of player 1's", &messages));
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(log.visits, std::vector<std::string>{"0 1 0"});
    EXPECT_TRUE(scripted.Done()) << "every press of the plan was taken";
    EXPECT_EQ(seen, 2) << "one bout";
    EXPECT_EQ(std::count(person.item.begin(), person.item.end(), 2u), 1) << "the Elixir";
    EXPECT_EQ(unlocked, std::vector<int>{0});
    EXPECT_EQ(person.prize, 0);
    EXPECT_EQ(person.p.money, 100);
}

MASU_IN_EACH_LANGUAGE(ItemShopInTheGame);

} // namespace ItemShopScenarioTestLocal
