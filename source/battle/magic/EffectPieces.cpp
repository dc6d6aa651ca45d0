// The pooled effect pieces: their creators and per-frame steps. A piece's sprite or model moves by
// its own velocity when Main draws it; the steps here run once a frame from the effect player's
// update. Every random draw is the C library's rand: the pictures may differ between peers, the
// battle's CRandom never moves.
#include "battle/magic/EffectPieces.h"

#include "battle/load/BattleResources.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/stage/BattleMap.h"
#include "framework/script/Main.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "kernel/graphics/CMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace Battle {

namespace EffectPiecesLocal {

using QXFramework::S3DObject;
using QXFramework::SPR3DObject;
using Slot = BtMagic::EffectSlot;

// Sprite flags of CreateSpriteObject: looping (0x10) without the single blend (0x100), and held at
// its last frame (0x400).
constexpr int kLoopingSprite = 0x110;
// Smoke puffs use this one: their life is ended by the alpha fade in UpdateMgcSmoke, so the
// picture must not vanish earlier.
constexpr int kHeldSprite = 0x500;
constexpr int kOnceSprite = 0x100;

constexpr std::uint32_t kWhite = 0x00FFFFFFu;
// Fixed-point one: positions, scales and alphas given in 1/4096 units are divided by this.
constexpr int kFx = 4096;
// A smoke puff whose alpha falls to this (1/4096 units) is gone.
constexpr std::int32_t kSmokeFloor = 20480;
// The scale a growing puff reaches at the end of its life, 1/4096 units.
constexpr std::int32_t kSmokeFullScale = 28672;
// Entry 0 of an absorb list is the cloud's controller, which leaves one entry fewer for particles.
constexpr int kAbsorbParticles = kAbsorbListSize - 1;
// Added to the cloud's y angle at each update, in 1/4096 of a turn: about 4.9 degrees, or a full
// turn in roughly 73 updates.
constexpr std::int32_t kAbsorbTurn = 56;

// The battle's frame divisor rule for lengths: n keeps its real-time length in slow motion.
int Frames(int n) {
    // With a divisor of 2, 60 becomes 30. The lower bound of 1 prevents a division by zero, but
    // the result itself can be 0 for a small n, so a caller that divides by it needs its own lower
    // bound.
    return n / std::max(FrameDivisor(), 1);
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// A fraction of a turn (0-4095 of 4096) in radians.
double TurnRadians(int units) {
    return double(units) / 4096.0 * 2.0 * std::numbers::pi;
}

// Cuts towards zero to a multiple of 1/4096: 0.3 becomes 1228/4096, and -0.3 becomes -1228/4096.
float Truncated(double v) {
    return float(std::trunc(v * kFx)) / float(kFx);
}

// Clamping first keeps a negative or too large alpha from wrapping round in the top byte: 64 gives
// 0x40FFFFFF, -3 gives a fully transparent white.
std::uint32_t WhiteWithAlpha(int alpha) {
    return (std::uint32_t(std::clamp(alpha, 0, 255)) << 24) | kWhite;
}

int AlphaOf(const SPR3DObject& sprite) {
    return int(sprite.GetColor() >> 24);
}

QXFramework::Main* MainOf(const EffectBehaviour& behaviour) {
    return behaviour ? behaviour->GetMain() : nullptr;
}

void RemoveFromMain(const EffectBehaviour& behaviour, const std::shared_ptr<QXFramework::Object>& object) {
    // A null behaviour, a behaviour without a Main and a null object are all accepted and do
    // nothing, so the cleanup paths need no tests of their own.
    if (QXFramework::Main* main = MainOf(behaviour); main && object) main->RemoveObject3D(object);
}

// The sprite's depth test on and depth write off (the first two draw-state bytes).
void DepthTestOnly(SPR3DObject& sprite) {
    sprite.depthTest = 1;
    sprite.depthWrite = 0;
}

// Takes an effect slot for the object; with every slot taken the object leaves the scene again.
Slot* Claim(const EffectBehaviour& behaviour, int type, const std::shared_ptr<QXFramework::Object>& object,
            Slot::Step update) {
    Slot* slot = BtMagic::Instance().AddEffect(type, object, update);
    if (!slot) RemoveFromMain(behaviour, object);
    return slot;
}

// Frees the slot and empties it: its object leaves the scene.
void Discard(const EffectBehaviour& behaviour, Slot* slot) {
    // The scene needs the pointer to find the object, so this has to come before the reset.
    RemoveFromMain(behaviour, slot->object);
    slot->object.reset();
    slot->update = nullptr;
    slot->used = 0;
}

std::shared_ptr<SPR3DObject> SpriteOf(const Slot* slot) {
    // Gives null for an empty slot and also for one that holds a model. The steps below use that
    // to stop early or to try another type.
    return std::dynamic_pointer_cast<SPR3DObject>(slot->object);
}

template <class Record> std::shared_ptr<Record> RecordOf(const Slot* slot) {
    // The cast is unchecked. A step must ask for the same record type that the creator of its
    // piece stored, so the update function and the record of a slot have to be changed together.
    return std::static_pointer_cast<Record>(slot->record);
}

// The transform of the battle stage's model, which the fighters stand in.
// Rotation of the absorb cloud (angles in 1/4096 of a turn) about x, then y, then z, with the
// translation kept.
void RebuildAbsorbMatrix(const MGC_ABS& cloud) {
    Kernel::CMatrix& m = *cloud.matrix;
    const double ax = TurnRadians(cloud.angleX), ay = TurnRadians(cloud.angleY), az = TurnRadians(cloud.angleZ);
    const float cx = float(std::cos(ax)), sx = float(std::sin(ax));
    const float cy = float(std::cos(ay)), sy = float(std::sin(ay));
    const float cz = float(std::cos(az)), sz = float(std::sin(az));
    // Row vectors: v' = v Rx Ry Rz.
    const Kernel::CMatrix rx{{{1, 0, 0, 0}, {0, cx, sx, 0}, {0, -sx, cx, 0}, {0, 0, 0, 1}}};
    const Kernel::CMatrix ry{{{cy, 0, -sy, 0}, {0, 1, 0, 0}, {sy, 0, cy, 0}, {0, 0, 0, 1}}};
    const Kernel::CMatrix rz{{{cz, sz, 0, 0}, {-sz, cz, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    // With row vectors the leftmost matrix acts first, so this order turns about x, then y, then
    // z. Swapping the factors would tilt the cloud differently as soon as two angles are not zero.
    const Kernel::CMatrix rotation = Kernel::Multiply(Kernel::Multiply(rx, ry), rz);
    // Only rows 0 to 2 are written; row 3 holds the centre set by StartMgcAbsorb. The matrix is
    // changed in place because the cloud's sprites share it as their parent.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = rotation.m[r][c];
}

// Whether a piece's object is still shown (a model by its visible attribute).
bool IsShown(const QXFramework::Object& object) {
    if (const auto* model = dynamic_cast<const S3DObject*>(&object))
        return (model->GetAttr() & S3DObject::kVisible) != 0;
    return object.GetVisible() != 0;
}

// Both are written by each EmitMgcSmoke call and read back through EmittedSmokeRings and
// LastSmokeRing; the puffs themselves do not depend on them.
int g_rings = 0;
MgcSmokeRing g_last;

} // namespace EffectPiecesLocal

// Prefers the stage that Main holds and falls back to the loaded resources when that is missing or
// not a BattleMap. The result is null when no stage or no stage model exists, so callers may pass
// on a null parent.
std::shared_ptr<Kernel::CMatrix> StageTransform(const EffectBehaviour& behaviour) {
    QXFramework::Main* main = EffectPiecesLocal::MainOf(behaviour);
    auto stage = main ? std::dynamic_pointer_cast<BattleMap>(main->GetStage()) : nullptr;
    if (!stage) stage = Resources().stage;
    return stage && stage->Model() ? stage->Model()->matrix : nullptr;
}

void PlaceAbsorbParticle(QXFramework::SPR3DObject& sprite, int radius) {
    const double a = EffectPiecesLocal::TurnRadians(std::rand() & 0xFFF);
    // The range 3584 to 4607 wraps past 4096 and so means -45 to just under +45 degrees. The
    // height therefore stays within about 0.71 of the radius on either side of the centre.
    const double b = EffectPiecesLocal::TurnRadians((std::rand() & 0x3FF) + 3584);
    // The flight takes 10 to 41 moves.
    const int n = (std::rand() & 31) + 10;
    const float x = EffectPiecesLocal::Truncated(radius * std::sin(a));
    const float y = EffectPiecesLocal::Truncated(radius * std::sin(b));
    const float z = EffectPiecesLocal::Truncated(radius * std::cos(a));
    sprite.position = {x, y, z, 1.0f};
    // Each axis covers its whole distance to the origin in the same n moves: x = 50 with n = 20
    // gives -2.5 a move, which reaches 0 at the twentieth.
    sprite.velocity = {-x / float(n), -y / float(n), -z / float(n), 1.0f};
}

// ---- Particle with trail ----

void CreateMgcParticle(const EffectBehaviour& behaviour, const EffectPoint& position, const EffectPoint& velocity) {
    auto head = CreateSpriteObject(behaviour, 0, 14, position, EffectPiecesLocal::kLoopingSprite, nullptr, 1.0f, false);
    if (!head) return;
    head->velocity = velocity;
    // Only the head takes a slot. The trail sprites belong to the record alone, so EndMgcParticle
    // must take them out of the scene along with the head.
    EffectPiecesLocal::Slot* slot = EffectPiecesLocal::Claim(behaviour, kEffectParticle, head, UpdateMgcParticle);
    if (!slot) return;
    auto record = std::make_shared<MGC_PRTCL>();
    for (auto& trail : record->trail)
        trail = CreateSpriteObject(behaviour, 0, 14, position, EffectPiecesLocal::kLoopingSprite, nullptr, 1.0f, false);
    slot->record = record;
}

// Draws x and z speeds from -16 to 15 and y speeds from -8 to 7. As y grows downwards, about half
// of the 16 particles first fly up. When the pool is full, the burst simply has fewer particles.
void EmitParticleBurst(const EffectBehaviour& behaviour, const EffectPoint& position) {
    for (int i = 0; i < 16; ++i) {
        const float x = float(15 - (std::rand() & 31));
        const float z = float(15 - (std::rand() & 31));
        const float y = float(7 - (std::rand() & 15));
        CreateMgcParticle(behaviour, position, {x, y, z, 1.0f});
    }
}

void UpdateMgcParticle(std::shared_ptr<QXFramework::Behaviour> behaviour, EffectPiecesLocal::Slot* slot) {
    auto head = EffectPiecesLocal::SpriteOf(slot);
    auto record = EffectPiecesLocal::RecordOf<MGC_PRTCL>(slot);
    if (!head || !record) {
        EndMgcParticle(behaviour, slot);
        return;
    }
    auto& trail = record->trail;
    // Runs from the tail to the front so that each sprite takes its neighbour's position of the
    // previous update. Running forwards would copy one position through the whole trail. The first
    // sprite then takes the head's place.
    for (std::size_t i = trail.size() - 1; i > 0; --i)
        if (trail[i] && trail[i - 1]) trail[i]->position = trail[i - 1]->position;
    if (trail[0]) trail[0]->position = head->position;
    for (std::size_t i = 0; i < trail.size(); ++i) {
        if (!trail[i]) continue;
        // The trail fades and shrinks towards its end: the first sprites get alpha 64, 48, 32 and
        // sizes of 0.8, 0.6, 0.4 times the head's.
        trail[i]->SetColor(EffectPiecesLocal::WhiteWithAlpha(0x40 - 16 * int(i)));
        trail[i]->sizeFactor = head->sizeFactor * (1.0f - float(i + 1) / 5.0f);
    }
    auto& v = head->velocity;
    // Gravity: the fall speed grows by 0.5 an update until it reaches 15, while the sideways
    // speeds lose a tenth each time.
    if (v[1] < 15.0f) v[1] += 0.5f;
    if (v[0] != 0.0f) v[0] *= 0.9f;
    if (v[2] != 0.0f) v[2] *= 0.9f;
    // The floor is at y = 0 and heights above it are negative, so the particle ends when it lands.
    if (head->position[1] >= 0.0f) EndMgcParticle(behaviour, slot);
}

// Also handles a slot that has lost its head or its record, as UpdateMgcParticle calls it in that
// case. The sprites must be stopped before the resets below, because they are reached through the
// slot's object and record.
void EndMgcParticle(const EffectBehaviour& behaviour, EffectPiecesLocal::Slot* slot) {
    slot->used = 0;
    const auto stop = [&](const std::shared_ptr<EffectPiecesLocal::SPR3DObject>& sprite) {
        if (!sprite) return;
        sprite->GetPlayer()->playing = false;
        sprite->SetVisible(0);
        EffectPiecesLocal::RemoveFromMain(behaviour, sprite);
    };
    stop(EffectPiecesLocal::SpriteOf(slot));
    if (auto record = EffectPiecesLocal::RecordOf<MGC_PRTCL>(slot))
        for (const auto& trail : record->trail)
            stop(trail);
    slot->object.reset();
    slot->record.reset();
    slot->update = nullptr;
}

// ---- Absorb cloud ----

void StartMgcAbsorb(const EffectBehaviour& behaviour, const EffectPoint& centre, int radius, int,
                    BtMagic::AbsorbList& list, int spriteAnimation) {
    // This only forgets the old entries and frees no slot, so a cloud that is still running has to
    // be taken down with ClearEffectSlots before its list is used again.
    list.fill(nullptr);
    // The controller has no object of its own; it exists so that UpdateMgcAbsorb is run for the
    // cloud. If no slot is left, the list stays empty and there is no cloud.
    EffectPiecesLocal::Slot* controller = BtMagic::Instance().AddEffect(kEffectAbsorb, nullptr, UpdateMgcAbsorb);
    if (!controller) return;
    auto cloud = std::make_shared<MGC_ABS>();
    cloud->matrix = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
    // Row 3 is the translation, so the particles' own positions are relative to the centre and
    // their target is simply the origin.
    for (int c = 0; c < 3; ++c)
        cloud->matrix->m[3][c] = centre[std::size_t(c)];
    controller->record = cloud;
    list[0] = controller;
    for (int i = 1; i <= EffectPiecesLocal::kAbsorbParticles; ++i) {
        auto sprite = CreateSpriteObject(behaviour, 0, spriteAnimation, {0, 0, 0, 1}, EffectPiecesLocal::kLoopingSprite, cloud->matrix,
                                         2.0f, false);
        // Running out of sprites or slots leaves a smaller cloud with null entries at the end of
        // the list, which ClearEffectSlots skips.
        if (!sprite) return;
        EffectPiecesLocal::DepthTestOnly(*sprite);
        sprite->SetColor(EffectPiecesLocal::WhiteWithAlpha(0));
        EffectPiecesLocal::Slot* slot = EffectPiecesLocal::Claim(behaviour, kEffectAbsorbParticle, sprite, UpdateMgcAbsorbParticle);
        if (!slot) return;
        auto particle = std::make_shared<MGC_ABS_P>();
        particle->radius = radius;
        slot->record = particle;
        list[std::size_t(i)] = slot;
        PlaceAbsorbParticle(*sprite, radius);
    }
}

// Turns the whole cloud by rewriting the shared matrix; the particles meanwhile move inwards in
// the cloud's own space through UpdateMgcAbsorbParticle.
void UpdateMgcAbsorb(std::shared_ptr<QXFramework::Behaviour>, EffectPiecesLocal::Slot* slot) {
    auto cloud = EffectPiecesLocal::RecordOf<MGC_ABS>(slot);
    if (!cloud || !cloud->matrix) return;
    cloud->angleY += EffectPiecesLocal::kAbsorbTurn;
    EffectPiecesLocal::RebuildAbsorbMatrix(*cloud);
}

void UpdateMgcAbsorbParticle(std::shared_ptr<QXFramework::Behaviour>, EffectPiecesLocal::Slot* slot) {
    auto sprite = EffectPiecesLocal::SpriteOf(slot);
    auto particle = EffectPiecesLocal::RecordOf<MGC_ABS_P>(slot);
    if (!sprite || !particle) return;
    const int alpha = EffectPiecesLocal::AlphaOf(*sprite);
    // Fades in by 5 an update, so a particle that starts at 0 is fully opaque after 51 updates.
    // The test against 0xFB keeps the sum from passing 255.
    sprite->SetColor(EffectPiecesLocal::WhiteWithAlpha(alpha < 0xFB ? alpha + 5 : 255));
    const int arrived = ClampMoveToLimit(sprite->position, sprite->velocity, {0, 0, 0, 1}, false);
    // An arrived particle is reused, not freed: it goes back to the outside with a new direction
    // and with alpha 0, so that the jump cannot be seen. The cloud thus keeps going until
    // ClearEffectSlots takes it down.
    if (arrived == 7) {
        PlaceAbsorbParticle(*sprite, particle->radius);
        sprite->SetColor(EffectPiecesLocal::WhiteWithAlpha(0));
    }
}

void ClearEffectSlots(const EffectBehaviour& behaviour, BtMagic::AbsorbList& list) {
    // Only slots that still hold this kind of piece are freed: a list taken down once, or whose
    // slots were released and taken again meanwhile, frees nothing of another piece.
    if (EffectPiecesLocal::Slot* controller = list[0]; controller && controller->used && controller->type == kEffectAbsorb)
        controller->used = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        EffectPiecesLocal::Slot* slot = list[i];
        if (!slot || !slot->used || slot->type != kEffectAbsorbParticle) continue;
        slot->used = 0;
        EffectPiecesLocal::RemoveFromMain(behaviour, slot->object);
        slot->object.reset();
    }
    list.fill(nullptr);
}

// ---- Fade-colour model pair ----

void StartMgcFadeColour(const EffectBehaviour& behaviour, int slotNumber) {
    // The range test must come before GetSlot, whose result is dereferenced without a test.
    if (slotNumber < 0 || slotNumber >= kBattleSlots) return;
    const BattleSlot& battleSlot = *GetSlot(slotNumber);
    float x = 0.0f, z = 0.0f;
    // The model's matrix gives the position when there is one, otherwise the slot's stored
    // position does. Only x and z are taken; the models are created at y = 0.
    if (battleSlot.modelMatrix) {
        x = battleSlot.modelMatrix->m[3][0];
        z = battleSlot.modelMatrix->m[3][2];
    } else {
        const float* at = SlotModelPosition(slotNumber);
        x = at[0];
        z = at[2];
    }
    const auto parent = StageTransform(behaviour);
    // The fade's light: white from above.
    BattleLight light;
    light.direction = {0, 100, 0};
    light.colour = {255, 255, 255};
    const Int3 ambient{EffectPiecesLocal::kFx, EffectPiecesLocal::kFx, EffectPiecesLocal::kFx};
    QXFramework::Main* main = EffectPiecesLocal::MainOf(behaviour);
    // Both models share place, animation and light and differ in how they are drawn. A failure at
    // the second leaves the first one running alone.
    for (int object = 1; object <= 2; ++object) {
        auto model = CreateModelObject(behaviour, 9, {x, 0, z, 1}, {0, 0, 0, 1}, parent);
        if (!model) return;
        PlayModelAnime(behaviour, model, 39, 6);
        SetModelPrimitivesMode(model, true);
        EffectPiecesLocal::Slot* slot = EffectPiecesLocal::Claim(behaviour, kEffectFadeColour, model, RemoveWhenHidden);
        if (!slot) return;
        auto record = std::make_shared<MGC_FD_CLR>();
        // The fade work is kept in the slot's record, with its length scaled to the battle speed.
        record->fade = AddTaWork(model, SpeedScale(30), &ambient, &light, 3);
        slot->record = record;
        // The first draws added over the scene with the depth test, the second subtracted without.
        model->depthFlags = (model->depthFlags & ~3u) | (object == 1 ? 1u : 0u);
        model->overrides |= 3u;
        model->blendOverride = object == 1 ? 1 : 2;
        model->cullOverride = 1;
        if (main) main->SetObjectPriority3D(model, object == 1 ? 0x30000 : 0x60000);
    }
}

void RemoveWhenHidden(std::shared_ptr<QXFramework::Behaviour> behaviour, EffectPiecesLocal::Slot* slot) {
    // An empty slot counts as hidden and is freed too. While the object is shown, nothing else
    // happens, so the animation decides how long the piece lives.
    if (slot->object && EffectPiecesLocal::IsShown(*slot->object)) return;
    slot->used = 0;
    EffectPiecesLocal::RemoveFromMain(behaviour, slot->object);
    slot->object.reset();
}

// ---- Smoke ----

std::shared_ptr<EffectPiecesLocal::SPR3DObject> CreateMgcSmoke(const EffectBehaviour& behaviour, const EffectPoint& position,
                                            const EffectPoint& velocity, float scale, int lifetime, int alpha,
                                            unsigned mode, int spriteEntry, int spriteAnimation) {
    auto sprite = CreateSpriteObject(behaviour, spriteEntry, spriteAnimation, position, EffectPiecesLocal::kHeldSprite, nullptr, scale,
                                     false);
    if (!sprite) return nullptr;
    EffectPiecesLocal::DepthTestOnly(*sprite);
    // The mode holds two separate choices. A clear bit 0 adds visibility bit 2, and any higher bit
    // makes the puff grow: mode 1 does neither, mode 2 does both, and mode 3 only grows.
    if (!(mode & 1u)) sprite->SetVisible(sprite->GetVisible() | 2);
    sprite->velocity = {SpeedDivide(velocity[0]), SpeedDivide(velocity[1]), SpeedDivide(velocity[2]), 1.0f};
    sprite->SetColor(EffectPiecesLocal::WhiteWithAlpha(alpha));
    EffectPiecesLocal::Slot* slot = EffectPiecesLocal::Claim(behaviour, kEffectSmoke, sprite, UpdateMgcSmoke);
    if (!slot) return nullptr;
    // A lifetime below one frame fades in one frame.
    lifetime = std::max(lifetime, 1);
    auto record = std::make_shared<MGC_SMOKE>();
    record->alpha = alpha * EffectPiecesLocal::kFx;
    // Spreads the way down to the floor over the lifetime: alpha 105 and lifetime 20 give (430080
    // - 20480) / 20 = 20480, which is 5 alpha steps an update, and the floor is reached at the
    // twentieth. An alpha of 5 or less is gone at the first update.
    record->fadeStep = (alpha * EffectPiecesLocal::kFx - EffectPiecesLocal::kSmokeFloor) / lifetime;
    record->grow = (mode >> 1) != 0 ? 1 : 0;
    // Leads to a scale of 7 at the end of the life: scale 1 and lifetime 24 give (28672 - 4096) /
    // 24 = 1024, or 0.25 an update. A starting scale above 7 gives a negative step, and the puff
    // shrinks.
    if (record->grow) record->growthStep = (EffectPiecesLocal::kSmokeFullScale - std::int32_t(std::trunc(scale * EffectPiecesLocal::kFx))) / lifetime;
    slot->record = record;
    sprite->drawMode = 2;
    return sprite;
}

std::shared_ptr<EffectPiecesLocal::SPR3DObject> CreateMgcSmokeDefault(const EffectBehaviour& behaviour, const EffectPoint& position,
                                                   const EffectPoint& velocity, float scale, int lifetime, int alpha,
                                                   unsigned mode) {
    return CreateMgcSmoke(behaviour, position, velocity, scale, lifetime, alpha, mode, 0, 2);
}

void UpdateMgcSmoke(std::shared_ptr<QXFramework::Behaviour> behaviour, EffectPiecesLocal::Slot* slot) {
    auto sprite = EffectPiecesLocal::SpriteOf(slot);
    auto smoke = EffectPiecesLocal::RecordOf<MGC_SMOKE>(slot);
    if (!sprite || !smoke) {
        EffectPiecesLocal::Discard(behaviour, slot);
        return;
    }
    if (smoke->grow) {
        sprite->sizeFactor += float(smoke->growthStep) / float(EffectPiecesLocal::kFx);
        // A size of zero or less is replaced by the full scale of 7.
        if (sprite->sizeFactor <= 0.0f) sprite->sizeFactor = 7.0f;
    }
    auto& v = sprite->velocity;
    // Applies only to a puff that is moving down and has reached the floor. The fall speed
    // multiplies the sideways speeds: (0.5, 2, 0) becomes (1, 0, 0). As the fall speed is then 0,
    // this test fails on later updates and the sideways speed is not multiplied again.
    if (v[1] > 0.0f && sprite->position[1] >= 0.0f) {
        // On the floor the puff spreads instead of falling.
        v[0] *= v[1];
        v[2] *= v[1];
        sprite->position[1] = 0.0f;
        v[1] = 0.0f;
    }
    smoke->alpha -= smoke->fadeStep;
    // Values at or below the floor snap to 0, which makes the alpha test below discard the puff in
    // this same update.
    if (smoke->alpha <= EffectPiecesLocal::kSmokeFloor) smoke->alpha = 0;
    sprite->SetColor(EffectPiecesLocal::WhiteWithAlpha(smoke->alpha >> 12));
    if (EffectPiecesLocal::AlphaOf(*sprite) == 0) EffectPiecesLocal::Discard(behaviour, slot);
}

void EmitMgcSmoke(const EffectBehaviour& behaviour, const MgcSmokeRing& ring) {
    ++EffectPiecesLocal::g_rings;
    EffectPiecesLocal::g_last = ring;
    int entry = ring.spriteEntry, animation = ring.spriteAnimation;
    // Sprite entry 0 is always drawn with animation 2, whatever the ring asks for;
    // CreateMgcSmokeDefault uses the same pair.
    if (entry == 0) animation = 2;
    // Position and scale come in 1/4096 units, while the radius and the two speeds are used as
    // they are.
    const float x = float(ring.x) / EffectPiecesLocal::kFx, y = float(ring.y) / EffectPiecesLocal::kFx, z = float(ring.z) / EffectPiecesLocal::kFx;
    const float r = ring.radius, v = ring.radialSpeed, n = ring.normalSpeed;
    // A step below one degree would never close the ring: it gives one puff, as 360 does.
    const int step = ring.angleStep >= 1 ? ring.angleStep : 360;
    // A step of 90 gives puffs at 0, 90, 180 and 270 degrees. A step that does not divide 360
    // leaves a narrower last gap: 100 ends at 300.
    for (int angle = 0; angle < 360; angle += step) {
        const float s = float(std::sin(EffectPiecesLocal::Radians(angle))), c = float(std::cos(EffectPiecesLocal::Radians(angle)));
        EffectPoint position{}, velocity{};
        // Plane 0 lays the ring flat in x and z with the normal speed along y; any other value
        // stands it up in y and z with the normal speed along x.
        if (ring.plane == 0) {
            position = {x + r * s, y, z + r * c, 1.0f};
            velocity = {v * s, n, v * c, 1.0f};
        } else {
            position = {x, y + r * s, z + r * c, 1.0f};
            velocity = {n, v * s, v * c, 1.0f};
        }
        CreateMgcSmoke(behaviour, position, velocity, float(ring.scale) / EffectPiecesLocal::kFx, ring.lifetime, ring.alpha, ring.mode,
                       entry, animation);
    }
}

int EmittedSmokeRings() { return EffectPiecesLocal::g_rings; }
const MgcSmokeRing& LastSmokeRing() { return EffectPiecesLocal::g_last; }

// ---- Fading sprite ----

void LaunchFadingSprite(const EffectBehaviour& behaviour, const EffectPoint& position, int spriteEntry,
                        int spriteAnimation, int scale, int speed) {
    auto sprite = CreateSpriteObject(behaviour, spriteEntry, spriteAnimation, position, EffectPiecesLocal::kLoopingSprite, nullptr,
                                     float(scale) / EffectPiecesLocal::kFx, false);
    if (!sprite) return;
    EffectPiecesLocal::DepthTestOnly(*sprite);
    // No record is stored, because UpdateFadingSprite keeps its whole state in the sprite's
    // colour.
    if (!EffectPiecesLocal::Claim(behaviour, kEffectFadingSprite, sprite, UpdateFadingSprite)) return;
    const double a = EffectPiecesLocal::TurnRadians(std::rand() & 0xFFF);
    // The range 3185 to 4208 means about -80 to +10 degrees. With y growing downwards, most
    // sprites therefore fly upwards and a few sink slightly.
    const double b = EffectPiecesLocal::TurnRadians((std::rand() & 0x3FF) + 3185);
    const auto component = [speed](double sine) { return float(speed) * float(std::trunc(sine * EffectPiecesLocal::kFx)) / EffectPiecesLocal::kFx; };
    sprite->velocity = {component(std::sin(a)), component(std::sin(b)), component(std::cos(a)), 1.0f};
}

void UpdateFadingSprite(std::shared_ptr<QXFramework::Behaviour> behaviour, EffectPiecesLocal::Slot* slot) {
    auto sprite = EffectPiecesLocal::SpriteOf(slot);
    if (!sprite) {
        EffectPiecesLocal::Discard(behaviour, slot);
        return;
    }
    // The step follows the frame divisor: 128 / 60 = 2 at divisor 1 and 128 / 30 = 4 at divisor 2,
    // so a sprite at alpha 128 lasts 64 or 32 updates. The lower bound of 1 covers a divisor above
    // 60, where Frames gives 0.
    const int alpha = EffectPiecesLocal::AlphaOf(*sprite) - 128 / std::max(EffectPiecesLocal::Frames(60), 1);
    if (alpha > 0)
        sprite->SetColor(EffectPiecesLocal::WhiteWithAlpha(alpha));
    else
        EffectPiecesLocal::Discard(behaviour, slot);
}

void ScatterSprite(const EffectBehaviour& behaviour, const EffectPoint& position, float scale) {
    // Moves the sprite by -32 to 31 in x and z and by 0 to 63 upwards. It takes no effect slot, so
    // no step in the pool updates or removes it.
    const float x = position[0] + float(31 - (std::rand() & 63));
    const float y = position[1] - float(std::rand() & 63);
    const float z = position[2] + float(31 - (std::rand() & 63));
    CreateSpriteObject(behaviour, 1, 0, {x, y, z, position[3]}, EffectPiecesLocal::kOnceSprite, nullptr, scale, false);
}

// ---- Plain objects and objects moving to a target ----

void FreeWhenFlagsClear(std::shared_ptr<QXFramework::Behaviour>, EffectPiecesLocal::Slot* slot) {
    // Gives back only the slot; unlike RemoveWhenHidden it neither takes the object out of the
    // scene nor drops the pointer.
    if (!slot->object || slot->object->GetVisible() == 0) slot->used = 0;
}

void UpdateMoveToTarget(std::shared_ptr<QXFramework::Behaviour>, EffectPiecesLocal::Slot* slot) {
    auto target = EffectPiecesLocal::RecordOf<MGC_TRGT>(slot);
    if (!target || target->moving != 1 || !slot->object) return;
    EffectPoint* velocity = nullptr;
    EffectPoint position{};
    if (auto model = std::dynamic_pointer_cast<EffectPiecesLocal::S3DObject>(slot->object)) {
        // A model's position is read from its inner Model, a sprite's from the object itself; in
        // both cases the velocity belongs to the object.
        if (!model->GetModel()) return;
        velocity = &model->velocity;
        position = model->GetModel()->GetPosition();
    } else if (auto sprite = EffectPiecesLocal::SpriteOf(slot)) {
        velocity = &sprite->velocity;
        position = sprite->position;
    } else {
        return;
    }
    const float goal[3] = {float(target->x) / EffectPiecesLocal::kFx, float(target->y) / EffectPiecesLocal::kFx, float(target->z) / EffectPiecesLocal::kFx};
    int arrived = 0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        float& v = (*velocity)[axis];
        // Each axis stops by itself once it is at or past its goal: with a goal of 8192, which is
        // 2.0, a position of 2.5 and a speed of 1, x stops at 2.5. The position is not pulled back
        // to the goal, so a small overshoot stays.
        if ((v > 0.0f && goal[axis] <= position[axis]) || (v < 0.0f && goal[axis] >= position[axis])) v = 0.0f;
        // An axis whose speed was 0 from the start counts as arrived wherever it is.
        if (v == 0.0f) ++arrived;
    }
    // Later updates return at the first test once this is 0. The object stays in place and its
    // slot stays taken.
    if (arrived == 3) target->moving = 0;
}

} // namespace Battle
