/*
 * Plays a full-screen summon as a state machine: Update reads control->state, waits in each state
 * for one thing (a flash, a motion, a fade, the camera or a counter) and then starts the next
 * step. LoadResource may read the files ahead, Init builds and registers the models, and the Start
 * methods create the scene's objects as their states come up. Objects, sounds and camera points
 * live in the single Gate instance, which Script tears down and releases at the end. The order of
 * the states matters because later objects hang on earlier ones: the light takes the gate's world
 * matrix and the heavens take the light's.
 */
#include "battle/effects/Gate.h"

#include "battle/effects/EffectModelFiles.h"
#include "battle/effects/EffectSteps.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Coordinate.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace GateLocal {

using Object3D = std::shared_ptr<QXFramework::S3DObject>;

// The files in load order: animated 56, models 284 and 285, animated 57 and 58.
constexpr EffectModelFile kFiles[] = {{true, 56}, {false, 284}, {false, 285}, {true, 57}, {true, 58}};

// The entries follow kFiles in order, so entry minus 14 is the index into models: the heavens are
// entry 17 and models[3], the maw entry 18 and models[4]. Reordering kFiles means changing these
// and the index tests in the Start methods.
constexpr int kDragonEntry = 14;
constexpr int kGateEntry = 15;
constexpr int kLightEntry = 16;
constexpr int kHeavensEntry = 17;
constexpr int kMawEntry = 18;

// The motion numbers run on across the animated files in load order: 47 and 48 belong to the
// dragon, 49 and 50 to the heavens, 51 to the maw.
constexpr int kDragonRise = 47;
constexpr int kDragonRear = 48;
constexpr int kHeavensOpen = 49;
constexpr int kHeavensLoop = 50;
constexpr int kMawFlight = 51;

// The play mode decides how a state can wait for the motion: one that holds its last pose is
// polled with IsAnimeFinished, one that hides its object is polled with Hidden.
constexpr int kLoop = 0;
constexpr int kOnceAndHide = 2;
constexpr int kOnceAndHold = 6;

constexpr int kSoundDragon = 82;
constexpr int kSoundRear = 95;
constexpr int kSoundGate = 69;
constexpr int kSoundMaw = 101;
constexpr int kSoundEnd = 16;

constexpr Int3 kFull{4096, 4096, 4096};

// The target's position, and its rotation turned half round.
std::array<float, 4> TargetPosition(int t) {
    const float* p = SlotModelPosition(t);
    return {p[0], p[1], p[2], 1.0f};
}
// The angle is not wrapped: a target turned to 90 gives 270. Without a model the result is the
// same as for a target with zero rotation.
std::array<float, 4> FacingTarget(int t) {
    auto model = SlotModelObject(t);
    if (!model || !model->GetModel()) return {0, 180, 0, 1};
    const auto& r = model->GetModel()->coordinate[0].rotation;
    return {r[0], r[1] + 180.0f, r[2], 1.0f};
}

// Gives null when there is no object or it is not an S3DObject, so callers test the result before
// using it.
Object3D Made(const std::shared_ptr<QXFramework::Object>& object) {
    return std::dynamic_pointer_cast<QXFramework::S3DObject>(object);
}

// A missing object counts as hidden, so a state that waits for it moves on instead of waiting for
// ever.
bool Hidden(const Object3D& object) { return !object || object->GetAttr() == 0; }

// Clears the caller's own pointer, so a second call does nothing. Script relies on this, since
// state 9 may already have removed the heavens.
void Remove(const Gate::Ptr& behaviour, Object3D& object) {
    if (object) RemoveSceneObject(behaviour, object);
    object.reset();
}

} // namespace GateLocal

void Gate::LoadResource() {
    Gate& self = GetInstance();
    ReadEffectModelFiles(GateLocal::kFiles, self.m_files);
    self.m_read = true;
}

void Gate::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Gate& self = GetInstance();
    // Models already built in this instance are kept and only registered again.
    if (self.models.empty()) {
        // Covers a start without LoadResource: the files are then read here, just before they are
        // built.
        if (!self.m_read) ReadEffectModelFiles(GateLocal::kFiles, self.m_files);
        // A missing or damaged file (reported by its read or build) leaves its entry empty and the
        // scene plays on without that picture.
        BuildEffectModelFiles(GateLocal::kFiles, self.m_files, self.models);
        self.m_read = true;
    }
    self.sprites.clear();
    RegisterEffectModels(behaviour, self.models, self.sprites);
    const int t = control->otherSide;
    // The first move takes no time and sets the opening view; the second glides on from there.
    MoveCameraToSlot(t, 3, 350, 1000.0f, 0);
    MoveCameraToSlot(t, 6, 360, 100.0f, PerFrame(120));
}

void Gate::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Gate& self = GetInstance();
    const int t = control->otherSide;
    const float zero[4] = {0, 0, 0, 1};
    const float high[4] = {0, 3500, 0, 1};
    // The gate stands far to the -x side, so this is 9.
    const int direction = self.GatePosition()[0] < 0.0f ? 9 : 3;
    // Each waiting state breaks until its condition holds, then sets the next state before it
    // starts anything, so its actions run once. State 9 also moves the camera on every step while
    // it counts.
    switch (control->state) {
    case 0:
        if (IsScreenFlashBusy(behaviour)) break;
        control->state = 1;
        ScreenFlash(behaviour, {255, 255, 255}, 0x70000, PerFrame(60));
        self.StartDragon(behaviour, t);
        break;
    case 1:
        if (!IsAnimeFinished(self.dragon)) break;
        control->state = 2;
        // The stage stays hidden from here until state 9 brings it back; Script's range test
        // depends on these two places.
        SetStageDrawMode(behaviour, 0);
        if (self.dragon) PlayModelAnime(behaviour, self.dragon, GateLocal::kDragonRear, GateLocal::kOnceAndHold);
        QXFramework::PlaySE(GateLocal::kSoundRear);
        break;
    case 2:
        if (!IsAnimeFinished(self.dragon)) break;
        control->state = 3;
        ScreenFlash(behaviour, {-255, -255, -255}, 4, PerFrame(60));
        if (self.dragon) {
            // Spreads 1500 units over the frames of the fade: if PerFrame(60) gives 60, the dragon
            // moves 25 units a frame, and if it gives 30, it moves 50.
            const int d = 1500 / PerFrame(60);
            self.dragon->velocity[0] = float(GateLocal::TargetPosition(t)[0] > 0.0f ? d : -d);
        }
        break;
    case 3:
        if (IsScreenFlashBusy(behaviour)) break;
        control->state = 4;
        // The screen is black now, so the dragon can vanish and the gate appear unseen. The dragon
        // is only hidden; Script removes it.
        if (self.dragon) self.dragon->SetAttr(0);
        self.StartGate(behaviour, t);
        ScreenFlash(behaviour, {0, 0, 0}, 4, PerFrame(120));
        break;
    case 4:
        if (IsScreenFlashBusy(behaviour)) break;
        control->state = 5;
        MoveCamera(self.GatePosition(), zero, 0, 45, 20000.0f, 0);
        self.StartLight(behaviour);
        break;
    case 5:
        // The heavens show once the light's own fade is over.
        if (!IsTaWorkDone(self.lightFade)) break;
        control->state = 6;
        self.StartHeavens(behaviour);
        MoveCamera(self.GatePosition(), high, direction, 15, 13000.0f, 0);
        break;
    case 6:
        if (!IsAnimeFinished(self.heavens)) break;
        control->state = 7;
        if (self.heavens) {
            PlayModelAnime(behaviour, self.heavens, GateLocal::kHeavensLoop, GateLocal::kLoop);
            AddTaWork(self.heavens, PerFrame(120), &GateLocal::kFull, nullptr, 3);
        }
        break;
    case 7:
        // Nothing to wait for here: this state lasts one step, and state 8 waits for the camera
        // glide started below.
        control->state = 8;
        self.StartMaw(behaviour, t);
        MoveCamera(self.GatePosition(), zero, direction, 45, 20000.0f, 0);
        MoveCamera(self.GatePosition(), high, direction, 360, 13000.0f, PerFrame(90));
        break;
    case 8:
        if (GetBattleCamera().mode != kCameraStill) break;
        control->state = 9;
        // The test in state 9 decrements after comparing, so a count of 90 gives 91 steps there,
        // the last one with the counter at 0.
        self.counter = PerFrame(90);
        break;
    case 9: {
        // The camera rides with the maw's first node.
        self.TrackMaw();
        MoveCamera(self.m_ride.data(), zero, 1, 15, 3000.0f, 0);
        if (self.counter-- != 0) break;
        control->state = 10;
        MoveCameraToSlot(t, 6, 360, 650.0f, 0);
        QXFramework::PlaySE(GateLocal::kSoundMaw);
        // The gate and the light are hidden but stay registered until Script, while the heavens
        // leave the scene at once.
        if (self.gate) self.gate->SetAttr(0);
        if (self.light) self.light->SetAttr(0);
        GateLocal::Remove(behaviour, self.heavens);
        // The darkness eases from full to about half as the stage returns, so the change of place
        // is not seen in full light.
        SetScreenFlash(behaviour, {-255, -255, -255}, {-128, -128, -128}, 0x70000, PerFrame(60));
        SetStageDrawMode(behaviour, 3);
        break;
    }
    case 10:
        // The maw's motion hides it when it ends. If no maw was made this passes at once, so the
        // hit code is still written.
        if (!GateLocal::Hidden(self.maw)) break;
        control->state = 11;
        WriteHitCode(3);
        ScreenFade(behaviour, 255, 128, 128, PerFrame(60));
        QXFramework::PlaySE(GateLocal::kSoundEnd);
        break;
    case 11:
        // State -1 matches no case, so further calls to Update do nothing.
        if (!IsScreenFlashBusy(behaviour)) control->state = -1;
        break;
    default:
        break;
    }
}

// Works from any state, so a scene cut short is cleaned up too. GetInstancePointer is used so that
// a missing instance is simply skipped, and control may be null.
void Gate::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (control) ShowPartnerModels(control->otherSide, true);
    if (Gate* self = GetInstancePointer()) {
        // Nothing of the scene stays registered, and the gate's loop does not outlive it.
        GateLocal::Remove(behaviour, self->dragon);
        GateLocal::Remove(behaviour, self->heavens);
        GateLocal::Remove(behaviour, self->light);
        GateLocal::Remove(behaviour, self->gate);
        GateLocal::Remove(behaviour, self->maw);
        if (self->m_gateSound) QXFramework::StopSE(GateLocal::kSoundGate, 5);
        self->m_gateSound = false;
        // Only states 2 to 9 have the stage hidden: a scene ended in state 5 gets it back here,
        // one ended in state 10 or 11 already has it.
        if (control && control->state >= 2 && control->state < 10) SetStageDrawMode(behaviour, 3);
    }
    Release();
}

// Points at the live position inside the gate's model, or at m_gatePlace when there is none.
// Before StartGate runs, m_gatePlace has x = 0, which would give Update the other camera
// direction, but no state uses it that early.
const float* Gate::GatePosition() const {
    if (gate && gate->GetModel()) return gate->GetModel()->GetPosition().data();
    return m_gatePlace.data();
}

// Without a maw or its data, m_ride keeps its last value, at first the target's position from
// StartMaw, so the camera still has a point to look at.
void Gate::TrackMaw() {
    auto* anime = maw ? dynamic_cast<QX3D::AnimeModel*>(maw->GetModel().get()) : nullptr;
    if (!anime || !anime->data) return;
    // Brings the node matrices up to the current pose first; the first node's matrix read below
    // would otherwise be that of an earlier pose.
    if (anime->nodes && !anime->data->objects.empty()) anime->Data().ComposeNodes(*anime->nodes);
    const Kernel::CMatrix joint =
        anime->data->objects.empty() ? Kernel::CMatrix::Identity() : anime->data->objects.front().matrix;
    // The node's matrix comes first and the model's second, which takes the node from model space
    // into the world; the translation is then in row 3.
    const Kernel::CMatrix world = QX3D::Multiply(joint, anime->GetMatrix());
    m_ride = {world.m[3][0], world.m[3][1], world.m[3][2], 1.0f};
}

// The dragon stands 2000 units from the target towards the middle: for a target at x = 3000 it is
// at 1000, for one at -3000 at -1000.
void Gate::StartDragon(const Ptr& behaviour, int t) {
    const std::array<float, 4> p = GateLocal::TargetPosition(t);
    // Between the target and the middle of the field, facing the target.
    const std::array<float, 4> at{p[0] >= 0.0f ? p[0] - 2000.0f : p[0] + 2000.0f, p[1], p[2], 1.0f};
    if (models.size() > 0 && models[0]) {
        dragon = CreateModelObject(behaviour, GateLocal::kDragonEntry, at, GateLocal::FacingTarget(t), nullptr);
        if (dragon) PlayModelAnime(behaviour, dragon, GateLocal::kDragonRise, GateLocal::kOnceAndHold);
    }
    QXFramework::PlaySE(GateLocal::kSoundDragon);
}

void Gate::StartGate(const Ptr& behaviour, int t) {
    const std::array<float, 4> p = GateLocal::TargetPosition(t);
    // Set before the object is made, so GatePosition has the same place even if no gate comes of
    // it. A target at x = 3000, y = 0 puts the gate at x = -27000, y = -6000.
    m_gatePlace = {p[0] - 30000.0f, p[1] - 6000.0f, p[2], 1.0f};
    if (behaviour)
        gate = GateLocal::Made(behaviour->CreateModelObject(FirstFreeObjectId(behaviour), GateLocal::kGateEntry, 0,
                                                            m_gatePlace, {0, 0, 0, 1}));
    if (gate) {
        SetModelPrimitivesMode(gate, false);
        gate->GetModel()->SetScale(2.0f, 2.0f, 2.0f);
        gate->angularVelocity[1] = 0.087890625f;
    }
    QXFramework::SoundPlayerInstance().PlaySE(GateLocal::kSoundGate, true, 1.0f, true);
    // Marks the loop as running, so that StartMaw, or Script if the scene ends earlier, stops it.
    m_gateSound = true;
}

void Gate::StartLight(const Ptr& behaviour) {
    if (behaviour)
        light = GateLocal::Made(behaviour->CreateModelObject(FirstFreeObjectId(behaviour), GateLocal::kLightEntry, 0,
                                                             {0, 400, 0, 1}, {0, 0, 0, 1}));
    lightFade = nullptr;
    if (!light) return;
    // Sharing the gate's world matrix makes the light's position relative to the gate and lets it
    // turn along. StartGate must therefore have run before.
    light->AssignSharedOrDefault(gate ? gate->GetWorldMatrix() : nullptr);
    lightFade = AddTaWork(light, PerFrame(120), &GateLocal::kFull, nullptr, 12);
}

void Gate::StartHeavens(const Ptr& behaviour) {
    if (models.size() <= 3 || !models[3]) return;
    heavens = CreateModelObject(behaviour, GateLocal::kHeavensEntry, {0, 6000, -30000, 1}, {0, 0, 0, 1},
                                light ? light->GetWorldMatrix() : nullptr);
    if (!heavens) return;
    PlayModelAnime(behaviour, heavens, GateLocal::kHeavensOpen, GateLocal::kOnceAndHold);
    if (QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr) main->SetObjectPriority3D(heavens, 0x30000);
    SetBlendOverride(heavens, 1);
}

void Gate::StartMaw(const Ptr& behaviour, int t) {
    const std::array<float, 4> p = GateLocal::TargetPosition(t);
    // The starting point for the ride, kept if TrackMaw finds no model. The maw is placed at the
    // target itself; its flight is in the motion of its nodes, which is why the camera follows a
    // node and not the object.
    m_ride = p;
    if (models.size() > 4 && models[4]) {
        maw = CreateModelObject(behaviour, GateLocal::kMawEntry, p, GateLocal::FacingTarget(t), nullptr);
        if (maw) PlayModelAnime(behaviour, maw, GateLocal::kMawFlight, GateLocal::kOnceAndHide);
    }
    QXFramework::StopSE(GateLocal::kSoundGate, 5);
    m_gateSound = false;
    QXFramework::PlaySE(GateLocal::kSoundMaw);
}

} // namespace Battle
