// One displayed frame of the board mode with fast-forward off, and held at 3 and at 5 passes, on the
// renderer and on the null devices. The scene puts the eight road sprites on the board, animated,
// and types a message in the message window, again and again.
#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/script/GameBehaviour.h"
#include "kernel/app/Application.h"
#include "kernel/platform/OsFile.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/thread/FramePacing.h"
#include "title/InstallModes.h"

#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A board scene that shows every road sprite set once, looping, and types a message over and over:
// the first opens the window, the next ones clear it and type again.
class RoadScene : public Game::GameBehaviour {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_resume == 0) {
            const Game::FieldResources& block = Game::GetFieldResources();
            AddSpriteAnimes({block.roadSprites.begin(), block.roadSprites.end()});
            for (int i = 0; i < static_cast<int>(block.roadSprites.size()); ++i)
                CreateSpriteObjectAt(i, i, 0, -280 + 80 * i, 0, 0x10 | 2);
        }
        MessageWaitString("The road sprites turn while this line is typed\ninto the message window, "
                          "one character\nafter another, and typed again.",
                          m_resume == 0 ? 1 : 3);
        m_resume = 1;
        return true;
    }
};

// The passes of the board mode's Main so far.
std::uint64_t BoardPasses() {
    Game::GameMain* mode = Game::GameMain::Current();
    return mode ? mode->GetMain().GetPassCount() : 0;
}

constexpr int kFrames = 200;

struct BoardTimes {
    double frame = -1; // mean cost of a frame in seconds
    double passes = 0; // passes of Main a frame
};

// The child: the board mode at the given passes.
BoardTimes RunBoard(int passes, bool nullDevices) {
    if (!Bench::StartLoadedGame(nullDevices)) return {};
    GameWork::Player player(0, 0);
    player.m_param.pad_slot = 4;
    GameWork::CurrentState().players.assign(1, player);
    GameWork::EstInstance().m_doublespd = passes == 5 ? GameWork::Est::DoubleOn : GameWork::Est::DoubleOff;
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedNormal;
    // An offline game: its human fast-forwards while a message waits.
    Game::OnlineGame = 0;
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(
        Game::GameMain::firstBehaviour, [] { return QXFramework::Behaviour::Create<RoadScene>(); });
    for (int i = 0; i < 600 && !(Game::GameMain::Current() &&
                                 ModeManager::GetInstance().Current() == Game::GameMain::Current());
         ++i) {
        if (!ModeManager::GetInstance().IsSwitchPending()) ChangeModeToGameMain(0);
        GameHarness::Frame();
    }
    if (!Game::GameMain::Current()) return {};
    GameHarness::beforeFrame = [passes] {
        Game::GameFlags |= 0x1;
        GamepadInstance().Slot(4).hold = passes > 1 ? 0x200 : 0;
    };
    for (int i = 0; i < 40; ++i) // past the switch's fade-in
        GameHarness::Frame();
    const std::uint64_t before = BoardPasses();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        GameHarness::Frame();
    const auto t1 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(t1 - t0).count() / kFrames,
            static_cast<double>(BoardPasses() - before) / kFrames};
}

const bool s_child = [] {
    const char* request = std::getenv("MASU_BENCH_BOARD");
    if (!request) return false;
    benchmark::RegisterBenchmark("BoardChild", [](benchmark::State& state) {
        int passes = 0, fd = -1, null = 0;
        if (std::sscanf(std::getenv("MASU_BENCH_BOARD"), "%d,%d,%d", &passes, &fd, &null) != 3 || fd < 0)
            _exit(2);
        for (auto _ : state) {
            const BoardTimes t = RunBoard(passes, null != 0);
            (void)!write(fd, &t, sizeof t);
            _exit(0);
        }
    })->Iterations(1);
    return true;
}();

// A fresh process for each measurement: the game owns the kernel and the program's globals.
BoardTimes MeasureBoard(int passes, bool nullDevices) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        char request[64];
        std::snprintf(request, sizeof request, "%d,%d,%d", passes, fds[1], nullDevices ? 1 : 0);
        setenv("MASU_BENCH_BOARD", request, 1);
        execl("/proc/self/exe", "masu_bench", "--benchmark_filter=^BoardChild", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    BoardTimes t;
    if (pid < 0 || read(fds[0], &t, sizeof t) != static_cast<ssize_t>(sizeof t)) t = {};
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return t;
}

// Arguments: passes (1, 3, 5), then 0 the renderer or 1 the null devices.
void BoardModeFrame(benchmark::State& state) {
    const int passes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const BoardTimes t = MeasureBoard(passes, state.range(1) != 0);
        if (t.frame < 0) {
            state.SkipWithError("the board mode did not start");
            break;
        }
        if (t.passes != passes) {
            state.SkipWithError("the frames did not run the passes asked for");
            break;
        }
        state.SetIterationTime(t.frame);
    }
    state.SetLabel(std::to_string(passes) + (passes == 1 ? " pass, " : " passes, ") +
                   (state.range(1) ? "null device" : "renderer"));
}
BENCHMARK(BoardModeFrame)
    ->ArgsProduct({{1, 3, 5}, {0, 1}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

} // namespace
