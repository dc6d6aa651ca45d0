// One resolved action of a battle on the null devices: a player's attack against a defending
// monster, run as the battle runs it (the resolution coroutine on a game behaviour's stack: the hit
// check, the damage formulas, the announcements, which end at once here, the offence and defence
// steps with their pauses, and the direction with its two scripts stepped frame by frame, the blow
// and the after-action influences). The fighters have no models here, so the scripts' waits on
// motions end at once. The fighters are restored before each action so that every action is the
// same kind of work.
#include "battle/resolve/CoBtAnimDirection.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "screen/ModeManager.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr int kActions = 100;

// Prepares the two fighters and starts one action per resume.
class ActionScene : public Game::GameBehaviour {
public:
    static inline int resolved = 0;
    static inline bool running = false;

    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_resume != 0) ++resolved;
        m_resume = 1;
        running = true;
        Prepare();
        GetCoroutines().Start(std::make_shared<Battle::CoBtAnimDirection>(&m_order));
        return true;
    }

private:
    void Prepare() {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        GameWork::EnemyParam& monster = GameWork::World().enemies[0].m_param;
        if (m_resume == 1 && !m_filled) {
            const int at[2] = {5, 5};
            GameWork::EnemyParam::InitFromMonster(12, &monster, 0, at);
            Battle::ResetBattleStateForStart();
            Battle::FillBattleSlot(0, 0);
            Battle::FillBattleSlot(1, 4);
            m_filled = true;
        }
        player.p.hp = player.p.max_hp = 999;
        monster.p.hp = monster.p.max_hp = 999;
        player.p.bt_stat = GameWork::BT_STAT();
        monster.p.bt_stat = GameWork::BT_STAT();
        Battle::GetSide(0).command = Battle::BT_C_ATTACK;
        Battle::GetSide(1).command = Battle::BT_C_DEFEND;
        Battle::State().sides[0].defending = 0;
        Battle::State().sides[1].defending = 1;
        Battle::EndCode = 0;
        m_order = Battle::PL_ODER{0, 1, 0, 1};
    }

    Battle::PL_ODER m_order{};
    bool m_filled = false;
};

// The child: the mean time of one action in seconds, -1 when the actions did not run.
double RunActions() {
    if (!Bench::StartLoadedGame(true)) return -1;
    GameWork::Player human(0, 0);
    human.m_param.pad_slot = 4;
    human.m_param.p.status[29] = -1;
    GameWork::CurrentState().players = {human};
    GameWork::World().currentPlayer = 0;
    Game::OnlineGame = 0;
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                            const std::vector<QXFramework::String_Arg>&, int)>::Scope
        messages(Game::Makers::messageWait, [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
            return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
        });
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(
        Game::GameMain::firstBehaviour, [] { return QXFramework::Behaviour::Create<ActionScene>(); });
    for (int i = 0; i < 600 && !(Game::GameMain::Current() &&
                                 ModeManager::GetInstance().Current() == Game::GameMain::Current());
         ++i) {
        if (!ModeManager::GetInstance().IsSwitchPending()) ChangeModeToGameMain(0);
        GameHarness::Frame();
    }
    for (int i = 0; i < 600 && !ActionScene::running; ++i)
        GameHarness::Frame();
    if (!ActionScene::running) return -1;
    const int start = ActionScene::resolved;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000 * kActions && ActionScene::resolved < start + kActions; ++i)
        GameHarness::Frame();
    const auto t1 = std::chrono::steady_clock::now();
    if (ActionScene::resolved < start + kActions) return -1;
    return std::chrono::duration<double>(t1 - t0).count() / kActions;
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_BATTLE_ACTION")) return false;
    benchmark::RegisterBenchmark("BattleActionChild", [](benchmark::State& state) {
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_BATTLE_ACTION", RunActions());
    })->Iterations(1);
    return true;
}();

void ResolvedBattleAction(benchmark::State& state) {
    for (auto _ : state) {
        double t = -1;
        if (!Bench::MeasureInChild("MASU_BENCH_BATTLE_ACTION", "BattleActionChild", t) || t < 0) {
            state.SkipWithError("the actions did not run");
            break;
        }
        state.SetIterationTime(t);
    }
    state.SetLabel("null device, scripted direction");
}
BENCHMARK(ResolvedBattleAction)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
