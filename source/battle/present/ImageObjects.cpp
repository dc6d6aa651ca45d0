/*
 * Steps the fighters, the thrown objects and the floating damage number once per call, and hands
 * out weapon trails that callers know by their index in a fixed table. Thrown objects live in
 * Direction.images, trails in g_table and the number in a single row, and the behaviour's Main is
 * the scene their objects are registered with. A landing reports itself through
 * Direction.hitPhase, a sound or a shard burst, depending on its kind. The resets here take an
 * object out of the scene before clearing its entry, because the entry holds the pointer needed to
 * find it. ResetActionEffects ends by running ResetMagicEffects, which can also be called alone.
 */
#include "battle/present/ImageObjects.h"

#include "battle/direction/DirectionOps.h"
#include "battle/direction/WeaponStrike.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ImageObject.h"
#include "battle/rules/present/MotionSteps.h"
#include "battle/rules/present/SoundTables.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/present/BattlePresentation.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/state/DamageNumber.h"
#include "battle/state/DirectionState.h"
#include "battle/state/Explosion.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics/3d/PolyObject.h"
#include "graphics/3d/S3DObject.h"
#include "graphics_core/draw/ModelVertex.h"
#include "graphics_core/draw/Polygon.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Battle::Makers {
Game::Maker<void(int)> hitSound{[](int sound) { QXFramework::PlaySE(sound); }};
Game::Maker<void(int, int, int)> slotVoice{&QXFramework::PlayVoiceByKey};
} // namespace Battle::Makers

namespace Battle {

namespace ImageObjectsLocal {

constexpr std::int32_t kImageObjectPriority = 0x20000;
constexpr std::int32_t kDamageNumberId = 0;
constexpr std::int32_t kDamageNumberPriority = 0x10000;
// The longest length a trail accepts: its history holds 12 pairs, one more than the length.
constexpr int kWeaponTipLength = 11;
constexpr int kShardCount = 5;
constexpr int kShardMiddleByte = 128;
constexpr int kShardHighByte = 0;

// An entry's position in this table is the handle callers keep, so entries must never be moved or
// compacted while trails are alive.
std::array<ImageObjectEntry, kImageObjects> g_table{};
// The footsteps counted by the dust of moving fighters.
int g_dustSteps = 0;

QXFramework::Main* MainOf(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    return behaviour ? behaviour->GetMain() : nullptr;
}

// Does nothing for a null main, a null object or one that is not registered, so the resets can
// call it on empty entries.
void RemoveFromMain(QXFramework::Main* main, const std::shared_ptr<QXFramework::Object>& object) {
    if (main && object && main->FindRegistered3D(object)) main->RemoveObject3D(object);
}

// Hands out a reference into the model itself, so HasModel must have passed first. A write through
// it does not mark the matrix dirty; WriteRootPosition does both.
std::array<float, 4>& RootPosition(QXFramework::S3DObject& object) {
    return object.GetModel()->coordinate[0].position;
}

void WriteRootPosition(QXFramework::S3DObject& object, const std::array<float, 4>& position) {
    RootPosition(object) = position;
    object.GetModel()->matrixDirty = 1;
}

bool HasModel(const std::shared_ptr<QXFramework::S3DObject>& object) {
    return object && object->GetModel() && object->GetModel()->coordinate;
}

// The vertex of the batches of one model part that lies farthest out along the axis.
Point3 FarthestVertex(QX3D::ModelData& data, std::size_t part, int axis) {
    Point3 best{};
    // Starting below zero lets the first vertex win even when it lies at 0 on the axis. The later
    // test is strict, so of two equally distant vertices the first one is kept.
    float bestSize = -1.0f;
    // A part the data does not have gives the origin, the same result as a part without readable
    // vertices.
    if (part >= data.objects.size() || Kernel::Graphics::GetObject() == nullptr) return best;
    for (const QX3D::ModelData::Primitive& batch : data.objects[part].batches) {
        if (!batch.buffer) continue;
        const auto* v = static_cast<const QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(batch.buffer));
        if (!v) continue;
        for (std::uint32_t i = 0; i < batch.vertexCount; ++i) {
            const Point3 p{v[i].x, v[i].y, v[i].z};
            // The distance counts without its sign: of -3 and 2 on the axis, the vertex at -3 is
            // chosen and keeps its sign in the result.
            const float size = std::fabs(p[std::size_t(axis)]);
            if (size > bestSize) {
                bestSize = size;
                best = p;
            }
        }
        // Pairs with the successful lock above; the best point was copied by value, so nothing
        // refers to the buffer afterwards.
        Kernel::Graphics::UnlockBufferAddress(batch.buffer);
    }
    return best;
}

// The fighters' travel of one frame, and the dust of a landing.
void MoveFighter(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int s, BattleSlot& slot,
                 QXFramework::S3DObject& object) {
    // Works on a copy, which goes back through WriteRootPosition so that the matrix is marked
    // dirty along with the move.
    std::array<float, 4> position = RootPosition(object);
    const MotionStep step = StepFighterMotion(position, object.velocity, slot.target, slot.straightMove != 0,
                                              Fx12ToFloat(slot.baseHeight));
    WriteRootPosition(object, position);
    if (step.landed) {
        float size[2];
        GetSlotModelSize(s, size);
        // 1.8 times the mean of the two sizes: sizes of 1 and 2 give 2.7.
        const float scale = 1.8f * (size[0] + size[1]) * 0.5f;
        MgcSmokeRing ring;
        // The ring takes fixed-point numbers in which 4096 stands for 1.0, so a position of 2.5
        // becomes 10240.
        ring.x = std::int32_t(position[0] * 4096.0f);
        ring.y = std::int32_t(position[1] * 4096.0f);
        ring.z = std::int32_t(position[2] * 4096.0f);
        // Integer division keeps the duration the same at other frame rates: a divisor of 2 gives
        // 30 frames instead of 60.
        ring.lifetime = std::int16_t(60 / FrameDivisor());
        // The clamp keeps the conversion within 16 bits. A scale of 2.7 becomes 11059, while
        // anything from about 8.0 upwards stops at 32767.
        ring.scale = std::int16_t(std::clamp(scale * 4096.0f, 0.0f, float(std::numeric_limits<std::int16_t>::max())));
        ring.angleStep = 360;
        ring.alpha = 128;
        ring.mode = 1;
        EmitMgcSmoke(behaviour, ring);
    }
    // The walk ends once all axes have arrived. Until then each step feeds the dust, whose counter
    // is shared by all the fighters.
    if (step.arrived == kArrivedAll)
        slot.moving = 0;
    else
        StepDust(g_dustSteps, behaviour, s);
}

// A thrown object that has reached its landing point does what its kind says.
void LandImageEntry(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int index, ImageEntry& entry,
                    const std::array<float, 4>& position) {
    // Cleared before the kind is looked at, so MoveImageEntries skips the entry from now on and
    // the landing happens once.
    entry.moving = 0;
    switch (entry.kind) {
    case 0:
    case 4:
        // The phase takes the kind's own number, so these two kinds leave 0 or 4 behind.
        Direction.hitPhase = entry.kind;
        ClearImageEntry(behaviour, index);
        break;
    case 1:
        PlayHitSound(entry.damage, entry.landingSound);
        // Without damage the object disappears on landing. With damage it bursts into shards and
        // its entry stays in use, at rest.
        if (entry.damage < 1)
            ClearImageEntry(behaviour, index);
        else
            SpawnShardBurst(behaviour, position, kShardCount, kShardMiddleByte, kShardHighByte);
        break;
    case 2:
        PlayHitSound(entry.damage, entry.landingSound);
        // The entry is not cleared here: the object stays where it landed while the phase reports
        // the hit.
        Direction.hitPhase = 2;
        break;
    default:
        break;
    }
}

void MoveImageEntries(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    for (int i = 0; i < kImageEntries; ++i) {
        ImageEntry& entry = Direction.images[std::size_t(i)];
        // Entries at rest are skipped even though they are still in use, which leaves landed
        // objects in place.
        if (!entry.used || !entry.moving || !HasModel(entry.model)) continue;
        QXFramework::S3DObject& object = *entry.model;
        std::array<float, 4> position = RootPosition(object);
        // The object has moved itself by its velocity; it lands once every axis is at the point.
        const MotionStep step = StepFighterMotion(position, object.velocity, entry.landing, true, 0.0f);
        WriteRootPosition(object, position);
        // The landing may clear the entry, so neither the entry's model nor the reference to it
        // should be used after this call. The position handed over is a local copy and stays
        // valid.
        if (step.arrived == kArrivedAll) LandImageEntry(behaviour, i, entry, position);
    }
}

// Writes alpha into every vertex colour of the number's polygons.
void SetNumberAlpha(QXFramework::PolyObject& object, int alpha) {
    if (Kernel::Graphics::GetObject() == nullptr) return;
    // Alpha sits in the top byte of the vertex colour: 239 becomes 0xEF000000, and the mask below
    // keeps the other three bytes. The clamp stops a value outside 0-255 from losing bits in the
    // shift.
    const std::uint32_t a = std::uint32_t(std::clamp(alpha, 0, 255)) << 24;
    for (const auto& polygon : object.polygons) {
        if (!polygon || !polygon->buffer) continue;
        auto* v = static_cast<QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(polygon->buffer));
        if (!v) continue;
        for (std::uint32_t i = 0; i < polygon->count; ++i)
            v[i].color = (v[i].color & 0x00FFFFFFu) | a;
        Kernel::Graphics::UnlockBufferAddress(polygon->buffer);
    }
}

void RestoreSlotStance(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot) {
    const GameWork::Param* param = GetSlot(slot)->param;
    // The fallen and the empty slots keep the pose they have.
    if (!param || param->hp <= 0) return;
    RestoreHeldWeapon(slot);
    SetSlotStance(behaviour, slot);
}

} // namespace ImageObjectsLocal

std::array<ImageObjectEntry, kImageObjects>& ImageObjectTable() {
    return ImageObjectsLocal::g_table;
}

int AddImageObject(const std::shared_ptr<QXFramework::Behaviour>& behaviour, std::shared_ptr<Kernel::CMatrix> anchor,
                   std::shared_ptr<QXFramework::S3DObject> modelObject, int part, const Point3& tip, const Point3& base,
                   const Colour3& colour, int length) {
    // Takes the lowest free entry, so an index is reused as soon as its trail has been removed.
    const auto free = std::find_if(ImageObjectsLocal::g_table.begin(), ImageObjectsLocal::g_table.end(), [](const ImageObjectEntry& e) { return !e.used; });
    // Eight trails at once at most: a ninth is not made.
    if (free == ImageObjectsLocal::g_table.end()) return -1;
    free->used = 1;
    free->object = ImageObject::Create(std::move(anchor), std::move(modelObject), part, tip, base, colour, length);
    // Without a main the trail still occupies its entry and its index is returned, but it is not
    // registered for drawing.
    if (QXFramework::Main* main = ImageObjectsLocal::MainOf(behaviour)) main->AddObject3D(free->object, -1, ImageObjectsLocal::kImageObjectPriority);
    return int(free - ImageObjectsLocal::g_table.begin());
}

int CreateImageObjectAt(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                        std::shared_ptr<Kernel::CMatrix> anchor, const Point3& tip, const Point3& base,
                        const Colour3& colour, int length) {
    // With no model object, the part number 0 is just a filler and the anchor carries the trail.
    return AddImageObject(behaviour, std::move(anchor), nullptr, 0, tip, base, colour, length);
}

int CreateImageObjectAtWeaponTip(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                 const std::shared_ptr<QXFramework::S3DObject>& modelObject, int part, int axis,
                                 const Colour3& colour) {
    // Bad arguments give -1, the same answer as a full table, so callers need a single check.
    if (!modelObject || !modelObject->GetModel() || axis < 0 || axis > 2 || part < 0) return -1;
    QX3D::Model* model = modelObject->GetModel().get();
    // A player model that holds a weapon: the tip is on the weapon.
    if (auto* player = dynamic_cast<QX3D::PlayerModel*>(model); player && player->heldModel)
        model = player->heldModel.get();
    Point3 tip{};
    if (model->data) tip = ImageObjectsLocal::FarthestVertex(*model->data, std::size_t(part), axis);
    // The base is the part's origin, so the strip spans from there to the tip. If no vertex was
    // found the tip is the origin too and the strip has no width.
    return AddImageObject(behaviour, nullptr, modelObject, part, tip, Point3{}, colour, ImageObjectsLocal::kWeaponTipLength);
}

void RemoveImageObject(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int index) {
    // Lets a caller pass on the -1 of a trail that was never made.
    if (index < 0 || index >= kImageObjects) return;
    ImageObjectEntry& entry = ImageObjectsLocal::g_table[std::size_t(index)];
    ImageObjectsLocal::RemoveFromMain(ImageObjectsLocal::MainOf(behaviour), entry.object);
    entry = ImageObjectEntry{};
}

bool IsImageObjectUsed(int index) {
    return index >= 0 && index < kImageObjects && ImageObjectsLocal::g_table[std::size_t(index)].used != 0;
}

void PlayHitSound(int damage, int sound) {
    // A negative number from the lookup means silence.
    const int se = HitSoundFor(damage, sound, AttackEffectId);
    if (se >= 0) Makers::hitSound(se);
}

void ResetActionEffects(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    QXFramework::Main* main = ImageObjectsLocal::MainOf(behaviour);
    Direction.restoreCode = 0;
    Direction.finishStage = 0;
    Direction.pauseFrames = 0;
    ClearWeaponStrike();
    ActionAttackMotion = {};
    // What is still drawn of the action's thrown objects and trails leaves the scene with them.
    for (ImageEntry& entry : Direction.images) {
        ImageObjectsLocal::RemoveFromMain(main, entry.model);
        entry = ImageEntry{};
    }
    for (ImageObjectEntry& entry : ImageObjectsLocal::g_table) {
        ImageObjectsLocal::RemoveFromMain(main, entry.object);
        entry = ImageObjectEntry{};
    }
    // -1 is no index of the trail table, so no pair can refer to an entry that a later trail takes
    // over.
    for (auto& pair : Direction.trails)
        pair = {-1, -1};
    for (const auto& work : OlWorks()) {
        if (!work || !work->object) continue;
        // The lights are blacked out before the list is cleared, since the list is what tells
        // which light of which object was used. The range check guards the index into the lights.
        if (work->light >= 0 && work->light <= 2)
            work->object->lights[std::size_t(work->light)].colour = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    OlWorks().clear();
    ClearExplosions(behaviour);
    ResetMagicEffects(behaviour);
}

void ResetMagicEffects(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    Direction.hitPhase = 0;
    // Has to come before the row is replaced, which drops the row's pointer to the object.
    ImageObjectsLocal::RemoveFromMain(ImageObjectsLocal::MainOf(behaviour), DamageNumber().object);
    DamageNumber() = DamageNumberRow{};
    BtMagic::Instance().ResetEffects(behaviour);
}

void UpdateActionMotion(std::shared_ptr<QXFramework::Behaviour> behaviour) {
    ImageObjectsLocal::MoveImageEntries(behaviour);
    for (int s = 0; s < kBattleSlots; ++s) {
        BattleSlot& slot = *GetSlot(s);
        const std::shared_ptr<QXFramework::S3DObject> object = SlotModelObject(s);
        if (!ImageObjectsLocal::HasModel(object)) continue;
        // Moving wins over following when both are set. The target is a destination in the first
        // case and an offset from the followed fighter in the second.
        if (slot.moving) {
            ImageObjectsLocal::MoveFighter(behaviour, s, slot, *object);
        } else if (slot.following) {
            const std::shared_ptr<QXFramework::S3DObject> followed = SlotModelObject(slot.followedSlot);
            if (!ImageObjectsLocal::HasModel(followed)) continue;
            // Slots are handled in ascending order, so slot 2 following slot 0 sees this frame's
            // position, while slot 1 following slot 3 sees the one from before slot 3 has stepped.
            std::array<float, 4> position = ImageObjectsLocal::RootPosition(*followed);
            for (std::size_t i = 0; i < 3; ++i)
                position[i] += slot.target[i];
            ImageObjectsLocal::WriteRootPosition(*object, position);
        }
    }
    ShakeSlotModels();
}

void UpdateDamageNumber(std::shared_ptr<QXFramework::Behaviour> behaviour) {
    DamageNumberRow& row = DamageNumber();
    // An inactive row is left alone; the last fade step below switches it off.
    if (!row.active) return;
    QXFramework::PolyObject* object = row.object.get();
    if (object) {
        const float* at = SlotModelPosition(row.slot);
        object->position[0] = at[0];
        object->position[2] = at[2];
        // Height is not reset to the model's like x and z: the rise is subtracted again on each
        // call, so as it grows in phase 3 the number speeds up.
        object->position[1] -= float(row.rise);
    }
    const auto grow = [&](float by) {
        if (object)
            for (std::size_t i = 0; i < 3; ++i)
                object->scale[i] += by;
    };
    // The phases run -1 register, 0 grow to 1.2, 1 shrink to 1.0, 2 hold, 3 fade. A row without an
    // object skips the scaling but still runs through the phases, so anything waiting for it to
    // become inactive gets its end.
    switch (row.phase) {
    case -1:
        if (QXFramework::Main* main = ImageObjectsLocal::MainOf(behaviour); main && object)
            main->AddObject3D(row.object, ImageObjectsLocal::kDamageNumberId, ImageObjectsLocal::kDamageNumberPriority);
        row.phase = 0;
        // The first growth step happens in the same call as the registration.
        [[fallthrough]];
    case 0:
        grow(SpeedDivide(0.1f));
        if (!object || object->scale[0] >= 1.2f) row.phase = 1;
        break;
    case 1:
        grow(-SpeedDivide(0.1f));
        if (!object || object->scale[0] <= 1.0f) {
            // The steps can overshoot, so the size is set to exactly 1.0; the fourth component is
            // kept.
            if (object) object->scale = {1.0f, 1.0f, 1.0f, object->scale[3]};
            row.phase = 2;
            row.wait = 60 / FrameDivisor();
        }
        break;
    case 2:
        // The wait is tested before it is counted down: a wait of 30 takes 30 calls to reach 0,
        // and the next one starts the fade.
        if (row.wait == 0) {
            row.phase = 3;
            row.alpha = 255;
        } else {
            --row.wait;
        }
        break;
    case 3:
        row.rise += SpeedDivideInt(4);
        // Not scaled by the battle speed: from 255 the value is 15 after 15 calls, and the 16th
        // drops it below 1 and ends the number.
        row.alpha -= 16;
        if (row.alpha < 1) {
            row.alpha = 0;
            row.active = 0;
            // The row keeps its own pointer, so the object is still alive for the alpha write that
            // follows.
            ImageObjectsLocal::RemoveFromMain(ImageObjectsLocal::MainOf(behaviour), row.object);
        }
        if (object) ImageObjectsLocal::SetNumberAlpha(*object, row.alpha);
        break;
    default:
        break;
    }
}

void EmptyFrameCallback(std::shared_ptr<QXFramework::Behaviour>) {}

void RestoreStances(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    const auto* battle = dynamic_cast<const BattleBehaviour*>(behaviour.get());
    if (!battle) return;
    for (const int side : {battle->order.actingSide, battle->order.otherSide}) {
        // A side outside 0 and 1 is skipped, as it would not name a fighter's slot.
        if (side < 0 || side > 1) continue;
        ImageObjectsLocal::RestoreSlotStance(behaviour, side);
        // A partner's slot is its side plus 2: side 1 has its partner in slot 3.
        if (State().partnerPresent[std::size_t(side)]) ImageObjectsLocal::RestoreSlotStance(behaviour, side | 2);
    }
}

void PlaySlotVoice(int slot, int kind) {
    if (slot < 0 || slot >= kBattleSlots) return;
    const BattleSlot& s = *GetSlot(slot);
    // Monsters say nothing.
    if (s.kind == 0 || !s.param) return;
    int set = int(s.param->type);
    // Types beyond the last voice set take the set from the player record instead, and stay silent
    // without one.
    if (set > kVoiceSets - 1) {
        const GameWork::PlayerParam* player = GetSlotPlayerParam(slot);
        if (!player) return;
        set = int(player->w_type);
    }
    const std::array<int, 2> keys = SlotVoiceKeys(set, kind);
    // A negative first key means there is no line for this set and kind.
    if (keys[0] < 0) return;
    Makers::slotVoice(keys[0], keys[1], set);
}

} // namespace Battle
