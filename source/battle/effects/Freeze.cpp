/*
 * Drives the ice scenes with two nested state machines: control->state paces the camera and the
 * ending, while stepState paces the ice itself. LoadResource reads the files, an Init function
 * builds and registers them through Install, and the Update functions advance the ice until its
 * step returns true. Ice, timers and the fallback position are shared in the single instance, so
 * the scenes use the same fields. When the ice has no model, the fallback position stands in for
 * it and the steps still run to their end. Script detaches the camera before it removes the ice
 * and releases the instance.
 */
#include "battle/effects/Freeze.h"

#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/load/BattleResources.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/stage/BattleMap.h"
#include "battle/state/Explosion.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"

#include <cmath>

namespace Battle {
namespace FreezeLocal {

using QXFramework::PlaySE;
using QXFramework::StopSE;

// Model list entries and battle animations of the class's files once installed.
constexpr int kFreezeIcicle = 14, kFreezaraIcicle = 15, kIceBlock = 16, kFrostPatch = 17;
constexpr int kFreezeFall = 47, kFreezaraFall = 49, kBlockAnime = 52;
constexpr int kMistEntry = 3;
// The animated models 28-30 and the frost patch, model 268.
constexpr std::array<int, 3> kAnimeModels{28, 29, 30};
constexpr int kFrostModel = 268;
constexpr const char* kMistFile = "/Battle/Magic/M01_00.spranm";

// Sound effects.
constexpr int kSeFall = 7, kSeWind = 2, kSeLand = 8, kSeCrack = 50, kSeChill = 169, kSeBlock = 53, kSeSwing = 170;

constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr FlashColour kBlueTint{-153, -153, 0};
constexpr int kTintLayer = 0x70000;

// A point the camera may still follow after the ice is gone: the ice's last position is copied
// here when the scene releases the ice, so the camera never reads a released object.
Freeze::Point g_cameraHold{0, 0, 0, 1};

std::int32_t Fixed(float v) { return std::int32_t(std::lround(v * 4096.0f)); }

// A ring of mist puffs from the class's sprite (entry 3, animation 1).
void MistRing(const Freeze::BehaviourPtr& behaviour, const Freeze::Point& centre, int speed, int other, int life,
              float scale, int step, int radius, int alpha, int mode) {
    MgcSmokeRing ring;
    ring.x = Fixed(centre[0]);
    ring.y = Fixed(centre[1]);
    ring.z = Fixed(centre[2]);
    ring.radialSpeed = std::int16_t(speed);
    ring.normalSpeed = std::int16_t(other);
    // Of the values passed in, only the lifetime goes through PerFrame; the speeds go in as given.
    ring.lifetime = std::int16_t(PerFrame(life));
    // The scale has to stay below 8.0, because 8.0 * 4096 = 32768 no longer fits in 16 signed
    // bits. The largest used here, 5.0, gives 20480.
    ring.scale = std::int16_t(Fixed(scale));
    ring.angleStep = std::int16_t(step);
    ring.radius = std::int16_t(radius);
    ring.spriteEntry = kMistEntry;
    ring.spriteAnimation = 1;
    ring.alpha = std::uint8_t(alpha);
    ring.mode = std::uint8_t(mode);
    ring.plane = 0;
    EmitMgcSmoke(behaviour, ring);
}

// Breaks object `part` of the model into flying polygons.
void Shatter(const Freeze::BehaviourPtr& behaviour, const std::shared_ptr<QXFramework::S3DObject>& object,
             std::size_t part, int percent, float scale) {
    if (!object || !object->GetModel()) return;
    auto groups = object->GetModel()->MakePolygons();
    // A model with fewer parts than asked for throws no shards, and the scene goes on without
    // them.
    if (part >= groups.size()) return;
    PolygonGroup group;
    group.matrix = groups[part].first;
    group.polygons = std::move(groups[part].second);
    SpawnExplosion(behaviour, group, {0.0f, 0.0f, 0.0f, 1.0f}, 0, percent, 1.0f, scale);
}

// Whether a one-shot animation has ended; a scene without its model has nothing to wait for.
bool AnimeDone(const std::shared_ptr<QXFramework::S3DObject>& object) {
    // Null counts as ended, so that the step functions move on to the impact and the end instead
    // of waiting forever.
    return !object || IsAnimeFinished(object);
}

// Returns a pointer into the model, not a copy. The camera can follow the moving ice through it,
// but it is valid only as long as the model lives, which is why Script calls LetCameraGo before
// removing the ice.
float* PositionOf(const std::shared_ptr<QXFramework::S3DObject>& object) {
    return object && object->GetModel() ? object->GetModel()->coordinate[0].position.data() : nullptr;
}

// The stage model's transform, which the fighters stand on (null without a stage model).
std::shared_ptr<Kernel::CMatrix> StageMatrix(const Freeze::BehaviourPtr& behaviour) {
    // The stage held by Main comes first; the one in Resources() is used when there is no Main or
    // its stage is not a BattleMap.
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    auto stage = main ? std::dynamic_pointer_cast<BattleMap>(main->GetStage()) : nullptr;
    if (!stage) stage = Resources().stage;
    return stage && stage->Model() ? stage->Model()->matrix : nullptr;
}

Freeze::Point SlotPoint(int slot) {
    const float* p = SlotModelPosition(slot);
    return {p[0], p[1], p[2], 1.0f};
}

// The frost patch under the landed icicle, kept by the player's effect slots.
void FrostPatch(const Freeze::BehaviourPtr& behaviour, const Freeze::Point& at) {
    if (!behaviour) return;
    // The cast gives null both when nothing was created and when the object is of another type.
    // The patch is not stored in the class, so Script does not take it down: the effect slot it is
    // added to below keeps it.
    auto patch = std::dynamic_pointer_cast<QXFramework::S3DObject>(
        behaviour->CreateModelObject(FirstFreeObjectId(behaviour), kFrostPatch, -1, at, {0, 0, 0, 1}));
    if (!patch) return;
    patch->GetModel()->coordinate[0].scale = {0.15f, 0.15f, 0.15f, 1.0f};
    patch->GetModel()->matrixDirty = 1;
    SetObjectLayer(behaviour, patch, 2);
    SetBlendOverride(patch, 2);
    SetDepthBits(patch, 0);
    // With every effect slot taken the patch is not kept: take it down again.
    if (!BtMagic::Instance().AddEffect(kEffectTarget, patch, nullptr)) RemoveSceneObject(behaviour, patch);
}

// When the camera follows the ice, it follows a copy of the ice's last position from now on.
void LetCameraGo(const float* position, const Freeze::Point& last) {
    BattleCamera& camera = GetBattleCamera();
    if (position == nullptr) return;
    // Compares addresses, not coordinates: only a camera that follows this very position is moved
    // to the copy, and one that follows something else stays as it is. Both follow pointers are
    // checked, since either may hold it.
    if (camera.followA == position || camera.followB == position) {
        g_cameraHold = last;
        if (camera.followA == position) camera.followA = g_cameraHold.data();
        if (camera.followB == position) camera.followB = g_cameraHold.data();
    }
}

} // namespace FreezeLocal

// ---- Files -----------------------------------------------------------------------------------------

void Freeze::LoadResource() {
    Freeze& self = GetInstance();
    // The reading order matters: Install tells animated models from the frost patch by index, and
    // the list entries 14 to 17 follow the same order. Another order would build files with the
    // wrong builder or swap the pictures.
    self.modelFiles.clear();
    for (int number : FreezeLocal::kAnimeModels)
        self.modelFiles.push_back(FileImage::Read(AnimeModelFile(number)));
    self.modelFiles.push_back(FileImage::Read(ModelFile(FreezeLocal::kFrostModel)));
    self.spriteFile = FileImage::Read(FreezeLocal::kMistFile);
}

void Freeze::Install(const BehaviourPtr& behaviour) {
    models.clear();
    sprites.clear();
    // A file that could not be read or built leaves its entry empty, so the others keep their
    // numbers; the scene then plays without that picture.
    for (std::size_t k = 0; k < modelFiles.size(); ++k) {
        if (k < FreezeLocal::kAnimeModels.size())
            models.push_back(BuildAnimeModelData(FreezeLocal::kAnimeModels[k], modelFiles[k]));
        else
            models.push_back(BuildModelData(FreezeLocal::kFrostModel, modelFiles[k]));
    }
    if (!modelFiles.empty()) sprites.push_back(BuildSpriteAnime(spriteFile));
    // The file images are needed only for the build and are dropped here. A second Install without
    // a new LoadResource would therefore register empty lists.
    modelFiles.clear();
    spriteFile = FileImage{};
    RegisterEffectModels(behaviour, models, sprites);
}

// ---- Shared steps ----------------------------------------------------------------------------------

void Freeze::SoundAndFlash(const BehaviourPtr& behaviour, int se) {
    FreezeLocal::PlaySE(se);
    ScreenFlashReturn(behaviour, {128, 128, 255}, PerFrame(60));
}

Freeze::Point Freeze::IcePosition() const {
    // Prefers the live model position, so callers get the place of the falling ice; the fallback
    // serves only when there is no object or no model.
    if (const float* p = FreezeLocal::PositionOf(ice)) return {p[0], p[1], p[2], 1.0f};
    return fallback;
}

void Freeze::EmitFrost(const BehaviourPtr& behaviour, const Point& position) {
    // Negative y is up, so the ring starts 800 above the given point.
    FreezeLocal::MistRing(behaviour, {position[0], position[1] - 800.0f, position[2], 1.0f}, 5, 15, 120, 3.0f, 40, 200, 128, 3);
}

// ---- Freeze and Freezara ---------------------------------------------------------------------------

void Freeze::DropIce(const BehaviourPtr& behaviour, int t, int type, int anime, int count) {
    Freeze& self = GetInstance();
    self.stepState = 0;
    self.timer = 0;
    const Point p = FreezeLocal::SlotPoint(t);
    // Serves as the starting point 8000 above the target and, if no model is created, as the
    // position the rest of the scene works with.
    self.fallback = {p[0], -8000.0f, p[2], 1.0f};
    self.ice = CreateModelObject(behaviour, type, self.fallback, {0, 0, 0, 1}, nullptr);
    if (self.ice) {
        // Positive y is down, so this velocity carries the ice from -8000 towards the ground at 0.
        self.ice->velocity = {0.0f, 75.0f, 0.0f, 1.0f};
        self.ice->GetModel()->coordinate[0].scale = {2.0f, 2.0f, 2.0f, 1.0f};
    }
    PlayModelAnime(behaviour, self.ice, anime, 0);
    SetModelPrimitivesFlag(self.ice, false);
    SetModelPrimitivesMode(self.ice, true);
    self.iceAnime = anime;
    // One past the last animation to play. Freeze passes 47 and 2, giving 49: 47 for the fall and
    // 48 for the landing. Freezara passes 49 and 3, giving 52: 49, 50 and then 51 after the pause.
    self.animTarget = anime + count;
    // The eye stands below the icicle and looks straight up at it as it falls.
    const float offset[3] = {0.0f, -100.0f, -200.0f};
    // Without a model the camera gets the fallback, which lies where the ice would have started.
    const float* at = FreezeLocal::PositionOf(self.ice);
    SetCamera(at ? at : self.fallback.data(), offset, 0, 90, 2000.0f);
    SetStageDrawMode(behaviour, 0);
    FreezeLocal::PlaySE(FreezeLocal::kSeFall);
    FreezeLocal::PlaySE(FreezeLocal::kSeWind);
}

bool Freeze::StepIce(const BehaviourPtr& behaviour) {
    Freeze& self = GetInstance();
    switch (self.stepState) {
    case 0: {
        // A scene without the icicle's model lands at once.
        if (self.ice && self.IcePosition()[1] < 0.0f) return false;
        // The last move can carry the ice past the ground: in steps of 75 from -8000, the 107th
        // ends at 25. It is stopped and set to exactly 0 before the shards, the patch and the mist
        // are placed.
        if (self.ice) {
            self.ice->velocity[1] = 0.0f;
            self.ice->GetModel()->coordinate[0].position[1] = 0.0f;
            self.ice->GetModel()->matrixDirty = 1;
        }
        self.fallback[1] = 0.0f;
        SoundAndFlash(behaviour, FreezeLocal::kSeLand);
        FreezeLocal::Shatter(behaviour, self.ice, 1, 50, 0.2f);
        StartCameraShake(5.0f, -10.0f, 10.0f);
        const Point at = self.IcePosition();
        FreezeLocal::FrostPatch(behaviour, at);
        FreezeLocal::MistRing(behaviour, at, 1, 15, 60, 3.0f, 45, 30, 64, 2);
        ++self.iceAnime;
        PlayModelAnime(behaviour, self.ice, self.iceAnime, 6);
        self.stepState = 1;
        return false;
    }
    case 1:
        if (!FreezeLocal::AnimeDone(self.ice)) return false;
        ++self.iceAnime;
        // The same count serves as the pause before a second motion in state 2 or as the closing
        // hold in state 10.
        self.timer = PerFrame(60);
        // Freeze arrives with 49 against 49 and goes to the hold, writing the impact now. Freezara
        // arrives with 51 against 52 and writes it in state 2, when the second motion starts.
        // Either way it is written once.
        if (self.iceAnime < self.animTarget) {
            self.stepState = 2;
        } else {
            self.stepState = 10;
            WriteMagicImpact();
        }
        return false;
    case 2:
        if (self.timer != 0) {
            --self.timer;
            return false;
        }
        PlayModelAnime(behaviour, self.ice, self.iceAnime, 6);
        SoundAndFlash(behaviour, FreezeLocal::kSeCrack);
        self.stepState = 3;
        WriteMagicImpact();
        return false;
    case 3: {
        if (!FreezeLocal::AnimeDone(self.ice)) return false;
        const Point at = self.IcePosition();
        FreezeLocal::MistRing(behaviour, {at[0], at[1] - 300.0f, at[2], 1.0f}, 1, 15, 60, 2.0f, 45, 30, 32, 2);
        self.stepState = 10;
        self.timer = PerFrame(60);
        return false;
    }
    // The timer stays at 0 once it has run out, so further calls go on returning true.
    case 10:
        if (self.timer != 0) {
            --self.timer;
            return false;
        }
        return true;
    default:
        return false;
    }
}

void Freeze::InitFreeze(BehaviourPtr behaviour, MGC_CNTRL* control) {
    // Has to come before DropIce, which creates the icicle by its entry in the list registered
    // here.
    GetInstance().Install(behaviour);
    DropIce(behaviour, control->otherSide, FreezeLocal::kFreezeIcicle, FreezeLocal::kFreezeFall, 2);
    ScreenFlash(behaviour, FreezeLocal::kBlueTint, FreezeLocal::kTintLayer, PerFrame(60));
}

void Freeze::InitFreezara(BehaviourPtr behaviour, MGC_CNTRL* control) {
    GetInstance().Install(behaviour);
    DropIce(behaviour, control->otherSide, FreezeLocal::kFreezaraIcicle, FreezeLocal::kFreezaraFall, 3);
    ScreenFlash(behaviour, FreezeLocal::kBlueTint, FreezeLocal::kTintLayer, PerFrame(60));
}

void Freeze::UpdateFreeze(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Freeze& self = GetInstance();
    // The ice is stepped before the state is looked at, so it keeps moving while the camera waits.
    // A true result that comes in state 0 is not lost, as StepIce repeats it on the next call.
    const bool done = StepIce(behaviour);
    switch (control->state) {
    case 0: {
        // Holds the view from below until the ice is within 2000 of the ground, then cuts to a
        // view from the side. Without a model the cut comes at once.
        if (self.ice && self.IcePosition()[1] < -2000.0f) break;
        const float* at = FreezeLocal::PositionOf(self.ice);
        const float offset[3] = {0.0f, 0.0f, 0.0f};
        SetCamera(at ? at : self.fallback.data(), offset, self.IcePosition()[0] > 0.0f ? 2 : 10, 15, 1000.0f);
        control->state = 1;
        break;
    }
    case 1:
        if (!done) break;
        control->state = -1;
        // The icicle fades out; the Script takes it down.
        if (self.ice) BattleBehaviour::AddTaWork(self.ice, PerFrame(120), nullptr, nullptr, 3);
        SetStageDrawMode(behaviour, 3);
        break;
    default:
        break;
    }
}

// ---- Freezdara -------------------------------------------------------------------------------------

void Freeze::InitFreezdara(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Freeze& self = GetInstance();
    self.Install(behaviour);
    self.frostCountdown = 0;
    const int t = control->otherSide;
    // The first move takes 0 frames and sets the starting view; the second pulls back from there.
    // UpdateFreezdara waits for its end before it creates the block.
    MoveCameraToSlot(t, 6, 360, 650.0f, 0);
    MoveCameraToSlot(t, 1, 330, 2000.0f, PerFrame(120));
    SetStageDrawMode(behaviour, 0);
    FreezeLocal::PlaySE(FreezeLocal::kSeWind);
    FreezeLocal::PlaySE(FreezeLocal::kSeChill);
    ScreenFlash(behaviour, FreezeLocal::kBlueTint, FreezeLocal::kTintLayer, PerFrame(60));
}

bool Freeze::StepIceBlock(const BehaviourPtr& behaviour) {
    Freeze& self = GetInstance();
    // c is the count before this call, so the first call sees 0. The timer counts up only to the
    // end of state 2, because state 3 sets it anew as a countdown for state 4.
    const int c = self.timer;
    if (self.stepState <= 2) self.timer = c + 1;
    switch (self.stepState) {
    case 0:
        // The block stays flat for the first call and gets its full width on the second.
        if (c < 1) return false;
        if (self.ice) {
            self.ice->GetModel()->coordinate[0].scale = {1.0f, 1.0f, 1.0f, 1.0f};
            self.ice->GetModel()->matrixDirty = 1;
        }
        self.stepState = 1;
        return false;
    case 1:
        if (c < 20) return false;
        FreezeLocal::MistRing(behaviour, self.IcePosition(), 30, 0, 60, 5.0f, 20, 500, 128, 2);
        SoundAndFlash(behaviour, FreezeLocal::kSeCrack);
        self.stepState = 2;
        return false;
    case 2: {
        if (c <= 30) return false;
        self.stepState = 3;
        // The camera swings low around the block, on the side that faces the origin.
        const Point at = self.IcePosition();
        // The angle picks the side. For a block at x = -1000, 280 degrees has a sine of about
        // -0.985, so the eye lands some 2462 to the right, near x = 1462. With 80 degrees the
        // shift goes the other way.
        const float e = at[0] < 0.0f ? 280.0f : 80.0f;
        const float distance = 2500.0f, low = 1.0f * FreezeLocal::kDegrees;
        const std::array<float, 3> eye{at[0] - std::sin(e * FreezeLocal::kDegrees) * distance * std::cos(low),
                                       at[1] + distance * std::sin(low),
                                       at[2] - std::cos(e * FreezeLocal::kDegrees) * distance * std::cos(low)};
        BattleCamera& camera = GetBattleCamera();
        const float* follow = FreezeLocal::PositionOf(self.ice);
        // Following is set up together with the eye and target below. Both aim 600 above the
        // block's base, so the view does not jump when the follow mode takes over.
        camera.mode = kCameraFollowOne;
        camera.followA = follow ? follow : self.fallback.data();
        camera.offsetA = {0.0f, -600.0f, 0.0f};
        if (QX3D::Camera* c3 = camera.camera.get()) {
            c3->eye = {eye[0], eye[1], eye[2], 1.0f};
            c3->target = {at[0], at[1] - 600.0f, at[2], 1.0f};
            c3->roll = 0.0f;
            c3->flags |= QX3D::Camera::RebuildView;
        }
        SetStageDrawMode(behaviour, 3);
        FreezeLocal::PlaySE(FreezeLocal::kSeSwing);
        return false;
    }
    case 3: {
        if (!FreezeLocal::AnimeDone(self.ice)) return false;
        SoundAndFlash(behaviour, FreezeLocal::kSeCrack);
        const Point at = self.IcePosition();
        FreezeLocal::MistRing(behaviour, {at[0], at[1] - 700.0f, at[2], 1.0f}, 10, 15, 60, 5.0f, 45, 100, 64, 2);
        FreezeLocal::Shatter(behaviour, self.ice, 0, 40, 0.1f);
        // Written on the way from state 3 to state 4, which happens once, so the hit is reported
        // once and at the moment the block breaks.
        WriteHitCode(3);
        self.timer = PerFrame(60);
        self.stepState = 4;
        return false;
    }
    case 4:
        if (self.timer != 0) {
            --self.timer;
            return false;
        }
        return true;
    default:
        return false;
    }
}

void Freeze::UpdateFreezdara(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Freeze& self = GetInstance();
    const int t = control->otherSide;
    switch (control->state) {
    case 0: {
        // A ring rises on the first call and then on every ninth: after a ring the count runs 8,
        // 7, down to 1, and the call that finds 0 emits the next one.
        const int c = self.frostCountdown;
        self.frostCountdown = c - 1;
        if (c == 0) {
            self.frostCountdown = 8;
            EmitFrost(behaviour, FreezeLocal::SlotPoint(t));
        }
        if (GetBattleCamera().mode != kCameraStill) break;
        control->state = 1;
        // Set before the block is created, as it is both the creation point and the position used
        // if there is no model.
        self.fallback = FreezeLocal::SlotPoint(t);
        self.ice = CreateModelObject(behaviour, FreezeLocal::kIceBlock, self.fallback, {0, 0, 0, 1}, FreezeLocal::StageMatrix(behaviour));
        PlayModelAnime(behaviour, self.ice, FreezeLocal::kBlockAnime, 6);
        SetModelPrimitivesFlag(self.ice, false);
        SetModelPrimitivesMode(self.ice, true);
        // Flat until the block's next step.
        if (self.ice) {
            self.ice->GetModel()->coordinate[0].scale[0] = 0.0f;
            self.ice->GetModel()->coordinate[0].scale[2] = 0.0f;
            self.ice->GetModel()->matrixDirty = 1;
        }
        // The block's step relies on both starting at 0; its frame limits of 1, 20 and 30 count
        // from here.
        self.stepState = 0;
        self.timer = 0;
        FreezeLocal::PlaySE(FreezeLocal::kSeBlock);
        FreezeLocal::StopSE(FreezeLocal::kSeChill, 5);
        break;
    }
    case 1:
        if (!StepIceBlock(behaviour)) break;
        control->state = -1;
        if (self.ice) BattleBehaviour::AddTaWork(self.ice, PerFrame(120), nullptr, nullptr, 3);
        break;
    default:
        break;
    }
}

// ---- End -------------------------------------------------------------------------------------------

void Freeze::Script(BehaviourPtr behaviour, MGC_CNTRL*) {
    Freeze& self = GetInstance();
    FreezeLocal::LetCameraGo(FreezeLocal::PositionOf(self.ice), self.IcePosition());
    // The second call covers a scene without a model, in which the camera was given the fallback's
    // address. That lies inside the instance, so it has to be let go before Release.
    FreezeLocal::LetCameraGo(self.fallback.data(), self.fallback);
    RemoveSceneObject(behaviour, self.ice);
    ClearScreenTint(behaviour);
    Release();
}

} // namespace Battle
