// The weekly states of the sports day and the winter events, put in force by the real events and
// read by the real readers: the goods rules, the roulette, the monsters' hibernation, the castle's
// prize and the turn start's notice; the shops' and villages' states read at the square check and
// the day's income; every state kept by a save; and a value outside the states read as none.
#include "event/world/WeeklyEventScenario.h"
#include "event/world/WorldEventBoard.h"

#include "event/base/WeekEventState.h"
#include "event/manager/EventManager.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/text/GameText.h"
#include "game/rules/Calendar.h"
#include "game/rules/RouletteRules.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/TreasureFind.h"
#include "game/turn/CoStartTurn.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"
#include "shop/rules/BankRules.h"
#include "shop/rules/TempleRules.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace WinterRaceStatesTestLocal {

using TestSupport::BoardRecord;
using WorldEventTest::Board;

constexpr int kSpinner = 4, kGuidedWarp = 17, kPotion = 1;
constexpr int kShopSquare = 60, kVillageSquare = 125; // village 5
constexpr int kCannotUse = 2482;

BoardRecord Runners() {
    return BoardRecord().Computer().Computer().Computer().Calendar(9, 2, 2).Story(3).CurrentPlayer(0);
}

// What the readers make of the record as it stands, one line each.
struct Readings {
    int shopRefusal, villageRefusal, dayNotice;
    bool incomeStopped, bankStrike, halvedOnWorld, halvedInDungeon;
    std::string spinner, guidedWarp, magic;
    int price, saturdayPrice;
    bool castlePrize;
    // Monster battles skipped in 16 landings from one generator state (each draws once).
    int monstersSkipped;

    bool operator==(const Readings&) const = default;
};

std::string UseRefusal(const std::string& reason, int result) {
    return result == 0 ? "usable" : reason == GetText(kCannotUse) ? "cannot use" : "refused: " + reason;
}

Readings Read() {
    GameWork::TURN& turn = GameWork::World().turn;
    GameWork::World().villages[5].owner = 1;
    Readings r{};
    r.shopRefusal = Game::SquareEntryRefusal(kShopSquare, [] { return false; });
    r.villageRefusal = Game::SquareEntryRefusal(kVillageSquare, [] { return false; });
    r.dayNotice = Game::CoStartTurn::DayNotice(turn);
    r.incomeStopped = Game::VillageIncomeStopped(turn);
    r.bankStrike =
        Shop::BankRevenueState(0, turn.w_event, turn.story, turn.event) == Shop::BankRevenue::Strike;
    r.halvedOnWorld = Game::RouletteHalved(false, turn.w_event, 2, 0);
    r.halvedInDungeon = Game::RouletteHalved(false, turn.w_event, 5, 0);
    GameWork::Goods& goods = GameWork::Goods::GetInstance();
    std::string reason = goods.CheckUseItem(kSpinner, 0);
    r.spinner = UseRefusal(reason, goods.GetUseResult());
    reason = goods.CheckUseItem(kGuidedWarp, 0);
    r.guidedWarp = UseRefusal(reason, goods.GetUseResult());
    reason = goods.CheckUseMagic(1, 0);
    r.magic = UseRefusal(reason, goods.GetUseResult());
    r.price = goods.GetGoodsPrice(GameWork::kGoodsItem, kPotion, 1);
    const int day = turn.day;
    turn.day = 5;
    r.saturdayPrice = goods.GetGoodsPrice(GameWork::kGoodsItem, kPotion, 1);
    turn.day = day;
    std::array<unsigned, 16> held{};
    r.castlePrize = Shop::CastlePrizeDue(turn.w_event, held, 0, 0, 1);
    CRandom::State start{};
    CRandom::GetInstance()->GetState(start);
    CRandom::GetInstance()->SetState({1, 5});
    r.monstersSkipped = 0;
    for (int i = 0; i < 16; ++i)
        r.monstersSkipped += Game::FightDespiteHibernation(turn.w_event) ? 0 : 1;
    CRandom::GetInstance()->SetState(start);
    return r;
}

TEST(WeekStates, TheStatesThatTheEventsSetReachTheirReaders) {
    Board board;
    // The readings without a state, on day 2 of the week, on a world map.
    Readings none{};
    board.RunWorld(44, Runners(), [&none] { none = Read(); });
    ASSERT_EQ(none.spinner, "usable");
    ASSERT_EQ(none.price, 600);

    struct Case {
        const char* name;
        int eventNo; // -1: the state set as events 36 and 40 leave it
        int state;
        std::function<void(Readings&)> change;
    };
    const std::vector<Case> cases{
        {"shops closed", -1, Event::kWeekShopHoliday,
         [](Readings& r) {
             r.shopRefusal = 2524;
             r.dayNotice = 3005;
         }},
        {"strike", -1, Event::kWeekStrike,
         [](Readings& r) {
             r.villageRefusal = 2532;
             r.incomeStopped = true;
             r.bankStrike = true;
         }},
        {"hibernation", 46, Event::kWeekHibernation, [](Readings& r) { r.monstersSkipped = -1; }},
        {"cold snap", 47, Event::kWeekColdSnap,
         [](Readings& r) {
             r.halvedOnWorld = true;
             r.spinner = "cannot use";
         }},
        {"sale", 48, Event::kWeekSale,
         [](Readings& r) {
             r.price = 300;
             r.saturdayPrice = 300;
             r.dayNotice = 2923;
         }},
        {"footrace", 45, Event::kWeekFootrace,
         [](Readings& r) {
             r.spinner = r.guidedWarp = r.magic = "cannot use";
             r.castlePrize = true;
         }},
    };
    for (const Case& c : cases) {
        Readings expected = none;
        c.change(expected);
        Readings seen{};
        if (c.eventNo < 0) {
            board.RunWorld(44, Runners(), [&] {
                GameWork::World().turn.w_event = c.state;
                seen = Read();
            });
        } else {
            board.RunWorld(c.eventNo, Runners(), [&c] {
                // The sports day's first draw decides the race: odd is the footrace.
                if (c.eventNo == 45) WorldEventTest::NextRandOdd(true);
            });
            ASSERT_EQ(GameWork::World().turn.w_event, c.state) << c.name;
            // The runners stand at the Arena now; the readers ask for the acting player.
            seen = Read();
        }
        EXPECT_EQ(seen.shopRefusal, expected.shopRefusal) << c.name;
        EXPECT_EQ(seen.villageRefusal, expected.villageRefusal) << c.name;
        EXPECT_EQ(seen.dayNotice, expected.dayNotice) << c.name;
        EXPECT_EQ(seen.incomeStopped, expected.incomeStopped) << c.name;
        EXPECT_EQ(seen.bankStrike, expected.bankStrike) << c.name;
        EXPECT_EQ(seen.halvedOnWorld, expected.halvedOnWorld) << c.name;
        EXPECT_EQ(seen.halvedInDungeon, expected.halvedInDungeon) << c.name;
        EXPECT_EQ(seen.spinner, expected.spinner) << c.name;
        EXPECT_EQ(seen.guidedWarp, expected.guidedWarp) << c.name;
        EXPECT_EQ(seen.magic, expected.magic) << c.name;
        EXPECT_EQ(seen.price, expected.price) << c.name;
        EXPECT_EQ(seen.saturdayPrice, expected.saturdayPrice) << c.name;
        EXPECT_EQ(seen.castlePrize, expected.castlePrize) << c.name;
        // About three landings in four meet no monster while they hibernate.
        if (expected.monstersSkipped < 0) {
            EXPECT_GE(seen.monstersSkipped, 6) << c.name;
            EXPECT_LT(seen.monstersSkipped, 16) << c.name;
        } else {
            EXPECT_EQ(seen.monstersSkipped, 0) << c.name;
        }
    }
}

TEST(WeekStates, TheShoppingRacesGoodsAreCountedAsTheCastleCountsThem) {
    Board board;
    // Both lists: an odd parity draw names an item, an even one a field magic.
    for (const std::uint32_t parity : {1u, 0u}) {
        bool due = false, dueShort = false;
        int goods = 0;
        board.RunWorld(45, Runners(), [parity] {
            // The race kind even (the shopping race), then the parity of the goods.
            CRandom::State state = TestSupport::Random();
            for (;; ++state.counter) {
                const std::vector<std::uint32_t> d = TestSupport::DrawsFrom(state, 2);
                if (d[0] % 2 == 0 && d[1] % 2 == parity) break;
            }
            CRandom::GetInstance()->SetState(state);
        });
        const GameWork::TURN& turn = GameWork::World().turn;
        ASSERT_EQ(turn.w_event, Event::kWeekShoppingRace);
        goods = turn.goods;
        // Player 0 carries the count of the goods in the slots the castle reads.
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
        const bool items = (goods & GameWork::kGoodsCategoryMask) == GameWork::kGoodsItem;
        std::array<unsigned, 16>& slots = items ? p.item : p.magic;
        unsigned& held = items ? p.n_item : p.n_magic;
        slots.fill(0);
        held = static_cast<unsigned>(turn.num);
        for (int i = 0; i < turn.num; ++i)
            slots[std::size_t(i)] = unsigned(goods & GameWork::kGoodsIdMask);
        due = Shop::CastlePrizeDue(turn.w_event, slots, held, unsigned(goods & GameWork::kGoodsIdMask),
                                   turn.num);
        dueShort = Shop::CastlePrizeDue(turn.w_event, slots, held - 1,
                                        unsigned(goods & GameWork::kGoodsIdMask), turn.num);
        EXPECT_EQ(items, parity == 1) << goods;
        EXPECT_TRUE(due) << goods;
        EXPECT_FALSE(dueShort) << goods << ": one short";
    }
}

TEST(WeekStates, AValueOutsideTheStatesLoadsAndReadsAsNoneEverywhere) {
    Board board;
    struct Saved {
        int w_event, goods, num;
        int asleep;
    };
    // Each state and two values that are none: saved, lost, loaded back.
    for (const int w : {3, 6, 7, 8, -1, 100}) {
        Saved loaded{};
        Readings readings{}, none{};
        std::int32_t chosen = 0, chosenNone = 0;
        CRandom::State afterChoice{}, afterChoiceNone{};
        board.RunWorld(44, Runners(), [&] {
            GameWork::TURN& turn = GameWork::World().turn;
            turn.w_event = w;
            turn.goods = 257;
            turn.num = 3;
            GameWork::GetEnemy(4).p.status[1] = w == 3 ? 127 : 0;
            SaveData::SaveGame(SaveData::kSlotAuto);
            SaveData::Service::Instance().Finish();
            ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk);
            turn.w_event = 0;
            turn.goods = turn.num = 0;
            GameWork::GetEnemy(4).p.status[1] = 0;
            SaveData::LoadGame(SaveData::kSlotAuto);
            SaveData::Service::Instance().Finish();
            ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk)
                << SaveData::Service::Instance().LastProblem();
            const GameWork::TURN& back = GameWork::World().turn;
            loaded = {back.w_event, back.goods, back.num, GameWork::GetEnemy(4).p.status[1]};
            if (w >= 0 && w <= 7) return;
            // Outside the states: every reader as with none, the weekly chooser included.
            readings = Read();
            CRandom::State start{};
            CRandom::GetInstance()->GetState(start);
            chosen = Event::EventManager::ChooseWeeklyEvent(true);
            CRandom::GetInstance()->GetState(afterChoice);
            GameWork::World().turn.w_event = 0;
            CRandom::GetInstance()->SetState(start);
            none = Read();
            chosenNone = Event::EventManager::ChooseWeeklyEvent(true);
            CRandom::GetInstance()->GetState(afterChoiceNone);
        });
        EXPECT_EQ(loaded.w_event, w);
        EXPECT_EQ(loaded.goods, 257) << w;
        EXPECT_EQ(loaded.num, 3) << w;
        EXPECT_EQ(loaded.asleep, w == 3 ? 127 : 0) << w;
        if (w < 0 || w > 7) {
            EXPECT_TRUE(readings == none) << w;
            EXPECT_EQ(chosen, chosenNone) << w;
            EXPECT_EQ(afterChoice.counter, afterChoiceNone.counter) << w << ": the chooser's draws";
        }
    }
}

// The scenario looks for the week's generator state on the record as the week-start check is made,
// before the check has ended the running state; made after the scenario, this hides the state from
// that search only, so that the chooser is searched as it will run: after the check.
class StateHiddenFromTheSearch {
public:
    StateHiddenFromTheSearch()
        : m_week(Game::Makers::checkWeekEvent, [f = Game::Makers::checkWeekEvent.Get()] {
              int& state = GameWork::World().turn.w_event;
              const int running = std::exchange(state, 0);
              TurnTest::CoPtr check = f();
              state = running;
              return check;
          }) {}

private:
    Game::Maker<TurnTest::CoPtr()>::Scope m_week;
};

TEST(WeekStates, TheNextWeekStartEndsTheStateWithItsWordsAndMayBringTheNextEvent) {
    TestSupport::WeeklyBoard board;
    ASSERT_TRUE(board.started);
    const std::vector<int> endTexts{2542, 2533, 2567, 2370, 2348, 2555};
    struct Case {
        const char* name;
        int state;
        int eventNo;
        std::vector<int> ended; // the end texts shown
    };
    const std::vector<Case> cases{
        {"hibernation, then a cold snap", Event::kWeekHibernation, 47, {2567}},
        {"a race without a winner, then hibernation", Event::kWeekShoppingRace, 46, {2555}},
        {"a loaded value outside the states, then a sale", 9, 48, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.UseRecord(
            BoardRecord().Computer().Computer().Calendar(11, 0).CurrentPlayer(0).Story(1).VillainWaits());
        GameWork::World().turn.w_event = c.state;
        for (int n = 0; n < GameWork::WorldRecord::kEnemyCount; ++n)
            GameWork::GetEnemy(n).p.status[1] = c.state == Event::kWeekHibernation ? 127 : 0;
        TestSupport::MessageRecorder messages;
        TestSupport::WeeklyEventScenario scenario(c.eventNo);
        const StateHiddenFromTheSearch hidden;
        ASSERT_TRUE(scenario.Run(20000, &messages));
        EXPECT_EQ(scenario.Made(), std::vector<int>{c.eventNo});
        std::vector<int> ended;
        for (const Game::ShownMessage& m : messages.messages)
            if (std::find(endTexts.begin(), endTexts.end(), m.textId) != endTexts.end())
                ended.push_back(m.textId);
        EXPECT_EQ(ended, c.ended);
        // The monsters on the board (the week's turn start frees the records of the dead).
        int alive = 0, asleep = 0;
        for (int n = 0; n < GameWork::WorldRecord::kEnemyCount; ++n) {
            const GameWork::EnemyParam& enemy = GameWork::GetEnemy(n);
            if (enemy.p.hp == 0) continue;
            ++alive;
            asleep += enemy.p.status[1] != 0;
        }
        EXPECT_GT(alive, 0);
        EXPECT_EQ(asleep, c.eventNo == 46 ? alive : 0) << "every monster awake, or asleep again";
        EXPECT_EQ(GameWork::World().turn.w_event, c.eventNo == 46 ? 3 : c.eventNo == 47 ? 4 : 5);
        board.LeaveBoard();
    }
}

} // namespace WinterRaceStatesTestLocal
