/*
 * Drives a long sword attack through states 0 to 19 of control->state, ending at -1. Update makes
 * one step at a time, mostly waiting on an animation, a counter or a screen flash, and after the
 * state's work it moves the falling blades. LoadResource reads the files, Init builds and
 * registers the models and hides the target, and Script removes what is left and undoes temporary
 * changes if the scene is cut short. Where the figure or the dancer has no model, a place kept in
 * the instance stands in for its position, so the camera moves still have a centre.
 */
#include "battle/effects/Sword.h"

#include "battle/effects/EffectModelFiles.h"
#include "battle/effects/EffectSteps.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ImageObjects.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/Explosion.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"

#include <algorithm>
#include <cmath>

namespace Battle {

namespace SwordLocal {

// The files in load order: model 286, animated 59-62, model 287.
constexpr EffectModelFile kFiles[] = {{false, 286}, {true, 59}, {true, 60}, {true, 61}, {true, 62}, {false, 287}};

// Entries follow the order of kFiles from 14 on, so entry - 14 is the index into models: 14 is
// model 286, 17 is animated 61 and 19 is model 287. Changing the order of kFiles means renumbering
// these.
constexpr int kCraterEntry = 14;
constexpr int kAuraEntry = 15;
constexpr int kFigureEntry = 16;
constexpr int kDancerEntry = 17;
constexpr int kSwordEntry = 18;
constexpr int kBladeEntry = 19;

constexpr int kAuraMotion = 47;
constexpr int kFigureMotion = 48;
constexpr int kDancerMotion = 51;
constexpr int kSwordMotion = 60;

// The mode matters to the flow: state 13 waits until swords[0] has hidden itself, which needs its
// last animation played with kOnceAndHide.
constexpr int kOnceAndHide = 2;
constexpr int kOnceAndHold = 6;

// The swords strike in this order after the first (swords[0]); the last two together.
constexpr int kStrikes[] = {4, 2, 3};

constexpr float kPi = 3.14159265f;

// Returns a copy, so a caller keeps the place read here even when the slot's model moves
// afterwards.
std::array<float, 4> SlotPosition(int slot) {
    const float* p = SlotModelPosition(slot);
    return {p[0], p[1], p[2], 1.0f};
}

std::array<float, 4> RotationOf(const Sword::Object3D& object) {
    // Without a model the result is no rotation, which StartDancer and StartSwords can use as it
    // is.
    if (!object || !object->GetModel()) return {0, 0, 0, 1};
    const auto& r = object->GetModel()->coordinate[0].rotation;
    return {r[0], r[1], r[2], 1.0f};
}

Sword::Object3D Made(const std::shared_ptr<QXFramework::Object>& object) {
    return std::dynamic_pointer_cast<QXFramework::S3DObject>(object);
}

// An object of the animated model in entry `entry`, playing `motion`; null without the model.
Sword::Object3D Animated(const Sword::Ptr& behaviour, const Sword& self, int entry, const Sword::Point& at,
                         const Sword::Point& rotation, std::shared_ptr<Kernel::CMatrix> parent, int motion,
                         int mode) {
    // The cast to unsigned lets one test cover both ends: an entry below 14 wraps to a huge index
    // and is refused like one past the end.
    const std::size_t k = std::size_t(entry - 14);
    if (k >= self.models.size() || !self.models[k]) return nullptr;
    Sword::Object3D object = CreateModelObject(behaviour, entry, at, rotation, std::move(parent));
    if (object) PlayModelAnime(behaviour, object, motion, mode);
    return object;
}

// The object's next battle animation, played in the mode.
void Step(const Sword::Ptr& behaviour, const Sword::Object3D& object, int mode) {
    // Null is let through here so that the states can step figure, dancer and swords without
    // checking which were made. The user value has to hold the animation now playing: with 51 in
    // it, 52 is played and stored.
    if (!object) return;
    const int next = object->GetUserValue() + 1;
    object->SetUserValue(next);
    PlayModelAnime(behaviour, object, next, mode);
}

bool Finished(const Sword::Object3D& object) { return IsAnimeFinished(object); }
// A missing object counts as hidden, so state 13 does not wait on a sword that was not made.
bool Hidden(const Sword::Object3D& object) { return !object || object->GetAttr() == 0; }

// Hides the object, takes it out of the scene and lets go of it.
void TakeDown(const Sword::Ptr& behaviour, Sword::Object3D& object) {
    // The caller's pointer is null afterwards, so a second call does nothing; Script relies on
    // this when Update has already taken an object down.
    if (!object) return;
    object->SetAttr(0);
    if (QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr) main->RemoveObject3D(object);
    object.reset();
}

std::shared_ptr<QX3D::Camera> Camera() { return GetBattleCamera().camera; }

} // namespace SwordLocal

void Sword::LoadResource() {
    Sword& self = GetInstance();
    ReadEffectModelFiles(SwordLocal::kFiles, self.m_files);
    self.m_read = true;
}

void Sword::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Sword& self = GetInstance();
    self.bladesEnding = false;
    // The built models stay in the instance, so another Init on the same instance registers them
    // again without reading or building.
    if (self.models.empty()) {
        // When LoadResource has not run, the files are read here instead.
        if (!self.m_read) ReadEffectModelFiles(SwordLocal::kFiles, self.m_files);
        // A missing or damaged file (reported by its read or build) leaves its entry empty: what it
        // would show is left out, and the states that wait on it go on.
        BuildEffectModelFiles(SwordLocal::kFiles, self.m_files, self.models);
        self.m_read = true;
    }
    self.sprites.clear();
    RegisterEffectModels(behaviour, self.models, self.sprites);
    const int t = control->otherSide;
    // The target and its barrier stay out of sight during the figure's part of the scene; state 7
    // shows both again.
    ShowSlotModels(t, false);
    BtMagic::ShowBarrier(behaviour, false, t);
}

void Sword::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Sword& self = GetInstance();
    const int t = control->otherSide;
    const float zero[4] = {0, 0, 0, 1};
    switch (control->state) {
    case 0: {
        // A flash left running from before has to end first, since the scene darkens the screen
        // itself.
        if (IsScreenFlashBusy(behaviour)) break;
        control->state = 1;
        DarkenScreen(behaviour);
        QXFramework::PlaySE(0);
        const std::array<float, 4> caster = SwordLocal::SlotPosition(control->side);
        self.StartFigure(behaviour, {caster[0], 0.0f, caster[2], 1.0f});
        const float low[4] = {0, -400, 0, 1};
        const float high[4] = {0, -600, 0, 1};
        // Two moves in this order: the first sets the opening view, the second glides on from it.
        // State 1 waits for the glide by watching the camera mode.
        MoveCameraDefault(self.FigurePosition(), low, 3, 350, 3000.0f, 0);
        MoveCameraDefault(self.FigurePosition(), high, 0, 15, 650.0f, PerFrame(180));
        break;
    }
    case 1: {
        if (GetBattleCamera().mode != kCameraStill) break;
        control->state = 2;
        const float low[4] = {0, -400, 0, 1};
        MoveCameraDefault(self.FigurePosition(), low, 1, 330, 2000.0f, -1);
        // Up is negative y, so this sends the figure skyward until state 2 stops it.
        if (self.figure) self.figure->velocity[1] = -100.0f;
        QXFramework::PlaySE(118);
        break;
    }
    case 2: {
        // Without its model the figure's place rises the same way.
        if (!self.figure) self.m_figurePlace[1] -= 100.0f;
        // From 0 at 100 a frame, the thirtieth step gives -3000, which still waits; the
        // thirty-first gives -3100 and goes on.
        if (self.FigurePosition()[1] >= -3000.0f) break;
        control->state = 3;
        // Without this the figure would go on rising while the camera is set on the place it has
        // now.
        if (self.figure) self.figure->velocity[1] = 0.0f;
        SwordLocal::Step(behaviour, self.figure, SwordLocal::kOnceAndHold);
        QXFramework::PlaySE(30);
        const float up[4] = {0, -300, 0, 1};
        MoveCameraDefault(self.FigurePosition(), up, 0, 360, 1000.0f, 0);
        MoveCameraDefault(self.FigurePosition(), zero, 0, 360, 2000.0f, PerFrame(60));
        if (auto camera = SwordLocal::Camera()) {
            const float h = float(Kernel::Graphics::kScreenHeight / 3) * 0.5f;
            // The old field of view is kept as a distance because that is what SetFovForDistance
            // takes. It is h over the tangent of half the angle: at 90 degrees the tangent is 1
            // and the distance equals h. It has to be worked out before the next call changes the
            // angle.
            self.savedDistance = h / std::tan(camera->fieldOfView * SwordLocal::kPi / 180.0f / 2.0f);
            camera->SetFovForDistance(200.0f);
            // Marks savedDistance as usable; state 14 and Script restore the view only when this
            // is set.
            self.m_narrowed = true;
        }
        SetScreenFlash(behaviour, {128, 128, 255}, {0, 0, 0}, 4, PerFrame(60));
        SetLighting(100, 100, 0);
        QXFramework::PlaySE(50);
        break;
    }
    case 3:
        // Lets one frame pass between starting the figure's animation and asking whether it is
        // over.
        control->state = 4;
        break;
    case 4:
        if (!SwordLocal::Finished(self.figure)) break;
        control->state = 5;
        SwordLocal::Step(behaviour, self.figure, SwordLocal::kOnceAndHold);
        // The dancer takes over the figure's place and rotation, so this has to come before state
        // 7 removes the figure.
        self.StartDancer(behaviour, {self.FigurePosition()[0], self.FigurePosition()[1], self.FigurePosition()[2], 1.0f},
                         SwordLocal::RotationOf(self.figure));
        self.counter = SpeedScale(10);
        break;
    case 5:
        // The test comes before the decrement: a counter of 10 waits ten calls, passes on the
        // eleventh and is left at -1. A later countdown therefore has to set it afresh.
        if (self.counter-- != 0) break;
        control->state = 6;
        QXFramework::PlaySE(171);
        self.counter = SpeedScale(20);
        break;
    case 6:
        if (self.counter-- != 0) break;
        control->state = 7;
        QXFramework::PlaySE(23);
        break;
    case 7: {
        if (!SwordLocal::Finished(self.dancer)) break;
        control->state = 8;
        if (self.figure) RemoveSceneObject(behaviour, self.figure);
        self.figure.reset();
        // This work scrolls the figure's texture and ends with it. The pointer must be free again
        // before StartCrater stores the crater's work in it.
        if (self.scroll) RemoveTsWork(self.scroll);
        self.scroll = nullptr;
        // The target is the only fighter shown, on an empty stage.
        ShowSlotModels(t, true);
        ShowPartnerModels(t, false);
        BtMagic::ShowBarrier(behaviour, true, t);
        // Mode 3 brings the stage back in state 19, or in Script if the scene stops from state 8
        // on.
        SetStageDrawMode(behaviour, 0);
        const std::array<float, 4> target = SwordLocal::SlotPosition(t);
        self.StartSwords(behaviour, target, SwordLocal::RotationOf(SlotModelObject(t)));
        // Kept up to date even when there is a dancer, so that DancerPosition gives the same spot
        // if its model is missing.
        self.m_dancerPlace = {target[0], 0.0f, target[2], 1.0f};
        if (self.dancer) self.dancer->GetModel()->SetPositionXYZ(target[0], 0.0f, target[2]);
        self.StepDancer(behaviour);
        SwordLocal::Step(behaviour, self.swords[0], SwordLocal::kOnceAndHold);
        MoveCameraDefault(self.DancerPosition(), zero, 10, 350, 1000.0f, 0);
        MoveCameraDefault(self.DancerPosition(), zero, 2, 330, 1000.0f, PerFrame(180));
        break;
    }
    case 8:
    case 9:
    case 10:
        if (!SwordLocal::Finished(self.dancer)) break;
        self.StepDancer(behaviour);
        // The index needs states 8 to 10 to stay consecutive: state 9 reads kStrikes[1] and steps
        // sword 2.
        SwordLocal::Step(behaviour, self.swords[std::size_t(SwordLocal::kStrikes[control->state - 8])],
                         SwordLocal::kOnceAndHold);
        ++control->state;
        break;
    case 11:
        if (!SwordLocal::Finished(self.dancer)) break;
        self.StepDancer(behaviour);
        // With swords 1 and 5 the six have been stepped once apiece, so state 12 can move them on
        // together from the same animation.
        SwordLocal::Step(behaviour, self.swords[1], SwordLocal::kOnceAndHold);
        SwordLocal::Step(behaviour, self.swords[5], SwordLocal::kOnceAndHold);
        control->state = 12;
        break;
    case 12: {
        if (!SwordLocal::Finished(self.dancer)) break;
        control->state = 13;
        SwordLocal::Step(behaviour, self.dancer, SwordLocal::kOnceAndHold);
        for (const auto& sword : self.swords)
            SwordLocal::Step(behaviour, sword, SwordLocal::kOnceAndHide);
        QXFramework::PlaySE(63);
        // The target is thrown up; the battle's slot motion carries it toward its spot.
        BattleSlot& slot = *GetSlot(t);
        const std::array<float, 4> target = SwordLocal::SlotPosition(t);
        slot.moving = 1;
        slot.target = {target[0], 1000.0f, target[2]};
        // The kick is upward, as y grows downward, while the slot's target lies below at y 1000.
        if (auto model = SlotModelObject(t)) model->velocity[1] = SpeedDivide(-35.0f);
        break;
    }
    case 13: {
        auto model = SlotModelObject(t);
        // Caps the fall but not the rise: -35 stays -35, while 14 becomes 10.
        if (model) model->velocity[1] = std::min(model->velocity[1], 10.0f);
        if (!SwordLocal::Hidden(self.swords[0])) break;
        control->state = 14;
        BattleSlot& slot = *GetSlot(t);
        // The slot motion and the velocity are both stopped before the height is set, or they
        // would carry the target off again.
        slot.moving = 0;
        if (model) {
            model->velocity = {0, 0, 0, 1};
            const auto& p = model->GetModel()->GetPosition();
            // baseHeight is fixed point with 4096 to the unit, so 8192 gives 2.0.
            model->GetModel()->SetPositionXYZ(p[0], float(slot.baseHeight) / 4096.0f, p[2]);
        }
        // Comes after the target is back at its base height, because the crater is placed where
        // the target stands.
        self.StartCrater(behaviour, SwordLocal::SlotPosition(t));
        MoveCameraToSlot(t, 0, 270, 325.0f, 0);
        self.counter = PerFrame(120);
        // Needs the crater made first: its world matrix becomes the blades' parent, and null is
        // passed when there is no crater.
        self.StartBlades(behaviour, self.crater ? self.crater->GetWorldMatrix() : nullptr);
        break;
    }
    case 14:
        if (self.counter-- != 0) break;
        control->state = 15;
        MoveCameraToSlot(t, 3, 360, 2000.0f, 0);
        self.counter = PerFrame(120);
        // The field of view of before the flash returns.
        if (auto camera = SwordLocal::Camera(); camera && self.m_narrowed) camera->SetFovForDistance(self.savedDistance);
        // Cleared so that Script does not set the field of view a second time.
        self.m_narrowed = false;
        // StartCrater made it at half size for the close view; with the camera drawn back it gets
        // its full size.
        if (self.crater) self.crater->GetModel()->SetScale(1.0f, 1.0f, 1.0f);
        break;
    case 15:
        if (self.counter-- != 0) break;
        control->state = 16;
        MoveCameraToSlot(t, 1, 330, 3000.0f, 0);
        SwordLocal::Step(behaviour, self.dancer, SwordLocal::kOnceAndHold);
        // From here on a blade that reaches the bottom is removed by UpdateBlades instead of going
        // back to the top.
        self.bladesEnding = true;
        self.counter = 0;
        break;
    case 16: {
        // Here the counter runs upward from the 0 set in state 15 and repeats: if the scaled value
        // is 15, the sound comes on frames 15, 30 and so on until the dancer's animation is over.
        if (++self.counter == SpeedScale(15)) {
            self.counter = 0;
            QXFramework::PlaySE(5);
        }
        if (!SwordLocal::Finished(self.dancer)) break;
        control->state = 17;
        // The dancer rises to half the target's height.
        const std::array<float, 4> target = SwordLocal::SlotPosition(t);
        // Subtracting goes up: a target at y 0 with a height of 700 puts the dancer at -350.
        const float y = target[1] - float(GetSlotModelHeight(t) / 2);
        self.m_dancerPlace[1] = y;
        if (self.dancer) {
            const auto& p = self.dancer->GetModel()->GetPosition();
            self.dancer->GetModel()->SetPositionXYZ(p[0], y, p[2]);
        }
        SwordLocal::Step(behaviour, self.dancer, SwordLocal::kOnceAndHold);
        MoveCameraToSlot(t, 0, 350, 1000.0f, PerFrame(60));
        QXFramework::PlaySE(108);
        break;
    }
    case 17:
        if (!SwordLocal::Finished(self.dancer)) break;
        control->state = 18;
        ScreenFade(behaviour, 255, 128, 128, PerFrame(60));
        QXFramework::PlaySE(16);
        // A stamp of 0 silences the repeated blade sound in UpdateBlades; blades still in the air
        // keep falling.
        self.whooshStamp = 0;
        break;
    case 18:
        // Waits for the fade begun in state 17, so the burst and the white flash start from a
        // fully tinted screen.
        if (IsScreenFlashBusy(behaviour)) break;
        control->state = 19;
        SpawnShardBurst(behaviour, SwordLocal::SlotPosition(t), 32, 128, 128);
        ScreenFlash(behaviour, {255, 255, 255}, 4, PerFrame(60));
        break;
    case 19:
        if (IsScreenFlashBusy(behaviour)) break;
        control->state = -1;
        ScreenFlash(behaviour, {0, 0, 0}, 4, PerFrame(60));
        if (self.dancer) RemoveSceneObject(behaviour, self.dancer);
        self.dancer.reset();
        self.RemoveTrails(behaviour);
        // The crater is hidden here but kept; Script takes it out of the scene, as it does the
        // aura and the swords.
        if (self.crater) self.crater->SetAttr(0);
        // By now this is the crater's scroll work, since state 7 removed the figure's.
        if (self.scroll) RemoveTsWork(self.scroll);
        self.scroll = nullptr;
        self.ClearBlades(behaviour);
        WriteHitCode(3);
        SetStageDrawMode(behaviour, 3);
        break;
    default:
        break;
    }
    // Placed after the switch, so blades made in state 13 are handled in that same call, and those
    // cleared in state 19 are skipped as null.
    self.UpdateBlades(behaviour);
}

void Sword::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (control) ShowPartnerModels(control->otherSide, true);
    // The pointer may be null when no instance is left, and then there is nothing to take down.
    if (Sword* self = GetInstancePointer()) {
        // Nothing the scene made stays in it: the aura and the swords that hid themselves, the
        // crater, the trails it holds and, when it is cut short, the figure, the dancer and the
        // falling blades.
        SwordLocal::TakeDown(behaviour, self->aura);
        SwordLocal::TakeDown(behaviour, self->figure);
        SwordLocal::TakeDown(behaviour, self->dancer);
        for (auto& sword : self->swords)
            SwordLocal::TakeDown(behaviour, sword);
        SwordLocal::TakeDown(behaviour, self->crater);
        self->RemoveTrails(behaviour);
        self->ClearBlades(behaviour);
        if (self->scroll) RemoveTsWork(self->scroll);
        self->scroll = nullptr;
        // Ended before state 15, the camera gets its field of view back here.
        if (auto camera = SwordLocal::Camera(); camera && self->m_narrowed) camera->SetFovForDistance(self->savedDistance);
        self->m_narrowed = false;
        // After a full run state is -1 and Update has put these back itself. Otherwise the state
        // tells what is still changed: below 8 the target is hidden, from 8 the stage is not
        // drawn, and at 13 the slot is still marked as moving.
        if (control && control->state >= 0) {
            if (control->state < 8) ShowSlotModels(control->otherSide, true);
            if (control->state >= 8) SetStageDrawMode(behaviour, 3);
            if (control->state == 13) GetSlot(control->otherSide)->moving = 0;
        }
    }
    Release();
}

// Read the place through here and not from m_figurePlace, which state 2 moves only when there is
// no figure. The pointer leads into the model or the instance, so it must not be kept past the
// removal of the figure.
const float* Sword::FigurePosition() const {
    if (figure && figure->GetModel()) return figure->GetModel()->GetPosition().data();
    return m_figurePlace.data();
}

const float* Sword::DancerPosition() const {
    if (dancer && dancer->GetModel()) return dancer->GetModel()->GetPosition().data();
    return m_dancerPlace.data();
}

void Sword::RemoveTrails(const Ptr& behaviour) {
    for (int& trail : trails) {
        if (trail >= 0) RemoveImageObject(behaviour, trail);
        // Minus one means no trail, so calling this from both state 19 and Script removes a trail
        // once.
        trail = -1;
    }
}

void Sword::StartFigure(const Ptr& behaviour, const Point& position) {
    // Set before the model is tried, so the camera has a place to follow even if nothing is made.
    m_figurePlace = position;
    figure = SwordLocal::Animated(behaviour, *this, SwordLocal::kFigureEntry, position, {0, 0, 0, 1}, nullptr,
                                  SwordLocal::kFigureMotion, SwordLocal::kOnceAndHold);
    if (!figure) return;
    SetModelPrimitivesMode(figure, false);
    // The outline glows up blue.
    AddOlWork(figure, {0, -100, 10, 0, 0, 0}, {0, -100, 10, 128, 128, 255}, PerFrame(60) | 0x8000);
    scroll = AddTsWork(figure, 0, 0, 192, 384, 1, 0);
    // The aura sits at zero in the figure's world matrix and so rises with it; it hides itself
    // after one play.
    aura = SwordLocal::Animated(behaviour, *this, SwordLocal::kAuraEntry, {0, 0, 0, 1}, {0, 0, 0, 1},
                                figure->GetWorldMatrix(), SwordLocal::kAuraMotion, SwordLocal::kOnceAndHide);
    if (aura) SetModelPrimitivesMode(aura, true);
}

void Sword::StartDancer(const Ptr& behaviour, const Point& position, const Point& rotation) {
    m_dancerPlace = position;
    dancer = SwordLocal::Animated(behaviour, *this, SwordLocal::kDancerEntry, position, rotation, nullptr,
                                  SwordLocal::kDancerMotion, SwordLocal::kOnceAndHold);
    // The trails hang on the dancer's weapon tips, so without a dancer none are made.
    if (!dancer) return;
    // The table of eight may have fewer free entries: a trail it cannot give stays -1.
    for (std::size_t i = 0; i < trails.size(); ++i)
        trails[i] = CreateImageObjectAtWeaponTip(behaviour, dancer, int(i), 2, {128, 128, 255});
}

void Sword::StepDancer(const Ptr& behaviour) {
    // The sound belongs to the step and plays even when there is no dancer to move.
    SwordLocal::Step(behaviour, dancer, SwordLocal::kOnceAndHold);
    QXFramework::SoundPlayerInstance().PlaySE(113, false, 1.0f, false);
}

void Sword::StartSwords(const Ptr& behaviour, const Point& position, const Point& rotation) {
    // The loops fill swords 0 to 2 at x + 400 and 3 to 5 at x - 400, with z running -800, 0, 800
    // in both rows. The strike order 0, 4, 2, 3 thus changes sides at every blow, and 1 and 5
    // close from both sides together. The offsets follow the world axes; rotation turns the swords
    // but not their layout.
    std::size_t next = 0;
    for (const float dx : {400.0f, -400.0f})
        for (const float dz : {-800.0f, 0.0f, 800.0f}) {
            Object3D& sword = swords[next++];
            sword = SwordLocal::Animated(behaviour, *this, SwordLocal::kSwordEntry,
                                         {position[0] + dx, position[1], position[2] + dz, 1.0f}, rotation, nullptr,
                                         SwordLocal::kSwordMotion, SwordLocal::kOnceAndHold);
            if (sword) SetModelPrimitivesMode(sword, false);
        }
}

void Sword::StartCrater(const Ptr& behaviour, const Point& position) {
    // The crater and the blades come from files not marked as animated, so they are made directly
    // and no animation is started.
    if (behaviour)
        crater = SwordLocal::Made(behaviour->CreateModelObject(FirstFreeObjectId(behaviour), SwordLocal::kCraterEntry, 0,
                                                               position, {0, 0, 0, 1}));
    if (!crater) return;
    crater->GetModel()->SetScale(0.5f, 0.5f, 0.5f);
    // Overwrites scroll, which is why the figure's work has to be removed before this runs.
    scroll = AddTsWork(crater, 0, 0, 384, 192, SpeedDivideInt(-8), 2);
}

void Sword::StartBlades(const Ptr& behaviour, std::shared_ptr<Kernel::CMatrix> parent) {
    QXFramework::PlaySE(130);
    // Notes when the sound started; UpdateBlades repeats it from this frame count.
    whooshStamp = SchedulerFrameCount();
    static constexpr int kParts[] = {0, 1, 2};
    for (Object3D& blade : blades) {
        // Six draws a blade, in this order: part, x, y, z, spin x, spin y.
        const int part = PickRandom(kParts, 3);
        // The mask gives 0 to 1023, so x and y range from -512 to 511; z, with twice the span,
        // from -1024 to 1023.
        const float x = float(511 - int(CRandom::Rand() & 1023));
        const float y = float(511 - int(CRandom::Rand() & 1023));
        const float z = float(1023 - int(CRandom::Rand() & 2047));
        // Spin is 0 to 15 steps of 1/4096 of a turn: 15 gives about 1.32 degrees.
        const float spinX = float(CRandom::Rand() & 15) * 360.0f / 4096.0f;
        const float spinY = float(CRandom::Rand() & 15) * 360.0f / 4096.0f;
        if (behaviour)
            blade = SwordLocal::Made(behaviour->CreateModelObject(FirstFreeObjectId(behaviour), SwordLocal::kBladeEntry,
                                                                  part, {x, y, z, 1.0f}, {0, 0, 0, 1}));
        // The draws are already made, so a blade that fails uses up its share and the later blades
        // come out the same.
        if (!blade) continue;
        blade->AssignSharedOrDefault(parent);
        blade->angularVelocity[0] = spinX;
        blade->angularVelocity[1] = spinY;
        // The part sets the falling speed: 25 for part 0, 20 for part 1 and 15 for part 2,
        // downward as y is positive.
        blade->velocity[1] = float(25 - 5 * part);
        SetModelPrimitivesMode(blade, false);
    }
}

void Sword::UpdateBlades(const Ptr& behaviour) {
    for (Object3D& blade : blades) {
        if (!blade) continue;
        const auto& p = blade->GetModel()->GetPosition();
        // A blade falls between -1000 and 1000 in its parent's space; at speed 25 that takes about
        // 80 frames. On its return x and z are kept, so it falls again along the same line.
        if (p[1] <= 1000.0f) continue;
        if (bladesEnding)
            SwordLocal::TakeDown(behaviour, blade);
        else
            blade->GetModel()->SetPositionXYZ(p[0], -1000.0f, p[2]);
    }
    if (whooshStamp == 0) return;
    const std::uint64_t now = SchedulerFrameCount();
    // The comparison is strict: a stamp of 100 brings the sound again at frame 161, not 160.
    if (whooshStamp + 60 < now) {
        QXFramework::SoundPlayerInstance().PlaySE(130, false, 1.0f, false);
        whooshStamp = now;
    }
}

void Sword::ClearBlades(const Ptr& behaviour) {
    // Leaves the entries null, which is how UpdateBlades knows to pass them over.
    for (Object3D& blade : blades)
        SwordLocal::TakeDown(behaviour, blade);
}

} // namespace Battle
