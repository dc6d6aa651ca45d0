// The grifter reached the way a game reaches him: computer players stop on ordinary squares of the
// main board, the real square dispatch asks for the landing event and the real landing chooser
// picks it. The prank's follow-up leads the dispatch into the fight with the grifter himself; and
// the whole life of a hire: A hires him against B, B's payment to another travelling character is
// swindled, A's next stop forces his return visit and A is paid half.
#include "event/character/TravellerFixture.h"

#include "battle/flow/BattleScene.h"
#include "event/EventWords.h"
#include "event/LandingReach.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "event/manager/EventManager.h"
#include "foundation/records/Est.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/ShadowMonster.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "random/CRandom.h"
#include "support/FakeBattle.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace GrifterChainTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using TestSupport::DrawsFrom;
using EntryScope = Game::Maker<Event::EventCreator>::Scope;
using Draws = std::vector<std::uint32_t>;

constexpr int kMainBoard = 0;
constexpr int kGrifter = 21;
constexpr int kZorid = 13;
constexpr int kBlacksmith = 23;
constexpr int kBudget = 40000;

// Notes each event the factory makes (entries 12-25) while it lives.
class MadeEvents {
public:
    MadeEvents() {
        for (int n = 12; n <= 25; ++n)
            m_entries.push_back(std::make_unique<EntryScope>(
                Event::EventFactoryTable[n],
                [this, real = Event::EventFactoryTable[n].Get()](int eventNo, int bgNo, int extra) {
                    {
                        std::lock_guard<std::mutex> lock(m_mutex);
                        m_made.push_back(eventNo);
                    }
                    return real(eventNo, bgNo, extra);
                }));
    }
    std::vector<int> Made() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_made;
    }

private:
    std::vector<std::unique_ptr<EntryScope>> m_entries;
    std::mutex m_mutex;
    std::vector<int> m_made;
};

// The battles the board starts: the monster in the acting player's own monster slot when the battle
// is made; the battle itself ends at once with the monsters beaten.
class Battles {
public:
    Battles()
        : m_scope(Battle::Makers::battle,
                  [this](int count, const Battle::FighterList& fighters) -> std::shared_ptr<QXFramework::Behaviour::Co> {
                      const int player = GameWork::World().currentPlayer;
                      monsters.push_back(
                          int(GameWork::GetEnemy(player + Game::kOwnMonsterRecord).p.type));
                      return std::make_shared<TestSupport::FakeBattle>(count, fighters);
                  }) {}
    std::vector<int> monsters;

private:
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>::Scope m_scope;
};

// What one landing left: the follow-up the manager handed the dispatch and the dispatch's result.
struct Outcome {
    std::int32_t followUp = 0;
    std::int32_t masuResult = -7;
};

// The steps of one landing in a step scene: player stops on a free ordinary square of the main
// board, the generator is set to a state at which the chooser picks eventNo and the event's draws
// satisfy then, and the square dispatch runs; the last step notes the outcome.
std::vector<BoardScene::Step> Landing(int player, int eventNo, int eventDraws, std::function<bool(const Draws&)> then,
                                      Outcome& outcome) {
    return {
        [](BoardScene& s) { s.ReadMap(kMainBoard); },
        [=](BoardScene& s) {
            GameWork::World().currentPlayer = player;
            GameWork::PlayerParam& acting = GameWork::GetPlayerParam(player);
            if (!LandingReach::StandOnFreeSquare(s, player, kMainBoard)) {
                ADD_FAILURE() << "no free ordinary square";
                return;
            }
            Game::UpdateCpuInputFlag(player);
            Game::SelectActingPad();
            const auto start = LandingReach::FindChoosingState(
                {.eventNo = eventNo,
                 .wanted = [&](const CRandom::State& after) { return then(DrawsFrom(after, eventDraws)); },
                 .tries = 400000});
            if (!start) return;
            CRandom::GetInstance()->SetState(start->before);
            Event::Work.lastFollowUp = 0;
            Game::MasuResult = -7;
            s.StartCo(Game::Makers::disMasu(&acting.p, &acting));
        },
        [&outcome](BoardScene&) {
            outcome.followUp = Event::Work.lastFollowUp;
            outcome.masuResult = Game::MasuResult;
        },
    };
}

// Three computer players in week 8 of the third area, with money, nothing pending and nothing in
// their pockets; the lines type fast.
BoardRecord Week8() {
    BoardRecord board = BoardRecord().Computer().Computer().Computer().Calendar(8, 2).Story(3);
    for (int i = 0; i < 3; ++i)
        board.Player(i).money = 30000;
    return board;
}

void Prepare() {
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        p.cheatTo = -1;
        p.cheatG = 0;
        p.item.fill(0);
        p.n_item = 0;
        p.rank = static_cast<unsigned>(i + 1);
    }
}

bool RunScene(std::vector<BoardScene::Step> steps,
              const std::function<Game::GameMain*(const std::shared_ptr<BoardScene>&)>& enter) {
    auto scene = BoardScene::Steps(std::move(steps));
    if (!enter(scene)) return false;
    return TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, kBudget, "the landings");
}

// The chooser draws the grifter for a computer player who turns him down and is pranked: the
// manager hands -2 to the square dispatch, which starts the fight with monster 175, the grifter.
TEST_F(TravellerEvents, GrifterPrankLeadsTheSquareDispatchIntoTheFightWithHim) {
    UseRecord(Week8());
    MadeEvents made;
    Battles battles;
    TestSupport::MessageRecorder messages;
    Outcome outcome;
    std::vector<BoardScene::Step> steps{[](BoardScene&) { Prepare(); }};
    // The offer (not divisible by 4), the computer's No (divisible by 4), the prank (by 3).
    for (auto& step : Landing(0, kGrifter, 3,
                              [](const Draws& d) { return d[0] % 4 != 0 && d[1] % 4 == 0 && d[2] % 3 == 0; },
                              outcome))
        steps.push_back(std::move(step));
    ASSERT_TRUE(RunScene(std::move(steps), [this](const auto& s) { return Enter(s); }));
    EXPECT_EQ(made.Made(), (std::vector<int>{kGrifter}));
    EXPECT_EQ(outcome.followUp, Event::kEventMonsterFight);
    EXPECT_EQ(battles.monsters, (std::vector<int>{Game::kEventMonster}));
    bool pranked = false;
    for (const Game::ShownMessage& m : messages.messages)
        pranked = pranked || m.textId == 1972;
    EXPECT_TRUE(pranked);
    EXPECT_EQ(GameWork::GetPlayerParam(0).cheatTo, -1);
}

// A travelling character whose price the grifter may take: its event number, and the draws of its
// scene up to and including the grifter's, that make B pay and the grifter show himself.
struct Swindler {
    const char* name;
    int eventNo;
    int draws;
    std::function<bool(const Draws&)> pays;
};

// A (player 0) hires the grifter against B (player 1); B pays a travelling character (Zorid for his
// protection, the blacksmith for his work) and the grifter keeps the money for A; A's next stop
// forces the grifter's return visit, which pays A half of it.
TEST_F(TravellerEvents, GrifterChainHireSwindleAndReturnVisit) {
    const std::vector<Swindler> swindlers{
        // Zorid: B takes the offer (even), its first row (by 3), the grifter shows himself (by 3).
        {"Zorid", kZorid, 3, [](const Draws& d) { return d[0] % 2 == 0 && d[1] % 3 == 0 && d[2] % 3 == 0; }},
        // The blacksmith: any kind (B holds one of each, so he asks the held piece's price and a
        // computer always accepts), the grifter shows himself (by 3).
        {"blacksmith", kBlacksmith, 2, [](const Draws& d) { return d[1] % 3 == 0; }},
    };
    for (const Swindler& swindler : swindlers) {
        SCOPED_TRACE(swindler.name);
        UseRecord(Week8());
        MadeEvents made;
        TestSupport::MessageRecorder messages;
        Outcome hire, swindle, visit;
        int paidByB = 0;
        int moneyBeforeVisit = 0;
        std::vector<BoardScene::Step> steps{[](BoardScene&) { Prepare(); }};
        const auto append = [&steps](std::vector<BoardScene::Step> more) {
            for (auto& step : more)
                steps.push_back(std::move(step));
        };
        // The offer and the Yes (neither divisible by 4), the leader's row 0 (even): player 1.
        append(Landing(0, kGrifter, 3,
                       [](const Draws& d) { return d[0] % 4 != 0 && d[1] % 4 != 0 && d[2] % 2 == 0; }, hire));
        steps.push_back([](BoardScene&) {
            EXPECT_EQ(GameWork::GetPlayerParam(0).cheatTo, 1);
            EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 30000 - 3750);
        });
        append(Landing(1, swindler.eventNo, swindler.draws, swindler.pays, swindle));
        steps.push_back([&](BoardScene&) {
            paidByB = 30000 - GameWork::GetPlayerParam(1).p.money;
            EXPECT_GT(paidByB, 0);
            EXPECT_EQ(GameWork::GetPlayerParam(0).cheatG, paidByB) << "the grifter kept B's payment for A";
            EXPECT_EQ(GameWork::GetPlayerParam(1).grudge, 10u);
            EXPECT_EQ(GameWork::GetPlayerParam(1).guts, 0) << "no work taken on: the grifter had the money";
            moneyBeforeVisit = GameWork::GetPlayerParam(0).p.money;
        });
        append(Landing(0, kGrifter, 0, [](const Draws&) { return true; }, visit));
        ASSERT_TRUE(RunScene(std::move(steps), [this](const auto& s) { return Enter(s); }));

        EXPECT_EQ(made.Made(), (std::vector<int>{kGrifter, swindler.eventNo, kGrifter}));
        for (const Outcome* o : {&hire, &swindle, &visit}) {
            EXPECT_EQ(o->followUp, Event::kEventDone);
            EXPECT_EQ(o->masuResult, 1);
        }
        const GameWork::PlayerParam& a = GameWork::GetPlayerParam(0);
        EXPECT_EQ(a.p.money, moneyBeforeVisit + paidByB / 2);
        EXPECT_EQ(a.cheatTo, -1);
        EXPECT_EQ(a.cheatG, 0);
        bool revealed = false, returned = false;
        for (const Game::ShownMessage& m : messages.messages) {
            revealed = revealed || m.textId == 1838 || m.textId == 1995;
            returned = returned || (revealed && m.textId == 1975);
        }
        EXPECT_TRUE(returned) << "the reveal, then the return visit";
        LeaveBoard();
    }
}

} // namespace GrifterChainTestLocal
