// One frame of a fighter model's travel toward its target: gravity on a jump, and which axes have
// arrived (an arrived axis is snapped to the target and stops).
#pragma once

#include <array>

namespace Battle {

inline constexpr float kGravityStep = 1.27f;
inline constexpr float kMaxFallSpeed = 50.0f;
inline constexpr int kArrivedX = 1, kArrivedY = 2, kArrivedZ = 4, kArrivedAll = 7;

struct MotionStep {
    // Bits of the arrived axes.
    int arrived = 0;
    // The model was moving vertically and has come down on the floor (y = 0) this frame.
    bool landed = false;
};

// position has already moved by velocity this frame. Without straight, a model above its ground
// (y below groundY; y grows downwards) speeds up its fall by 1.27 up to 50, and the y axis arrives
// only while falling at or below the target. x and z (and y of a straight move) arrive when their
// speed is 0 or the position has passed the target in the direction of travel.
MotionStep StepFighterMotion(std::array<float, 4>& position, std::array<float, 4>& velocity,
                             const std::array<float, 3>& target, bool straight, float groundY);

} // namespace Battle
