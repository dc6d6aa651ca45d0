// Magic shop visits in the real game on the generated main board: a computer player walks into
// magic shop 0 through its own turn, buys what its purchase choices pick and leaves, and the turn
// cycle goes on; a person whose turn ends on the shop's square buys a field magic at the pad.
#include "shop/MagicShopFixture.h"
#include "shop/ShopTour.h"
#include "support/InEachLanguage.h"
#include "support/TextLayoutWatch.h"

#include "gamework/cpu/CpuWork.h"

#include <string>
#include <vector>

namespace MagicShopScenarioTestLocal {

using namespace MagicShopTest;
using TestSupport::BoardRecord;

class MagicShopScenario : public TestSupport::InEachLanguage<
                              TestSupport::CleanTextOnTheRenderer<BoardModeTest, Shop::ShopBehaviour>> {};

// The computer comes with 2800 in cash and nothing held, in a game of map size 1 (in the shortest
// game it buys no field magic). Its buy panel is the last list it buys from: field magic (Volt 300), attack magic (Pickpocket 1500) and defence magic (Absorb Magic
// 2500, the dearest it can pay) all find something, so defence: Absorb Magic, 300 left; then
// nothing dearer, the list is cancelled. Next only Volt is payable: field magic, Volt, 0 left.
// Then nothing is payable, the panel and the menu are left. Its wish to raid, a matter of chance,
// is cleared as it walks in.
TEST_P(MagicShopScenario, AComputerWalksIntoTheMagicShopBuysItsChoicesAndTheTurnGoesOn) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Computer(3).Computer(1).Story(1).Calendar(1, 2).VillainWaits();
    board.Player(0).x = ShopTour::kBesideMagicShop.x;
    board.Player(0).y = ShopTour::kBesideMagicShop.y;
    board.Player(0).money = 2800;
    UseRecord(board);
    ShopTour::EmptyHanded(0);
    GameWork::World().turn.map_size = 1;
    GameWork::PlayerParam& buyer = GameWork::GetPlayerParam(0);
    ShopTour::ForcedRoll rolls(0, 1);
    ShopTour::HeldShop<Shop::ShopMagic> at(Shop::ShopKind::Magic, Shop::ShopMagic::Create, nullptr,
                                           [](const auto&) { GameWork::CpuWorkBlock.magicBrowseWish = 0; });
    ShopTour::VisitLog log;
    std::vector<std::string> bought;
    GameHarness::beforeFrame = [&, def = 0u, atk = 0u, count = 0u]() mutable {
        if (buyer.p.m_def != def) bought.push_back("defence " + std::to_string(def = buyer.p.m_def));
        if (buyer.p.m_atk != atk) bought.push_back("attack " + std::to_string(atk = buyer.p.m_atk));
        if (buyer.n_magic != count) {
            count = buyer.n_magic;
            bought.push_back("magic " + std::to_string(count ? buyer.magic[count - 1] : 0));
        }
    };
    TestSupport::MessageRecorder messages;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return log.nextTurn; }, 8000, "player 0's turn and the start of player 1's", &messages));
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(log.visits, std::vector<std::string>{"0 2 0"}) << "one visit: player 0 in magic shop 0";
    EXPECT_EQ(bought, (std::vector<std::string>{"defence 6", "magic 1"}));
    EXPECT_EQ(buyer.p.money, 0);
}

// A person's turn ends on the shop's square; at the pad the person buys Volt (300) with 1000 in
// cash, then closes the list, the panel and leaves.
TEST_P(MagicShopScenario, APersonWhoseTurnEndsOnTheShopBuysAFieldMagicAtThePad) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Human(4).Computer(1).Story(1).Calendar(1, 2).VillainWaits();
    board.Player(0).x = ShopTour::kBesideMagicShop.x;
    board.Player(0).y = ShopTour::kBesideMagicShop.y;
    board.Player(0).money = 1000;
    UseRecord(board);
    ShopTour::EmptyHanded(0);
    GameWork::PlayerParam& buyer = GameWork::GetPlayerParam(0);
    // Welcome, buy, field magic, the prompt, row 0, yes; close the list, the panel, the cancel that
    // moves to the leave panel, leave.
    PadPlan pad({D, D, D, D, D, D, C, C, C, D});
    ShopTour::HeldShop<Shop::ShopMagic> at(Shop::ShopKind::Magic, Shop::ShopMagic::Create, &ShopTour::kMagicShop,
                                           [&pad](const auto& shop) { pad.shop = shop; });
    ShopTour::VisitLog log;
    TestSupport::MessageRecorder messages;
    pad.messages = &messages;
    GameHarness::beforeFrame = ShopTour::PersonAtPad(log, at, [&pad] { return pad.Next(); });
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return log.nextTurn; }, 8000, "player 0's visit and the start of player 1's", &messages));
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(log.visits, std::vector<std::string>{"0 2 0"});
    EXPECT_TRUE(pad.Done()) << "every press of the plan was taken";
    EXPECT_EQ(buyer.n_magic, 1u);
    EXPECT_EQ(buyer.magic[0], 1u);
    EXPECT_EQ(buyer.p.money, 700);
}

MASU_IN_EACH_LANGUAGE(MagicShopScenario);

} // namespace MagicShopScenarioTestLocal
