// The hitman reached the way a game reaches him: a computer player stops on an ordinary square of
// the main board, the real square dispatch asks for the landing event, the real chooser picks event
// 26 and its factory entry makes him. A hunted player who refuses his counter-offer is led by the
// dispatch into the fight with his shadow, which carries the fee of the contract on him.
#include "event/character/TravellerFixture.h"

#include "battle/flow/BattleScene.h"
#include "event/EventWords.h"
#include "event/LandingReach.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "event/manager/EventManager.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/ShadowMonster.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "random/CRandom.h"
#include "support/FakeBattle.h"
#include "support/FrameWatchdog.h"
#include "support/RandomDraws.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace HitmanLandingTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using EntryScope = Game::Maker<Event::EventCreator>::Scope;

constexpr int kMainBoard = 0;
constexpr int kHitman = 26;
constexpr int kFirstLanding = 12;
constexpr int kLastLanding = 33;
constexpr int kBudget = 40000;

// Notes each landing event the factory makes while it lives.
class MadeEvents {
public:
    MadeEvents() {
        for (int n = kFirstLanding; n <= kLastLanding; ++n)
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

// The battles the board starts: the monster in the acting player's own monster slot, and its money;
// the battle itself ends at once with the monsters beaten.
class Battles {
public:
    Battles()
        : m_scope(Battle::Makers::battle,
                  [this](int count, const Battle::FighterList& fighters) -> std::shared_ptr<QXFramework::Behaviour::Co> {
                      const GameWork::EnemyParam& slot =
                          GameWork::GetEnemy(GameWork::World().currentPlayer + Game::kOwnMonsterRecord);
                      monsters.push_back({int(slot.p.type), slot.p.money});
                      return std::make_shared<TestSupport::FakeBattle>(count, fighters);
                  }) {}
    std::vector<std::pair<int, int>> monsters;

private:
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>::Scope m_scope;
};

struct Outcome {
    std::int32_t followUp = 0;
    std::int32_t masuResult = -7;
};

// Player 0 stops on a free ordinary square of the main board with the generator at a state where
// the chooser picks the hitman, and the square dispatch runs; prepare sets the record first.
bool Land(const std::function<void()>& prepare, Outcome& outcome,
          const std::function<Game::GameMain*(const std::shared_ptr<BoardScene>&)>& enter) {
    auto scene = BoardScene::Steps({
        [](BoardScene& s) { s.ReadMap(kMainBoard); },
        [&](BoardScene& s) {
            GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
            GameWork::World().currentPlayer = 0;
            GameWork::PlayerParam& acting = GameWork::GetPlayerParam(0);
            if (!LandingReach::StandOnFreeSquare(s, 0, kMainBoard)) {
                ADD_FAILURE() << "no free ordinary square";
                return;
            }
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
                GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
                p.cheatTo = -1;
                p.cheatG = 0;
                p.mdr = 0;
                p.mdrG = 0;
            }
            prepare();
            const auto start = LandingReach::FindChoosingState({.eventNo = kHitman, .tries = 400000});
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
    });
    if (!enter(scene)) return false;
    return TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, kBudget, "the landing");
}

BoardRecord Week8() {
    BoardRecord board = BoardRecord().Computer().Computer().Computer().Calendar(8, 2).Story(3);
    for (int i = 0; i < 3; ++i)
        board.Player(i).money = 30000;
    return board;
}

// The chooser picks event 26 for a player nobody hunts; the computer buys three weeks (week 8:
// 10400 G) and the dispatch ends on the landing event.
TEST_F(TravellerEvents, HitmanPickedByTheChooserOnAnEventSquare) {
    UseRecord(Week8());
    MadeEvents made;
    Outcome outcome;
    ASSERT_TRUE(Land([] {}, outcome, [this](const auto& s) { return Enter(s); }));
    EXPECT_EQ(made.Made(), (std::vector<int>{kHitman}));
    EXPECT_EQ(outcome.followUp, Event::kEventDone);
    EXPECT_EQ(outcome.masuResult, 1);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 30000 - 10400);
    int hunted = 0;
    for (int i = 1; i < 3; ++i)
        if (GameWork::GetPlayerParam(i).mdr == 22 && GameWork::GetPlayerParam(i).mdrG == 10400) ++hunted;
    EXPECT_EQ(hunted, 1);
}

// A hunted computer refuses the counter-offer: the follow-up -3 leads the dispatch into the fight
// with monster 176, the shadow, carrying the fee of the contract on the player.
TEST_F(TravellerEvents, HitmanRefusedCounterOfferLeadsToTheShadowFight) {
    UseRecord(Week8());
    MadeEvents made;
    Battles battles;
    Outcome outcome;
    ASSERT_TRUE(Land(
        [] {
            GameWork::GetPlayerParam(0).mdr = 12;
            GameWork::GetPlayerParam(0).mdrG = 4000;
            Game::CpuAnswerNo = 1;
        },
        outcome, [this](const auto& s) { return Enter(s); }));
    EXPECT_EQ(made.Made(), (std::vector<int>{kHitman}));
    EXPECT_EQ(outcome.followUp, Event::kEventShadowFight);
    EXPECT_EQ(battles.monsters, (std::vector<std::pair<int, int>>{{Game::kShadowMonster, 4000}}));
    EXPECT_EQ(Game::kShadowMonster, 176);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 30000);
}

} // namespace HitmanLandingTestLocal
