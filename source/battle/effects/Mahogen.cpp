/*
 * Plays two kinds of magic scene on one shared instance, each with a set-up call, an update that
 * steps control->state, and a closing call that takes the scene down and releases the instance.
 * The set-up builds the files that LoadResource read, then places the vortex and the camera. The
 * updates run a common particle pool whose flights aim at the vortex, and change state when the
 * camera, a countdown, the screen flash or the target's fall has finished; state -1 is the end.
 * The vortex's place is also stored apart from its model, so particles keep an aim when there is
 * no model.
 */
#include "battle/effects/Mahogen.h"

#include "battle/direction/ScriptMotions.h"
#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "kernel/graphics/CMatrix.h"
#include "random/CRandom.h"

namespace Battle {
namespace MahogenLocal {

using QXFramework::PlaySE;
using QXFramework::StopSE;

// The animated models 36 and 37 (the vortices), the sky 270 and the motes' sprite file.
constexpr std::array<std::int32_t, 2> kVortexModels{36, 37};
constexpr std::int32_t kSkyModel = 270;
constexpr const char* kMoteFile = "/Battle/Magic/M03_00.spranm";
// These entries follow the order in which Install pushes the models: the two vortices take 14 and
// 15 and the sky 16, so kVortexEntry + variant picks a vortex. A new push order needs new numbers
// here.
constexpr int kVortexEntry = 14, kSkyEntry = 16, kVortexAnime = 47;
constexpr int kBattleSprites = 0, kMoteSprites = 3;
constexpr int kTintLayer = 0x70000, kBlackLayer = 4;
constexpr int kSeOpen = 0, kSeSeal = 83, kSeHole = 132, kSeStorm = 139, kSeSucked = 47, kSeGone = 82, kSeBack = 7,
              kSeLand = 109;
constexpr int kShakeRange = 31, kShakeHalf = 15;
constexpr std::int32_t kHolePriority = 0x60000, kSkyPriority = 0x60001;

// The target's model object and its root coordinate.
std::shared_ptr<QXFramework::S3DObject> TargetObject(int t) {
    // The model is tested here so that callers need one null check before they write to
    // coordinate[0] or matrixDirty.
    auto object = SlotModelObject(t);
    return object && object->GetModel() ? object : nullptr;
}

void Flash(const Mahogen::BehaviourPtr& behaviour, const FlashColour& from, const FlashColour& to, int frames) {
    behaviour->FlashSet({{from[0], from[1], from[2]}, {to[0], to[1], to[2]}, kBlackLayer, frames});
}

} // namespace MahogenLocal

// ---- Files -----------------------------------------------------------------------------------------

void Mahogen::LoadResource() {
    // The order of the four reads is a contract with Install, which builds images 0 to 2 as models
    // and image 3 as sprites under the same model numbers.
    Mahogen& self = GetInstance();
    self.m_files[0] = FileImage::Read(AnimeModelFile(MahogenLocal::kVortexModels[0]));
    self.m_files[1] = FileImage::Read(AnimeModelFile(MahogenLocal::kVortexModels[1]));
    self.m_files[2] = FileImage::Read(ModelFile(MahogenLocal::kSkyModel));
    self.m_files[3] = FileImage::Read(MahogenLocal::kMoteFile);
}

void Mahogen::Install(const BehaviourPtr& behaviour) {
    // A missing or damaged file (named by its read or build) leaves its entry empty.
    models.clear();
    // Both lists are emptied first because the scenes address them by position: models[0] and
    // models[1] are the vortices and models[2] the sky. A failed build still pushes its empty
    // entry, which keeps the later positions right.
    sprites.clear();
    models.push_back(BuildAnimeModelData(MahogenLocal::kVortexModels[0], m_files[0]));
    models.push_back(BuildAnimeModelData(MahogenLocal::kVortexModels[1], m_files[1]));
    models.push_back(BuildModelData(MahogenLocal::kSkyModel, m_files[2]));
    sprites.push_back(BuildSpriteAnime(m_files[3]));
    // The raw images are dropped once built, so another Install on this instance needs a fresh
    // LoadResource before it; otherwise it would build from empty images.
    m_files = {};
    RegisterEffectModels(behaviour, models, sprites);
}

// ---- Particles -------------------------------------------------------------------------------------

int Mahogen::ActiveParticles() const {
    int n = 0;
    for (const Particle& particle : particles)
        n += particle.active ? 1 : 0;
    return n;
}

Mahogen::Point Mahogen::HolePosition() const {
    // The model's own coordinate wins while there is one. Otherwise the place stored by the set-up
    // is used, which is why both set-ups fill m_holePlace before they create the object.
    if (hole && hole->GetModel()) {
        const auto& p = hole->GetModel()->coordinate[0].position;
        return {p[0], p[1], p[2], 1.0f};
    }
    return m_holePlace;
}

// The caller picks the shrink per update. A seal spark starts at 3.0 and loses 0.1, so it reaches
// 0 after about 30 updates although its flight lasts longer.
void Mahogen::UpdateParticles(const BehaviourPtr& behaviour, float step) {
    for (Particle& particle : particles) {
        if (!particle.active) continue;
        // The scale passes 0 and goes on falling; only the arrival ends a particle.
        particle.scale -= step;
        // A result of 7 counts as arrival. The test runs before the velocity is added, so a
        // particle that has arrived is taken down without another step.
        if (ClampMoveToLimit(particle.position, particle.velocity, particle.target, false) == 7) {
            particle.active = false;
            TakeDownSprite(behaviour, particle.sprite);
            continue;
        }
        for (std::size_t i = 0; i < 3; ++i)
            particle.position[i] += particle.velocity[i];
        // The record is moved first and then copied to the sprite, so a particle without a sprite
        // keeps flying and still frees its place on arrival.
        if (particle.sprite) {
            particle.sprite->sizeFactor = particle.scale;
            particle.sprite->position = particle.position;
        }
    }
}

void Mahogen::ClearParticles(const BehaviourPtr& behaviour) {
    // Emission stops before the pool is emptied; otherwise the next EmitDrainParticles would fill
    // it again.
    emitting = false;
    for (Particle& particle : particles) {
        particle.active = false;
        TakeDownSprite(behaviour, particle.sprite);
    }
}

void Mahogen::SpawnSealParticle(const BehaviourPtr& behaviour, int t, int variant) {
    Particle* free = nullptr;
    for (Particle& particle : particles)
        if (!particle.active) {
            free = &particle;
            break;
        }
    // Leaving before the first draw means a full pool takes nothing from the random sequence.
    if (!free) return;
    Point p{0, 0, 0, 1};
    // The spark starts from the shadow model's place when the slot has one, and from the slot
    // model's position otherwise.
    const auto shadow = std::dynamic_pointer_cast<QXFramework::S3DObject>(GetSlot(t)->shadow);
    if (shadow && shadow->GetModel()) {
        const auto& at = shadow->GetModel()->coordinate[0].position;
        p = {at[0], at[1], at[2], 1.0f};
    } else {
        const float* at = SlotModelPosition(t);
        p = {at[0], at[1], at[2], 1.0f};
    }
    // The masks give 0 to 127 for x and z and 0 to 255 for y. The start is therefore -64 to +63 to
    // the sides and 0 to 255 above the origin, since negative y is up.
    const int rx = int(CRandom::Rand() & 127);
    const int rz = int(CRandom::Rand() & 127);
    const int ry = int(CRandom::Rand() & 255);
    p[0] += float(63 - rx);
    p[1] += float(-ry);
    p[2] += float(63 - rz);
    // The aim is fixed at launch; a spark already flying does not follow a vortex that moves
    // later.
    free->target = HolePosition();
    free->position = p;
    free->scale = 3.0f;
    free->sprite = CreateSpriteObject(behaviour, MahogenLocal::kBattleSprites, variant == 0 ? 8 : 13, p, 0x110,
                                      nullptr, free->scale, false);
    // Distance divided by n makes the spark arrive in about n updates. If PerFrame(60) gives 60, n
    // runs from 45 to 60, so sparks sent together arrive apart.
    const int n = PerFrame(60) - int(CRandom::Rand() & 15);
    for (std::size_t i = 0; i < 3; ++i)
        free->velocity[i] = (free->target[i] - p[i]) / float(n);
    // Without its sprite the spark is not sent (its draws are made all the same).
    free->active = free->sprite != nullptr;
}

void Mahogen::EmitDrainParticles(const BehaviourPtr& behaviour) {
    if (!emitting) return;
    const Point at = HolePosition();
    // Motes are parented to the vortex's matrix, which is why their target is the origin and not
    // the vortex's world position. Without a model the matrix is null.
    const std::shared_ptr<Kernel::CMatrix> matrix = hole && hole->GetModel() ? hole->GetModel()->matrix : nullptr;
    for (Particle& particle : particles) {
        if (particle.active) continue;
        // One idle particle in eight gets a mote on average, so an empty pool of 128 gains about
        // 16 in one update. Busy particles are skipped before the draw, so the number of draws
        // depends on how full the pool is.
        if ((CRandom::Rand() & 7) != 0) continue;
        SpawnDrainParticle(behaviour, particle, {0, 0, 0, 1}, matrix, at[1]);
    }
}

void Mahogen::SpawnDrainParticle(const BehaviourPtr& behaviour, Particle& particle, Point p,
                                 const std::shared_ptr<Kernel::CMatrix>& matrix, float holeHeight) {
    // The point passed in is both the target and the centre of the random start, so it has to be
    // stored before the offsets change it.
    particle.target = p;
    // x and z each land between -2048 and +2047 around the target. With a hole height of 2000, y
    // starts at -2500.
    const int rx = int(CRandom::Rand() & 4095);
    const int rz = int(CRandom::Rand() & 4095);
    p[0] += float(2047 - rx);
    p[2] += float(2047 - rz);
    p[1] -= holeHeight + 500.0f;
    particle.position = p;
    particle.scale = 5.0f;
    particle.sprite = CreateSpriteObject(behaviour, MahogenLocal::kMoteSprites, 0, p, 0x110, matrix, particle.scale,
                                         false);
    // The flight length varies by at most 3 updates, so motes sent together arrive almost
    // together.
    const int n = PerFrame(120) - int(CRandom::Rand() & 3);
    for (std::size_t i = 0; i < 3; ++i)
        particle.velocity[i] = (particle.target[i] - p[i]) / float(n);
    // A mote flies by its own record, drawn or not.
    particle.active = true;
}

void Mahogen::Shake(int t) {
    const HomePlace home = GetSlotHomePlace(t);
    // Both draws come before the target is looked up, so a missing model does not shift the random
    // sequence for what follows. The offset from home is -16 to +15 on each axis, and it is taken
    // from the home place, so the shakes do not add up.
    const int rz = int(CRandom::Rand() & MahogenLocal::kShakeRange);
    const int rx = int(CRandom::Rand() & MahogenLocal::kShakeRange);
    const auto target = MahogenLocal::TargetObject(t);
    if (!target) return;
    auto& position = target->GetModel()->coordinate[0].position;
    position[0] = float(home.x + MahogenLocal::kShakeHalf - rx);
    position[2] = float(home.z + MahogenLocal::kShakeHalf - rz);
    target->GetModel()->matrixDirty = 1;
}

// ---- Seal Magic ------------------------------------------------------------------------------------

void Mahogen::InitSealMagicA(BehaviourPtr behaviour, MGC_CNTRL* control) { InitSealMagic(behaviour, control, 0); }
void Mahogen::InitSealMagicD(BehaviourPtr behaviour, MGC_CNTRL* control) { InitSealMagic(behaviour, control, 1); }

// The variant selects both the vortex entry and its animation, 14 with 47 or 15 with 48.
// UpdateSealMagic does not receive it and tells the two spells apart by control->index, so the
// entry function and the row must agree.
void Mahogen::InitSealMagic(const BehaviourPtr& behaviour, MGC_CNTRL* control, int variant) {
    Mahogen& self = GetInstance();
    self.backdrop.reset();
    self.hole.reset();
    self.countdown = 0;
    self.Install(behaviour);
    const int t = control->otherSide;
    self.m_target = t;
    // The screen darkens over PerFrame(60) while the longer camera move set below is still
    // running.
    ScreenFlash(behaviour, {-153, -153, -153}, MahogenLocal::kTintLayer, PerFrame(60));
    const float* at = SlotModelPosition(t);
    // 400 from the target toward the middle of the field.
    self.m_holePlace = {at[0] - (t == 1 ? 400.0f : -400.0f), at[1] + 50.0f, at[2], 1.0f};
    if (self.models[std::size_t(variant)])
        self.hole = CreateModelObject(behaviour, MahogenLocal::kVortexEntry + variant, self.m_holePlace, {0, 0, 0, 1},
                                      nullptr);
    PlayModelAnime(behaviour, self.hole, MahogenLocal::kVortexAnime + variant, 0);
    SetModelPrimitivesMode(self.hole, true);
    SetModelPrimitivesFlag(self.hole, false);
    MoveCameraToSlot(t, 6, 280, 650.0f, 0);
    MoveCameraToSlot(t, 1, 330, 3000.0f, PerFrame(120));
    MahogenLocal::PlaySE(MahogenLocal::kSeOpen);
}

void Mahogen::UpdateSealMagic(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Mahogen& self = GetInstance();
    // Particles move before new ones are sent, so a fresh spark is drawn once at its starting
    // point before its first step.
    self.UpdateParticles(behaviour, 0.1f);
    const int t = control->otherSide;
    switch (control->state) {
    case 0:
        self.SpawnSealParticle(behaviour, t, control->index != 10 ? 1 : 0);
        Shake(t);
        // The end of the camera move is the clock of this state: sparks and shaking go on until
        // the camera is still, and then the hit code is written once, on the way to state 1.
        if (GetBattleCamera().mode != kCameraStill) break;
        if (control->index == 10)
            ScreenFade(behaviour, 0, 128, 255, PerFrame(60));
        else
            ScreenFade(behaviour, 255, 128, 0, PerFrame(60));
        control->state = 1;
        self.emitting = false;
        WriteHitCode(3);
        if (self.hole) AddTaWork(self.hole, PerFrame(60), nullptr, nullptr, 3);
        MahogenLocal::PlaySE(MahogenLocal::kSeSeal);
        break;
    case 1:
        // The fade hides the vortex (a scene without one has nothing to wait for).
        if (self.hole && (self.hole->GetAttr() & QXFramework::S3DObject::kVisible) != 0) break;
        control->state = -1;
        break;
    default:
        break;
    }
}

void Mahogen::ScriptSealMagic(BehaviourPtr behaviour, MGC_CNTRL*) {
    Mahogen& self = GetInstance();
    RemoveSceneObject(behaviour, self.hole);
    self.hole.reset();
    self.ClearParticles(behaviour);
    // Release comes last because self refers to the instance and is used up to this point.
    Release();
}

// ---- Giga Drain ------------------------------------------------------------------------------------

void Mahogen::InitGigaDrain(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Mahogen& self = GetInstance();
    self.Install(behaviour);
    const int t = control->otherSide;
    self.m_target = t;
    self.m_targetAway = false;
    SetStageDrawMode(behaviour, 0);
    // This flag records that the stage is off. It is cleared when the scene brings the stage back,
    // so the closing call restores the stage only after an early end.
    self.m_stageHidden = true;
    if (self.models[2])
        self.backdrop = std::dynamic_pointer_cast<QXFramework::S3DObject>(behaviour->CreateModelObject(
            FirstFreeObjectId(behaviour), MahogenLocal::kSkyEntry, 0, {0, 0, 0, 1}, {90, 0, 0, 1}));
    SetBlendOverride(self.backdrop, -1);
    const float* at = SlotModelPosition(t);
    // The hole lies 2000 below the target, as positive y is down; the pull in state 2 uses the
    // same direction.
    self.m_holePlace = {at[0], at[1] + 2000.0f, at[2], 1.0f};
    if (self.models[0])
        self.hole = CreateModelObject(behaviour, MahogenLocal::kVortexEntry, self.m_holePlace, {0, 0, 0, 1}, nullptr);
    PlayModelAnime(behaviour, self.hole, MahogenLocal::kVortexAnime, 0);
    SetModelPrimitivesMode(self.hole, true);
    SetModelPrimitivesFlag(self.hole, false);
    if (self.hole) {
        self.hole->GetModel()->coordinate[0].scale = {4.0f, 4.0f, 4.0f, 1.0f};
        self.hole->GetModel()->matrixDirty = 1;
    }
    if (QXFramework::Main* main = behaviour->GetMain()) {
        if (self.hole) main->SetObjectPriority3D(self.hole, MahogenLocal::kHolePriority);
        if (self.backdrop) main->SetObjectPriority3D(self.backdrop, MahogenLocal::kSkyPriority);
    }
    MoveCameraToSlot(t, 0, 360, 650.0f, 0);
    MoveCameraToSlot(t, 1, 330, 3000.0f, PerFrame(180));
    self.emitting = true;
    MahogenLocal::PlaySE(MahogenLocal::kSeHole);
    MahogenLocal::PlaySE(MahogenLocal::kSeStorm);
}

void Mahogen::UpdateGigaDrain(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Mahogen& self = GetInstance();
    // Emission runs before the movement, so a new mote takes its first step in the same update.
    self.EmitDrainParticles(behaviour);
    // A mote starts at scale 5 and loses 4 over PerFrame(120) updates, about its flight time, so
    // it is near 1 when it reaches the centre.
    self.UpdateParticles(behaviour, 4.0f / float(PerFrame(120)));
    const int t = control->otherSide;
    const auto target = MahogenLocal::TargetObject(t);
    switch (control->state) {
    case 0:
        if (GetBattleCamera().mode != kCameraStill) break;
        control->state = 1;
        MoveCameraToSlot(t, 5, 270, 2000.0f, PerFrame(240));
        self.countdown = PerFrame(240);
        break;
    case 1: {
        Shake(t);
        // The old value is tested after the decrement is stored. A countdown of 240 keeps this
        // state for 240 updates, and the 241st moves on.
        const int c = self.countdown;
        self.countdown = c - 1;
        if (c != 0) break;
        control->state = 2;
        if (target) {
            const float step = SpeedDivide(4.921875f);
            target->angularVelocity = {step, step, step, 1.0f};
            // The target is set over the hole's x and z, which also removes the last shake offset,
            // so the fall along y leads straight into it.
            const Point at = self.HolePosition();
            auto& position = target->GetModel()->coordinate[0].position;
            position[0] = at[0];
            position[2] = at[2];
            target->GetModel()->matrixDirty = 1;
            target->velocity = {0.0f, SpeedDivide(300.0f), 0.0f, 1.0f};
        }
        MahogenLocal::PlaySE(MahogenLocal::kSeSucked);
        MahogenLocal::StopSE(MahogenLocal::kSeHole, 5);
        break;
    }
    case 2: {
        // Without the target's model there is nothing to shrink: it is gone at once.
        auto* scale = target ? target->GetModel()->coordinate[0].scale.data() : nullptr;
        // Only z is counted down and tested; x and y are copied from it below. If
        // SpeedDivide(0.02f) gives 0.02, a target at scale 1 is gone after about 50 updates.
        if (scale) scale[2] -= SpeedDivide(0.02f);
        if (!scale || scale[2] <= 0.0f) {
            control->state = 3;
            MoveCameraToSlot(t, 0, 270, 650.0f, PerFrame(60));
            if (target) target->SetAttr(target->GetAttr() & ~QXFramework::S3DObject::kVisible);
            // Resetting z is enough, because the copy below spreads the 1 to x and y in the same
            // update. It happens after the hide, so the full-sized model is not seen here.
            if (scale) scale[2] = 1.0f;
            self.m_targetAway = true;
            MahogenLocal::Flash(behaviour, {0, 0, 0}, {-255, -255, -255}, PerFrame(60));
            MahogenLocal::PlaySE(MahogenLocal::kSeGone);
            MahogenLocal::StopSE(MahogenLocal::kSeStorm, 5);
        }
        if (scale) {
            // It shrinks evenly, and is whole again once hidden.
            scale[0] = scale[1] = scale[2];
            target->GetModel()->matrixDirty = 1;
        }
        break;
    }
    case 3: {
        // The stage and the target are swapped back only when the fade to black has finished, so
        // the change happens behind a black screen.
        if (IsScreenFlashBusy(behaviour)) break;
        control->state = 4;
        const HomePlace home = GetSlotHomePlace(t);
        if (target) {
            auto& position = target->GetModel()->coordinate[0].position;
            // The target is moved to 5000 above its home spot and its sinking speed is cleared
            // before it is made visible, so it does not appear down in the hole.
            position = {float(home.x), -5000.0f, float(home.z), 1.0f};
            target->GetModel()->matrixDirty = 1;
            target->velocity = {0, 0, 0, 1};
        }
        PlaceSlotModel(t, 0, 0);
        if (target) target->SetAttr(target->GetAttr() | QXFramework::S3DObject::kVisible);
        self.m_targetAway = false;
        MoveCameraToSlot(t, 5, 280, 650.0f, -1);
        MahogenLocal::Flash(behaviour, {-255, -255, -255}, {0, 0, 0}, PerFrame(90));
        SetLighting(50, 100, PerFrame(30));
        SetStageDrawMode(behaviour, 2);
        RemoveSceneObject(behaviour, self.hole);
        // The sky is hidden here but stays in the scene; the closing call removes it.
        if (self.backdrop) self.backdrop->SetAttr(0);
        self.ClearParticles(behaviour);
        MahogenLocal::PlaySE(MahogenLocal::kSeBack);
        break;
    }
    case 4:
        if (IsScreenFlashBusy(behaviour)) break;
        control->state = 5;
        SetStageDrawMode(behaviour, 3);
        self.m_stageHidden = false;
        MoveCameraToSlot(t, 1, 15, 2000.0f, -1);
        if (target) {
            target->angularVelocity = {0, 0, 0, 1};
            // The spin has left an arbitrary rotation, so the facing is set outright: 90 degrees
            // about y for slot 1 and -90 for the others.
            target->GetModel()->coordinate[0].rotation = {0.0f, t == 1 ? 90.0f : -90.0f, 0.0f, 1.0f};
            target->GetModel()->matrixDirty = 1;
        }
        break;
    case 5:
        // The hit code waits for the slot to stop moving, so the blow falls together with the
        // landing and not with the camera.
        if (GetSlot(t)->moving) break;
        control->state = 6;
        MoveCameraToSlot(t, 1, 350, 2000.0f, 0);
        MoveCameraToSlot(t, 1, 360, 650.0f, PerFrame(60));
        WriteHitCode(3);
        MahogenLocal::PlaySE(MahogenLocal::kSeLand);
        break;
    case 6:
        if (GetBattleCamera().mode != kCameraStill) break;
        control->state = -1;
        break;
    default:
        break;
    }
}

void Mahogen::ScriptGigaDrain(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Mahogen& self = GetInstance();
    ShowPartnerModels(control->otherSide, true);
    MahogenLocal::StopSE(MahogenLocal::kSeHole, 5);
    MahogenLocal::StopSE(MahogenLocal::kSeStorm, 5);
    RemoveSceneObject(behaviour, self.hole);
    self.hole.reset();
    RemoveSceneObject(behaviour, self.backdrop);
    self.backdrop.reset();
    self.ClearParticles(behaviour);
    // Cut short, the scene gives back the stage and the target as they were.
    if (self.m_stageHidden) SetStageDrawMode(behaviour, 3);
    // m_target, stored by the set-up, names the slot to restore. Speed, spin and scale are reset
    // whatever state the scene had reached.
    if (const auto target = MahogenLocal::TargetObject(self.m_target)) {
        target->angularVelocity = {0, 0, 0, 1};
        target->velocity = {0, 0, 0, 1};
        target->GetModel()->coordinate[0].scale = {1.0f, 1.0f, 1.0f, 1.0f};
        target->GetModel()->matrixDirty = 1;
        // A target that was hidden and not yet put back is shown and placed again here; one that
        // already returned in state 3 is left where it stands.
        if (self.m_targetAway) {
            target->SetAttr(target->GetAttr() | QXFramework::S3DObject::kVisible);
            PlaceSlotModel(self.m_target, 0, 0);
        }
    }
    Release();
}

} // namespace Battle
