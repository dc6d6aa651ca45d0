// The short-lived effect pieces that live in the effect player's slots (particles with a trail,
// smoke puffs, absorb clouds, fading sprites, fade-colour model pairs, objects moving to a target),
// with their records, creators and per-frame steps; and the small presentation functions the
// effects share: the screen tint, slot outlines, registering an effect's models and sprites,
// scattered sprites and the footstep dust of walking fighters. Every random draw here is the C
// library's rand (visual jitter only; nothing reaches CRandom).
#pragma once

#include "battle/magic/BtMagic.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kernel {
struct CMatrix;
}
namespace QX2D {
class SpriteAnime;
}
namespace QX3D {
class ModelData;
}
namespace QXFramework {
class SPR3DObject;
}

namespace Battle {

struct TaWork;
struct OlWork;

using EffectPoint = std::array<float, 4>;
using EffectBehaviour = std::shared_ptr<QXFramework::Behaviour>;

// Particle with a trail: four trail sprites, trail 0 nearest the head.
struct MGC_PRTCL {
    std::array<std::shared_ptr<QXFramework::SPR3DObject>, 4> trail;
};
// Absorb cloud controller: angles in 1/4096 of a turn and the parent transform of its particles
// (its translation is the cloud's centre).
struct MGC_ABS {
    std::int32_t angleX = 0, angleY = 0, angleZ = 0;
    std::shared_ptr<Kernel::CMatrix> matrix;
};
struct MGC_ABS_P {
    std::int32_t radius = 0;
};
// A model faded out by a TA_WORK, removed once hidden.
struct MGC_FD_CLR {
    TaWork* fade = nullptr;
};
// Smoke puff: alpha and fade step in 1/4096 of 0-255, growth in 1/4096 scale units a frame.
struct MGC_SMOKE {
    std::int32_t alpha = 0;
    std::int32_t fadeStep = 0;
    std::uint8_t grow = 0;
    std::int32_t growthStep = 0;
};
// An object moving to a target (1/4096 scene units); made by the effects.
struct MGC_TRGT {
    std::uint8_t moving = 0;
    std::int32_t x = 0, y = 0, z = 0;
};

// A ring of smoke puffs (36 bytes; the data format the direction scripts share).
struct MgcSmokeRing {
    // Centre in 1/4096 units.
    std::int32_t x = 0, y = 0, z = 0;
    std::int32_t spare = 0;
    std::int16_t radialSpeed = 0;
    std::int16_t normalSpeed = 0;
    std::int16_t lifetime = 0;
    // 1/4096 units.
    std::int16_t scale = 0;
    // Degrees between puffs; 360 or more gives one puff.
    std::int16_t angleStep = 360;
    std::int16_t radius = 0;
    // 0: entry 0 and animation 2.
    std::uint8_t spriteEntry = 0;
    std::uint8_t spriteAnimation = 0;
    std::uint8_t alpha = 0;
    std::uint8_t mode = 0;
    // 0 a horizontal ring, otherwise vertical.
    std::int32_t plane = 0;
};
static_assert(sizeof(MgcSmokeRing) == 36);

// Creators.
void CreateMgcParticle(const EffectBehaviour& behaviour, const EffectPoint& position, const EffectPoint& velocity);
void EmitParticleBurst(const EffectBehaviour& behaviour, const EffectPoint& position);
// `unused` is passed by the callers and not read.
void StartMgcAbsorb(const EffectBehaviour& behaviour, const EffectPoint& centre, int radius, int unused,
                    BtMagic::AbsorbList& list, int spriteAnimation);
void ClearEffectSlots(const EffectBehaviour& behaviour, BtMagic::AbsorbList& list);
// Puts an absorb particle on a random point of the sphere of radius about its parent's origin, with
// a velocity that brings it to the origin in 10-41 frames (C rand).
void PlaceAbsorbParticle(QXFramework::SPR3DObject& sprite, int radius);
// The battle stage model's transform, which the fighters stand on (null without a stage model).
std::shared_ptr<Kernel::CMatrix> StageTransform(const EffectBehaviour& behaviour);
void StartMgcFadeColour(const EffectBehaviour& behaviour, int slot);
std::shared_ptr<QXFramework::SPR3DObject> CreateMgcSmoke(const EffectBehaviour& behaviour, const EffectPoint& position,
                                                         const EffectPoint& velocity, float scale, int lifetime,
                                                         int alpha, unsigned mode, int spriteEntry,
                                                         int spriteAnimation);
std::shared_ptr<QXFramework::SPR3DObject> CreateMgcSmokeDefault(const EffectBehaviour& behaviour,
                                                                const EffectPoint& position,
                                                                const EffectPoint& velocity, float scale,
                                                                int lifetime, int alpha, unsigned mode);
void EmitMgcSmoke(const EffectBehaviour& behaviour, const MgcSmokeRing& ring);
void LaunchFadingSprite(const EffectBehaviour& behaviour, const EffectPoint& position, int spriteEntry,
                        int spriteAnimation, int scale, int speed);
void ScatterSprite(const EffectBehaviour& behaviour, const EffectPoint& position, float scale);

// Per-frame steps of the piece types.
void FreeWhenFlagsClear(std::shared_ptr<QXFramework::Behaviour> behaviour, BtMagic::EffectSlot* slot);
void UpdateMoveToTarget(std::shared_ptr<QXFramework::Behaviour> behaviour, BtMagic::EffectSlot* slot);
void UpdateMgcSmoke(std::shared_ptr<QXFramework::Behaviour> behaviour, BtMagic::EffectSlot* slot);
void UpdateMgcAbsorb(std::shared_ptr<QXFramework::Behaviour> behaviour, BtMagic::EffectSlot* slot);
void UpdateMgcAbsorbParticle(std::shared_ptr<QXFramework::Behaviour> behaviour, BtMagic::EffectSlot* slot);
void RemoveWhenHidden(std::shared_ptr<QXFramework::Behaviour> behaviour, BtMagic::EffectSlot* slot);
void UpdateMgcParticle(std::shared_ptr<QXFramework::Behaviour> behaviour, BtMagic::EffectSlot* slot);
void UpdateFadingSprite(std::shared_ptr<QXFramework::Behaviour> behaviour, BtMagic::EffectSlot* slot);
// Ends a particle with a trail: frees its slot and takes head and trail down.
void EndMgcParticle(const EffectBehaviour& behaviour, BtMagic::EffectSlot* slot);

// The screen tint of a magic and its end.
void DarkenScreen(const EffectBehaviour& behaviour);
void ClearScreenTint(const EffectBehaviour& behaviour);
// An outline tween on slot's model toward the colour, or toward the model's own colour.
OlWork* StartSlotOutline(int slot, int r, int g, int b, int frames);
OlWork* StartSlotOutlineFromModel(int slot, int frames);
// Ends any outline tween on slot's model and puts its outline back to normal (flag 0x10 cleared).
void ClearSlotOutline(int slot);
// Installs an effect's loaded models (model list entries 14 up, their motions as battle
// animations 47 up) and sprite files (sprite list entries 3 up) into the battle behaviour. Called
// on the game thread after the effect's loader has been joined.
void RegisterEffectModels(const EffectBehaviour& behaviour, const std::vector<std::shared_ptr<QX3D::ModelData>>& models,
                          const std::vector<std::shared_ptr<QX2D::SpriteAnime>>& sprites);
// The footstep dust of slot's moving model; counter counts its steps.
void StepDust(int& counter, const EffectBehaviour& behaviour, int slot);

// The rings emitted so far and the last one (tests read them).
int EmittedSmokeRings();
const MgcSmokeRing& LastSmokeRing();

} // namespace Battle
