// Village visits through the real board mode: player 0, a computer, ends its turn on village 0's
// square and the real square dispatch opens the visit. The own village pays the revenue and the
// computer decides on the development; another player's village offers a sale, chases the visitor
// away or is raided. Where a case needs a particular draw, the generator is set when the visit is
// made (nothing draws between there and the village's first draw).
#include "game/TurnCycleFixture.h"
#include "support/MessageRecorder.h"
#include "support/ScopedValue.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/Treasures.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/VillageMakers.h"
#include "gamework/rules/VillageRules.h"
#include "gamework/village/Village.h"
#include "random/CRandom.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace VillageVisitTestLocal {

using TestSupport::BoardRecord;
using TurnTest::CoPtr;

constexpr int kVillage = 0;

// The first generator state (from seeds 1, 2, ...) whose draws pass ok.
CRandom::State StateWhere(const std::function<bool(CRandom&)>& ok) {
    for (std::int32_t seed = 1;; ++seed) {
        CRandom probe(seed);
        CRandom::State state;
        probe.GetState(state);
        if (ok(probe)) return state;
    }
}

// Player 0's turn ends on village 0: the command menu is left out and puts the piece there. Each
// visit is noted; at its making the generator takes `state` when one is set. nextTurn turns true
// when player 1's turn starts.
class TurnEndsOnTheVillage {
public:
    TurnEndsOnTheVillage()
        : m_menu(Game::Makers::plPlay,
                 [f = Game::Makers::plPlay.Get()](GameWork::Param* p, GameWork::PlayerParam* pp) {
                     if (GameWork::World().currentPlayer != 0) return f(p, pp);
                     p->cx = unsigned(Game::VillageDefaults[kVillage].column);
                     p->cy = unsigned(Game::VillageDefaults[kVillage].row);
                     Game::TurnOutcome = 0;
                     return TurnTest::Ends();
                 }),
          m_visit(GameWork::Makers::villageVisit,
                  [this, f = GameWork::Makers::villageVisit.Get()](int village) {
                      visits.push_back(village);
                      if (state) CRandom::GetInstance()->SetState(*state);
                      return f(village);
                  }),
          m_start(Game::Makers::startTurn,
                  [this, f = Game::Makers::startTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                      if (GameWork::World().currentPlayer == 1) nextTurn = true;
                      return f(a, b);
                  }) {}
    TurnEndsOnTheVillage(const TurnEndsOnTheVillage&) = delete;
    TurnEndsOnTheVillage& operator=(const TurnEndsOnTheVillage&) = delete;

    std::vector<int> visits;
    std::optional<CRandom::State> state;
    bool nextTurn = false;

private:
    Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_menu;
    Game::Maker<CoPtr(int)>::Scope m_visit;
    Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_start;
};

// Two computers on continent 0 (story 1 opens it), week 1, a Tuesday; player 0 stands apart from
// player 1 and village 0 is set up by the caller.
BoardRecord TwoComputers(int money) {
    BoardRecord board;
    board.Computer(1).Computer(1).Story(1).Calendar(1, 2).VillainWaits();
    board.Player(0).x = 57;
    board.Player(0).y = 63;
    board.Player(0).money = money;
    return board;
}

void EmptyPocket(GameWork::PlayerParam& p) {
    p.item.fill(0);
    p.n_item = 0;
    p.p.hp = p.p.max_hp;
}

std::vector<int> Ids(const TestSupport::MessageRecorder& messages) {
    std::vector<int> ids;
    for (const auto& m : messages.messages)
        ids.push_back(m.textId);
    return ids;
}

// Whether want appears in got in this order (other messages may come between).
bool InOrder(const std::vector<int>& got, const std::vector<int>& want) {
    auto at = got.begin();
    for (const int id : want) {
        at = std::find(at, got.end(), id);
        if (at == got.end()) return false;
        ++at;
    }
    return true;
}

std::string Joined(const std::vector<int>& ids) {
    std::string s;
    for (const int id : ids)
        s += std::to_string(id) + " ";
    return s;
}

class VillageVisit : public BoardModeTest {
public:
    using BoardModeTest::UseRecord;
    // Plays player 0's turn up to the start of player 1's.
    void PlayTheTurn(TurnEndsOnTheVillage& at) {
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        ASSERT_TRUE(TurnTest::Play([&] { return at.nextTurn; }, 9000, "player 0's visit", &messages));
        EXPECT_EQ(at.visits, std::vector<int>{kVillage});
    }
    TestSupport::MessageRecorder messages;

protected:
    TurnTest::AutoSlotScope autoSlot;
    // The turn cycle opens the story's areas; the next tests of the process see them as they were.
    TestSupport::ScopedValue<std::int32_t> areas{Game::AreaIndex, Game::AreaIndex};
    TestSupport::ScopedValue<std::int32_t> villages{Game::AreaFirstVillage, Game::AreaFirstVillage};
};

// The own-village event draw of a state: the first Next(2147483647) % 16.
bool OwnEventDraw(CRandom& r, int d) {
    return r.Next(2147483647) % 16 == std::uint32_t(d);
}

// Village 0 owned by player 0 with 1234 saved, income 100 and a price of 1000; the event draw is
// 15 (no event). money is the computer's cash.
void VisitTheOwnVillage(VillageVisit& test, int money) {
    test.UseRecord(TwoComputers(money));
    EmptyPocket(GameWork::GetPlayerParam(0));
    GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
    v.owner = 0;
    v.lv = 0;
    v.income = 100;
    v.total = 1234;
    v.next = 1000;
    v.trs = -1;
    TurnEndsOnTheVillage at;
    at.state = StateWhere([](CRandom& r) { return OwnEventDraw(r, 15); });
    test.PlayTheTurn(at);
    EXPECT_EQ(v.total, 0);
    const auto paid = std::find_if(test.messages.messages.begin(), test.messages.messages.end(),
                                   [](const Game::ShownMessage& m) { return m.textId == 4660; });
    ASSERT_NE(paid, test.messages.messages.end());
    ASSERT_FALSE(paid->args.empty());
    EXPECT_EQ(paid->args[0].value, "1234");
}

TEST_F(VillageVisit, TheOwnerCollectsTheRevenueAndAComputerWithMoreThanTwiceThePricePaysForTheDevelopment) {
    VisitTheOwnVillage(*this, 5000);
    const GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 5000 + 1234 - 1000);
    EXPECT_EQ(v.lv, 1u);
    EXPECT_EQ(v.income, 200);
    EXPECT_EQ(v.next, 3000);
    const std::vector<int> ids = Ids(messages);
    EXPECT_TRUE(InOrder(ids, {4653, 4654, 4660, 4648, 4649, 4650, 4658, 4661})) << Joined(ids);
}

TEST_F(VillageVisit, AComputerWithTwiceThePriceOrLessDeclinesTheDevelopment) {
    // The revenue comes first: 766 + 1234 is exactly twice the price when it is asked.
    VisitTheOwnVillage(*this, 766);
    const GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 2000);
    EXPECT_EQ(v.lv, 0u);
    EXPECT_EQ(v.next, 1000);
    const std::vector<int> ids = Ids(messages);
    EXPECT_TRUE(InOrder(ids, {4653, 4654, 4660, 4648, 4649, 4651, 4661})) << Joined(ids);
}

TEST_F(VillageVisit, AComputerTakesTheVillageOfferedForSaleAndTheOwnVillageFollowsInTheSameVisit) {
    UseRecord(TwoComputers(10000));
    GameWork::PlayerParam& visitor = GameWork::GetPlayerParam(0);
    EmptyPocket(visitor);
    GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
    v.owner = 1;
    v.lv = 0;
    v.income = 300;
    v.total = 500;
    v.next = 999999;
    v.trs = -1;
    TurnEndsOnTheVillage at;
    // Draw 0 of 8: the sale offer; then no own-village event (its draw is the next one).
    at.state =
        StateWhere([](CRandom& r) { return r.Next(2147483647) % 8 == 0 && r.Next(2147483647) % 16 == 15; });
    PlayTheTurn(at);
    EXPECT_EQ(v.owner, 0u);
    // 3000 paid, then the revenue (which stayed with the village) collected by its new owner.
    EXPECT_EQ(visitor.p.money, 10000 - 3000 + 500);
    EXPECT_EQ(v.total, 0);
    const std::vector<int> ids = Ids(messages);
    EXPECT_TRUE(InOrder(ids, {4619, 4620, 4653, 4654, 4652, 4661})) << Joined(ids);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4655), 0) << "no greeting of the other-village menu";
}

// The chasing away by its second draw e: one case per row of the table.
class VillageChase : public VillageVisit, public ::testing::WithParamInterface<int> {};

TEST_P(VillageChase, AVisitorChasedAwayLeavesWithTheStatusOfTheSecondDraw) {
    const int e = GetParam();
    UseRecord(TwoComputers(1000));
    GameWork::PlayerParam& visitor = GameWork::GetPlayerParam(0);
    EmptyPocket(visitor);
    GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
    v.owner = 1;
    v.total = 99999;
    TurnEndsOnTheVillage at;
    std::uint32_t spread = 0;
    at.state = StateWhere([&](CRandom& r) {
        if (r.Next(2147483647) % 8 != 3 || int(r.Next(2147483647) % 10) != e) return false;
        spread = r.Next(2147483647);
        return true;
    });
    PlayTheTurn(at);
    const GameWork::VillageRules::ChaseStatus& row = GameWork::VillageRules::ChaseStatusOf(e);
    const int expected = row.spread ? row.base + int(spread % unsigned(row.spread)) : row.base;
    const std::vector<int> ids = Ids(messages);
    EXPECT_TRUE(InOrder(ids, {4623, row.text})) << Joined(ids);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4655), 0) << "chased away before the greeting";
    // The turn's end may count the status down by one after the visit.
    EXPECT_GE(visitor.p.status[std::size_t(row.slot)], expected - 1);
    EXPECT_LE(visitor.p.status[std::size_t(row.slot)], expected);
    EXPECT_EQ(v.total, 99999) << "nothing was raided";
}

INSTANTIATE_TEST_SUITE_P(ByDraw, VillageChase, ::testing::Values(0, 4, 6, 8, 9));

TEST_F(VillageVisit, AComputerRaidsARichVillageAndEitherTakesItsRevenueAndTreasureOrBecomesWanted) {
    UseRecord(TwoComputers(1000));
    GameWork::PlayerParam& visitor = GameWork::GetPlayerParam(0);
    EmptyPocket(visitor);
    visitor.prize = visitor.max_prize = 0;
    visitor.crime = 0;
    GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
    v.owner = 1;
    v.lv = 1;
    v.total = 5000;
    v.trs = 29;
    TurnEndsOnTheVillage at;
    // Draw 6 of 8: no village event; 5000 is above week 1's 800, so the computer raids.
    at.state = StateWhere([](CRandom& r) { return r.Next(2147483647) % 8 == 6; });
    PlayTheTurn(at);
    const std::vector<int> ids = Ids(messages);
    EXPECT_EQ(visitor.ass[0], 1u);
    EXPECT_TRUE(InOrder(ids, {4655, 4602, 4603, 4604, 4605, 4606})) << Joined(ids);
    if (v.total == 0) {
        EXPECT_EQ(visitor.p.money, 6000);
        EXPECT_EQ(visitor.rob_money[1], 5000);
        EXPECT_EQ(v.trs, -1);
        EXPECT_EQ(Game::GetTreasureCount(0, 29), 1);
        EXPECT_TRUE(InOrder(ids, {4639, 4640, 4642, 4644})) << Joined(ids);
    } else {
        EXPECT_EQ(v.total, 5000) << "a lost raid leaves the revenue";
        EXPECT_EQ(visitor.p.money, 1000);
        EXPECT_EQ(visitor.prize, 15000);
        EXPECT_EQ(visitor.max_prize, 15000);
        EXPECT_EQ(visitor.crime, 1u);
        EXPECT_EQ(v.trs, 29);
        EXPECT_TRUE(InOrder(ids, {4645, 4646, 4647})) << Joined(ids);
    }
}

// A computer in another player's city with item in its pocket (after a Steak Knife it cannot use
// there) picks it from the item list; the event draw is 6 (none). Returns the target word the visit
// left for the square dispatch.
int UseItemInACity(VillageVisit& test, int item) {
    test.UseRecord(TwoComputers(1000));
    GameWork::PlayerParam& visitor = GameWork::GetPlayerParam(0);
    EmptyPocket(visitor);
    visitor.item[0] = 3;
    visitor.item[1] = unsigned(item);
    visitor.n_item = 2;
    GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
    v.owner = 1;
    v.lv = 2;
    v.total = 0;
    v.next = 0;
    v.trs = -1;
    TurnEndsOnTheVillage at;
    at.state = StateWhere([](CRandom& r) { return r.Next(2147483647) % 8 == 6; });
    int target = 99;
    Game::Maker<CoPtr(int)>::Scope after(
        GameWork::Makers::villageVisit, [&target, f = GameWork::Makers::villageVisit.Get()](int village) {
            return CoPtr(Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(
                f(village), [&target] { target = Game::TargetList.fighters[0]; }));
        });
    test.PlayTheTurn(at);
    return target;
}

TEST_F(VillageVisit, ACharmPotionUsedInAnotherPlayersCityTakesItOverAndIsUsedUp) {
    const int target = UseItemInACity(*this, GameWork::VillageRules::kCharmPotion);
    EXPECT_EQ(GameWork::World().villages[kVillage].owner, 0u);
    const GameWork::PlayerParam& visitor = GameWork::GetPlayerParam(0);
    EXPECT_EQ(visitor.n_item, 1u);
    EXPECT_EQ(visitor.item[0], 3u);
    EXPECT_EQ(target, 0);
    const std::vector<int> ids = Ids(messages);
    EXPECT_TRUE(InOrder(ids, {4655, 4601, 4653, 4661})) << Joined(ids);
}

TEST_F(VillageVisit, AGagGiftLeavesTheVillageAndHandsTheSquareDispatchItsEvent) {
    const int target = UseItemInACity(*this, GameWork::VillageRules::kGagGift);
    EXPECT_EQ(GameWork::World().villages[kVillage].owner, 1u);
    EXPECT_EQ(target, -1) << "board event 39 follows the visit";
    const std::vector<int> ids = Ids(messages);
    EXPECT_TRUE(InOrder(ids, {4655, 4665})) << Joined(ids);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4653), 0);
}

TEST(VillageCreate, NoVisitOpensForAVillageThatNoPlayerOwns) {
    BoardRecord board;
    board.Computer(1).Computer(1);
    BoardRecord::Scope scope(board);
    for (const unsigned owner : {0u, 3u, 4u, 5u, 6u}) {
        GameWork::World().villages[7].owner = owner;
        EXPECT_EQ(GameWork::Village::Create(7) != nullptr, owner <= 3) << owner;
    }
    EXPECT_EQ(GameWork::Village::Create(54), nullptr);
    EXPECT_EQ(GameWork::Village::Create(-1), nullptr);
}

} // namespace VillageVisitTestLocal
