// The collector Getz (event 22): his rules by hand with exact draws, and the scene through the real
// game loop with computer players and a person at the keyboard: the buy request, the return visit,
// the special sale, a player with no treasure of its own, an enemy acting fighter, a missing sheet
// and another C rand() seed.
#include "event/character/TravellerFixture.h"
#include "event/character/TravellerPerson.h"

#include "event/base/EventPaths.h"
#include "event/character/CollectorRules.h"
#include "event/character/Event_30.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/window/CWindowMessage.h"
#include "game/mode/LeaveGame.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/TreasureTable.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CollectorEvent : public TravellerRules {};

namespace CollectorTestLocal {

using TestSupport::TextIds;
using Event::CollectorVariant;
using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;

constexpr int kEvent = 22;
constexpr int kBackground = 23;
constexpr int kKeyboard = 4;
constexpr int kBudget = 12000;
constexpr std::uint32_t kDown = 0x2, kDecide = 0x10;
// Week 3, day 4: day number 18.
constexpr int kWeek = 3, kDay = 4, kDayNumber = 18;

// The first state of a fixed grid whose next draws (as many as wanted looks at) satisfy it.
CRandom::State StateWhere(int draws, const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    for (std::int32_t v = 1; v < 4000; ++v)
        for (std::int32_t counter = 8; counter < 64; ++counter) {
            const CRandom::State state{v, counter};
            if (wanted(DrawsFrom(state, draws))) return state;
        }
    ADD_FAILURE() << "no such state";
    return {};
}

int Counter() {
    return TestSupport::Random().counter;
}

std::string TreasureName(int treasure) {
    return std::string(GetText(GameWork::TreasureTable[static_cast<std::size_t>(treasure)].name));
}

// --- Rules ---

TEST_F(CollectorEvent, CollectorSellChancesFollowTheTableAndDecideTheComputersSale) {
    struct Case {
        int treasure;
        int chance;
    };
    const std::vector<Case> cases{
        {0, 50},  {1, 20},  {2, 5},   {4, 70},  {5, 100}, {7, 100}, {11, 50}, {13, 20}, {17, 100},
        {19, 50}, {20, 0},  {24, 5},  {25, 30}, {34, 30}, {41, 20}, {43, 95}, {44, 80}, {47, 65},
        {48, 5},  {53, 20}, {56, 5},  {58, 95}, {71, 50}, {72, 10}, {73, 0},  {77, 20}, {84, 10},
        {85, 5},  {86, 20}, {87, 45}, {88, 20}, {93, 0},  {97, 5},  {99, 0},  {-1, 0},  {100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.treasure);
        EXPECT_EQ(Event::CollectorSellChance(c.treasure), c.chance);
        // Sells while the draw mod 100 stays below the chance: at 0 never, at 100 always.
        const std::uint32_t base = 700;
        if (c.chance > 0) {
            EXPECT_FALSE(Event::CollectorCpuRefusesToSell(base + c.chance - 1, c.treasure));
        }
        if (c.chance < 100) {
            EXPECT_TRUE(Event::CollectorCpuRefusesToSell(base + c.chance, c.treasure));
        }
    }
}

TEST_F(CollectorEvent, CollectorVariantIsTheReturnVisitWhileARequestIsPendingElseOneDrawByFour) {
    const CRandom::State sale = StateWhere(1, [](const auto& d) { return d[0] % 4 == 0; });
    const CRandom::State buy = StateWhere(1, [](const auto& d) { return d[0] % 4 == 3; });
    struct Case {
        int clctTrs;
        CRandom::State state;
        CollectorVariant variant;
        int draws;
    };
    for (const Case& c :
         {Case{7, sale, CollectorVariant::kReturn, 0}, Case{0, buy, CollectorVariant::kReturn, 0},
          Case{-1, sale, CollectorVariant::kSale, 1}, Case{-1, buy, CollectorVariant::kBuy, 1}}) {
        CRandom::GetInstance()->SetState(c.state);
        EXPECT_EQ(Event::DrawCollectorVariant(c.clctTrs), c.variant) << c.clctTrs;
        EXPECT_EQ(Counter() - c.state.counter, c.draws);
    }
}

// The scan draws once per held treasure of the player's own, pass after pass, until a draw
// divisible by 10; an entry holding only the appraised flag is no treasure.
TEST_F(CollectorEvent, CollectorScanPassesOverTheHeldTreasuresUntilADrawDivisibleByTen) {
    GameWork::PlayerParam player;
    player.trs[3] = 2;
    player.trs[40] = 0x80 | 1;
    player.trs[90] = 99;
    player.trs[50] = 0x80;
    struct Case {
        int hit; // the first draw divisible by 10
        int treasure;
    };
    // Draw k picks the (k mod 3)-th held id: 3, 40, 90, 3, 40, ...
    for (const Case& c : {Case{0, 3}, Case{2, 90}, Case{4, 40}, Case{9, 3}}) {
        SCOPED_TRACE(c.hit);
        const CRandom::State start = StateWhere(c.hit + 1, [&c](const std::vector<std::uint32_t>& d) {
            for (int i = 0; i < c.hit; ++i)
                if (d[static_cast<std::size_t>(i)] % 10 == 0) return false;
            return d[static_cast<std::size_t>(c.hit)] % 10 == 0;
        });
        CRandom::GetInstance()->SetState(start);
        EXPECT_EQ(Event::DrawCollectorRequest(player), c.treasure);
        EXPECT_EQ(Counter() - start.counter, c.hit + 1);
    }
    // One kind held: always that kind, whatever the passes.
    GameWork::PlayerParam single;
    single.trs[57] = 1;
    for (const std::int32_t v : {3, 77, 1234}) {
        CRandom::GetInstance()->SetState({v, 9});
        EXPECT_EQ(Event::DrawCollectorRequest(single), 57);
    }
    // Nothing of its own (flags only, higher bits only): no scan, no draw.
    GameWork::PlayerParam none;
    none.trs[10] = 0x80;
    none.trs[11] = 0x10000;
    const int before = Counter();
    EXPECT_FALSE(Event::CollectorHoldsOwnTreasure(none));
    EXPECT_EQ(Event::DrawCollectorRequest(none), -1);
    EXPECT_EQ(Counter(), before);
}

TEST_F(CollectorEvent, CollectorPaysThreeOrFiveTimesThePriceAndSellsTheCheapOnesAtTheirPrice) {
    struct Case {
        int treasure;
        int buy, back, sale;
    };
    for (const Case& c : {Case{2, 1500000, 2500000, 500000}, Case{0, 30000, 50000, 10000},
                          Case{20, 15000000, 25000000, 5000000}, Case{94, 3000, 5000, 1000}}) {
        EXPECT_EQ(Event::CollectorPrice(CollectorVariant::kBuy, c.treasure), c.buy) << c.treasure;
        EXPECT_EQ(Event::CollectorPrice(CollectorVariant::kReturn, c.treasure), c.back) << c.treasure;
        EXPECT_EQ(Event::CollectorPrice(CollectorVariant::kSale, c.treasure), c.sale) << c.treasure;
    }
    // The sale list by the draw mod 5; a computer refuses to buy only on a draw mod 100 of 0.
    const std::array<int, 5> list{21, 22, 23, 24, 94};
    for (std::uint32_t draw : {0u, 1u, 2u, 3u, 4u, 5u, 2147483646u})
        EXPECT_EQ(Event::CollectorSaleTreasure(draw), list[draw % 5]) << draw;
    for (const int t : list)
        EXPECT_EQ(GameWork::TreasureTable[static_cast<std::size_t>(t)].price, 1000) << t;
    EXPECT_TRUE(Event::CollectorCpuRefusesToBuy(0));
    EXPECT_TRUE(Event::CollectorCpuRefusesToBuy(700));
    EXPECT_FALSE(Event::CollectorCpuRefusesToBuy(701));
    EXPECT_FALSE(Event::CollectorCpuRefusesToBuy(99));
}

TEST_F(CollectorEvent, CollectorAddTreasureOwnKeepsTheCountWithinZeroAndNinetyNineAndTheFlag) {
    struct Case {
        unsigned int word;
        int n;
        unsigned int after;
    };
    const std::vector<Case> cases{
        {99, -1, 98},     {0x80 | 99, -1, 0x80 | 98}, {99, 1, 99},     {0x80 | 99, 1, 0x80 | 99}, {0, -1, 0},
        {0x80, -1, 0x80}, {0x80 | 5, 1, 0x86},        {0x30005, 1, 6}, {0x10080 | 3, -1, 0x82},   {0, 1, 1},
    };
    for (const Case& c : cases) {
        GameWork::PlayerParam player;
        player.trs[21] = c.word;
        EXPECT_EQ(Event::CollectorAddTreasureOwn(player, 21, c.n), c.after)
            << std::hex << c.word << " " << c.n;
        EXPECT_EQ(player.trs[21], c.after);
    }
    GameWork::PlayerParam player;
    EXPECT_EQ(Event::CollectorAddTreasureOwn(player, 100, 1), 0u);
    EXPECT_EQ(Event::CollectorAddTreasureOwn(player, -1, 1), 0u);
}

TEST_F(CollectorEvent, CollectorRequestIsKeptOnlyAfterARefusedBuyRequest) {
    struct Case {
        CollectorVariant variant;
        bool sold;
        int clctTrs, clctTn;
    };
    for (const Case& c :
         {Case{CollectorVariant::kBuy, false, 42, 18}, Case{CollectorVariant::kBuy, true, -1, 5},
          Case{CollectorVariant::kReturn, false, -1, 5}, Case{CollectorVariant::kReturn, true, -1, 5}}) {
        GameWork::PlayerParam player;
        player.clctTrs = c.variant == CollectorVariant::kReturn ? 42 : -1;
        player.clctTn = 5;
        Event::CollectorSettleRequest(player, c.variant, c.sold, 42, 18);
        EXPECT_EQ(player.clctTrs, c.clctTrs);
        EXPECT_EQ(player.clctTn, c.clctTn);
    }
}

// --- Scenes ---

std::shared_ptr<Event::Event_30> MakeGetz(int eventNo = kEvent) {
    return std::static_pointer_cast<Event::Event_30>(Event::Event_30::Create(eventNo, kBackground, 0));
}

// Player 0 acting (a computer, or a person at the keyboard) with money, beside two computers.
BoardRecord Board(bool computer, int money) {
    BoardRecord board;
    if (computer) {
        board.Computer();
    } else {
        board.Human(kKeyboard);
    }
    board.Computer().Computer().CurrentPlayer(0).Calendar(kWeek, kDay).Seed(7);
    board.Player(0).money = money;
    return board;
}

// The lines type fast and the acting player's pad is the one read; player 0 holds the treasures
// given (id, word) and the pending request.
void Holdings(std::initializer_list<std::pair<int, unsigned int>> treasures, int clctTrs = -1,
              int clctTn = 0) {
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    Game::SelectActingPad();
    GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    player.trs.fill(0);
    for (const auto& [id, word] : treasures)
        player.trs[static_cast<std::size_t>(id)] = word;
    player.clctTrs = clctTrs;
    player.clctTn = clctTn;
}

using TestSupport::RecordDigest;

using Person = TestSupport::TravellerPerson;

// A computer player is asked for the one kind it holds: it sells treasure 5 (chance 100) at three
// times its price, the count 99 becomes 98 with the appraised flag kept; it never sells treasure 20
// (chance 0), and the refusal is remembered with the day number.
TEST_F(TravellerEvents, CollectorComputerSellsOrRefusesTheRequestedTreasure) {
    struct Case {
        int treasure;
        bool sells;
    };
    for (const Case& c : {Case{5, true}, Case{20, false}}) {
        SCOPED_TRACE(c.treasure);
        // Buy request, the scan's second draw picks (its second pass), then the computer's answer.
        const CRandom::State start =
            StateWhere(4, [](const auto& d) { return d[0] % 4 != 0 && d[1] % 10 != 0 && d[2] % 10 == 0; });
        auto getz = MakeGetz();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(true, 1000), getz,
            [&] {
                Holdings({{c.treasure, 0x80 | 99}});
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            {}, kBudget);
        const GameWork::PlayerParam& seller = GameWork::GetPlayerParam(0);
        const int price = 3 * GameWork::TreasureTable[static_cast<std::size_t>(c.treasure)].price;
        EXPECT_EQ(getz->GetVariant(), CollectorVariant::kBuy);
        EXPECT_EQ(getz->GetTreasure(), c.treasure);
        EXPECT_EQ(getz->GetPrice(), price);
        EXPECT_EQ(draws->Draws(), 4) << "variant, two scan draws, the answer";
        EXPECT_EQ(seller.p.money, c.sells ? 1000 + price : 1000);
        EXPECT_EQ(seller.trs[static_cast<std::size_t>(c.treasure)], c.sells ? 0x80u | 98 : 0x80u | 99);
        EXPECT_EQ(seller.clctTrs, c.sells ? -1 : c.treasure);
        EXPECT_EQ(seller.clctTn, c.sells ? 0 : kDayNumber);
        const std::vector<int> texts =
            c.sells ? std::vector<int>{1989, 1977, 1992, 1986, 1987} : std::vector<int>{1989, 1977, 1980};
        EXPECT_EQ(TextIds(messages), texts);
        ASSERT_GE(messages.messages.size(), 2u);
        ASSERT_EQ(messages.messages[1].args.size(), 2u);
        EXPECT_EQ(messages.messages[1].args[0].value, TreasureName(c.treasure));
        EXPECT_EQ(messages.messages[1].args[1].value, TreasureName(c.treasure));
        if (c.sells) {
            ASSERT_EQ(messages.messages[3].args.size(), 2u);
            EXPECT_EQ(messages.messages[3].args[1].value, std::to_string(price));
        }
        EXPECT_EQ(getz->FollowUp(), Event::kNoFollowUp);
        LeaveBoard();
    }
}

// The return visit offers five times the price of the treasure refused before, without a variant
// draw; selling and refusing again both clear the request.
TEST_F(TravellerEvents, CollectorReturnVisitOffersFiveTimesAndClearsTheRequestEitherWay) {
    struct Case {
        int treasure;
        bool sells;
    };
    for (const Case& c : {Case{14, true}, Case{73, false}}) {
        SCOPED_TRACE(c.treasure);
        auto getz = MakeGetz();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(true, 0), getz,
            [&] {
                Holdings({{c.treasure, 3}, {2, 1}}, c.treasure, 11);
                draws.emplace();
            },
            {}, kBudget);
        const GameWork::PlayerParam& seller = GameWork::GetPlayerParam(0);
        const int price = 5 * GameWork::TreasureTable[static_cast<std::size_t>(c.treasure)].price;
        EXPECT_EQ(getz->GetVariant(), CollectorVariant::kReturn);
        EXPECT_EQ(draws->Draws(), 1) << "the answer only";
        EXPECT_EQ(seller.p.money, c.sells ? price : 0);
        EXPECT_EQ(seller.trs[static_cast<std::size_t>(c.treasure)], c.sells ? 2u : 3u);
        EXPECT_EQ(seller.trs[2], 1u);
        EXPECT_EQ(seller.clctTrs, -1);
        EXPECT_EQ(seller.clctTn, 11);
        const std::vector<int> texts =
            c.sells ? std::vector<int>{1990, 1985, 1992, 1986, 1987} : std::vector<int>{1990, 1985, 1980};
        EXPECT_EQ(TextIds(messages), texts);
        LeaveBoard();
    }
}

// The special sale: the treasure from the second draw, the computer's answer from the third. A
// purchase takes the price, also when the count stays at 99, and goes to the player's own entry
// while it is allied; too little money or a refusal changes nothing.
TEST_F(TravellerEvents, CollectorSpecialSaleByTheComputer) {
    struct Case {
        const char* name;
        int money;
        bool refuses;
        unsigned int word;
        bool bought;
        unsigned int after;
        std::vector<int> texts;
    };
    const std::vector<Case> cases{
        {"buys", 1500, false, 0x80 | 4, true, 0x80 | 5, {1991, 1988, 1984, 1978}},
        {"buys at 99", 1000, false, 99, true, 99, {1991, 1988, 1984, 1978}},
        {"too little money", 999, false, 4, false, 4, {1991, 1988, 1982}},
        {"refuses", 5000, true, 4, false, 4, {1991, 1988, 1981}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRandom::State start = StateWhere(3, [&c](const auto& d) {
            return d[0] % 4 == 0 && d[1] % 5 == 4 && (d[2] % 100 == 0) == c.refuses;
        });
        auto getz = MakeGetz();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        std::array<std::uint8_t, 16> before{};
        std::array<unsigned int, 100> shared{};
        RunEvent(
            Board(true, c.money), getz,
            [&] {
                Holdings({{94, c.word}});
                GameWork::PlayerParam& buyer = GameWork::GetPlayerParam(0);
                buyer.union_p = 1;
                buyer.union_t = 0;
                GameWork::GetPlayerParam(1).union_p = 0;
                GameWork::GetPlayerParam(1).union_t = 0;
                GameWork::World().unionTreasures[0][94] = 7;
                std::copy(std::begin(GameWork::World().unionTreasures[0]),
                          std::end(GameWork::World().unionTreasures[0]), shared.begin());
                CRandom::GetInstance()->SetState(start);
                before = RecordDigest(start);
                draws.emplace();
            },
            {}, kBudget);
        const GameWork::PlayerParam& buyer = GameWork::GetPlayerParam(0);
        EXPECT_EQ(getz->GetVariant(), CollectorVariant::kSale);
        EXPECT_EQ(getz->GetTreasure(), 94);
        EXPECT_EQ(getz->GetPrice(), 1000);
        EXPECT_EQ(draws->Draws(), 3);
        EXPECT_EQ(TextIds(messages), c.texts);
        EXPECT_EQ(buyer.p.money, c.bought ? c.money - 1000 : c.money);
        EXPECT_EQ(buyer.trs[94], c.after);
        EXPECT_TRUE(std::equal(shared.begin(), shared.end(), std::begin(GameWork::World().unionTreasures[0])))
            << "the alliance's treasures are never touched";
        EXPECT_EQ(buyer.clctTrs, -1);
        if (!c.bought) {
            EXPECT_EQ(RecordDigest(start), before) << "no record changed";
        }
        if (c.bought) {
            ASSERT_EQ(messages.messages[2].args.size(), 2u);
            EXPECT_EQ(messages.messages[2].args[0].name, "Name");
            EXPECT_EQ(messages.messages[2].args[0].value, TreasureName(94));
            EXPECT_EQ(messages.messages[2].args[1].name, "Price");
            EXPECT_EQ(messages.messages[2].args[1].value, "1000");
        }
        LeaveBoard();
    }
}

// A person answers on the keyboard and nothing is drawn for the answers: refuses the buy request
// (remembered), sells on the return visit, buys in the special sale, declines the sale.
TEST_F(TravellerEvents, CollectorHumanAnswersOnTheKeyboard) {
    const CRandom::State buy = StateWhere(2, [](const auto& d) { return d[0] % 4 == 1 && d[1] % 10 == 0; });
    const CRandom::State sale = StateWhere(2, [](const auto& d) { return d[0] % 4 == 0 && d[1] % 5 == 1; });
    const int back = 5 * GameWork::TreasureTable[60].price;
    struct Case {
        const char* name;
        CRandom::State start;
        int clctTrs;
        bool yes;
        int draws;
        std::vector<int> texts;
        int money, moneyAfter;
        unsigned int trs60, trs22;
        int clctTrsAfter;
    };
    const std::vector<Case> cases{
        {"refuses the request", buy, -1, false, 2, {1989, 1977, 1980}, 100, 100, 2, 0, 60},
        {"sells on the return", buy, 60, true, 0, {1990, 1985, 1992, 1986, 1987}, 100, 100 + back, 1, 0, -1},
        {"buys in the sale", sale, -1, true, 2, {1991, 1988, 1984, 1978}, 2100, 1100, 2, 1, -1},
        {"declines the sale", sale, -1, false, 2, {1991, 1988, 1981}, 2100, 2100, 2, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto getz = MakeGetz();
        Person person{getz, {c.yes}};
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(false, c.money), getz,
            [&] {
                Holdings({{60, 2}}, c.clctTrs, 9);
                CRandom::GetInstance()->SetState(c.start);
                draws.emplace();
                GameHarness::beforeFrame = [&person] { person.Frame(); };
            },
            {}, kBudget);
        GameHarness::beforeFrame = nullptr;
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        EXPECT_EQ(TextIds(messages), c.texts);
        EXPECT_EQ(draws->Draws(), c.draws);
        EXPECT_EQ(player.p.money, c.moneyAfter);
        EXPECT_EQ(player.trs[60], c.trs60);
        EXPECT_EQ(player.trs[22], c.trs22);
        EXPECT_EQ(player.clctTrs, c.clctTrsAfter);
        EXPECT_EQ(player.clctTn, c.clctTrsAfter == 60 ? kDayNumber : 9);
        EXPECT_TRUE(person.answers.empty());
        LeaveBoard();
    }
}

// With no treasure of its own (none, flags only, or only the alliance's) a buy request would scan
// for ever: Getz leaves after his name plate with the variant's draw only. A return visit for a
// treasure no longer held pays nothing and leaves the request to the chooser.
TEST_F(TravellerEvents, CollectorWithoutATreasureOfItsOwnLeavesAfterTheNamePlate) {
    const CRandom::State buy = StateWhere(1, [](const auto& d) { return d[0] % 4 == 2; });
    struct Case {
        const char* name;
        std::vector<std::pair<int, unsigned int>> treasures;
        bool allied;
        int clctTrs;
        int draws;
    };
    const std::vector<Case> cases{
        {"nothing", {}, false, -1, 1},
        {"appraised flags only", {{3, 0x80}, {40, 0x80}}, false, -1, 1},
        {"only the alliance's", {}, true, -1, 1},
        {"the requested one is gone", {{8, 1}}, false, 12, 0},
        {"a damaged request", {{8, 1}}, false, 250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto getz = MakeGetz();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        std::array<std::uint8_t, 16> before{};
        int frames = 0;
        frames = RunEvent(
            Board(true, 5000), getz,
            [&] {
                GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
                GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
                player.trs.fill(0);
                for (const auto& [id, word] : c.treasures)
                    player.trs[static_cast<std::size_t>(id)] = word;
                player.clctTrs = c.clctTrs;
                player.clctTn = 14;
                if (c.allied) {
                    player.union_p = 1;
                    player.union_t = 1;
                    GameWork::GetPlayerParam(1).union_p = 0;
                    GameWork::World().unionTreasures[1][30] = 5;
                }
                CRandom::GetInstance()->SetState(buy);
                before = RecordDigest(buy);
                draws.emplace();
            },
            {}, kBudget);
        EXPECT_GT(frames, 0);
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_EQ(draws->Draws(), c.draws);
        EXPECT_EQ(getz->GetTreasure(), -1);
        EXPECT_EQ(GameWork::GetPlayerParam(0).clctTrs, c.clctTrs);
        EXPECT_EQ(RecordDigest(buy), before) << "no record changed";
        LeaveBoard();
    }
}

// An enemy acting fighter holds no treasures: the scene ends after its opening with no draw.
TEST_F(TravellerEvents, CollectorEnemyActingFighterEndsAfterTheOpening) {
    auto getz = MakeGetz();
    TestSupport::MessageRecorder messages;
    std::optional<DrawCounter> draws;
    CRandom::State start{};
    std::array<std::uint8_t, 16> before{};
    RunEvent(
        Board(true, 100).CurrentPlayer(4 + 2), getz,
        [&] {
            start = TestSupport::Random();
            before = RecordDigest(start);
            draws.emplace();
        },
        {}, kBudget);
    EXPECT_EQ(draws->Draws(), 0);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(RecordDigest(start), before);
    EXPECT_EQ(getz->GetObject(40), nullptr);
}

// He pops up from nothing to 4608/4096 and settles at 1.0, then switches between the talking and
// still sequences of his expression as he speaks: glad in the sale, disappointed at the refusal.
TEST_F(TravellerEvents, CollectorPopsUpAndTalksInHisExpressions) {
    const CRandom::State start =
        StateWhere(3, [](const auto& d) { return d[0] % 4 == 0 && d[2] % 100 == 0; });
    auto getz = MakeGetz();
    std::vector<int> scales;
    std::set<int> sequences;
    RunEvent(
        Board(true, 5000), getz,
        [&] {
            Holdings({});
            CRandom::GetInstance()->SetState(start);
        },
        [&] {
            auto* figure = dynamic_cast<QXFramework::S2DObject*>(getz->GetObject(40).get());
            if (!figure) return;
            sequences.insert(figure->GetSequence());
            // The figure's scale as drawn, in 1/4096 units.
            const int scale = static_cast<int>(figure->GetScaleX() * 4096.0f + 0.5f);
            EXPECT_EQ(scale, static_cast<int>(figure->GetScaleY() * 4096.0f + 0.5f));
            if (scales.empty() || scales.back() != scale) scales.push_back(scale);
        },
        kBudget);
    ASSERT_GE(scales.size(), 43u);
    EXPECT_EQ(scales[0], 0);
    EXPECT_EQ(scales[1], 128);
    EXPECT_EQ(scales[36], 4608);
    const std::vector<int> settle(scales.begin() + 37, scales.begin() + 43);
    EXPECT_EQ(settle, (std::vector<int>{4736, 4608, 4480, 4352, 4224, 4096}));
    EXPECT_EQ(scales.back(), 4096);
    EXPECT_EQ(sequences, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(getz->GetExpression(), Event::Event_30::kDisappointed);
}

// Another C rand() seed ends with the same records and generator; a missing sheet is reported with
// its path and the sale still happens.
TEST_F(TravellerEvents, CollectorRandSeedAndMissingSheetChangeNothing) {
    const CRandom::State start =
        StateWhere(3, [](const auto& d) { return d[0] % 4 == 0 && d[1] % 5 == 0 && d[2] % 100 != 0; });
    std::vector<std::array<std::uint8_t, 16>> digests;
    for (const unsigned seed : {1u, 977u}) {
        std::srand(seed);
        RunEvent(
            Board(true, 3000), MakeGetz(),
            [&] {
                Holdings({{5, 1}});
                CRandom::GetInstance()->SetState(start);
            },
            {}, kBudget);
        digests.push_back(GameWork::StateDigest(GameWork::CurrentState()));
        EXPECT_EQ(GameWork::GetPlayerParam(0).trs[21], 1u);
        LeaveBoard();
    }
    EXPECT_EQ(digests[0], digests[1]);

    testing::internal::CaptureStderr();
    auto getz = MakeGetz(21);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("EV29PI/N_O_26.spranm"), std::string::npos) << log;
    RunEvent(
        Board(true, 3000), getz,
        [&] {
            Holdings({{5, 1}});
            CRandom::GetInstance()->SetState(start);
        },
        {}, kBudget);
    EXPECT_EQ(GameWork::GetPlayerParam(0).trs[21], 1u);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 2000);
    EXPECT_EQ(GameWork::StateDigest(GameWork::CurrentState()), digests[0]);
}

// The generated sheet, classic and "H_", holds the six sequences, each playing a while.
TEST_F(TravellerEvents, CollectorSheetHoldsSixSequencesInBothVariants) {
    const auto illust = GameWork::EstInstance().m_illustEffect;
    for (const auto mode : {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
        GameWork::EstInstance().SetIllustEffect(mode);
        const std::string path(std::string_view(Event::MakeEventPath(kEvent, "N_O_26.spranm", true, false)));
        const auto sheet = QX2D::SpriteAnime::Create(path);
        ASSERT_NE(sheet, nullptr) << path;
        for (std::uint32_t sequence = 0; sequence < 6; ++sequence) {
            std::uint32_t ticks = 0;
            for (const QX2D::SpriteAnime::Sequence& frame : sheet->FindSequence(sequence))
                ticks += frame.time;
            EXPECT_GT(ticks, 0u) << path << " sequence " << sequence;
        }
    }
    GameWork::EstInstance().SetIllustEffect(illust);
}

} // namespace CollectorTestLocal
