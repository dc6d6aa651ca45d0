// Steps that several effect classes share: counts under the battle speed rule, the impact (hit
// code) writer, the first free object id, the animation-finished test, point-light lighting of
// the fighters, the stage draw mode, depth and blend overrides, the camera shake, and the fade-out
// of a model that is removed once it has turned invisible.
#pragma once

#include "battle/magic/BtMagic.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace QXFramework {
class S3DObject;
class SPR3DObject;
} // namespace QXFramework

namespace Battle {

struct TaWork;

// n / the frame divisor (integer division): a count marked "per frame". Unchanged in fast mode.
int PerFrame(int n);
// The same with a real division, then truncation.
int PerFrameReal(int n);

// The impact of a blow the battle rules answer: writes the hit phase.
void WriteHitCode(int code);
// The impact of a single-target attack magic: 3, or 2 while a weapon special's effect code is set
// (the scene then plays as the weapon's extra effect and the weapon blow's damage is shown).
void WriteMagicImpact();

// The lowest object id 0-31 that no 3D object of the behaviour's scene uses; -1 when all are.
int FirstFreeObjectId(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
// Whether a one-shot animation (play mode 6) of the object has ended.
bool IsAnimeFinished(const std::shared_ptr<QXFramework::S3DObject>& object);
// Sets or clears the point-light attribute (0x200) on the four slots' model objects.
void SetSlotPointLight(bool on);
// The stage's draw mode: bit 0 the background layer, bit 1 the 3D stage (3 normal, 0 hidden).
void SetStageDrawMode(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int mode);
// The object's depth word: bit 0 depth test, bit 1 depth write (default 3).
void SetDepthBits(const std::shared_ptr<QXFramework::S3DObject>& object, int bits);
// Draws every primitive of the object's model with the given blend kind.
void SetBlendOverride(const std::shared_ptr<QXFramework::S3DObject>& object, int blendKind);
// Starts the battle camera's shake with the three amplitudes.
void StartCameraShake(float x, float y, float z);
// Fades the object out over frames with a TA_WORK (the flags given, 3 when 0) and keeps it in an
// effect slot of type 6 that removes it once it is hidden; returns the work.
TaWork* FadeOutAndRemove(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                         const std::shared_ptr<QXFramework::S3DObject>& object, int frames, int flags = 3);
// Hides a sprite (visibility 0), takes it out of the scene's lists and lets go of it.
void TakeDownSprite(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                    std::shared_ptr<QXFramework::SPR3DObject>& sprite);
// When the battle camera follows one of the points (a scene's object about to go), it stays where
// it is instead.
void StopCameraFollowing(std::initializer_list<const float*> points);
// The scheduler's frame count (advanced once a frame whatever the battle speed), read under its
// lock: what scenes space their repeated sounds by.
std::uint64_t SchedulerFrameCount();

} // namespace Battle
