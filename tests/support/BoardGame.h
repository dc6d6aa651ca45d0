// The board mode in the test process: enters ChangeModeToGameMain with a board scene as the first
// behaviour, through the real game loop.
#pragma once

#include "screen/ModeManager.h"
#include "support/BoardScene.h"

#include <functional>
#include <memory>
#include <utility>

namespace Game {
class GameMain;
}

namespace TestSupport {

// The frames a wait for a loader thread may take before the test counts the loader as hung: with
// the millisecond each frame gives it, minutes, where the loader of an idle machine takes about a
// second.
constexpr int kLoaderFrames = 200000;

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
// Frames until the start-up loader has finished, however long it takes on a loaded machine (false
// with a failure after that many frames, which only a hanging loader takes).
bool WaitForLoader(int frames = kLoaderFrames);
// Requests the mode that factory makes (without fades) and runs frames until isIt holds for the
// current mode with no switch pending, asking again when the running mode's own request has taken
// the place of the first one. False with a failure after budget frames.
bool EnterMode(const ModeManager::Factory& factory, const std::function<bool(Utility::Task<>*)>& isIt,
               int budget = 1000);

} // namespace TestSupport
