// The fighters' animations and marks that the choice phases and the direction call: the battle
// camera's standard view, registering and stepping a slot's motions, the stance that fits the
// combatant's condition, the status marks of the command phase and fading an object out.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

// The per-frame callback that jitters the shaking slots' models around their home places.
void ShakeSlotModelsCallback(std::shared_ptr<QXFramework::Behaviour> behaviour);
// Applies the battle's standard (command) camera at once.
void ApplyStandardCamera();
// Fills the animation table with the slot's motion group at its animation set's base; the
// animation step starts again at 0.
void RegisterSlotAnimes(int slot);
// Plays the slot's base animation + step with the mode; the step counts on by one.
void PlaySlotAnimeStep(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int mode);
// Plays the stance that fits the combatant's condition and sets its face pattern.
void SetSlotStance(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot);
// Shows the status marks of the four slots (turning every frame) and makes the coin model and
// sprites the behaviour's model entry 14 and sprite entry 3.
void ShowStatusMarks(QXFramework::Behaviour& behaviour);
// Takes the status marks of the present slots out of Main and stops their turning.
void RemoveStatusMarks(QXFramework::Behaviour& behaviour);
// Takes the slots' models, shadows and status marks out of the Main they stand in (the battle's
// clean-up, also when the battle ends early).
void RemoveBattleModels();
// Fades an object out over frames (flags as the timed works take them); an object that is not a
// 3D model is hidden at once.
void FadeObjectOut(const std::shared_ptr<QXFramework::Object>& object, int frames, int flags);

} // namespace Battle
