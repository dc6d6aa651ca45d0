/*
 * Settles a fighter model's position after it has moved for the frame, snapping and stopping the
 * axes that have arrived. Straight moves treat the three axes alike, while jumps give y its own
 * gravity and arrival rule.
 */
#include "battle/rules/present/MotionSteps.h"

#include <algorithm>

namespace Battle {

namespace MotionStepsLocal {

// A straight axis: arrived when still or past the target; snapped there.
bool ArriveStraight(float& position, float& velocity, float target) {
    // An axis without speed counts as arrived wherever it stands, and its position is not
    // corrected.
    if (velocity == 0.0f) return true;
    if ((velocity > 0.0f && position >= target) || (velocity < 0.0f && target >= position)) {
        position = target;
        velocity = 0.0f;
        return true;
    }
    return false;
}

} // namespace MotionStepsLocal

MotionStep StepFighterMotion(std::array<float, 4>& position, std::array<float, 4>& velocity,
                             const std::array<float, 3>& target, bool straight, float groundY) {
    MotionStep step;
    // Read before gravity and arrival change the speed, since arrival sets it to 0 and the landing
    // test would miss the movement.
    const bool movingVertically = velocity[1] != 0.0f;
    if (!straight && position[1] < groundY) velocity[1] = std::min(velocity[1] + kGravityStep, kMaxFallSpeed);
    if (MotionStepsLocal::ArriveStraight(position[0], velocity[0], target[0])) step.arrived |= kArrivedX;
    if (MotionStepsLocal::ArriveStraight(position[2], velocity[2], target[2])) step.arrived |= kArrivedZ;
    bool yArrived;
    if (straight) {
        yArrived = MotionStepsLocal::ArriveStraight(position[1], velocity[1], target[1]);
    } else {
        // A negative speed means rising, so a jump can pass the target height on its way up
        // without arriving.
        yArrived = velocity[1] >= 0.0f && position[1] >= target[1];
        if (yArrived) {
            position[1] = target[1];
            velocity[1] = 0.0f;
        }
    }
    if (yArrived) step.arrived |= kArrivedY;
    step.landed = movingVertically && yArrived && position[1] == 0.0f;
    return step;
}

} // namespace Battle
