// The presentation state of an action outside the effect player: the weapon trails and their table
// of eight, the hit sounds, the per-frame motion of the fighters and thrown objects, the floating
// number's animation, and the resets between actions.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Kernel {
struct CMatrix;
}
namespace QXFramework {
class S3DObject;
}

namespace Battle {

class ImageObject;

inline constexpr int kImageObjects = 8;
using Point3 = std::array<float, 3>;
using Colour3 = std::array<int, 3>;

// One entry of the table of weapon trails.
struct ImageObjectEntry {
    std::uint8_t used = 0;
    std::shared_ptr<ImageObject> object;
};
std::array<ImageObjectEntry, kImageObjects>& ImageObjectTable();

// A weapon trail following the anchor matrix, or part `part` of the model object; the index of its
// entry in the table of eight, -1 when all are taken.
int AddImageObject(const std::shared_ptr<QXFramework::Behaviour>& behaviour, std::shared_ptr<Kernel::CMatrix> anchor,
                   std::shared_ptr<QXFramework::S3DObject> modelObject, int part, const Point3& tip, const Point3& base,
                   const Colour3& colour, int length);
int CreateImageObjectAt(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                        std::shared_ptr<Kernel::CMatrix> anchor, const Point3& tip, const Point3& base,
                        const Colour3& colour, int length);
// The trail at the vertex of model part `part` farthest out along the axis (0 x, 1 y, 2 z).
int CreateImageObjectAtWeaponTip(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                 const std::shared_ptr<QXFramework::S3DObject>& modelObject, int part, int axis,
                                 const Colour3& colour);
void RemoveImageObject(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int index);
// Whether entry index of the table is in use.
bool IsImageObjectUsed(int index);

// Damage 0: SE 11; a miss: 122; else the sound, or for 173 the sound of the attack effect.
void PlayHitSound(int damage, int sound);
void ResetActionEffects(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
void ResetMagicEffects(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
// Per-frame callbacks of an action: fighters' and thrown objects' motion, the floating number.
void UpdateActionMotion(std::shared_ptr<QXFramework::Behaviour> behaviour);
void UpdateDamageNumber(std::shared_ptr<QXFramework::Behaviour> behaviour);
// The callback that does nothing (the third of an action's four).
void EmptyFrameCallback(std::shared_ptr<QXFramework::Behaviour> behaviour);
// Weapons back in hand and stances for the living fighters of both sides and their partners.
void RestoreStances(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
// The fighter's voice line of kind 0-6 (monsters say nothing).
void PlaySlotVoice(int slot, int kind);

inline float Fx12ToFloat(int v) { return float(v) / 4096.0f; }

} // namespace Battle

namespace Battle::Makers {
// Where the battle's hit sounds and voice lines leave it (QXFramework::PlaySE and
// QXFramework::PlayVoiceByKey unless a test records them).
extern Game::Maker<void(int sound)> hitSound;
extern Game::Maker<void(int key1, int key2, int set)> slotVoice;
} // namespace Battle::Makers
