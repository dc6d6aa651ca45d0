/*
 * Plays a two-part scene as a state machine: a gate rises, opens and sinks on a hidden stage, then
 * a flash cuts to the target, where a spirit and an apparition rise. LoadResource must run before
 * Init, which builds the models, hides the stage and starts the gate with its two rings. Update
 * then waits in each state for a flash, the camera or a motion and starts the next step, ending at
 * state -1. Script removes whatever is left, at whatever state the scene stopped, and releases the
 * instance that holds it all.
 */
#include "battle/effects/Gotohell.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ImageObjects.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {
namespace GotohellLocal {

using QXFramework::PlaySE;

// The animated models 42 (the gate), 43 (the spirit), 44 (the apparition) and the ring, model 275,
// in load order; model list entries 14, 15, 16 (the ring) and 17.
constexpr std::int32_t kGateModel = 42, kSpiritModel = 43, kRingModel = 275, kApparitionModel = 44;
// Entry minus 14 is the index into m_files and models, so the ring is entry 16 and index 2.
// LoadResource, Init and these numbers must keep the same order.
constexpr int kGateEntry = 14, kSpiritEntry = 15, kRingEntry = 16, kApparitionEntry = 17;
// Numbers run on across the animated models: 47 to 50 are the gate's, 51 and 52 the spirit's, 53
// the apparition's.
constexpr int kGateRise = 47, kGateOpen = 48, kGateTrail = 49, kGateSink = 50;
constexpr int kSpiritRise = 51, kSpiritVanish = 52, kApparitionRise = 53;
constexpr int kFlashLayer = 0x70000;
constexpr std::uint32_t kApparitionAttr = 0x400;
constexpr int kSeGate = 86, kSeTrail = 108, kSeClose = 16;

const float kBelow[3] = {0.0f, -200.0f, 0.0f};
const float kAbove[3] = {0.0f, 200.0f, 0.0f};

// Whether a one-shot motion has finished; a scene without the model has nothing to wait for.
bool Finished(const std::shared_ptr<QXFramework::S3DObject>& object) { return !object || IsAnimeFinished(object); }
// Whether the object has hidden itself (a play-once motion has ended).
bool Gone(const std::shared_ptr<QXFramework::S3DObject>& object) { return !object || object->GetAttr() == 0; }

} // namespace GotohellLocal

void Gotohell::LoadResource() {
    Gotohell& self = GetInstance();
    self.m_files[0] = FileImage::Read(AnimeModelFile(GotohellLocal::kGateModel));
    self.m_files[1] = FileImage::Read(AnimeModelFile(GotohellLocal::kSpiritModel));
    self.m_files[2] = FileImage::Read(ModelFile(GotohellLocal::kRingModel));
    self.m_files[3] = FileImage::Read(AnimeModelFile(GotohellLocal::kApparitionModel));
}

// The pointer leads into the gate's model, so a camera given it follows the gate as it moves; it
// must not be used after the gate is gone. Without a gate it leads to m_gatePlace.
const float* Gotohell::GatePoint() const {
    return gate && gate->GetModel() ? gate->GetModel()->coordinate[0].position.data() : m_gatePlace.data();
}

void Gotohell::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Gotohell& self = GetInstance();
    // A missing or damaged file (named by its read or build) leaves its entry empty.
    self.models = {BuildAnimeModelData(GotohellLocal::kGateModel, self.m_files[0]),
                   BuildAnimeModelData(GotohellLocal::kSpiritModel, self.m_files[1]),
                   BuildModelData(GotohellLocal::kRingModel, self.m_files[2]),
                   BuildAnimeModelData(GotohellLocal::kApparitionModel, self.m_files[3])};
    self.sprites.clear();
    // The file images are dropped once built, so another Init on this instance needs LoadResource
    // again.
    self.m_files = {};
    RegisterEffectModels(behaviour, self.models, self.sprites);
    // A negative trail means there is no image object to remove.
    self.trail = -1;

    SetStageDrawMode(behaviour, 0);
    // Remembers that the stage still has to be brought back, by state 3 or, if the scene ends
    // before that, by Script.
    self.m_stageHidden = true;
    const float targetX = SlotModelPosition(control->otherSide)[0];
    if (self.models[0])
        self.gate = CreateModelObject(behaviour, GotohellLocal::kGateEntry, self.m_gatePlace,
                                      {0, targetX < 0.0f ? 180.0f : 0.0f, 0, 1}, nullptr);
    PlayModelAnime(behaviour, self.gate, GotohellLocal::kGateRise, 6);

    // Without the ring model no ring is made and both pointers stay as they are.
    for (std::size_t r = 0; r < self.rings.size() && self.models[2]; ++r)
        self.rings[r] = std::dynamic_pointer_cast<QXFramework::S3DObject>(behaviour->CreateModelObject(
            FirstFreeObjectId(behaviour), GotohellLocal::kRingEntry, 0, {0, 0, 0, 1}, {0, 0, 0, 1}));
    // The first ring turns and is narrowed to 0.9 across, with its height unchanged, so it fits
    // inside the second, which stands still at full size.
    if (const auto& turning = self.rings[0]) {
        // The turn is divided by the battle speed setting, so it looks the same at other speeds.
        turning->angularVelocity[1] = SpeedDivide(0.5f);
        auto& scale = turning->GetModel()->coordinate[0].scale;
        scale[0] = scale[2] = 0.9f;
        // The scale was written straight into the coordinate, so the matrix has to be marked for
        // rebuilding.
        turning->GetModel()->matrixDirty = 1;
    }
    SetBlendOverride(self.rings[1], -1);

    // Sets the opening view at once; the next call draws the camera back from 1000 to 2000 units
    // over time.
    MoveCamera(self.GatePoint(), GotohellLocal::kBelow, 0, 350, 1000.0f, 0);
    MoveCamera(self.GatePoint(), GotohellLocal::kBelow, 0, 360, 2000.0f, PerFrame(60));
    GotohellLocal::PlaySE(GotohellLocal::kSeGate);
}

void Gotohell::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Gotohell& self = GetInstance();
    const int t = control->otherSide;
    switch (control->state) {
    case 0:
        if (IsScreenFlashBusy(behaviour)) break;
        control->state = 1;
        PlayModelAnime(behaviour, self.gate, GotohellLocal::kGateOpen, 6);
        MoveCamera(self.GatePoint(), GotohellLocal::kAbove, t == 0 ? 10 : 2, 360, 2000.0f, PerFrame(120));
        break;
    case 1:
        // Waits for the camera and not for the gate's motion: the opening lasts as long as the
        // 120-unit camera move of state 0.
        if (GetBattleCamera().mode != kCameraStill) break;
        control->state = 2;
        PlayModelAnime(behaviour, self.gate, GotohellLocal::kGateTrail, 6);
        self.trail = CreateImageObjectAtWeaponTip(behaviour, self.gate, 0, 1, {128, 128, 128});
        GotohellLocal::PlaySE(GotohellLocal::kSeTrail);
        break;
    case 2:
        if (!GotohellLocal::Finished(self.gate)) break;
        control->state = 3;
        // Mode 2 plays once and hides the gate, which is what state 3 waits for with Gone; mode 6
        // would hold the last pose and state 3 would never end.
        PlayModelAnime(behaviour, self.gate, GotohellLocal::kGateSink, 2);
        GotohellLocal::PlaySE(GotohellLocal::kSeClose);
        break;
    case 3: {
        // The whole change of scene happens in this one step: trail and rings go, the camera jumps
        // to the target, the stage returns and the new figures are made.
        if (!GotohellLocal::Gone(self.gate)) break;
        control->state = 4;
        if (self.trail >= 0) RemoveImageObject(behaviour, self.trail);
        self.trail = -1;
        MoveCameraToSlot(t, 0, 360, 650.0f, 0);
        // The screen goes white within one frame to cover the cut; state 4 fades the white away.
        SetScreenFlash(behaviour, {0, 0, 0}, {255, 255, 255}, GotohellLocal::kFlashLayer, 1);
        SetLighting(50, 100, 5);
        SetStageDrawMode(behaviour, 3);
        self.m_stageHidden = false;
        for (auto& ring : self.rings) {
            RemoveSceneObject(behaviour, ring);
            ring.reset();
        }
        const auto target = SlotModelObject(t);
        const float targetX = SlotModelPosition(t)[0];
        // The figures take the target's own turn, or 0 if it has no model.
        const float turn = target && target->GetModel() ? target->GetModel()->coordinate[0].rotation[1] : 0.0f;
        // Only the side of the target counts, not its distance: at x = -1500 the spirit stands at
        // -2000 and the apparition, at 0.9 of that, at -1800.
        const float x = targetX >= 0.0f ? 2000.0f : -2000.0f;
        const auto stage = StageTransform(behaviour);
        if (self.models[1]) self.spirit = CreateModelObject(behaviour, GotohellLocal::kSpiritEntry, {x, 200, 0, 1}, {0, turn, 0, 1}, stage);
        // The attribute must not be 0, since Gone reads 0 as a figure that has finished and hidden
        // itself.
        if (self.spirit) self.spirit->SetAttr(GotohellLocal::kApparitionAttr);
        PlayModelAnime(behaviour, self.spirit, GotohellLocal::kSpiritRise, 6);
        SetModelPrimitivesMode(self.spirit, false);
        if (self.models[3])
            self.apparition = CreateModelObject(behaviour, GotohellLocal::kApparitionEntry, {0.9f * x, 200, 0, 1},
                                                {0, turn, 0, 1}, stage);
        if (self.apparition) self.apparition->SetAttr(GotohellLocal::kApparitionAttr);
        PlayModelAnime(behaviour, self.apparition, GotohellLocal::kApparitionRise, 2);
        SetBlendOverride(self.apparition, 1);
        // Written once, as the figures start to rise, so the hit does not wait for their motions
        // to end.
        WriteHitCode(3);
        break;
    }
    case 4:
        if (!GotohellLocal::Finished(self.spirit)) break;
        control->state = 5;
        PlayModelAnime(behaviour, self.spirit, GotohellLocal::kSpiritVanish, 2);
        SetScreenFlash(behaviour, {255, 255, 255}, {0, 0, 0}, GotohellLocal::kFlashLayer, PerFrame(60));
        break;
    case 5:
        // Only the spirit is waited for; an apparition still in the scene is left to Script.
        if (!GotohellLocal::Gone(self.spirit)) break;
        // The scene counts as over while this glide has only begun, since state -1 follows in the
        // same step.
        MoveCameraToSlot(t, 1, 360, 1000.0f, PerFrame(60));
        control->state = -1;
        break;
    default:
        break;
    }
}

void Gotohell::Script(BehaviourPtr behaviour, MGC_CNTRL*) {
    Gotohell& self = GetInstance();
    // The camera may still follow the gate: it stays where it is instead.
    StopCameraFollowing({self.gate && self.gate->GetModel() ? self.gate->GetModel()->coordinate[0].position.data() : nullptr,
                         self.m_gatePlace.data()});
    if (self.trail >= 0) RemoveImageObject(behaviour, self.trail);
    self.trail = -1;
    // This comes after StopCameraFollowing because the camera may hold a pointer into the gate's
    // model, which can be freed here.
    for (auto* object : {&self.gate, &self.spirit, &self.apparition, &self.rings[0], &self.rings[1]}) {
        RemoveSceneObject(behaviour, *object);
        object->reset();
    }
    // True only if the scene ended before state 3 brought the stage back.
    if (self.m_stageHidden) SetStageDrawMode(behaviour, 3);
    // Must stay last, since self refers to the instance that is released.
    Release();
}

} // namespace Battle
