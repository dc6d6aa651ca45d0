/*
 * Sends a whirlwind from beside the caster to the target, lifts the target out of view and lets it
 * drop back. LoadResource reads the model, Init builds it and darkens the screen, and Update runs
 * a state machine from 0 to 4 that ends at -1. The whirlwind's place lives in its model when there
 * is one and in m_place otherwise, and Place hides the difference. Script must close the scene,
 * because the camera may still be following that place and the wind may still be sounding.
 */
#include "battle/effects/Twister.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSide.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "random/CRandom.h"

namespace Battle {

namespace TwisterLocal {

constexpr std::int32_t kTornadoModel = 20;
constexpr int kTornadoEntry = 14;
constexpr int kRiseAnime = 47, kSpinAnime = 48;
constexpr int kOnceAndHold = 6, kLoop = 0;
constexpr int kTornadoPriority = 0x30000;
constexpr int kSoundWind = 169, kSoundFade = 7, kSoundLanded = 109;
constexpr int kTravelSpeed = 30;
constexpr float kRise = -30.0f;
// The target's turn a frame while it rises (29.970703125 degrees).
constexpr float kSpin = 122757.0f / 4096.0f;
// Up is negative y. A target starting at y 0 and rising 30 a step stands at -990 after 33 steps
// and passes this limit on the 34th, at -1020.
constexpr float kOutOfSight = -1000.0f;

Twister::Point SlotPoint(int slot) {
    const float* p = SlotModelPosition(slot);
    return {p[0], p[1], p[2], 1.0f};
}

} // namespace TwisterLocal

void Twister::LoadResource() {
    Twister& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    self.m_file = FileImage::Read(AnimeModelFile(TwisterLocal::kTornadoModel));
}

void Twister::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().InitScene(behaviour, control);
}

void Twister::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().UpdateScene(behaviour, control);
}

// Returns a live pointer, not a copy, so the camera can follow it. It points into the model, so it
// must not be used after the tornado is gone, and its target changes once a model exists.
float* Twister::Place() {
    if (tornado && tornado->GetModel()) return tornado->GetModel()->coordinate[0].position.data();
    return m_place.data();
}

void Twister::InitScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control) {
    smokeCountdown = 0;
    tornado.reset();
    // A missing or damaged file (reported by its read or build) leaves the whirlwind unseen; the
    // scene runs on with its place alone.
    if (models.empty()) {
        // A failed build adds nothing, and the empty list later tells state 0 not to create an
        // object. Models that are already built are kept.
        if (auto data = BuildAnimeModelData(TwisterLocal::kTornadoModel, m_file)) models.push_back(std::move(data));
        m_file = FileImage{};
    }
    RegisterEffectModels(behaviour, models, sprites);
    DarkenScreen(behaviour);
    MoveCameraToSlot(control->side, 4, 360, 1000.0f, 0);
}

void Twister::CasterSmoke(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot) {
    const float* m = SlotModelPosition(slot);
    const int height = GetSlotModelHeight(slot);
    // The smoke drifts towards the centre: a caster at x 400 gets -50, one at -400 gets 50.
    const float drift = m[0] >= 0.0f ? -50.0f : 50.0f;
    // The mask limits the value to 0 to 7, also when the random number is 0.
    const float rise = float((CRandom::Rand() - 1) & 7);
    CreateMgcSmokeDefault(behaviour, {m[0], m[1] - float(2 * height / 3), m[2], 1.0f}, {drift, rise, 0.0f, 1.0f}, 2.0f,
                          10, 64, 3);
}

void Twister::SmokeStep(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int caster) {
    // The old value is tested and then lowered, so a reload of n gives one puff every n + 1 calls.
    // With a reload of 2 the calls see 0, 2, 1, 0, which is a puff on every third. InitScene sets
    // 0, so the very first call puffs.
    const int c = smokeCountdown--;
    if (c != 0) return;
    smokeCountdown = SpeedScale(2);
    CasterSmoke(behaviour, caster);
}

void Twister::UpdateScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control) {
    const int c = control->side;
    const int t = control->otherSide;
    const std::shared_ptr<QXFramework::S3DObject> target = SlotModelObject(t);
    switch (control->state) {
    case 0: {
        SmokeStep(behaviour, c);
        // Waits for the darkening that InitScene started. The smoke goes on meanwhile.
        if (IsScreenFlashBusy(behaviour)) break;
        QXFramework::PlaySE(TwisterLocal::kSoundWind);
        const Point caster = TwisterLocal::SlotPoint(c);
        // Starts 200 to one side of the caster: an odd slot at x 500 starts its whirlwind at 300,
        // an even slot at -500 starts it at -300.
        m_place = {caster[0] + ((c & 1) != 0 ? -200.0f : 200.0f), caster[1], caster[2], 1.0f};
        m_velocity = {0, 0, 0, 1};
        if (!models.empty())
            tornado = CreateModelObject(behaviour, TwisterLocal::kTornadoEntry, m_place, {0, 0, 0, 1}, nullptr);
        PlayModelAnime(behaviour, tornado, TwisterLocal::kRiseAnime, TwisterLocal::kOnceAndHold);
        if (tornado) {
            SetModelPrimitivesMode(tornado, true);
            if (QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr)
                main->SetObjectPriority3D(tornado, TwisterLocal::kTornadoPriority);
            SetDepthBits(tornado, 0);
        }
        const float offset[4] = {0, -200, 0, 1};
        // Must come after the object is created, otherwise Place would hand the camera m_place
        // while the model moves on its own.
        SetCamera(Place(), offset, 0, 350, 1000.0f);
        control->state = 1;
        break;
    }
    case 1: {
        SmokeStep(behaviour, c);
        if (!IsAnimeFinished(tornado)) break;
        control->state = 2;
        PlayModelAnime(behaviour, tornado, TwisterLocal::kSpinAnime, TwisterLocal::kLoop);
        const float* at = Place();
        // The velocity is worked out once, from where the whirlwind stands to where the target is
        // now. It is then given to the object, while m_velocity serves the case without a model.
        CalcVelocityToward({at[0], at[1], at[2], 1.0f}, TwisterLocal::SlotPoint(t), m_velocity,
                           TwisterLocal::kTravelSpeed);
        if (tornado) tornado->velocity = m_velocity;
        break;
    }
    case 2: {
        // Without a model the scene moves the whirlwind's place itself.
        if (!tornado || !tornado->GetModel())
            for (std::size_t i = 0; i < 3; ++i)
                m_place[i] += m_velocity[i];
        const float* at = Place();
        Point copy{at[0], at[1], at[2], 1.0f};
        // Bound by reference, so a change the clamp makes to the velocity reaches the object that
        // is moving, not just a local value. The position, in contrast, is checked on a copy.
        Point& velocity = tornado ? tornado->velocity : m_velocity;
        if (ClampMoveToLimit(copy, velocity, TwisterLocal::SlotPoint(t), false) != 7) break;
        m_velocity = velocity;
        control->state = 3;
        MoveCameraToSlot(t, 2, 350, 1000.0f, 0);
        if (target) {
            target->angularVelocity[1] = TwisterLocal::kSpin;
            target->velocity[1] = TwisterLocal::kRise;
        }
        // The hit reaction is played only if the target's side has a command set.
        if (GetSide(t).command != 0) PlayHitReaction(behaviour, t, c, false);
        break;
    }
    case 3: {
        // A target without a model has nothing to lift: it counts as out of sight at once.
        if (target && target->GetModel() && target->GetModel()->GetPosition()[1] > TwisterLocal::kOutOfSight) break;
        if (target && target->GetModel()) {
            // The battle scene brings the target back down onto its spot.
            BattleSlot& slot = *GetSlot(t);
            const auto& at = target->GetModel()->GetPosition();
            // The target drops straight down: x and z stay where it is now, and only the height
            // comes from the slot. The stored height counts 4096 to the unit, so 8192 becomes 2.0.
            slot.target = {at[0], float(slot.baseHeight) / 4096.0f, at[2]};
            // State 4 waits for this to return to 0. A target without a model never gets it set
            // here, so state 4 does not wait on its account.
            slot.moving = 1;
            target->angularVelocity[1] = 0.0f;
            target->velocity[1] = 0.0f;
            // The spin stopped at an arbitrary angle, so the facing is set outright: 90 degrees
            // for odd slots, -90 for even ones.
            target->GetModel()->coordinate[0].rotation[1] = (t & 1) != 0 ? 90.0f : -90.0f;
            target->GetModel()->matrixDirty = 1;
        }
        control->state = 4;
        if (tornado) AddTaWork(tornado, PerFrame(60), nullptr, nullptr, 3);
        ClearScreenTint(behaviour);
        QXFramework::StopSE(TwisterLocal::kSoundWind, 5);
        QXFramework::PlaySE(TwisterLocal::kSoundFade);
        break;
    }
    case 4:
        if (GetSlot(t)->moving != 0) break;
        QXFramework::PlaySE(TwisterLocal::kSoundLanded);
        // Written only after the landing, so the hit does not show while the target is still in
        // the air.
        WriteHitCode(3);
        control->state = -1;
        break;
    default:
        break;
    }
}

void Twister::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL*) {
    Twister& self = GetInstance();
    // Both possible places are given, the model's and m_place, as the camera may hold either. This
    // has to happen before the tornado is removed, while Place can still reach its model.
    StopCameraFollowing({self.Place(), self.m_place.data()});
    // The wind sound stops with the scene, wherever it ended.
    QXFramework::StopSE(TwisterLocal::kSoundWind, 5);
    RemoveSceneObject(behaviour, self.tornado);
    self.tornado.reset();
    Release();
}

} // namespace Battle
