// Presentation operations of the choice phases on the null presentation: the camera, the fighters'
// animations and the status marks. They change no rule state; the slot records they are given keep
// what the rules read (the animation step counts on).
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

// The per-frame callback that jitters the shaking slots' models around their home places.
void ShakeSlotModelsCallback(std::shared_ptr<QXFramework::Behaviour> behaviour);
// Applies the stage's standard battle camera at once.
void ApplyStandardCamera();
// Fills the slot's animation table for its animation set.
void RegisterSlotAnimes(int slot);
// Plays the slot's base animation + step with the mode; the step counts on by one.
void PlaySlotAnimeStep(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int mode);
// Plays the stance that fits the combatant's condition.
void SetSlotStance(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot);
// Shows the status marks of the four slots and makes the coin model and sprites the behaviour's
// model entry 14 and sprite entry 3.
void ShowStatusMarks(QXFramework::Behaviour& behaviour);
// Fades an object out over frames (flags as the timed works take them).
void FadeObjectOut(const std::shared_ptr<QXFramework::Object>& object, int frames, int flags);

} // namespace Battle
