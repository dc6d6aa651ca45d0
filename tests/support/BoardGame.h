// The board mode in the test process: enters ChangeModeToGameMain with a board scene as the first
// behaviour, through the real game loop.
#pragma once

#include "foundation/screen/ModeManager.h"
#include "support/BoardScene.h"

#include <memory>
#include <utility>

namespace Game {
class GameMain;
}

namespace TestSupport {

// While a test makes its way to the board, the opening movie hands back to the logo instead of the
// title, whose start would reset the world record that the test has set up.
struct KeepTitleOut {
    ModeManager::Factory previous = std::exchange(ModeFactories::title, ModeFactories::logo);
    ~KeepTitleOut() { ModeFactories::title = std::move(previous); }
    KeepTitleOut() = default;
    KeepTitleOut(const KeepTitleOut&) = delete;
    KeepTitleOut& operator=(const KeepTitleOut&) = delete;
};

// Waits for the start-up loader (the field resources), then requests the board mode in gameMode
// with scene as its first behaviour and runs frames until the scene has run its first step.
// Returns the mode, or null with a test failure.
Game::GameMain* EnterBoard(const std::shared_ptr<BoardScene>& scene, int gameMode = 0, int budget = 300);
// Frames until the start-up loader has finished (false with a failure after that many seconds).
bool WaitForLoader(int seconds = 30);

} // namespace TestSupport
