// One whole headless battle between a computer player and a monster: the real battle behaviour with
// its host on the board, its choices (opponent, plea, coin toss, commands) made by the computer, the
// rules of both actions and the null direction, on the null devices; the messages end at once.
#include "battle/flow/BattleBehaviour.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "screen/ModeManager.h"
#include "game/mode/GameFlags.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameMain.h"
#include "game/square/DispatchServices.h"
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int kBattles = 20;

// Starts one battle after the other and counts those that have ended.
class BattleScene : public Game::GameBehaviour {
public:
    static inline int ended = 0;
    static inline bool running = false;

    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_resume != 0) ++ended;
        m_resume = 1;
        running = true;
        const std::array<std::int32_t, 2> fighters = {0, 4};
        GameWork::EnemyParam& monster = GameWork::World().enemies[0].m_param;
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &monster, 0, at);
        monster.p.hp = monster.p.max_hp = 999;
        GameWork::GetPlayerParam(0).p.hp = GameWork::GetPlayerParam(0).p.max_hp = 999;
        // As the player's turn leaves the input: its pad, and the automatic input of a computer.
        Game::PointPadAt(0);
        Game::UpdateCpuInputFlag(0);
        Battle::BtStartBattle(*this, int(fighters.size()), fighters.data());
        return true;
    }
};

// The child: the mean time of a battle in seconds, -1 when the battles did not run.
double RunBattles() {
    if (!Bench::StartLoadedGame(true)) return -1;
    GameWork::Player computer(0, 0);
    computer.m_param.com = 1;
    computer.m_param.p_com = 1;
    computer.m_param.p.status[29] = -1;
    GameWork::CurrentState().players = {computer};
    GameWork::World().currentPlayer = 0;
    Game::OnlineGame = 0;
    using BattleMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope real(Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost);
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                            const std::vector<QXFramework::String_Arg>&, int)>::Scope
        messages(Game::Makers::messageWait, [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
            return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
        });
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(
        Game::GameMain::firstBehaviour, [] { return QXFramework::Behaviour::Create<BattleScene>(); });
    for (int i = 0; i < 600 && !(Game::GameMain::Current() &&
                                 ModeManager::GetInstance().Current() == Game::GameMain::Current());
         ++i) {
        if (!ModeManager::GetInstance().IsSwitchPending()) ChangeModeToGameMain(0);
        GameHarness::Frame();
    }
    for (int i = 0; i < 600 && !BattleScene::running; ++i)
        GameHarness::Frame();
    if (!BattleScene::running) return -1;
    const int start = BattleScene::ended;
    const auto t0 = std::chrono::steady_clock::now();
    // The battle's loaders read their files in real time while the unpaced frames poll them, so the
    // bound is a time, not a frame count.
    while (BattleScene::ended < start + kBattles && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(120))
        GameHarness::Frame();
    const auto t1 = std::chrono::steady_clock::now();
    if (BattleScene::ended < start + kBattles) return -1;
    return std::chrono::duration<double>(t1 - t0).count() / kBattles;
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_BATTLE")) return false;
    benchmark::RegisterBenchmark("BattleChild", [](benchmark::State& state) {
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_BATTLE", RunBattles());
    })->Iterations(1);
    return true;
}();

void HeadlessMonsterBattle(benchmark::State& state) {
    for (auto _ : state) {
        double t = -1;
        if (!Bench::MeasureInChild("MASU_BENCH_BATTLE", "BattleChild", t) || t < 0) {
            state.SkipWithError("the battles did not run");
            break;
        }
        state.SetIterationTime(t);
    }
    state.SetLabel("null device");
}
BENCHMARK(HeadlessMonsterBattle)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
