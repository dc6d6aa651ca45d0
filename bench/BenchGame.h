// The game in a benchmark child process: started headless on the renderer or the null devices, run
// until the start-up loader has finished (at most a minute).
#pragma once

#include "foundation/core/GameGlobals.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "shell/GameMain.h"
#include "kernel/app/Application.h"
#include "kernel/platform/OsFile.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/thread/FramePacing.h"
#include "title/InstallModes.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <cstdlib>
#include <thread>

namespace Bench {

// False when the device could not be made.
inline bool StartLoadedGame(bool nullDevices) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* error = "";
    if (nullDevices ? !Kernel::Platform::StartWithoutWindow(&error)
                    : !Kernel::Platform::CreateMainWindow(&error))
        return false;
    Kernel::SetDevices(nullDevices ? Kernel::Devices::Null : Kernel::Devices::Real);
    Kernel::SetProgramFolder(Kernel::Platform::ExecutableFolder());
    Kernel::SetManualPacing(true);
    Kernel::Initialize();
    InstallGameModes();
    GameHarness::Start();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((ResourceLoadState == 0 || LoaderThreadId.load() != 0) &&
           std::chrono::steady_clock::now() < until) {
        GameHarness::Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The rest of a computer players' game once its players are in state: story 1, week 1, the
// generator seeded with seed, a new world's villages, fast messages and moves, no help, offline.
inline void SetUpComputerWorld(GameWork::GameState& state, std::int32_t seed) {
    GameWork::WorldRecord& world = state.world;
    for (auto& enemy : world.enemies)
        enemy.m_param.p.status[29] = -1;
    world.currentPlayer = 0;
    world.turn.story = 1;
    world.turn.week = 1;
    world.turn.day = 0;
    world.gameLevel = 0;
    state.random = std::make_shared<CRandom>(seed);
    Game::InitVillageTable();
    GameWork::Est& options = GameWork::EstInstance();
    options.m_msgSpeed = GameWork::Est::SpeedFast;
    options.m_moveSpeed = GameWork::Est::SpeedFast;
    options.m_help = GameWork::Est::Off;
    GameWork::PevInstance().m_PlayWeek = 0;
    Game::OnlineGame = 0;
}

} // namespace Bench
