// One displayed frame of the board mode while the turn's command menu waits for its player, with
// the status and week windows of the board drawn, on the renderer and on the null devices.
#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "framework/script/Behaviour.h"
#include "framework/window/WindowMove.h"
#include "game/menu/CoPlPlay.h"
#include "game/menu/MenuWork.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/CoInitTurn.h"
#include "kernel/app/Application.h"
#include "kernel/platform/OsFile.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/thread/FramePacing.h"
#include "title/InstallModes.h"

#include "BenchChild.h"
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

// The turn cycle's part for one turn: the set-up, then the menu, which waits for the player.
class MenuScene : public Game::GameBehaviour {
public:
    static inline MenuScene* current = nullptr;

    bool operator()(QXFramework::Behaviour::Ptr) override {
        current = this;
        GameWork::PlayerParam& pp = GameWork::GetPlayerParam(0);
        switch (m_resume) {
        case 0:
            m_resume = 1;
            StartCo(Game::CoInitTurn::Create(&pp.p, &pp));
            return true;
        case 1:
            m_resume = 2;
            StartCo(Game::CoPlPlay::Create(&pp.p, &pp));
            return true;
        default:
            return true;
        }
    }
};

constexpr int kFrames = 200;

// The menu waits, and both board windows stand open.
bool MenuOpen() {
    const MenuScene* scene = MenuScene::current;
    if (!Game::GameMain::Current() || !scene) return false;
    return Game::MenuWork::Get().inputState == Game::MenuWork::kInputCommandMenu &&
           QXFramework::Behaviour::IsWindowOpen(3) &&
           scene->statusWindow.GetState() == Window::WindowMove::StateOpen &&
           scene->weekWindow.GetState() == Window::WindowMove::StateOpen;
}

// The child: the mean cost of a frame in seconds, -1 when the menu did not open.
double RunMenu(bool nullDevices) {
    if (!Bench::StartLoadedGame(nullDevices)) return -1;
    GameWork::Player human(0, 0), computer(1, 0);
    human.m_param.pad_slot = 4;
    human.m_param.p.status[29] = -1;
    computer.m_param.com = 1;
    computer.m_param.p.status[29] = -1;
    GameWork::CurrentState().players = {human, computer};
    GameWork::World().currentPlayer = 0;
    GameWork::EstInstance().m_doublespd = GameWork::Est::DoubleOff;
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedNormal;
    Game::OnlineGame = 0;
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(
        Game::GameMain::firstBehaviour, [] { return QXFramework::Behaviour::Create<MenuScene>(); });
    for (int i = 0; i < 600 && !(Game::GameMain::Current() &&
                                 ModeManager::GetInstance().Current() == Game::GameMain::Current());
         ++i) {
        if (!ModeManager::GetInstance().IsSwitchPending()) ChangeModeToGameMain(0);
        GameHarness::Frame();
    }
    for (int i = 0; i < 600 && !MenuOpen(); ++i)
        GameHarness::Frame();
    for (int i = 0; i < 40; ++i) // the windows finish moving in
        GameHarness::Frame();
    if (!MenuOpen()) return -1;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        GameHarness::Frame();
    const auto t1 = std::chrono::steady_clock::now();
    return MenuOpen() ? std::chrono::duration<double>(t1 - t0).count() / kFrames : -1;
}

const bool s_child = [] {
    if (!std::getenv("MASU_BENCH_MENU")) return false;
    benchmark::RegisterBenchmark("CommandMenuChild", [](benchmark::State& state) {
        int fd = -1, null = 0;
        if (std::sscanf(std::getenv("MASU_BENCH_MENU"), "%d,%d", &fd, &null) != 2 || fd < 0) _exit(2);
        for (auto _ : state)
            Bench::ReportToParent("MASU_BENCH_MENU", RunMenu(null != 0));
    })->Iterations(1);
    return true;
}();

double MeasureMenu(bool nullDevices) {
    double t = -1;
    return Bench::MeasureInChild("MASU_BENCH_MENU", "CommandMenuChild", t, nullDevices ? "1" : "0") ? t : -1;
}

// Argument: 0 the renderer, 1 the null devices.
void CommandMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        const double t = MeasureMenu(state.range(0) != 0);
        if (t < 0) {
            state.SkipWithError("the command menu did not open");
            break;
        }
        state.SetIterationTime(t);
    }
    state.SetLabel(state.range(0) ? "null device" : "renderer");
}
BENCHMARK(CommandMenuFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
