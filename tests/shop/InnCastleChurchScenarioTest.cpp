// The inn, the castle and the church in the real game on the generated main board: a computer with
// low HP walks into the inn through its own turn and rests; a person whose turn ends on the castle
// square is cured there at the pad; the turn cycle goes on to the next player each time.
#include "shop/ShopFixture.h"
#include "shop/ShopTour.h"
#include "support/InEachLanguage.h"
#include "support/MessageRecorder.h"
#include "support/TextLayoutWatch.h"

#include "foundation/records/PlayerParam.h"
#include "gamework/cpu/CpuWork.h"
#include "shop/castle/ShopCastle.h"

#include <string>
#include <vector>

namespace InnCastleChurchScenarioTestLocal {

using TestSupport::BoardRecord;

class InnCastleChurchScenario : public TestSupport::InEachLanguage<
                                    TestSupport::CleanTextOnTheRenderer<BoardModeTest, Shop::ShopBehaviour>> {
};

// The computer stands on weapon shop 0 at the end of its spur with 10 HP and 1000 in cash; its roll
// of 1 takes it back up to the inn, where it wishes to rest, pays 200 and is healed to its maximum.
TEST_P(InnCastleChurchScenario, AComputerWithLowHpWalksIntoTheInnAndRests) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    // The seed's draws before the roll (the turn-start line's among them) let the computer roll
    // rather than stop at the weapon shop it stands on.
    board.Computer(3).Computer(1).Story(1).Calendar(1, 2).VillainWaits().Seed(3);
    board.Player(0).x = ShopTour::kArmsShop.x;
    board.Player(0).y = ShopTour::kArmsShop.y;
    board.Player(0).money = 1000;
    UseRecord(board);
    GameWork::PlayerParam& guest = GameWork::GetPlayerParam(0);
    guest.p.hp = 10;
    guest.p.max_hp = 100;
    guest.item.fill(0);
    guest.magic.fill(0);
    guest.n_item = guest.n_magic = 0;
    guest.savings = 0;
    ShopTour::ForcedRoll roll(0, 1);
    ShopTour::VisitLog log;
    TestSupport::MessageRecorder messages;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return log.nextTurn; }, 8000, "player 0's turn and the start of player 1's", &messages));
    EXPECT_EQ(log.visits, std::vector<std::string>{"0 3 0"}) << "one visit: player 0 in inn 0";
    EXPECT_EQ(guest.p.cx, ShopTour::kInn.x);
    EXPECT_EQ(guest.p.cy, ShopTour::kInn.y);
    EXPECT_EQ(guest.p.money, 800);
    EXPECT_EQ(guest.p.hp, guest.p.max_hp);
    EXPECT_GT(guest.p.max_hp, 10);
}

// A person's turn ends on the castle square; at the pad it takes the cure panel, says yes, hears
// it done, then cancels the menu and leaves. The castle is free: the money stays.
TEST_P(InnCastleChurchScenario, APersonIsCuredAtTheCastleAtThePadAndTheTurnGoesOn) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Human(4).Computer(1).Story(1).Calendar(1, 2).VillainWaits();
    board.Player(0).x = ShopTour::kInn.x;
    board.Player(0).y = ShopTour::kInn.y;
    board.Player(0).money = 300;
    // Away from the castle square, where a new game's players stand and the two would meet.
    board.Player(1).x = ShopTour::kArmsShop.x;
    board.Player(1).y = ShopTour::kArmsShop.y;
    UseRecord(board);
    GameWork::PlayerParam& person = GameWork::GetPlayerParam(0);
    person.p.status[3] = 2;
    person.p.status[8] = 1;
    // Greeting (two), the cure panel, the count, yes, "understood", "it is done"; cancel, leave.
    ShopTest::PadPlan pad({0x10, 0x10, 0x8, 0x10, 0x10, 0x10, 0x10, 0x10, 0x20, 0x10});
    ShopTour::HeldShop<Shop::ShopCastle> at(Shop::ShopKind::Castle, [](int) { return Shop::ShopCastle::Create(); },
                                            &ShopTour::kCastle, [&pad](const auto& shop) { pad.shop = shop; });
    // Made after the person's scope, so that it sees the visit the person's shop maker takes.
    ShopTour::VisitLog log;
    TestSupport::MessageRecorder messages;
    pad.messages = &messages;
    GameHarness::beforeFrame = ShopTour::PersonAtPad(log, at, [&pad] { return pad.Next(); });
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return log.nextTurn; }, 8000, "player 0's visit and the start of player 1's", &messages));
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(log.visits, std::vector<std::string>{"0 6 0"}) << "one visit: player 0 in the castle";
    EXPECT_TRUE(pad.Done()) << "every press of the plan was taken";
    EXPECT_EQ(person.p.status[3], 0);
    EXPECT_EQ(person.p.status[8], 0);
    EXPECT_EQ(person.p.money, 300);
}

MASU_IN_EACH_LANGUAGE(InnCastleChurchScenario);

} // namespace InnCastleChurchScenarioTestLocal
