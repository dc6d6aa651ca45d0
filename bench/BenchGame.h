// The game in a benchmark child process: started headless on the renderer or the null devices, run
// until the start-up loader has finished (at most a minute).
#pragma once

#include "foundation/core/GameGlobals.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/Player.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Behaviour.h"
#include "random/CRandom.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "kernel/app/Application.h"
#include "kernel/platform/OsFile.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/thread/FramePacing.h"
#include "title/InstallModes.h"

#include <chrono>
#include <cstdint>
#include <functional>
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

// A board game of one player on the main board's square (13, 32) holding item, whose mode starts
// with the behaviour first makes. False when the board mode did not come (the mode is entered
// again each frame until it does, at most 600 frames).
inline bool EnterItemBoard(int item, const std::function<QXFramework::Behaviour::Ptr()>& first) {
    GameWork::Player player(0, 0);
    player.m_param.pad_slot = 4;
    player.m_param.p.cx = 13;
    player.m_param.p.cy = 32;
    player.m_param.item[0] = item;
    player.m_param.n_item = 1;
    GameWork::CurrentState().players.assign(1, player);
    Game::OnlineGame = 0;
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope scope(Game::GameMain::firstBehaviour, first);
    for (int i = 0; i < 600 && !(Game::GameMain::Current() &&
                                 ModeManager::GetInstance().Current() == Game::GameMain::Current());
         ++i) {
        if (!ModeManager::GetInstance().IsSwitchPending()) ChangeModeToGameMain(0);
        GameHarness::Frame();
    }
    return Game::GameMain::Current() != nullptr;
}

} // namespace Bench
