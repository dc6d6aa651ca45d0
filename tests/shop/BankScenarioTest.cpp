// Bank visits in the real game on the generated main board: a person whose turn ends on bank 0's
// square collects the revenue waiting there, deposits at the pad and the turn goes on.
#include "shop/BankFixture.h"
#include "shop/ShopTour.h"
#include "support/InEachLanguage.h"
#include "support/MessageRecorder.h"
#include "support/TextLayoutWatch.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"

#include <algorithm>
#include <string>
#include <vector>

namespace BankScenarioTestLocal {

using namespace BankTest;
using TestSupport::BoardRecord;

class BankScenarioTest : public TestSupport::InEachLanguage<
                             TestSupport::CleanTextOnTheRenderer<BoardModeTest, Shop::ShopBehaviour>> {};

// Player 0 has 3000 in cash and 2000 of revenue waiting at bank 0: collected on arrival, then 11
// deposited at the pad (the first deposit issues the card), then leave.
TEST_P(BankScenarioTest, APersonWhoseTurnEndsOnTheBankCollectsAndDepositsAtThePad) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Human(4).Computer(1).Story(1).Calendar(1, 2).VillainWaits();
    // Away from player 1's square, where the two would fight.
    board.Player(0).x = ShopTour::kBesideBank.x;
    board.Player(0).y = ShopTour::kBesideBank.y;
    board.Player(0).money = 3000;
    UseRecord(board);
    GameWork::PlayerParam& person = GameWork::GetPlayerParam(0);
    person.savings = 0;
    person.flg = 0;
    person.item.fill(0);
    person.n_item = 0;
    ClearVillages();
    SetVillage(0, 0, 0, 2000);
    BankPad pad({{Wait::Menu, D},
                 {Wait::Money, Up},
                 {Wait::Money, Left},
                 {Wait::Money, Up},
                 {Wait::Money, D},
                 {Wait::Question, D},
                 {Wait::Menu, C},
                 {Wait::Menu, D}});
    ShopTour::HeldShop<Shop::ShopBank> at(Shop::ShopKind::Bank, Shop::ShopBank::Create, &ShopTour::kBank,
                                          [&pad](const auto& bank) { pad.shop = bank; });
    ShopTour::VisitLog log;
    GameHarness::beforeFrame = [&pad, &log] {
        std::uint32_t press = log.nextTurn ? 0u : pad.Frame();
        // Before the bank opens the person's turn starts at a press.
        if (!pad.shop && !log.nextTurn) press = D;
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = words.repeat = press;
    };
    TestSupport::MessageRecorder messages;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return log.nextTurn; }, 12000, "player 0's visit and the start of player 1's", &messages));
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(log.visits, std::vector<std::string>{"0 5 0"}) << "one visit: player 0 in bank 0";
    EXPECT_TRUE(pad.Done()) << "every press of the plan was taken";
    EXPECT_EQ(person.p.money, 3000 + 2000 - 11);
    EXPECT_EQ(person.savings, 11);
    EXPECT_EQ(person.flg & 1u, 1u);
    EXPECT_EQ(std::count(person.item.begin(), person.item.end(), 60u), 1);
    EXPECT_EQ(GameWork::World().banks[0].total[0], 0);
}

MASU_IN_EACH_LANGUAGE(BankScenarioTest);

} // namespace BankScenarioTestLocal
