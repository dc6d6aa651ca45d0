#include "foundation/GameMain.h"
#include "kernel/Application.h"
#include "kernel/FramePacing.h"
#include "kernel/platform/OsFile.h"
#include "kernel/platform/OsWindow.h"
#include "title/InstallModes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The game runs in a child process (it owns the kernel, the window and the program's globals),
// which reports two times in seconds: start-up to the first presented frame, and the mean cost of
// one frame of the loop while the logo runs (update, drawing and present, without the pacing wait).
struct GameTimes {
    double startup = -1;
    double frame = -1;
};

GameTimes MeasureGame(int frames) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        GameTimes t;
        const char* error = "";
        if (Kernel::Platform::CreateMainWindow(&error)) {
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
        }
        (void)!write(fds[1], &t, sizeof t);
        _exit(0);
    }
    close(fds[1]);
    GameTimes t;
    if (read(fds[0], &t, sizeof t) != static_cast<ssize_t>(sizeof t)) t = {};
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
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

void GameFrameWithLogo(benchmark::State& state) {
    for (auto _ : state) {
        const GameTimes t = MeasureGame(120);
        if (t.frame < 0) {
            state.SkipWithError("the game did not start");
            break;
        }
        state.SetIterationTime(t.frame);
    }
}
BENCHMARK(GameFrameWithLogo)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
