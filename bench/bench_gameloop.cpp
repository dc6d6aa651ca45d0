#include "shell/GameMain.h"
#include "kernel/app/Application.h"
#include "kernel/thread/FramePacing.h"
#include "kernel/platform/OsFile.h"
#include "kernel/platform/OsWindow.h"
#include "title/InstallModes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The game runs in a child process (it owns the kernel, the window and the program's globals),
// which reports two times in seconds: start-up to the first presented frame, and the mean cost of
// one frame of the loop after it (update, drawing and present, without the pacing wait). The first
// frames are the logo's; it hands over to the opening movie after about 190 frames.
struct GameTimes {
    double startup = -1;
    double frame = -1;
};

// Runs the game in this process on the renderer (an offscreen window, Mesa's llvmpipe here) or on
// the null devices, and returns its two times.
GameTimes RunGame(int frames, bool nullDevices) {
    GameTimes t;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* error = "";
    if (nullDevices ? !Kernel::Platform::StartWithoutWindow(&error) : !Kernel::Platform::CreateMainWindow(&error))
        return t;
    Kernel::SetDevices(nullDevices ? Kernel::Devices::Null : Kernel::Devices::Real);
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    Kernel::SetProgramFolder(Kernel::Platform::ExecutableFolder());
    Kernel::SetManualPacing(true);
    Kernel::Initialize();
    InstallGameModes();
    GameHarness::Start();
    GameHarness::Frame();
    const auto t1 = Clock::now();
    for (int i = 0; i < frames; ++i) GameHarness::Frame();
    const auto t2 = Clock::now();
    t.startup = std::chrono::duration<double>(t1 - t0).count();
    t.frame = std::chrono::duration<double>(t2 - t1).count() / frames;
    return t;
}

// The child: the benchmark program started again with MASU_BENCH_GAME set to "frames,fd,null"
// runs only the benchmark registered here, which runs the game and writes its times to the pipe.
const bool s_child = [] {
    const char* request = std::getenv("MASU_BENCH_GAME");
    if (!request) return false;
    benchmark::RegisterBenchmark("GameChild", [](benchmark::State& state) {
        int frames = 0, fd = -1, null = 0;
        if (std::sscanf(std::getenv("MASU_BENCH_GAME"), "%d,%d,%d", &frames, &fd, &null) != 3 || frames <= 0 ||
            fd < 0)
            _exit(2);
        for (auto _ : state) {
            const GameTimes t = RunGame(frames, null != 0);
            (void)!write(fd, &t, sizeof t);
            _exit(0);
        }
    })->Iterations(1);
    return true;
}();

// A fresh process (not a fork: the benchmarks before may have made a window and threads).
GameTimes MeasureGame(int frames, bool nullDevices = false) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        char request[64];
        std::snprintf(request, sizeof request, "%d,%d,%d", frames, fds[1], nullDevices ? 1 : 0);
        setenv("MASU_BENCH_GAME", request, 1);
        execl("/proc/self/exe", "masu_bench", "--benchmark_filter=^GameChild", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    GameTimes t;
    if (pid < 0 || read(fds[0], &t, sizeof t) != static_cast<ssize_t>(sizeof t)) t = {};
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return t;
}

void GameStartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const GameTimes t = MeasureGame(1);
        if (t.startup < 0) {
            state.SkipWithError("the game did not start");
            break;
        }
        state.SetIterationTime(t.startup);
    }
}
BENCHMARK(GameStartupToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// One frame of the logo on the renderer (argument 0) and on the null graphics device (argument 1).
void GameFrameWithLogo(benchmark::State& state) {
    for (auto _ : state) {
        const GameTimes t = MeasureGame(120, state.range(0) != 0);
        if (t.frame < 0) {
            state.SkipWithError("the game did not start");
            break;
        }
        state.SetIterationTime(t.frame);
    }
    state.SetLabel(state.range(0) ? "null device" : "renderer");
}
BENCHMARK(GameFrameWithLogo)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

// An unpaced headless run on the null devices, as the harness runs whole games: 2,000 frames from
// the start (the logo, then the opening movie). Reports frames per second.
void GameUnpacedHeadlessRun(benchmark::State& state) {
    constexpr int kFrames = 2000;
    double frame = 0;
    for (auto _ : state) {
        const GameTimes t = MeasureGame(kFrames, true);
        if (t.frame <= 0) {
            state.SkipWithError("the game did not start");
            break;
        }
        frame = t.frame;
        state.SetIterationTime(t.frame * kFrames);
    }
    if (frame > 0) state.counters["frames_per_second"] = 1.0 / frame;
}
BENCHMARK(GameUnpacedHeadlessRun)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
