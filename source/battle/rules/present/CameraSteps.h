// The arithmetic of the battle camera's moves: the per-pass angle step of a tween that turns the
// shorter way, the advance of one tweened value, the wrap of an applied angle, the whole-unit
// look-at point a tween starts from, and the damped sign-flipping shake.
#pragma once

#include <array>

namespace Battle {

// Per-pass step that turns current toward target over frames (at least 1). When the two are more
// than 180 degrees apart, one of them is raised by 360 (and written back) so that the camera turns
// the shorter way. A remainder above four tenths of a frame rounds the step up by a whole degree;
// the last pass is then cut at the target.
float CalcAngleStep(float& target, float& current, int frames);

// One pass of a tweened value with a non-zero step: value += step; once it reaches or passes the
// target it stands on the target and the step becomes 0. A zero step changes nothing.
void AdvanceTweenValue(float& value, float& step, float target);

// One pass of the tweened distance: like AdvanceTweenValue, but a zero step that already stands at
// or beyond the target also ends on the target.
void AdvanceTweenDistance(float& value, float& step, float target);

// The angle handed to the camera: reduced by 360 once it is 360 or more (the stored angle keeps
// its size, so a tween through 360 goes on counting up).
float WrapAppliedAngle(float angle);

// A relative tween's target angle: a negative angle becomes 360 + itself.
float WrapRelativeAngle(float angle);

// x, y and z rounded down to whole units; w unchanged.
void FloorLookAt(std::array<float, 4>& point);

// One pass of the shake after its offset has been applied: each non-zero component shrinks by
// shrink (not below 0) and flips its sign. Returns true when all three were already zero, which
// ends the shake.
bool StepShake(std::array<float, 3>& shake, float shrink);

} // namespace Battle
