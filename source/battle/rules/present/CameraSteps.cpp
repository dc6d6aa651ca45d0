/*
 * Stateless helpers for camera movement: the caller keeps each value, step and target and passes
 * them in again on every pass. A step is computed once, then advanced until the value lands on its
 * target.
 */
#include "battle/rules/present/CameraSteps.h"

#include <algorithm>
#include <cmath>

namespace Battle {

float CalcAngleStep(float& target, float& current, int frames) {
    frames = std::max(frames, 1);
    float d = target - current;
    // From 10 to 350 the difference is 340, so current becomes 370 and the camera turns by -20.
    if (std::fabs(d) > 180.0f) {
        if (d >= 0.0f)
            current += 360.0f;
        else
            target += 360.0f;
        d = target - current;
    }
    float step = d / static_cast<float>(frames);
    // fmod keeps the sign of d, so only positive turns are rounded up: 25 degrees over 10 frames
    // leaves 5, above 4, and the step becomes 3.5.
    if (std::fmod(static_cast<double>(d), static_cast<double>(frames)) > static_cast<double>(4 * frames / 10))
        step += 1.0f;
    return step;
}

void AdvanceTweenValue(float& value, float& step, float target) {
    if (step == 0.0f) return;
    value += step;
    if ((step > 0.0f && value >= target) || (step < 0.0f && value <= target)) {
        value = target;
        step = 0.0f;
    }
}

void AdvanceTweenDistance(float& value, float& step, float target) {
    value += step;
    if ((step >= 0.0f && value >= target) || (step < 0.0f && value <= target)) {
        value = target;
        step = 0.0f;
    }
}

float WrapAppliedAngle(float angle) {
    return angle >= 360.0f ? angle - 360.0f : angle;
}

float WrapRelativeAngle(float angle) {
    return angle < 0.0f ? 360.0f + angle : angle;
}

void FloorLookAt(std::array<float, 4>& point) {
    for (std::size_t i = 0; i < 3; ++i)
        point[i] = std::floor(point[i]);
}

bool StepShake(std::array<float, 3>& shake, float shrink) {
    // Sampled before shrinking: with shrink 1, a component goes 3, -2, 1, 0, and only the
    // following pass returns true.
    const bool allZero = shake[0] == 0.0f && shake[1] == 0.0f && shake[2] == 0.0f;
    for (float& v : shake) {
        if (v > 0.0f)
            v = -std::max(v - shrink, 0.0f);
        else if (v < 0.0f)
            v = std::max(-v - shrink, 0.0f);
        if (v == 0.0f) v = 0.0f; // no negative zero
    }
    return allZero;
}

} // namespace Battle
