// The boss check as the turn cycle runs it at the first turn of a record: the world as the check
// leaves it, what it asked of the map and the entrance, and the random state around it.
#pragma once

#include "game/TurnCycleFixture.h"

#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/script/CoMakers.h"
#include "game/story/BossInEndsAtOnce.h"
#include "game/story/CoBossIn.h"
#include "game/script/PieceSceneSteps.h"
#include "gamework/magic/Magic.h"

#include <functional>
#include <string>
#include <vector>

namespace BossCheckTest {

using TurnTest::CoPtr;

// A coroutine that runs one step and ends.
class Once : public QXFramework::Behaviour::Co {
public:
    explicit Once(std::function<void()> step) : m_step(std::move(step)) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        m_step();
        m_resume = kFinished;
        return false;
    }

private:
    std::function<void()> m_step;
};

inline GameWork::EnemyParam& Boss() {
    return GameWork::World().enemies[54].m_param;
}

// The first state {1, counter} whose first draw satisfies wanted (the random state is restored).
inline CRandom::State StateWhoseDrawIs(const std::function<bool(std::uint32_t)>& wanted) {
    CRandom& random = *CRandom::GetInstance();
    CRandom::State saved{};
    random.GetState(saved);
    CRandom::State found{1, 0};
    for (std::int32_t counter = 0; counter < 100000; ++counter) {
        random.SetState({1, counter});
        if (wanted(CRandom::Rand())) {
            found = {1, counter};
            break;
        }
    }
    random.SetState(saved);
    return found;
}

// What one boss check did.
struct CheckRun {
    bool done = false;
    CRandom::State before{}, after{};
    // The maps read ("map m story s") and the squares centred ("at c r") while the check ran.
    std::vector<std::string> scenes;
    // The entrance arguments, the villain's actions started.
    std::vector<int> entrances;
    int actions = 0;
    int loadedMapAfter = 0;
    int storyAfter = 0;
};

// Records the first boss check of the turn cycle. Events run through the StepLog (which ends them
// at once and logs "event n"); the entrance leaves entranceResult; the villain's action leaves
// actionResult.
class CheckRecorder {
public:
    CheckRecorder()
        : m_check(Game::Makers::checkBoss,
                  [this, f = Game::Makers::checkBoss.Get()]() -> CoPtr {
                      if (m_started) return f();
                      m_started = true;
                      if (randomState) CRandom::GetInstance()->SetState(*randomState);
                      CRandom::GetInstance()->GetState(run.before);
                      m_inside = true;
                      return Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(f(), [this] {
                          m_inside = false;
                          CRandom::GetInstance()->GetState(run.after);
                          run.loadedMapAfter = Game::LoadedMapId;
                          run.storyAfter = GameWork::World().turn.story;
                          run.done = true;
                      });
                  }),
          m_readMap(Game::Makers::readMap,
                    [this, f = Game::Makers::readMap.Get()](Game::GameBehaviour& b, int map) {
                        if (m_inside)
                            run.scenes.push_back("map " + std::to_string(map) + " story " +
                                                 std::to_string(GameWork::World().turn.story));
                        f(b, map);
                    }),
          m_position(Game::Makers::setMapPosition,
                     [this, f = Game::Makers::setMapPosition.Get()](Game::GameBehaviour& b, int c, int r) {
                         if (m_inside) run.scenes.push_back("at " + std::to_string(c) + " " + std::to_string(r));
                         f(b, c, r);
                     }),
          m_bossIn(Game::Makers::bossIn,
                   [this](int entrance) {
                       if (m_inside) run.entrances.push_back(entrance);
                       Game::BossInResult = entranceResult;
                       return Game::GameBehaviour::MakeCo<BossInEndsAtOnce>(entrance);
                   }),
          m_action(GameWork::MagicSteps::bossEvent, [this]() -> CoPtr {
              ++run.actions;
              return Game::GameBehaviour::MakeCo<Once>(
                  [this] { GameWork::Magic::GetInstance().bossEventResult = actionResult; });
          }) {}

    CheckRun run;
    std::optional<CRandom::State> randomState;
    int entranceResult = 0;
    int actionResult = 0;

private:
    bool m_started = false;
    bool m_inside = false;
    Game::Maker<CoPtr()>::Scope m_check;
    Game::Maker<void(Game::GameBehaviour&, int)>::Scope m_readMap;
    Game::Maker<void(Game::GameBehaviour&, int, int)>::Scope m_position;
    Game::Maker<std::shared_ptr<Game::CoBossIn>(int)>::Scope m_bossIn;
    Game::Maker<CoPtr()>::Scope m_action;
};

} // namespace BossCheckTest

class BossCheck : public BoardModeTest {
protected:
    // Builds a record of computer players (the boss slot empty, no darkness, area 0), lets adjust
    // change the live record, and plays the turn cycle until its first boss check has ended.
    void RunFirstCheck(int players, const std::function<void()>& adjust, BossCheckTest::CheckRecorder& recorder,
                       TurnTest::StepLog& log, int budget = 3000) {
        TestSupport::BoardRecord board;
        for (int i = 0; i < players; ++i)
            board.Computer();
        board.Calendar(1, 2).CurrentPlayer(0);
        UseRecord(board);
        GameWork::TURN& turn = GameWork::World().turn;
        turn.map_size = 2;
        turn.dark = 0;
        turn.story = 0;
        turn.event = 1;
        turn.boss = 0;
        turn.bs_cnt = 0;
        BossCheckTest::Boss() = GameWork::EnemyParam();
        adjust();
        (void)log;
        Hold({{5, 0x10}});
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        ASSERT_TRUE(TurnTest::Play([&] { return recorder.run.done; }, budget, "the first boss check"));
    }
};
