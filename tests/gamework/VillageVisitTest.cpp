// Village visits through the real board mode: player 0, a computer, ends its turn on village 0's
// square and the real square dispatch opens the visit. The own village pays the revenue and the
// computer decides on the development; another player's village offers a sale, chases the visitor
// away or is raided. Where a case needs a particular draw, the generator is set when the visit is
// made (nothing draws between there and the village's first draw). The menu's cursor, the item
// list's checks and the computer's presses are watched frame by frame.
#include "game/TurnCycleFixture.h"
#include "support/MessageRecorder.h"
#include "support/ScopedValue.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/text/CStringBase.h"
#include "framework/text/LatinText.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/CWindowYesNo.h"
#include "framework/window/VariousWindow.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWindow.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/Treasures.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/VillageMakers.h"
#include "gamework/rules/VillageRules.h"
#include "gamework/village/Village.h"
#include "gamework/village/VillageBehaviourCoVillage.h"
#include "random/CRandom.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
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

// The first state along one generator's own sequence (from seed 1) whose draws pass ok: where the
// draws of several rules must come out together, the first draws of consecutive seeds are too
// much alike to give every combination.
CRandom::State StateAlongWhere(const std::function<bool(CRandom&)>& ok) {
    CRandom walker(1);
    for (int n = 0; n < 10000000; ++n) {
        CRandom::State state;
        walker.GetState(state);
        CRandom probe(0);
        probe.SetState(state);
        if (ok(probe)) return state;
        walker.Step();
    }
    ADD_FAILURE() << "no state gives the draws asked for";
    return {};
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

// ---- The own village's events ----

// A person at the keyboard (pad 4) who passes every key wait and answers every question with yes,
// or with no when refuse is set; a press every other frame, as a hand does.
class PersonAtThePad {
public:
    explicit PersonAtThePad(bool refuse) {
        GameHarness::beforeFrame = [refuse, odd = false]() mutable {
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words = Gamepad::Words{};
            odd = !odd;
            const auto m = Game::MessageWindow();
            if (!odd || !m) return;
            std::uint32_t press = 0;
            if (m->IsQuestionShown() && m->GetQuestion() && m->GetQuestion()->GetChoice().active)
                press = refuse ? 0x20u : 0x10u;
            else if (m->GetTextObject() && m->GetTextObject()->NextIsKeyWait())
                press = 0x10u;
            words.hold = words.trigger = words.repeat = press;
        };
    }
    ~PersonAtThePad() { GameHarness::beforeFrame = nullptr; }
    PersonAtThePad(const PersonAtThePad&) = delete;
    PersonAtThePad& operator=(const PersonAtThePad&) = delete;
};

// Player 0 (a person at the keyboard or a computer) and a computer, as TwoComputers.
BoardRecord Visitor(bool person, int money, int week = 1) {
    BoardRecord board;
    if (person)
        board.Human(4);
    else
        board.Computer(1);
    board.Computer(1).Story(1).Calendar(week, 2).VillainWaits();
    board.Player(0).x = 57;
    board.Player(0).y = 63;
    board.Player(0).money = money;
    return board;
}

// Player 0 visits its own village 0 (level lv, income 300, nothing saved, no treasure, a price it
// cannot pay) and the own-village event draw is d; further narrows the draws that follow it;
// prepare changes the record before the turn. A person answers as refuse says.
void VisitWithEvent(VillageVisit& test, const BoardRecord& board, int lv, int d,
                    const std::function<void()>& prepare = nullptr,
                    const std::function<bool(CRandom&)>& further = nullptr, bool refuse = false) {
    test.UseRecord(board);
    EmptyPocket(GameWork::GetPlayerParam(0));
    GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
    v.owner = 0;
    v.lv = unsigned(lv);
    v.income = 300;
    v.total = 0;
    v.next = lv >= 2 ? 0 : 999999;
    v.trs = -1;
    if (prepare) prepare();
    PersonAtThePad person(refuse);
    TurnEndsOnTheVillage at;
    at.state = StateAlongWhere([&](CRandom& r) { return OwnEventDraw(r, d) && (!further || further(r)); });
    test.PlayTheTurn(at);
}

TEST_F(VillageVisit, AWearyVisitorRestsAndLeavesWithFullHp) {
    VisitWithEvent(*this, Visitor(false, 100), 0, 1, [] {
        GameWork::Param& p = GameWork::GetPlayerParam(0).p;
        p.hp = p.max_hp / 2;
    });
    const GameWork::Param& p = GameWork::GetPlayerParam(0).p;
    EXPECT_EQ(p.hp, p.max_hp);
    const std::vector<int> ids = Ids(messages);
    EXPECT_TRUE(InOrder(ids, {4653, 4608, 4609, 4661})) << Joined(ids);
}

// The parcel request of draw 6. Only village 2 of the first continent's others can take a parcel
// (the rest are the monsters'), unless there is no destination at all.
struct ParcelCase {
    const char* name;
    bool person;      // a person who refuses, else a computer (which always takes it)
    bool destination; // village 2 is free
};

// A case prints as its name.
void PrintTo(const ParcelCase& c, std::ostream* os) {
    *os << c.name;
}

class ParcelRequest : public VillageVisit, public ::testing::WithParamInterface<ParcelCase> {};

TEST_P(ParcelRequest, TheDestinationIsNotedWhenThereIsOneAndTheParcelGoesToWhoeverTakesIt) {
    const ParcelCase& c = GetParam();
    VisitWithEvent(
        *this, Visitor(c.person, 100), 0, 6,
        [&c] {
            for (int v = 1; v < Game::kAreaVillageCounts[0]; ++v)
                GameWork::World().villages[v].owner = 5;
            if (c.destination) GameWork::World().villages[2].owner = 4;
            GameWork::World().turn.nimotu = -1;
        },
        nullptr, c.person);
    const GameWork::PlayerParam& visitor = GameWork::GetPlayerParam(0);
    const bool carries = std::count(visitor.item.begin(), visitor.item.begin() + visitor.n_item,
                                    unsigned(GameWork::VillageRules::kParcel)) == 1;
    const std::vector<int> ids = Ids(messages);
    if (!c.destination) {
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 4614), 0) << Joined(ids);
        EXPECT_EQ(GameWork::World().turn.nimotu, -1);
        EXPECT_FALSE(carries);
        EXPECT_TRUE(InOrder(ids, {4653, 4661})) << Joined(ids);
        return;
    }
    // The destination is noted as soon as it is named, whatever the answer.
    EXPECT_EQ(GameWork::World().turn.nimotu, 2);
    EXPECT_EQ(carries, !c.person);
    EXPECT_TRUE(InOrder(ids, {4614, 4615, 4616, c.person ? 4618 : 4617, 4661})) << Joined(ids);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParcelRequest,
                         ::testing::Values(ParcelCase{"AComputerTakesIt", false, true},
                                           ParcelCase{"APersonRefuses", true, true},
                                           ParcelCase{"NoDestination", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The repair request of draw 7 in a city with an income of 300: it costs 1200.
struct RepairCase {
    const char* name;
    bool person; // a person who refuses, else a computer (which always agrees)
    int money;
    int moneyAfter;
    std::vector<int> said;
    bool farewell;
};

// A case prints as its name.
void PrintTo(const RepairCase& c, std::ostream* os) {
    *os << c.name;
}

class RepairRequest : public VillageVisit, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RepairRequest, TheCityIsRepairedForFourTimesItsIncomeOrGoesOnStrike) {
    const RepairCase& c = GetParam();
    VisitWithEvent(*this, Visitor(c.person, c.money), 2, 7, nullptr, nullptr, c.person);
    const GameWork::Param& p = GameWork::GetPlayerParam(0).p;
    EXPECT_EQ(p.money, c.moneyAfter);
    const std::vector<int> ids = Ids(messages);
    EXPECT_TRUE(InOrder(ids, c.said)) << Joined(ids);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4661), c.farewell ? 1 : 0) << Joined(ids);
    if (c.person) {
        // Eight days on strike; the turn's end may already have counted one down.
        EXPECT_GE(p.status[31], 7);
        EXPECT_LE(p.status[31], 8);
    } else {
        EXPECT_EQ(p.status[31], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepairRequest,
    ::testing::Values(RepairCase{"AComputerPays", false, 5000, 3800, {4610, 4611, 4661}, true},
                      RepairCase{"AComputerCannotPay", false, 1000, 1000, {4610, 4613, 4661}, true},
                      RepairCase{"APersonRefusesWithoutFarewell", true, 5000, 5000, {4610, 4612}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The granddaughter of draw 13: the next draw picks her (0-3); she does not come while any player
// travels with her.
struct GirlCase {
    const char* name;
    bool person;
    int girl;
    unsigned girlsBefore;   // player 0's girls word
    unsigned player1Flg;    // companions of player 1
    bool joins;
};

// A case prints as its name.
void PrintTo(const GirlCase& c, std::ostream* os) {
    *os << c.name;
}

class Granddaughter : public VillageVisit, public ::testing::WithParamInterface<GirlCase> {};

TEST_P(Granddaughter, TheDrawnGirlJoinsUnlessSheTravelsAlready) {
    const GirlCase& c = GetParam();
    const unsigned bit = GameWork::VillageRules::kGirlBits[std::size_t(c.girl)];
    VisitWithEvent(
        *this, Visitor(c.person, 100), 0, 13,
        [&c] {
            GameWork::GetPlayerParam(0).girls = c.girlsBefore;
            GameWork::GetPlayerParam(1).flg |= c.player1Flg;
        },
        [&c](CRandom& r) { return int(r.Next(2147483647) % 4) == c.girl; });
    const GameWork::PlayerParam& visitor = GameWork::GetPlayerParam(0);
    const std::vector<int> ids = Ids(messages);
    EXPECT_EQ((visitor.flg & bit) != 0, c.joins);
    EXPECT_EQ(visitor.girls, c.joins ? c.girlsBefore | bit : c.girlsBefore);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4629), c.joins ? 1 : 0) << Joined(ids);
    if (c.joins) {
        EXPECT_TRUE(InOrder(ids, {4629, 4630, 4661})) << Joined(ids);
    }
    if (c.person && c.joins) {
        // The third girl met: the achievement is the person's (it may be held from before).
        bool held = false;
        ASSERT_TRUE(AchievementStore::Instance().GetAchievement(AchievementIds[44], held));
        EXPECT_TRUE(held);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Granddaughter,
    ::testing::Values(GirlCase{"AComputerMeetsGirl1", false, 1, 0u, 0u, true},
                      GirlCase{"APersonMeetsGirl3AsTheThird", true, 3, 0x08u | 0x10u, 0u, true},
                      GirlCase{"Girl2TravelsWithAnotherPlayer", false, 2, 0u, 0x20u, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The parcel brought to its village is paid for at 5000 a week and leaves the pocket; elsewhere
// it stays.
class ParcelDelivery : public VillageVisit, public ::testing::WithParamInterface<int> {};

TEST_P(ParcelDelivery, TheParcelIsPaidForOnlyInItsVillage) {
    const int destination = GetParam();
    VisitWithEvent(*this, Visitor(false, 100, 3), 0, 15, [destination] {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
        p.item[0] = 3;
        p.item[1] = unsigned(GameWork::VillageRules::kParcel);
        p.n_item = 2;
        GameWork::World().turn.nimotu = destination;
    });
    const GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
    const std::vector<int> ids = Ids(messages);
    const bool paid = destination == kVillage;
    EXPECT_EQ(p.p.money, paid ? 100 + 15000 : 100);
    EXPECT_EQ(p.n_item, paid ? 1u : 2u);
    EXPECT_EQ(std::count(p.item.begin(), p.item.begin() + p.n_item, unsigned(GameWork::VillageRules::kParcel)),
              paid ? 0 : 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4656), paid ? 1 : 0) << Joined(ids);
    if (paid) {
        const auto reward = std::find_if(messages.messages.begin(), messages.messages.end(),
                                         [](const Game::ShownMessage& m) { return m.textId == 4660; });
        ASSERT_NE(reward, messages.messages.end());
        ASSERT_FALSE(reward->args.empty());
        EXPECT_EQ(reward->args[0].value, "15000");
    }
}

INSTANTIATE_TEST_SUITE_P(ToThisVillageOrAnother, ParcelDelivery, ::testing::Values(kVillage, 2));

TEST_F(VillageVisit, DuringTheFridayStoryTheRevenueStaysInTheVillage) {
    BoardRecord board = Visitor(false, 100);
    board.Story(2);
    VisitWithEvent(*this, board, 0, 15, [] {
        GameWork::World().turn.event = 1;
        GameWork::World().villages[kVillage].total = 1234;
    });
    EXPECT_EQ(GameWork::World().villages[kVillage].total, 1234);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 100);
    const std::vector<int> ids = Ids(messages);
    EXPECT_TRUE(InOrder(ids, {4653, 4657, 4661})) << Joined(ids);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4654), 0) << Joined(ids);
}

// Resets the generator when a message is shown, so that the draws right after it are known.
class StateAtMessage : public TestSupport::MessageRecorder {
public:
    StateAtMessage(int textId, CRandom::State state) : m_textId(textId), m_state(state) {}
    void Shown(const Game::ShownMessage& message) override {
        MessageRecorder::Shown(message);
        if (message.textId == m_textId && !m_done) {
            m_done = true;
            CRandom::GetInstance()->SetState(m_state);
        }
    }

private:
    int m_textId;
    CRandom::State m_state;
    bool m_done = false;
};

// The Honeytrap takes another player's city over and is used up when the draw after its words
// comes out 0 of 8.
class HoneytrapUse : public VillageVisit, public ::testing::WithParamInterface<bool> {};

TEST_P(HoneytrapUse, TheHoneytrapTakesTheCityAndIsUsedUpOneTimeInEight) {
    const bool usedUp = GetParam();
    StateAtMessage honey(4601, StateAlongWhere([usedUp](CRandom& r) { return (r.Next(2147483647) % 8 == 0) == usedUp; }));
    UseItemInACity(*this, GameWork::VillageRules::kHoneytrap);
    EXPECT_EQ(GameWork::World().villages[kVillage].owner, 0u);
    const GameWork::PlayerParam& visitor = GameWork::GetPlayerParam(0);
    EXPECT_EQ(visitor.n_item, usedUp ? 1u : 2u);
    EXPECT_EQ(visitor.item[0], 3u);
    const std::vector<int> ids = Ids(honey);
    EXPECT_TRUE(InOrder(ids, {4655, 4601})) << Joined(ids);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4664), usedUp ? 1 : 0) << Joined(ids);
}

INSTANTIATE_TEST_SUITE_P(UsedUpOrKept, HoneytrapUse, ::testing::Bool());

// ---- A person's raid at the pad ----

// A state whose next draws, modulo 3, are hands.
CRandom::State HandsFrom(const std::vector<int>& hands) {
    return StateAlongWhere([&hands](CRandom& r) {
        for (const int hand : hands)
            if (int(r.Next(2147483647) % 3) != hand) return false;
        return true;
    });
}

// A person at the keyboard in another player's village: passes key waits, answers yes, picks the
// menu's first entry (the raid) and plays hand 0 in every bout, the village's hands of each bout
// coming from the next state of bouts as the bout's glyphs appear.
class RaiderAtThePad {
public:
    explicit RaiderAtThePad(std::vector<CRandom::State> bouts) : m_bouts(std::move(bouts)) {
        GameHarness::beforeFrame = [this] { Frame(); };
    }
    ~RaiderAtThePad() { GameHarness::beforeFrame = nullptr; }
    RaiderAtThePad(const RaiderAtThePad&) = delete;
    RaiderAtThePad& operator=(const RaiderAtThePad&) = delete;

    std::shared_ptr<GameWork::Village> village;
    int bouts = 0;

private:
    void Frame() {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words = Gamepad::Words{};
        m_odd = !m_odd;
        std::uint32_t press = 0;
        const auto glyph = village ? village->GetObject(50) : nullptr;
        const bool glyphShown = glyph && glyph->GetVisible() != 0;
        const auto m = Game::MessageWindow();
        const auto cursor = village ? village->GetObject(10) : nullptr;
        // The village's hand is drawn anew in every frame of the wait: the state goes in a frame
        // before the press, whose frame takes the hand drawn from it.
        if (m_hand) {
            press = 0x80;
            m_hand = false;
        } else if (glyphShown && !m_glyphShown) {
            if (bouts < int(m_bouts.size())) CRandom::GetInstance()->SetState(m_bouts[std::size_t(bouts)]);
            ++bouts;
            m_hand = true;
        } else if (!m_odd) {
            press = 0;
        } else if (m && m->IsQuestionShown() && m->GetQuestion() && m->GetQuestion()->GetChoice().active) {
            press = 0x10;
        } else if (m && m->GetTextObject() && m->GetTextObject()->NextIsKeyWait()) {
            press = 0x10;
        } else if (cursor && cursor->GetVisible() != 0 && ++m_cursorFrames % 20 == 0) {
            press = 0x10;
        }
        m_glyphShown = glyphShown;
        words.hold = words.trigger = words.repeat = press;
    }

    std::vector<CRandom::State> m_bouts;
    bool m_odd = false;
    bool m_glyphShown = false;
    bool m_hand = false;
    int m_cursorFrames = 0;
};

// Hand 0 beats hand 1 and loses to hand 2; a tie is drawn again once, so a tied bout is two
// village hands of 0.
struct RaidCase {
    const char* name;
    std::vector<std::vector<int>> villageHands; // per bout
    bool won;
};

// A case prints as its name.
void PrintTo(const RaidCase& c, std::ostream* os) {
    *os << c.name;
}

class PersonsRaid : public VillageVisit, public ::testing::WithParamInterface<RaidCase> {};

TEST_P(PersonsRaid, APersonRaidsAtThePadAndTakesTheRevenueOrIsPostedWanted) {
    const RaidCase& c = GetParam();
    UseRecord(Visitor(true, 1000));
    GameWork::PlayerParam& visitor = GameWork::GetPlayerParam(0);
    EmptyPocket(visitor);
    visitor.prize = visitor.max_prize = 0;
    visitor.crime = 0;
    visitor.rob_money.fill(0);
    GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
    v.owner = 1;
    v.lv = 1;
    v.total = 5000;
    v.trs = 29;
    std::vector<CRandom::State> bouts;
    for (const auto& hands : c.villageHands)
        bouts.push_back(HandsFrom(hands));
    RaiderAtThePad raider(bouts);
    // The pad watches the village the visit opens.
    Game::Maker<CoPtr(int)>::Scope made(GameWork::Makers::villageVisit, [&raider](int n) {
        raider.village = GameWork::Village::Create(n);
        return CoPtr(Game::GameBehaviour::MakeCo<GameWork::VillageBehaviour::CoVillage>(raider.village));
    });
    TurnEndsOnTheVillage at;
    // Draw 6 of 8: no village event.
    at.state = StateWhere([](CRandom& r) { return r.Next(2147483647) % 8 == 6; });
    PlayTheTurn(at);
    const std::vector<int> ids = Ids(messages);
    EXPECT_EQ(raider.bouts, int(c.villageHands.size())) << Joined(ids);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4607), int(c.villageHands.size()) - 1) << "one tie message a tie";
    EXPECT_EQ(visitor.ass[0], 1u);
    if (c.won) {
        EXPECT_EQ(v.total, 0);
        EXPECT_EQ(visitor.p.money, 6000);
        EXPECT_EQ(visitor.rob_money[1], 5000);
        EXPECT_EQ(v.trs, -1);
        EXPECT_EQ(Game::GetTreasureCount(0, 29), 1);
        EXPECT_EQ(visitor.prize, 0);
        EXPECT_TRUE(InOrder(ids, {4602, 4603, 4639, 4640, 4642, 4644})) << Joined(ids);
    } else {
        EXPECT_EQ(v.total, 5000);
        EXPECT_EQ(visitor.p.money, 1000);
        EXPECT_EQ(visitor.prize, 15000);
        EXPECT_EQ(visitor.crime, 1u);
        EXPECT_GE(visitor.p.status[14], 4) << "wanted for 5-7 turns (one may have passed)";
        EXPECT_EQ(v.trs, 29);
        EXPECT_TRUE(InOrder(ids, {4602, 4603, 4645, 4646, 4647})) << Joined(ids);
    }
}

INSTANTIATE_TEST_SUITE_P(Bouts, PersonsRaid,
                         ::testing::Values(RaidCase{"Won", {{1}}, true}, RaidCase{"Lost", {{2}}, false},
                                           RaidCase{"TiedThenWon", {{0, 0}, {1}}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The item check, the village cursor and the computer's presses, frame by frame ----

// Makes the visit through the real maker and keeps the village, so that a frame hook can watch it.
class KeptVillage {
public:
    KeptVillage()
        : m_made(GameWork::Makers::villageVisit, [this](int n) {
              village = GameWork::Village::Create(n);
              return CoPtr(Game::GameBehaviour::MakeCo<GameWork::VillageBehaviour::CoVillage>(village));
          }) {}
    std::shared_ptr<GameWork::Village> village;

private:
    Game::Maker<CoPtr(int)>::Scope m_made;
};

// Whether window 0 has the game text id typed out as its latest text (it is added to the text the
// window holds).
bool MessageWindowShows(int textId) {
    const auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
    if (!window || !window->GetTextObject() || window->GetState() == Window::CWindowMessage::Busy)
        return false;
    const std::string line = String::LatinProportional(GetText(textId));
    const String::CStringBase expected(std::string_view(line), 0, 0, nullptr, nullptr);
    const auto& got = window->GetTextObject()->GetTokens();
    const auto& want = expected.GetTokens();
    return got.size() >= want.size() &&
           std::equal(want.begin(), want.end(), got.end() - std::ptrdiff_t(want.size()));
}

// The colour numbers of the item rows of the village's list window (its last count texts).
std::vector<int> RowColours(std::size_t count) {
    std::vector<int> colours;
    const auto list = std::dynamic_pointer_cast<QXFramework::VariousWindow>(QXFramework::Main::GetWindow(4));
    if (!list || list->GetTexts().size() < count) return colours;
    for (std::size_t k = list->GetTexts().size() - count; k < list->GetTexts().size(); ++k)
        colours.push_back(list->GetTexts()[k].text->GetColorNumber());
    return colours;
}

// Player 0 in another player's city (owner 1, nothing saved, no treasure) with pocket; the
// other-village event draw is 6 (none).
void InAnotherPlayersCity(VillageVisit& test, const BoardRecord& board, const std::vector<unsigned>& pocket,
                          unsigned lv = 2, int total = 0) {
    test.UseRecord(board);
    GameWork::PlayerParam& visitor = GameWork::GetPlayerParam(0);
    EmptyPocket(visitor);
    std::copy(pocket.begin(), pocket.end(), visitor.item.begin());
    visitor.n_item = unsigned(pocket.size());
    GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
    v.owner = 1;
    v.lv = lv;
    v.total = total;
    v.next = 0;
    v.trs = -1;
}

// A person (pad 4) who picks the item entry of the menu, decides on the list's first slot, cancels
// the list when it waits again and leaves by the menu's last entry.
// Key waits are passed, a question is answered No; one press every other frame.
class ItemPicker {
public:
    ItemPicker(KeptVillage& kept, int refusal, std::size_t rows) {
        GameHarness::beforeFrame = [this, &kept, refusal, rows] {
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words = Gamepad::Words{};
            const bool inList = Game::MenuWork::Get().inputState == Game::MenuWork::kInputUseList;
            if (inList && !m_inList) steps += 'L';
            m_inList = inList;
            if (!refusalShown && MessageWindowShows(refusal)) {
                refusalShown = true;
                steps += 'R';
            }
            m_odd = !m_odd;
            if (!m_odd) return;
            const auto m = Game::MessageWindow();
            const auto cursor = kept.village ? kept.village->GetObject(10) : nullptr;
            std::uint32_t press = 0;
            if (Game::MenuWork::Get().inputState == Game::MenuWork::kInputUseList) {
                if (colours.empty()) colours = RowColours(rows);
                press = m_picked ? 0x20u : 0x10u;
                m_picked = true;
            } else if (cursor && cursor->GetVisible() != 0) {
                if (++m_cursorFrames % 20 == 0 && !m_cursorKeys.empty()) {
                    press = m_cursorKeys.front();
                    m_cursorKeys.erase(m_cursorKeys.begin());
                }
            } else if (m && m->IsQuestionShown() && m->GetQuestion() &&
                       m->GetQuestion()->GetChoice().active) {
                press = 0x20u;
                ++questions;
            } else if (m && m->GetTextObject() && m->GetTextObject()->NextIsKeyWait()) {
                press = 0x10u;
            }
            words.hold = words.trigger = words.repeat = press;
        };
    }
    ~ItemPicker() { GameHarness::beforeFrame = nullptr; }
    ItemPicker(const ItemPicker&) = delete;
    ItemPicker& operator=(const ItemPicker&) = delete;

    bool refusalShown = false;
    // L: the list waits for a key; R: the refusal stands in window 0.
    std::string steps;
    int questions = 0;
    std::vector<int> colours;

private:
    // Right to the item entry and decide; after the list, right to the leave entry and decide.
    std::vector<std::uint32_t> m_cursorKeys{0x8, 0x10, 0x8, 0x10};
    bool m_odd = false;
    bool m_inList = false;
    bool m_picked = false;
    int m_cursorFrames = 0;
};

struct ItemCheckCase {
    const char* name;
    bool sealed;
    std::vector<unsigned> pocket; // the person decides on slot 0
    int refusal;                  // the text window 0 shows
    std::vector<int> colours;     // of the rows: 0 usable, 3 not
};

// A case prints as its name.
void PrintTo(const ItemCheckCase& c, std::ostream* os) {
    *os << c.name;
}

class VillageItemCheck : public VillageVisit, public ::testing::WithParamInterface<ItemCheckCase> {};

TEST_P(VillageItemCheck, APersonsRefusedPickShowsWhyInTheWindowAndTheListWaitsAgain) {
    const ItemCheckCase& c = GetParam();
    InAnotherPlayersCity(*this, Visitor(true, 1000), c.pocket);
    if (c.sealed) GameWork::GetPlayerParam(0).p.status[7] = 5;
    KeptVillage kept;
    ItemPicker person(kept, c.refusal, c.pocket.size());
    TurnEndsOnTheVillage at;
    at.state = StateWhere([](CRandom& r) { return r.Next(2147483647) % 8 == 6; });
    PlayTheTurn(at);
    EXPECT_EQ(person.steps, "LRL") << "the list waits again after the refusal";
    EXPECT_EQ(person.questions, 0) << "no use is asked for";
    EXPECT_EQ(person.colours, c.colours) << "the rows' quiet checks";
    // The window says why; the message log has no line of it.
    const std::vector<int> ids = Ids(messages);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), c.refusal), 0) << Joined(ids);
    EXPECT_TRUE(InOrder(ids, {4655})) << Joined(ids);
    // Nothing was used and the city stays its owner's.
    const GameWork::PlayerParam& visitor = GameWork::GetPlayerParam(0);
    EXPECT_EQ(visitor.n_item, unsigned(c.pocket.size()));
    EXPECT_TRUE(std::equal(c.pocket.begin(), c.pocket.end(), visitor.item.begin()));
    EXPECT_EQ(GameWork::World().villages[kVillage].owner, 1u);
    ASSERT_NE(kept.village, nullptr);
    EXPECT_EQ(kept.village->GetItemCheckResult(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VillageItemCheck,
    ::testing::Values(ItemCheckCase{"SealedEvenForACharmPotion", true, {19, 56}, 2484, {3, 3}},
                      ItemCheckCase{"AnItemOfNoUseHere", false, {3, 56}, 2482, {3, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cursor's x, seen before each frame while the cursor shows, per appearance of the cursor; and
// the village's result at each hiding. At the first appearance the computer's target becomes
// firstTarget when one is given.
class CursorWatch {
public:
    CursorWatch(KeptVillage& kept, std::optional<int> firstTarget) {
        GameHarness::beforeFrame = [this, &kept, firstTarget] {
            const auto cursor = kept.village ? kept.village->GetObject(10) : nullptr;
            const auto* at = dynamic_cast<QXFramework::Position*>(cursor.get());
            const bool shown = at && cursor->GetVisible() != 0;
            if (shown && !m_shown) {
                xs.emplace_back();
                if (firstTarget && xs.size() == 1) Game::CpuAnswerNo = *firstTarget;
            }
            if (!shown && m_shown) results.push_back(kept.village->cursorResult);
            if (shown) xs.back().push_back(at->GetX());
            for (int id = 20; kept.village && id <= 40; ++id)
                if (kept.village->GetObject(id)) lowestTrail = std::min(lowestTrail, id);
            m_shown = shown;
        };
    }
    ~CursorWatch() { GameHarness::beforeFrame = nullptr; }
    CursorWatch(const CursorWatch&) = delete;
    CursorWatch& operator=(const CursorWatch&) = delete;

    std::vector<std::vector<int>> xs;
    std::vector<int> results;
    int lowestTrail = 41; // the lowest afterimage id that showed

private:
    bool m_shown = false;
};

// The xs a slide from `from` to `to` shows: the frame of the move press, then one step of 6 a frame
// until it stands, where it pauses 4 frames, decides at the fifth and waits 10 more.
std::vector<int> Slide(int from, int to) {
    std::vector<int> xs{from, from};
    const int step = to > from ? 6 : -6;
    for (int x = from + step; x != to; x += step)
        xs.push_back(x);
    xs.insert(xs.end(), 1 + 4 + 10, to);
    return xs;
}

TEST_F(VillageVisit, TheComputersCursorDecidesAfterTenFramesCancelsAfterThirtyAndSlidesSixAFrame) {
    // A rich village without items: the computer raids (option 0 of two at x -60 and 60). Its first
    // cursor is told to cancel; the menu comes back on the leave option and slides to the raid.
    InAnotherPlayersCity(*this, Visitor(false, 1000), {}, 1, 5000);
    KeptVillage kept;
    CursorWatch watch(kept, -1);
    TurnEndsOnTheVillage at;
    at.state = StateWhere([](CRandom& r) { return r.Next(2147483647) % 8 == 6; });
    PlayTheTurn(at);
    ASSERT_GE(watch.xs.size(), 2u);
    // Cancel: the look, then 30 frames; the cursor stays on the start option.
    EXPECT_EQ(watch.xs[0], std::vector<int>(1 + 30, -60));
    EXPECT_EQ(watch.xs[1], Slide(60, -60));
    EXPECT_EQ(watch.results, (std::vector<int>{-1, 0}));
    // Twenty afterimages, 40 down to 21, for the 120 units.
    EXPECT_EQ(watch.lowestTrail, 21);
    EXPECT_EQ(GameWork::GetPlayerParam(0).ass[0], 1u) << "the raid followed";
}

TEST_F(VillageVisit, TheComputersCursorDecidesOnItsStartOptionAfterTenFrames) {
    InAnotherPlayersCity(*this, Visitor(false, 1000), {3}, 1, 5000);
    KeptVillage kept;
    CursorWatch watch(kept, std::nullopt);
    TurnEndsOnTheVillage at;
    at.state = StateWhere([](CRandom& r) { return r.Next(2147483647) % 8 == 6; });
    PlayTheTurn(at);
    ASSERT_FALSE(watch.xs.empty());
    EXPECT_EQ(watch.xs[0], std::vector<int>(1 + 10, -60));
    EXPECT_EQ(watch.results.front(), 0);
}

// The computer's menu choice and the presses it queues for the item list, through the real visit.
struct ComputerChoiceCase {
    const char* name;
    unsigned lv;
    std::vector<unsigned> pocket;
    int total;
    int sealed; // status 7
    int status28;
    int option;            // the menu option the cursor ends on
    std::vector<int> keys; // the buttons queued for the list, empty when it does not open
    unsigned ownerAfter;
};

// A case prints as its name.
void PrintTo(const ComputerChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class ComputerVisitorChoice : public VillageVisit,
                              public ::testing::WithParamInterface<ComputerChoiceCase> {};

TEST_P(ComputerVisitorChoice, TheComputerPicksItsOptionAndWalksTheListToItsSlot) {
    const ComputerChoiceCase& c = GetParam();
    InAnotherPlayersCity(*this, Visitor(false, 1000), c.pocket, c.lv, c.total);
    GameWork::Param& p = GameWork::GetPlayerParam(0).p;
    p.status[7] = c.sealed;
    p.status[28] = c.status28;
    KeptVillage kept;
    std::vector<int> results;
    std::optional<std::vector<int>> keys;
    bool shown = false;
    GameHarness::beforeFrame = [&] {
        const auto cursor = kept.village ? kept.village->GetObject(10) : nullptr;
        const bool now = cursor && cursor->GetVisible() != 0;
        if (shown && !now) results.push_back(kept.village->cursorResult);
        shown = now;
        if (!keys && Game::MenuWork::Get().inputState == Game::MenuWork::kInputUseList) {
            keys.emplace();
            for (const Game::AutoKey& key : Game::AutoKeyQueue())
                keys->push_back(key.button);
        }
    };
    struct Unhook {
        ~Unhook() { GameHarness::beforeFrame = nullptr; }
    } unhook;
    TurnEndsOnTheVillage at;
    at.state = StateWhere([](CRandom& r) { return r.Next(2147483647) % 8 == 6; });
    PlayTheTurn(at);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.front(), c.option);
    EXPECT_EQ(keys.value_or(std::vector<int>{}), c.keys);
    EXPECT_EQ(keys.has_value(), !c.keys.empty()) << "the list opens only for an item";
    EXPECT_EQ(GameWork::World().villages[kVillage].owner, c.ownerAfter);
    const std::vector<int> ids = Ids(messages);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4602), c.option == 0 ? 1 : 0) << Joined(ids);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerVisitorChoice,
    ::testing::Values(
        // Holding both, the Charm Potion's slot (2: down a row) goes before the Gag Gift's (3).
        ComputerChoiceCase{"APotionBeforeAGagGift", 2, {3, 3, 19, 55}, 0, 0, 0, 1, {2, 16}, 0},
        // Slot 3: the right column, then down a row.
        ComputerChoiceCase{"AHoneytrapInSlotThree", 2, {3, 3, 3, 56}, 0, 0, 0, 1, {8, 2, 16}, 0},
        ComputerChoiceCase{"AGagGiftOnlyInSlotZero", 2, {55}, 0, 0, 0, 1, {16}, 1},
        ComputerChoiceCase{"NoItemInATown", 1, {19}, 0, 0, 0, 2, {}, 1},
        ComputerChoiceCase{"NoItemWhenSealed", 2, {19}, 0, 3, 0, 2, {}, 1},
        ComputerChoiceCase{"SealedButRichRaids", 2, {19}, 5000, 3, 0, 0, {}, 1},
        ComputerChoiceCase{"Status28LeavesARichVillage", 2, {19}, 5000, 0, 2, 2, {}, 1},
        ComputerChoiceCase{"WithoutItemsLeaveIsOne", 0, {}, 0, 0, 0, 1, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace VillageVisitTestLocal
