// The model side of the battle's presentation: the battle animation table, the 3D objects of the
// combatants and effect models, sprites placed in 3D, playing battle animations, face patterns,
// motion toward points and the status-mark rings. Operations that add or remove objects act on the
// Main of the behaviour they are given.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace GameWork {
class Param;
}
namespace Kernel {
struct CMatrix;
}
namespace QX2D {
class SpriteAnime;
}
namespace QX3D {
class Model;
class ModelData;
} // namespace QX3D
namespace QXFramework {
class S3DObject;
class SPR3DObject;
} // namespace QXFramework

namespace Battle {

using Vector4 = std::array<float, 4>;

// One entry of the battle animation table: which motion of a model a battle animation number plays.
struct AnimeEntry {
    std::int32_t group = 0;
    std::int32_t index = 0;
};
inline constexpr int kAnimeTableSize = 256;
// Entry n of the table; a number outside it reads entry 0's default (motion (0, 0)).
AnimeEntry GetAnimeEntry(int n);
// Writes entry n; a number outside the table is ignored.
void SetAnimeEntry(int n, int group, int index);

// Animation set 0-4 -> the first table entry its motions are registered at (12, 20, 28, 155, 0).
int GetAnimeSetBase(int set);
// The first of the three stance animations of a slot (0, 6, 3, 9).
int GetStanceBase(int slot);
// The face a monster model shows for a battle face pattern 0-5.
int MonsterFacePattern(int pattern);

// Entry index of the behaviour's model or sprite list := the resource; the list grows with empty
// entries when it is shorter.
void PutModelEntry(QXFramework::Behaviour& behaviour, std::size_t index, std::shared_ptr<QX3D::ModelData> data);
void PutSpriteEntry(QXFramework::Behaviour& behaviour, std::size_t index, std::shared_ptr<QX2D::SpriteAnime> anime);

// The slot's model object (null when the slot has no 3D model object).
std::shared_ptr<QXFramework::S3DObject> SlotModelObject(int slot);

// Set while the ending ceremony stands: every type is then an entry of the behaviour's model list.
extern bool EndingSceneFlag;

// Type 0, 2, 4, 6: the fighter model of slot 0, 2, 1, 3 (not while EndingSceneFlag is set); any
// other n: an animated model of entry n of the behaviour's model list. Not yet in Main (PlayModelAnime adds it). Rotation in degrees.
std::shared_ptr<QXFramework::S3DObject> CreateModelObject(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                          int type, const Vector4& position, const Vector4& rotation,
                                                          std::shared_ptr<Kernel::CMatrix> parent);
// A sprite of entry `entry` of the behaviour's sprite list placed in 3D and added to Main.
std::shared_ptr<QXFramework::SPR3DObject> CreateSpriteObject(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                             int entry, int animation, const Vector4& position,
                                                             int flags, std::shared_ptr<Kernel::CMatrix> parent,
                                                             float value, bool front);
void RemoveSceneObject(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                       const std::shared_ptr<QXFramework::Object>& object);
void SetObjectLayer(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                    const std::shared_ptr<QXFramework::Object>& object, int n);
// Plays battle animation `number` on the object (mode 0 loops, any other plays once); adds the
// object to Main when it is not there yet.
void PlayModelAnime(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                    const std::shared_ptr<QXFramework::S3DObject>& object, int number, int mode);
// The hit reaction of a slot, with the impact effect when withImpact is set (value: the other slot).
void PlayHitReaction(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int value, bool withImpact);
void SetModelPattern(const std::shared_ptr<QX3D::Model>& model, int pattern);
void SetSlotModelPattern(int slot, int pattern);
// 150 + the height offset of the combatant's class or monster row.
float GetSlotHeightOffset(int slot);

// Velocity from start toward target at speed / fast-mode factor (integer division); returns that
// speed (0: velocity zero).
int CalcVelocityToward(const Vector4& start, const Vector4& target, Vector4& velocity, int speed);
// Aims the object at target with the speed and turns it to face the flight.
void LaunchObjectToward(const std::shared_ptr<QXFramework::S3DObject>& object, const Vector4& target, float speed);
// Bits 1 (x), 2 (y), 4 (z) of the axes that have arrived; see the model motion rules.
int ClampMoveToLimit(Vector4& position, Vector4& velocity, const Vector4& limit, bool downOnly);

// The eleven status marks: bit i shows mark animation i.
inline constexpr int kStatusMarkCount = 11;
int StatusMarkBits(const GameWork::Param& param);
// The status-mark ring of one slot, and the per-frame turn of the rings.
void ShowSlotStatusMarks(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot);
void TurnStatusMarks(std::shared_ptr<QXFramework::Behaviour> behaviour);
// Jitters the shaking slots' models around their home places (visual only: rand(), not CRandom).
void ShakeSlotModels();
// Stage draw bits: flags bit 0 the stage model (and snow), bit 1 the background; on false hides both.
void SetStageDrawBits(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int flags, bool on);

} // namespace Battle
