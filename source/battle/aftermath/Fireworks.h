// The fireworks of the scenario direction: rockets rise from the bottom of the screen and burst
// over the stage. Two per-frame callbacks of the battle behaviour run them: the launcher starts a
// rocket every few frames in the first free one of four sprite slots, the mover lifts the rockets
// and bursts each one when its fuse has burnt down. Their randomness is the C library's rand():
// nothing they show reaches the game state, so online machines may show different fireworks
// without going out of step.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <memory>

namespace Battle {

// Sprite slots 192-195 of the battle behaviour (registered in Main as 692-695) hold the rockets
// and then their bursts.
inline constexpr int kFirstRocketSprite = 192;
inline constexpr int kRocketSlots = 4;

struct FireworksState {
    // Frames until the next launch.
    int launchCountdown = 0;
    // Frames each rocket still rises before it bursts.
    std::array<int, kRocketSlots> fuses{};
};

// The state of the fireworks, reset when they start.
FireworksState& Fireworks();

// Resets the state and adds the launcher and then the mover to the battle behaviour's per-frame
// callbacks (each only once).
void StartFireworks(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
// Takes both callbacks away and removes the rockets and bursts still shown.
void StopFireworks(const std::shared_ptr<QXFramework::Behaviour>& behaviour);

// The per-frame callbacks.
void LaunchFireworks(std::shared_ptr<QXFramework::Behaviour> behaviour);
void MoveFireworks(std::shared_ptr<QXFramework::Behaviour> behaviour);

} // namespace Battle
