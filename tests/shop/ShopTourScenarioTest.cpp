// A tour of the shops in the real game on the generated main board: a player stands a roll of 1
// from an item shop, a magic shop, the inn, a church, a bank and the castle in turn and walks in,
// then buys, rests, is cured, deposits and warps through the shops' own screens; the turn goes on
// to the next player each time. A computer player picks the shop as its own square to stop on; a
// person at the pad walks the step, answers the shop's screens, and raids the item shop.
#include "shop/BankFixture.h"
#include "shop/ShopTour.h"
#include "support/InEachLanguage.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"
#include "support/TextLayoutWatch.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/turn/MainLoop.h"
#include "game/walk/CoPlMove.h"
#include "game/rules/FinalBoss.h"
#include "gamework/cpu/CpuWork.h"
#include "random/CRandom.h"
#include "shop/bank/ShopBank.h"
#include "shop/castle/ShopCastle.h"
#include "shop/castle/ShopChurch.h"
#include "shop/inn/ShopInn.h"
#include "shop/item/ShopItem.h"
#include "shop/magic/ShopMagic.h"
#include "shop/rules/ItemShopRules.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ShopTourScenarioTestLocal {

using TestSupport::BoardRecord;

class ShopTourScenario : public TestSupport::InEachLanguage<
                             TestSupport::CleanTextOnTheRenderer<BoardModeTest, Shop::ShopBehaviour>> {
protected:
    // Player 0 (seated by seat) stands at from with money on a weekday of week 1; player 1, a
    // computer, waits at the end of the weapon shop's spur, away from every stop. Player 0's pockets
    // are emptied and its continent set.
    void Seat(const std::function<void(BoardRecord&)>& seat, int story, ShopTour::Square from, int money,
              int continent) {
        BoardRecord board;
        seat(board);
        board.Computer(1).Story(story).Calendar(1, 2).VillainWaits();
        board.Player(0).x = from.x;
        board.Player(0).y = from.y;
        board.Player(0).money = money;
        board.Player(1).x = ShopTour::kArmsShop.x;
        board.Player(1).y = ShopTour::kArmsShop.y;
        UseRecord(board);
        ShopTour::EmptyHanded(0);
        GameWork::GetPlayerParam(0).ct = continent;
    }
};

// Continent 1: its church at the end of a spur, and the square below it, from which a roll of 1
// also reaches item shop 1.
constexpr ShopTour::Square kChurch{32, 46}, kBelowChurch{32, 49};

// One stop of the tour: where the computer stands (a roll of 1 from the shop) with what in its
// pockets, the visit the dispatch should start, and what the visit should have done.
struct Stop {
    const char* name;
    ShopTour::Square from;
    int story;
    int continent;
    int money;
    std::function<void(GameWork::PlayerParam&)> setUp;
    std::string visit;
    std::function<void(const GameWork::PlayerParam&)> check;
    // Runs as the dispatch opens the shop.
    std::function<void()> opened = nullptr;
    // Runs as player 0's turn starts.
    std::function<void()> turnStarts = nullptr;
};

class ComputerTour : public ShopTourScenario {
protected:
    void Play(const Stop& stop) {
        SCOPED_TRACE(stop.name);
        TurnTest::AutoSlotScope autoSlot;
        // At level 5 the computer may always preset the roulette to the number it looks for.
        Seat([](BoardRecord& board) { board.Computer(5); }, stop.story, stop.from, stop.money, stop.continent);
        GameWork::PlayerParam& customer = GameWork::GetPlayerParam(0);
        if (stop.setUp) stop.setUp(customer);
        Game::Maker<TurnTest::CoPtr(Shop::ShopKind, int)>::Scope opened(
            Shop::Makers::shop, [&stop, f = Shop::Makers::shop.Get()](Shop::ShopKind kind, int number) {
                if (stop.opened) stop.opened();
                return f(kind, number);
            });
        Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope starts(
            Game::Makers::startTurn, [&stop, f = Game::Makers::startTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                if (stop.turnStarts && GameWork::World().currentPlayer == 0) stop.turnStarts();
                return f(a, b);
            });
        ShopTour::VisitLog log;
        // Raids are a matter of chance in the computer's turn planning; this tour shops.
        GameHarness::beforeFrame = [] {
            GameWork::CpuWork& work = GameWork::CpuWorkBlock;
            work.itemBrowseWish = work.magicBrowseWish = work.armsBrowseWish = work.bankAttackWish = 0;
        };
        TestSupport::MessageRecorder messages;
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        ASSERT_TRUE(TurnTest::Play([&] { return log.nextTurn; }, 8000, "player 0's turn and the start of player 1's",
                                   &messages));
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(log.visits, std::vector<std::string>{stop.visit});
        stop.check(customer);
        LeaveBoard();
    }
};

TEST_P(ComputerTour, AComputerWalksIntoEachShopFromARollAwayAndDoesItsBusiness) {
    const std::vector<Stop> stops{
        // Item shop 0 sells four goods it wants (the 2 Spinner, the 6 Crystal, the Potion and, as the
        // final boss is stronger, the Mighty Mochi), and it has the funds the shop asks for.
        {"the item shop: a purchase", ShopTour::kBesideItemShop, 1, 0, 5000,
         nullptr, "0 1 0",
         [](const GameWork::PlayerParam& p) {
             EXPECT_GT(p.n_item, 0u);
             EXPECT_LT(p.p.money, 5000);
         },
         nullptr, [] { GameWork::World().enemies[Game::kBossRecord].m_param.p.atk = 500; }},
        // In a game of map size 1 magic is worth buying; magic shop 0 also stocks battle magic it wants.
        {"the magic shop: a purchase", ShopTour::kBesideMagicShop, 1, 0, 2800,
         [](GameWork::PlayerParam&) { GameWork::World().turn.map_size = 1; }, "0 2 0",
         [](const GameWork::PlayerParam& p) {
             EXPECT_GT(p.n_magic + p.p.m_def + p.p.m_atk, 0u);
             EXPECT_LT(p.p.money, 2800);
         }},
        // At a tenth of its HP it wishes to rest; the spur's one road leads up to the inn.
        {"the inn: a rest", ShopTour::kArmsShop, 1, 0, 1000,
         [](GameWork::PlayerParam& p) {
             p.p.hp = 10;
             p.p.max_hp = 100;
         },
         "0 3 0",
         [](const GameWork::PlayerParam& p) {
             EXPECT_EQ(p.p.hp, p.p.max_hp);
             EXPECT_EQ(p.p.money, 800);
         }},
        // Poisoned on continent 1 (no castle in reach) with the church's price in cash.
        {"the church: a cure", kBelowChurch, 2, 1, 2000, [](GameWork::PlayerParam& p) { p.p.status[8] = 1; }, "0 4 0",
         [](const GameWork::PlayerParam& p) {
             EXPECT_EQ(p.p.status[8], 0);
             EXPECT_LT(p.p.money, 2000);
         }},
        // With 20,000 or more at story 1 it wishes to deposit (a computer with less has no wish to).
        {"the bank: a deposit", ShopTour::kBesideBank, 1, 0, 30000, nullptr, "0 5 0",
         [](const GameWork::PlayerParam& p) {
             EXPECT_GT(p.savings, 0);
             EXPECT_EQ(p.p.money + p.savings, 30000);
         }},
        // Poisoned on continent 0, it comes to the castle for the free cure; it also wishes to travel
        // to continent 1 and can pay for it (the wish is set as it walks in).
        {"the castle: a cure and a warp", ShopTour::kBesideItemShop, 2, 0, 1000,
         [](GameWork::PlayerParam& p) { p.p.status[8] = 1; }, "0 6 0",
         [](const GameWork::PlayerParam& p) {
             EXPECT_EQ(p.p.status[8], 0);
             EXPECT_EQ(p.p.cx, kChurch.x);
             EXPECT_EQ(p.p.cy, kChurch.y);
             EXPECT_EQ(p.ct, 1);
             EXPECT_EQ(p.p.money, 800);
         },
         [] {
             GameWork::CpuWorkBlock.tripContinent = 1;
             GameWork::CpuWorkBlock.tripFunds = 1;
         }},
    };
    for (const Stop& stop : stops)
        Play(stop);
}

// ---- A person on the pad ----

constexpr std::uint32_t D = 0x10, C = 0x20, Up = 0x1, Down = 0x2, Left = 0x4, Right = 0x8, kHand0 = 0x80;

// The person's hand in a shop: the shop handed over when it opens, then a press a frame.
struct Hand {
    std::function<void(const std::shared_ptr<Shop::ShopKit>&)> take;
    std::function<std::uint32_t()> press;
    std::function<bool()> done;
};

Hand PlanHand(std::shared_ptr<ShopTest::PadPlan> pad, const TestSupport::MessageRecorder& messages) {
    pad->messages = &messages;
    return {[pad](const std::shared_ptr<Shop::ShopKit>& shop) { pad->shop = shop; }, [pad] { return pad->Next(); },
            [pad] { return pad->Done(); }};
}

Hand BankHand(std::shared_ptr<BankTest::BankPad> pad) {
    return {[pad](const std::shared_ptr<Shop::ShopKit>& shop) { pad->shop = shop; }, [pad] { return pad->Frame(); },
            [pad] { return pad->Done(); }};
}

struct PersonStop {
    const char* name;
    ShopTour::Square from;
    std::uint32_t towards;  // the direction of the one step into the shop
    int story;
    int continent;
    int money;
    Shop::ShopKind kind;
    std::function<void(GameWork::PlayerParam&)> setUp;
    // The person's hand, made once the record is in use.
    std::function<Hand(const TestSupport::MessageRecorder&)> hand;
    std::function<void(const GameWork::PlayerParam&)> check;
};

std::shared_ptr<Shop::ShopKit> MakeShop(Shop::ShopKind kind, int number) {
    switch (kind) {
    case Shop::ShopKind::Item: return Shop::ShopItem::Create(number);
    case Shop::ShopKind::Magic: return Shop::ShopMagic::Create(number);
    case Shop::ShopKind::Inn: return Shop::ShopInn::Create(number);
    case Shop::ShopKind::Church: return Shop::ShopChurch::Create(number);
    case Shop::ShopKind::Bank: return Shop::ShopBank::Create(number);
    case Shop::ShopKind::Castle: return Shop::ShopCastle::Create();
    default: return nullptr;
    }
}

class PersonTour : public ShopTourScenario {
protected:
    void Play(const PersonStop& stop) {
        SCOPED_TRACE(stop.name);
        TurnTest::AutoSlotScope autoSlot;
        Seat([](BoardRecord& board) { board.Human(4); }, stop.story, stop.from, stop.money, stop.continent);
        GameWork::PlayerParam& person = GameWork::GetPlayerParam(0);
        if (stop.setUp) stop.setUp(person);
        TestSupport::MessageRecorder messages;
        const Hand hand = stop.hand(messages);
        ShopTour::ForcedRoll roll(0, 1);
        ShopTour::HeldShop<Shop::ShopKit> at(
            stop.kind, [kind = stop.kind](int number) { return MakeShop(kind, number); }, nullptr,
            [&hand](const std::shared_ptr<Shop::ShopKit>& shop) { hand.take(shop); });
        ShopTour::VisitLog log;
        // Before the shop: the step towards it while the walk waits for one, else decide now and
        // then (the turn menu's move, the roulette, the question whether to stop here).
        GameHarness::beforeFrame = [&, frame = 0]() mutable {
            ++frame;
            std::uint32_t press = 0;
            if (log.nextTurn) {
                press = 0;
            } else if (at.shop) {
                press = hand.press();
            } else if (Game::MainLoop* loop = Game::MainLoop::Current(); loop && frame % 2 == 0) {
                const auto& stack = loop->GetCoroutines();
                const auto walk = stack.Empty() ? nullptr : std::dynamic_pointer_cast<Game::CoPlMove>(stack.Top());
                if (walk && walk->Remaining() > 0)
                    press = stop.towards;
                else if (frame % 8 == 0)
                    press = D;
            }
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = press;
        };
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        ASSERT_TRUE(TurnTest::Play([&] { return log.nextTurn; }, 12000, "player 0's turn and the start of player 1's",
                                   &messages));
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(log.visits, std::vector<std::string>{"0 " + std::to_string(int(stop.kind)) + " 0"})
            << "one visit: the person walked into the shop";
        EXPECT_TRUE(hand.done()) << "every press of the plan was taken\n" << messages.Last(8);
        stop.check(person);
        LeaveBoard();
    }
};

// The state from which the shopkeeper's hand loses to hand 0 and the raid's prize is the Elixir.
CRandom::State RaidWinState() {
    for (std::int32_t v = 1; v < 100000; ++v) {
        const auto d = TestSupport::DrawsFrom({v, 8}, 2);
        if (d[0] % 3 == 1 && Shop::RaidPrize(d[1]) == 2) return {v, 8};
    }
    return {};
}

TEST_P(PersonTour, APersonWalksIntoEachShopFromARollAwayAndDoesItsBusinessWithARaid) {
    const CRandom::State raidWin = RaidWinState();
    ASSERT_NE(raidWin.state, 0);
    const std::vector<PersonStop> stops{
        // The raid: chosen and accepted, the shopkeeper heard out and hand 0 played, the generator
        // set when the bout's buttons appear.
        {"the item shop: a raid", ShopTour::kBesideItemShop, Right, 1, 0, 100, Shop::ShopKind::Item,
         [](GameWork::PlayerParam& p) { p.prize = 0; },
         [raidWin](const TestSupport::MessageRecorder& messages) {
             auto pad = std::make_shared<ShopTest::PadPlan>(std::deque<std::uint32_t>{D, Right, Right, Right, D, D, D, D},
                                                            nullptr, D);
             pad->Each([pad = pad.get(), raidWin, seen = 0]() mutable -> std::uint32_t {
                 const auto glyph = pad->shop ? pad->shop->GetObject(50) : nullptr;
                 if (seen >= 2 || !glyph || glyph->GetVisible() == 0) return 0;
                 if (++seen == 1) {
                     CRandom::GetInstance()->SetState(raidWin);
                     return 0;
                 }
                 return kHand0;
             });
             return PlanHand(pad, messages);
         },
         [](const GameWork::PlayerParam& p) {
             EXPECT_EQ(std::count(p.item.begin(), p.item.end(), 2u), 1) << "the Elixir";
             EXPECT_EQ(p.p.money, 100);
         }},
        // Welcome, buy, field magic, the prompt, row 0 (Volt, 300), yes; close the list, the panel,
        // the cancel that moves to the leave panel, leave.
        // In a game of map size 1 magic is worth buying; magic shop 0 also stocks battle magic it wants.
        {"the magic shop: a purchase", ShopTour::kBesideMagicShop, Up, 1, 0, 1000, Shop::ShopKind::Magic, nullptr,
         [](const TestSupport::MessageRecorder& messages) {
             return PlanHand(std::make_shared<ShopTest::PadPlan>(std::deque<std::uint32_t>{D, D, D, D, D, D, C, C, C, D}),
                             messages);
         },
         [](const GameWork::PlayerParam& p) {
             EXPECT_EQ(p.n_magic, 1u);
             EXPECT_EQ(p.p.money, 700);
         }},
        // Welcome, stay, yes, good night, fully recovered.
        // At a tenth of its HP it wishes to rest; the spur's one road leads up to the inn.
        {"the inn: a rest", ShopTour::kArmsShop, Up, 1, 0, 1000, Shop::ShopKind::Inn,
         [](GameWork::PlayerParam& p) {
             p.p.hp = 10;
             p.p.max_hp = 100;
         },
         [](const TestSupport::MessageRecorder& messages) {
             return PlanHand(std::make_shared<ShopTest::PadPlan>(std::deque<std::uint32_t>{D, D, D, D, D}), messages);
         },
         [](const GameWork::PlayerParam& p) {
             EXPECT_EQ(p.p.hp, p.p.max_hp);
             EXPECT_EQ(p.p.money, 800);
         }},
        // Welcome; the cure panel; the count; row 0 (fear, not held): refused; down three rows to
        // poison, decide, yes, "let us begin", "it is done"; cancel and leave.
        // Poisoned on continent 1 (no castle in reach) with the church's price in cash.
        {"the church: a cure", kBelowChurch, Up, 2, 1, 1500, Shop::ShopKind::Church,
         [](GameWork::PlayerParam& p) { p.p.status[8] = 3; },
         [](const TestSupport::MessageRecorder& messages) {
             return PlanHand(std::make_shared<ShopTest::PadPlan>(
                                 std::deque<std::uint32_t>{D, Right, D, D, D, Down, Down, Down, D, D, D, D, C, D}),
                             messages);
         },
         [](const GameWork::PlayerParam& p) {
             EXPECT_EQ(p.p.status[8], 0);
             EXPECT_EQ(p.p.money, 500);
         }},
        // 11 deposited (the first deposit issues the card), then leave.
        // With 20,000 or more at story 1 it wishes to deposit (a computer with less has no wish to).
        {"the bank: a deposit", ShopTour::kBesideBank, Left, 1, 0, 3000, Shop::ShopKind::Bank, nullptr,
         [](const TestSupport::MessageRecorder&) {
             using BankTest::Wait;
             return BankHand(std::make_shared<BankTest::BankPad>(std::deque<BankTest::BankPad::Step>{
                 {Wait::Menu, D}, {Wait::Money, Up}, {Wait::Money, Left}, {Wait::Money, Up}, {Wait::Money, D},
                 {Wait::Question, D}, {Wait::Menu, C}, {Wait::Menu, D}}));
         },
         [](const GameWork::PlayerParam& p) {
             EXPECT_EQ(p.savings, 11);
             EXPECT_EQ(p.p.money, 3000 - 11);
         }},
        // Greeting; the warp panel; row 0 (continent 1); yes to the fee of week 1; "understood".
        {"the castle: a warp", ShopTour::kBesideItemShop, Left, 2, 0, 1000, Shop::ShopKind::Castle, nullptr,
         [](const TestSupport::MessageRecorder& messages) {
             return PlanHand(std::make_shared<ShopTest::PadPlan>(std::deque<std::uint32_t>{D, D, Right, Right, D, D, D, D}),
                             messages);
         },
         [](const GameWork::PlayerParam& p) {
             EXPECT_EQ(p.p.cx, kChurch.x);
             EXPECT_EQ(p.p.cy, kChurch.y);
             EXPECT_EQ(p.ct, 1);
             EXPECT_EQ(p.p.money, 800);
         }},
    };
    for (const PersonStop& stop : stops)
        Play(stop);
}

MASU_IN_EACH_LANGUAGE(ComputerTour);
MASU_IN_EACH_LANGUAGE(PersonTour);

} // namespace ShopTourScenarioTestLocal
