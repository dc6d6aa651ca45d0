/*
 * Runs one battle effect as a state machine: Init builds the scene from the file images
 * LoadResource left in the single instance, Update moves control->state from 0 through 1 and 2 to
 * -1, and Script tears the scene down and releases the instance. The centre sprite and the ring
 * sprites share one frame matrix, which TrackHead rewrites at the start of each Update. When the
 * horror model is missing, m_place and m_velocity stand in for it, so the flight and the state
 * changes still run to the end.
 */
#include "battle/effects/Horror.h"

#include "battle/effects/CoSCTame.h"
#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/status/BST.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Coordinate.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"

#include <cmath>

namespace Battle {

namespace HorrorLocal {

constexpr std::int32_t kHorrorModel = 70;
constexpr const char* kSpriteFile = "/Battle/Ability/SP25_00.spranm";
constexpr int kHorrorEntry = 14;
constexpr int kSpriteEntry = 3;
constexpr int kFloatAnime = 47, kEndAnime = 48;
constexpr int kTintLayer = 0x70000;
constexpr int kSpeed = 10;
constexpr int kSoundFloat = 148, kSoundArrive = 102, kSoundEnd = 9;
constexpr std::uint64_t kSoundRepeat = 40;
const Int3 kRed{128, 0, 0};

// Only the object may be null here; one that exists must have a model. The matrix comes back as a
// shared pointer, so callers hold the model's own matrix and not a copy of it.
std::shared_ptr<Kernel::CMatrix> RootOf(const std::shared_ptr<QXFramework::S3DObject>& object) {
    return object ? object->GetModel()->matrix : nullptr;
}

// Points into the live model, or is null when the slot has no model. Update calls MarkDirty after
// each write through it, because changing the scale alone does not set matrixDirty.
float* ScaleOf(int slot) {
    const auto object = SlotModelObject(slot);
    return object && object->GetModel() ? object->GetModel()->coordinate[0].scale.data() : nullptr;
}

void MarkDirty(int slot) {
    if (const auto object = SlotModelObject(slot); object && object->GetModel()) object->GetModel()->matrixDirty = 1;
}

} // namespace HorrorLocal

void Horror::LoadResource(int) {
    Horror& self = GetInstance();
    self.m_model = FileImage::Read(AnimeModelFile(HorrorLocal::kHorrorModel));
    self.m_sprites = FileImage::Read(HorrorLocal::kSpriteFile);
}

std::uint64_t Horror::FrameCount() { return SchedulerFrameCount(); }

void Horror::TrackHead(const BehaviourPtr&) {
    Horror& self = GetInstance();
    if (!self.frameMatrix) return;
    auto* anime = self.horror ? dynamic_cast<QX3D::AnimeModel*>(self.horror->GetModel().get()) : nullptr;
    if (!anime) {
        // Without the horror the sprites ring its place.
        *self.frameMatrix = Kernel::CMatrix::Identity();
        // Row 3 holds the translation. The matrix is changed in place because Init gave the
        // sprites this same shared pointer; a new matrix would leave them tied to the old one.
        for (int c = 0; c < 3; ++c)
            self.frameMatrix->m[3][c] = self.m_place[std::size_t(c)];
        return;
    }
    // The nodes are composed first so that the joint read below belongs to the current pose.
    // Multiplying the joint by the model's matrix then carries it from model space into the world;
    // a model with no objects uses its own matrix alone.
    if (anime->nodes && !anime->data->objects.empty()) anime->Data().ComposeNodes(*anime->nodes);
    const Kernel::CMatrix joint =
        anime->data->objects.empty() ? Kernel::CMatrix::Identity() : anime->data->objects.front().matrix;
    *self.frameMatrix = QX3D::Multiply(joint, anime->GetMatrix());
}

void Horror::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Horror& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    // A missing or damaged file (reported by its read or build) leaves its part of the scene out.
    self.models.push_back(BuildAnimeModelData(HorrorLocal::kHorrorModel, self.m_model));
    self.sprites.push_back(BuildSpriteAnime(self.m_sprites));
    // Everything has been built by now, so the raw file images are dropped.
    self.m_model = self.m_sprites = FileImage{};
    RegisterEffectModels(behaviour, self.models, self.sprites);

    // The channels are offsets from full brightness: 128 - 255 gives -127 for red, while green and
    // blue get -255. An offset of 0 would leave a channel as it is.
    ScreenFlash(behaviour, {128 - 255, 0 - 255, 0 - 255}, HorrorLocal::kTintLayer, PerFrame(60));
    SetLighting(100, 50, PerFrame(60));

    const float* user = SlotModelPosition(control->side);
    self.m_place = {user[0], user[1], user[2], 1.0f};
    if (self.models.front())
        self.horror = CreateModelObject(behaviour, HorrorLocal::kHorrorEntry, self.m_place, {0, 0, 0, 1}, nullptr);
    PlayModelAnime(behaviour, self.horror, HorrorLocal::kFloatAnime, 0);

    self.light = nullptr;
    if (self.horror) self.light = AddSfWork(HorrorLocal::RootOf(self.horror), HorrorLocal::kRed, HorrorLocal::kRed, 0);
    SetSlotPointLight(true);
    self.m_lit = true;

    const float* target = SlotModelPosition(control->otherSide);
    // The goal is taken once, so a target that moves during the flight is not followed.
    self.goal = {target[0], target[1], target[2], 1.0f};
    self.m_velocity = {0, 0, 0, 1};
    // Worked out even without a horror, since Update then adds this velocity to m_place itself.
    CalcVelocityToward(self.m_place, self.goal, self.m_velocity, HorrorLocal::kSpeed);
    if (self.horror) self.horror->velocity = self.m_velocity;

    self.frameMatrix = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
    self.centre = CreateSpriteObject(behaviour, HorrorLocal::kSpriteEntry, 1, {0, 0, 0, 1}, 0x110,
                                     HorrorLocal::RootOf(self.horror), 2.0f, false);
    if (self.centre) self.centre->AssignSharedOrDefault(self.frameMatrix);
    for (std::size_t i = 0; i < self.ring.size(); ++i) {
        // Eight places 45 degrees apart on a circle of radius 200, cut to whole units in 4096ths.
        // For i = 1 the sine becomes 2896, and 2896 * 200 / 4096 gives 141, so x and z are both
        // 141; for i = 2 they are 200 and 0.
        const double a = double(45 * i) * 3.14159265358979323846 / 180.0;
        const float x = float(std::int32_t(std::trunc(std::sin(a) * 4096.0)) * 200 / 4096);
        const float z = float(std::int32_t(std::trunc(std::cos(a) * 4096.0)) * 200 / 4096);
        self.ring[i] = CreateSpriteObject(behaviour, HorrorLocal::kSpriteEntry, 0, {x, 0, z, 1}, 0x110,
                                          HorrorLocal::RootOf(self.horror), 1.0f, false);
        if (self.ring[i]) self.ring[i]->AssignSharedOrDefault(self.frameMatrix);
    }
    // Fills the shared matrix before the first Update, so the sprites do not start out at the
    // identity.
    TrackHead(behaviour);

    const float offset[3] = {0, -200, 0};
    // The camera is given a pointer to a live position, in the model or in this instance. Script
    // must therefore stop the following before either of them goes away.
    SetCamera(self.horror ? self.horror->GetModel()->coordinate[0].position.data() : self.m_place.data(), offset, 0,
              350, 1000.0f);
    QXFramework::PlaySE(HorrorLocal::kSoundFloat);
    self.soundMark = FrameCount();
}

// Runs both at the end of state 1 and again from Script. Clearing light and m_lit makes the second
// call skip the work and the point light that are already gone.
void Horror::TakeDownSprites(const BehaviourPtr& behaviour) {
    TakeDownSprite(behaviour, centre);
    for (auto& sprite : ring)
        TakeDownSprite(behaviour, sprite);
    if (light) RemoveSfWork(light);
    light = nullptr;
    if (m_lit) SetSlotPointLight(false);
    m_lit = false;
}

void Horror::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Horror& self = GetInstance();
    TrackHead(behaviour);
    const int o = control->otherSide;
    switch (control->state) {
    case 0: {
        const std::uint64_t now = FrameCount();
        // The comparison is strict: with a mark of 100 the sound plays again at frame 141, not
        // 140.
        if (now > self.soundMark + HorrorLocal::kSoundRepeat) {
            QXFramework::SoundPlayerInstance().PlaySE(HorrorLocal::kSoundFloat, false, 1.0f, false);
            self.soundMark = now;
        }
        std::array<float, 4> at = self.m_place;
        // A horror carries its own velocity, so its position is only read here; without one the
        // place has to be advanced by hand. Both ways feed the same arrival test below.
        if (self.horror) {
            const auto& p = self.horror->GetModel()->coordinate[0].position;
            at = {p[0], p[1], p[2], 1.0f};
        } else {
            for (std::size_t i = 0; i < 3; ++i)
                self.m_place[i] += self.m_velocity[i];
            at = self.m_place;
        }
        std::array<float, 4>& velocity = self.horror ? self.horror->velocity : self.m_velocity;
        if (ClampMoveToLimit(at, velocity, self.goal, false) != 7) break;
        control->state = 1;
        PlayModelAnime(behaviour, self.horror, HorrorLocal::kEndAnime, 2);
        // The first move has no duration and cuts to the target; the second then glides on from
        // there.
        MoveCameraToSlot(o, 2, 350, 1000.0f, 0);
        MoveCameraToSlot(o, 1, 360, 650.0f, PerFrame(120));
        QXFramework::PlaySE(HorrorLocal::kSoundArrive);
        break;
    }
    case 1:
        // The stretch comes before the test on the horror, so the target grows on each frame of
        // this state, the last one included. Without a horror the state lasts a single frame.
        if (float* scale = HorrorLocal::ScaleOf(o)) {
            scale[1] += SpeedDivide(0.1f);
            HorrorLocal::MarkDirty(o);
        }
        // The horror hides itself once its last motion has played.
        if (self.horror && self.horror->GetAttr() != 0) break;
        control->state = 2;
        self.TakeDownSprites(behaviour);
        ClearScreenTint(behaviour);
        QXFramework::PlaySE(HorrorLocal::kSoundEnd);
        break;
    case 2: {
        float* scale = HorrorLocal::ScaleOf(o);
        // Shrinks at twice the rate of the stretch: thirty steps of 0.1 are undone in about
        // fifteen of 0.2. A slot without a model has nothing to shrink and ends the scene at once.
        if (scale) {
            scale[1] -= SpeedDivide(0.2f);
            HorrorLocal::MarkDirty(o);
        }
        if (scale && scale[1] > 1.0f) break;
        control->state = -1;
        WriteHitCode(7);
        break;
    }
    default:
        break;
    }
}

void Horror::Script(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Horror& self = GetInstance();
    // The camera may still follow the horror: it stays where it is instead.
    StopCameraFollowing({self.horror ? self.horror->GetModel()->coordinate[0].position.data() : nullptr,
                         self.m_place.data()});
    // m_lit has to be read before TakeDownSprites clears it. It is already false when state 1 has
    // ended normally, and the tint was cleared there.
    if (self.m_lit) ClearScreenTint(behaviour);
    self.TakeDownSprites(behaviour);
    RemoveSceneObject(behaviour, self.horror);
    self.horror.reset();
    CoSCTame::Start(behaviour, control->otherSide, BST_PANIC);
    // Comes last, because self refers to the instance being released.
    Release();
}

} // namespace Battle
