/*
 * Carries a heart from the user's chest to the target's and then starts the closing coroutine.
 * Update steps control->state: 0 grows the heart to full size, 1 flies it to the goal, 2 shrinks
 * it to nothing and writes the hit code. Position, scale and velocity exist both on the heart's
 * model object and as plain members, so the scene runs through the same states when the model is
 * absent. Script detaches the camera and removes the heart before it releases the instance.
 */
#include "battle/effects/Charm.h"

#include "battle/effects/CoSCTame.h"
#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/rules/status/BST.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace CharmLocal {

constexpr std::int32_t kHeartModel = 68;
constexpr int kHeartEntry = 14;
constexpr int kHeartAnime = 47;
constexpr int kTintLayer = 0x70000;
constexpr float kGrowth = 0.05f;
constexpr int kSpeed = 50;

// A slot's chest: its model position raised by half its height.
std::array<float, 4> Chest(int slot) {
    // Half the height is subtracted because y decreases upwards: a model at y 0 with height 300
    // has its chest at -150.
    const float* p = SlotModelPosition(slot);
    return {p[0], p[1] - float(GetSlotModelHeight(slot) / 2), p[2], 1.0f};
}

} // namespace CharmLocal

void Charm::LoadResource(int) {
    Charm& self = GetInstance();
    self.m_file = FileImage::Read(AnimeModelFile(CharmLocal::kHeartModel));
}

std::array<float, 4> Charm::HeartPosition() const {
    // Callers need not know whether a model exists: without a heart they get the place that Update
    // moves by hand.
    if (!heart) return m_place;
    const auto& p = heart->GetModel()->coordinate[0].position;
    return {p[0], p[1], p[2], 1.0f};
}

float Charm::HeartScale() const { return heart ? heart->GetModel()->coordinate[0].scale[0] : m_scale; }

void Charm::Grow(float step) {
    // The member is stepped even when there is a model, so both scales advance together and the
    // states change on the same thresholds either way.
    m_scale += step;
    if (!heart) return;
    auto& scale = heart->GetModel()->coordinate[0].scale;
    for (int i = 0; i < 3; ++i)
        scale[std::size_t(i)] += step;
    // The scale was written directly into the coordinate, so the model has to be told that its
    // matrix is out of date.
    heart->GetModel()->matrixDirty = 1;
}

void Charm::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Charm& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    // A missing or damaged heart (reported by its read or build) leaves the entry empty: the scene
    // plays on without the picture.
    if (auto data = BuildAnimeModelData(CharmLocal::kHeartModel, self.m_file)) self.models.push_back(std::move(data));
    self.m_file = FileImage{};
    RegisterEffectModels(behaviour, self.models, self.sprites);
    self.m_place = CharmLocal::Chest(control->side);
    self.m_scale = 0.0f;
    self.m_velocity = {0, 0, 0, 1};
    if (!self.models.empty())
        self.heart = CreateModelObject(behaviour, CharmLocal::kHeartEntry, self.m_place, {0, 0, 0, 1}, nullptr);
    PlayModelAnime(behaviour, self.heart, CharmLocal::kHeartAnime, 0);
    if (self.heart) {
        // The new object is brought down to the same zero scale as m_scale, so that it does not
        // show at full size before the first Grow.
        self.heart->GetModel()->coordinate[0].scale = {0, 0, 0, 1};
        self.heart->GetModel()->matrixDirty = 1;
    }
    ScreenFlash(behaviour, {0, -192, -128}, CharmLocal::kTintLayer, PerFrame(60));
    MoveCameraToSlot(control->side, 2, 360, 1000.0f, PerFrame(60));
    QXFramework::PlaySE(99);
}

void Charm::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Charm& self = GetInstance();
    switch (control->state) {
    case 0: {
        self.Grow(SpeedDivide(CharmLocal::kGrowth));
        // The step is added first and tested afterwards. If SpeedDivide returned 0.05 unchanged,
        // full size would take about 20 updates.
        if (self.HeartScale() < 1.0f) break;
        control->state = 1;
        self.goal = CharmLocal::Chest(control->otherSide);
        // The velocity is worked out once, from where the heart is now to the goal, and is not
        // aimed again during the flight.
        CalcVelocityToward(self.HeartPosition(), self.goal, self.m_velocity, CharmLocal::kSpeed);
        const float offset[3] = {0, 0, 0};
        if (self.heart) {
            self.heart->velocity = self.m_velocity;
            const float* at = self.heart->GetModel()->coordinate[0].position.data();
            // The camera is handed the address of the model's live position, which is why
            // SC_Miryou must stop it before the heart goes. An x above 0 selects 11, while 0 and
            // below select 1.
            SetCamera(at, offset, at[0] > 0.0f ? 11 : 1, 350, 1000.0f);
        } else {
            SetCamera(self.m_place.data(), offset, self.m_place[0] > 0.0f ? 11 : 1, 350, 1000.0f);
        }
        break;
    }
    case 1: {
        // The heart moves by its velocity each frame; without a model the scene moves its place.
        if (!self.heart)
            for (std::size_t i = 0; i < 3; ++i)
                self.m_place[i] += self.m_velocity[i];
        std::array<float, 4> at = self.HeartPosition();
        // The position above is a copy, but this refers to the velocity actually in use, so a
        // change made to it by the clamp would carry into the next frame.
        std::array<float, 4>& velocity = self.heart ? self.heart->velocity : self.m_velocity;
        if (ClampMoveToLimit(at, velocity, self.goal, false) != 7) break;
        control->state = 2;
        ScreenFade(behaviour, 255, 64, 128, PerFrame(60));
        QXFramework::PlaySE(25);
        break;
    }
    case 2:
        self.Grow(-SpeedDivide(CharmLocal::kGrowth));
        // The test is for zero or below because repeated float steps need not land exactly on
        // zero.
        if (self.HeartScale() > 0.0f) break;
        control->state = -1;
        WriteHitCode(7);
        break;
    default:
        break;
    }
}

void Charm::SC_Miryou(const BehaviourPtr& behaviour, MGC_CNTRL* control) {
    Charm& self = GetInstance();
    // The camera may still follow the heart or its place: it stays where it is instead.
    StopCameraFollowing({self.heart ? self.heart->GetModel()->coordinate[0].position.data() : nullptr,
                         self.m_place.data()});
    // The camera has to be detached first: removing the heart could free the position it is
    // reading.
    RemoveSceneObject(behaviour, self.heart);
    self.heart.reset();
    // The coroutine is given the target's slot number and the status, nothing that belongs to this
    // instance, so Script can release it straight afterwards.
    CoSCTame::Start(behaviour, control->otherSide, BST_CHARM);
}

void Charm::Script(BehaviourPtr behaviour, MGC_CNTRL* control) {
    // This must precede Release, since it still reads the heart and the place from the instance.
    SC_Miryou(behaviour, control);
    Release();
}

} // namespace Battle
