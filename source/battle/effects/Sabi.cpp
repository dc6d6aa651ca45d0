/*
 * Brings two clouds in over the target from either side with flashes, then pours streaks of rain
 * that turn into splashes on the floor. LoadResource reads the model files, InitScene builds them
 * and starts the clouds, and UpdateScene takes control->state from 0 to 1 to -1, moving the drops
 * after each state step. The clouds travel in effect slots of BtMagic, and their arrival is read
 * from the record attached to the slot. Drops carry their own positions, so landing does not
 * depend on the quads that show them. Script removes what is left and releases the instance.
 */
#include "battle/effects/Sabi.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/PolyObject.h"
#include "graphics/3d/S3DObject.h"
#include "graphics_core/draw/ModelVertex.h"
#include "graphics_core/draw/Polygon.h"
#include "kernel/memory/QXAllocator.h"
#include "random/CRandom.h"

#include <cmath>

namespace Battle {

namespace SabiLocal {

constexpr std::int32_t kCloudModel = 276;
constexpr std::int32_t kAnimeModel = 45;
constexpr std::int32_t kSpareModel = 277;
constexpr int kCloudEntry = 14;
constexpr int kCloudPart = 0;

constexpr int kSoundCloud = 87, kSoundFlash = 50, kSoundRain = 88;
constexpr int kTintLayer = 0x70000;
constexpr int kPolyPriority = 0x40000;
// Strip quads drawn with blend kind 1.
constexpr std::uint32_t kStripKind = 3;
constexpr std::int32_t kRainBlend = 1;
constexpr std::uint32_t kStreakTop = 0xFF000000u, kStreakBottom = 0xFF1850F0u;
constexpr std::uint32_t kSplashStart = 0xFFC8C8F0u;
constexpr std::uint32_t kSplashFadeStep = 51;

QXFramework::Main* MainOf(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    return behaviour ? behaviour->GetMain() : nullptr;
}

Sabi::Point TargetPoint(const MGC_CNTRL& control) {
    const float* t = SlotModelPosition(control.otherSide);
    return {t[0], t[1], t[2], 1.0f};
}

// A polygon object in the scene's 3D space holding one strip quad with the given corners and
// colours, registered in the scene; null without a scene.
std::shared_ptr<QXFramework::PolyObject> MakeQuad(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                  const Sabi::Point& at, const Sabi::Point& velocity,
                                                  const std::array<Sabi::Point, 4>& corners,
                                                  const std::array<std::uint32_t, 4>& colours) {
    QXFramework::Main* main = MainOf(behaviour);
    if (!main) return nullptr;
    auto object = QXFramework::PolyObject::Create();
    // In the scene's 3D space: the 3D pass applies the camera's view to it (as it does to the
    // damage number), so no view of its own goes in front.
    object->cameraView = false;
    object->position = at;
    object->velocity = velocity;
    // A strip joins vertices 0, 1, 2 and then 1, 2, 3, so callers must give the corners row by row
    // and not around the edge.
    auto polygon = QX::MakeShared<QX3D::Polygon>(kStripKind, 4u);
    polygon->blend = kRainBlend;
    std::array<QX3D::Vertex, 4> vertices{};
    for (std::size_t k = 0; k < 4; ++k)
        vertices[k] = {corners[k][0], corners[k][1], corners[k][2], 0, 0, -1, colours[k], 0, 0};
    polygon->SetVertices(vertices.data(), 4);
    object->AddPolygon(std::move(polygon));
    main->AddObject3D(object, -1, kPolyPriority);
    return object;
}

// Rewrites the colour of the first vertex of the object's polygon.
void SetFirstColour(const std::shared_ptr<QXFramework::PolyObject>& object, const std::array<Sabi::Point, 4>& corners,
                    std::uint32_t colour) {
    if (!object || object->polygons.empty() || !object->polygons.front()) return;
    std::array<QX3D::Vertex, 4> vertices{};
    // All four vertices are sent again, so the other three colours are written as 0. That matches
    // the splash, which is made with 0 there; a streak would lose its colours.
    for (std::size_t k = 0; k < 4; ++k)
        vertices[k] = {corners[k][0], corners[k][1], corners[k][2], 0, 0, -1, k == 0 ? colour : 0u, 0, 0};
    object->polygons.front()->SetVertices(vertices.data(), 4);
}

} // namespace SabiLocal

// Emptying models makes the next InitScene build from the new bytes. The order of the three images
// is the order in which InitScene builds them.
void Sabi::LoadResource() {
    Sabi& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    self.m_files[0] = FileImage::Read(ModelFile(SabiLocal::kCloudModel));
    self.m_files[1] = FileImage::Read(AnimeModelFile(SabiLocal::kAnimeModel));
    self.m_files[2] = FileImage::Read(ModelFile(SabiLocal::kSpareModel));
}

void Sabi::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().InitScene(behaviour, control);
}

void Sabi::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().UpdateScene(behaviour, control);
}

void Sabi::InitScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control) {
    // A missing or damaged file (reported by its read or build) leaves its entry empty: without the
    // cloud model the clouds are not shown and count as arrived.
    if (models.empty()) {
        // A null result is pushed as well, so the cloud model stays at the front and the later
        // entries keep their places. The list is then no longer empty, and another InitScene
        // without a LoadResource reuses it instead of building from the cleared files.
        models.push_back(BuildModelData(SabiLocal::kCloudModel, m_files[0]));
        models.push_back(BuildAnimeModelData(SabiLocal::kAnimeModel, m_files[1]));
        models.push_back(BuildModelData(SabiLocal::kSpareModel, m_files[2]));
        for (FileImage& file : m_files)
            file = FileImage{};
    }
    RegisterEffectModels(behaviour, models, sprites);
    for (Drop& drop : drops)
        drop = Drop{};
    dropRate = 0;
    // With the countdown at 0, the first UpdateScene flashes at once.
    flashCountdown = 0;
    DarkenScreen(behaviour);

    const Point t = SabiLocal::TargetPoint(*control);
    // Cloud 0 starts at x - 800 and heads for x - 200 with speed 8, and cloud 1 mirrors it on the
    // other side. Each has 600 units to cover, which is 75 moves of 8.
    for (std::size_t k = 0; k < 2; ++k) {
        clouds[k] = nullptr;
        cloudObjects[k].reset();
        const float side = k == 0 ? -1.0f : 1.0f;
        std::shared_ptr<QXFramework::S3DObject> cloud;
        // The list has at least one entry by now, so front() can be read; the entry itself may be
        // null.
        if (behaviour && models.front())
            cloud = std::dynamic_pointer_cast<QXFramework::S3DObject>(
                behaviour->CreateModelObject(FirstFreeObjectId(behaviour), SabiLocal::kCloudEntry, SabiLocal::kCloudPart,
                                             {t[0] + side * 800.0f, t[1] - 700.0f, t[2], 1.0f}, {0, 0, 0, 1}));
        // The settings below reach into the model, so an object without one is taken out again and
        // clouds[k] stays null.
        if (!cloud || !cloud->GetModel()) {
            if (cloud) RemoveSceneObject(behaviour, cloud);
            continue;
        }
        SetDepthBits(cloud, 0);
        SetBlendOverride(cloud, SabiLocal::kRainBlend);
        cloud->objectFilter = -1;
        SetModelPrimitivesFlag(cloud, false);
        cloud->objectFilter = SabiLocal::kCloudPart;
        cloud->angularVelocity[1] = k == 0 ? -0.2f : 0.2f;
        auto& scale = cloud->GetModel()->coordinate[0].scale;
        scale[0] = scale[2] = 0.7f;
        cloud->GetModel()->matrixDirty = 1;
        cloud->velocity[0] = k == 0 ? 8.0f : -8.0f;
        cloudObjects[k] = cloud;
        // When no slot comes back, no record is set, CloudArrived counts the cloud as arrived, and
        // Script removes the object itself.
        clouds[k] = BtMagic::Instance().AddEffect(kEffectTarget, cloud, &UpdateMoveToTarget);
        if (clouds[k]) {
            auto record = QX::MakeShared<MGC_TRGT>();
            // CloudArrived waits for this flag to read 0. The target is in fixed point with 4096
            // to a unit, cut toward zero: with the target at x 0, cloud 1 gets 200 * 4096 =
            // 819200.
            record->moving = 1;
            record->x = std::int32_t(std::trunc((t[0] + side * 200.0f) * 4096.0f));
            record->y = std::int32_t(std::trunc((t[1] - 700.0f) * 4096.0f));
            record->z = std::int32_t(std::trunc(t[2] * 4096.0f));
            clouds[k]->record = record;
        }
    }

    CameraOrbit orbit;
    // The angle follows the lowest bit of the target's slot: 300 for even slots and 60 for odd
    // ones, which mirror each other about 0.
    orbit.rotation = {4.921875f, (control->otherSide & 1) == 0 ? 300.0f : 60.0f, 0.0f, 1.0f};
    orbit.lookAt = {t[0], t[1] - 400.0f, t[2], 1.0f};
    orbit.distance = 2000.0f;
    StartCameraTween(nullptr, orbit, 0, false);
    QXFramework::PlaySE(SabiLocal::kSoundCloud);
}

bool Sabi::CloudArrived(std::size_t k) const {
    // A cloud without a slot, or whose slot the player has freed, has nothing left to wait for.
    const BtMagic::EffectSlot* slot = clouds[k];
    // The slot may have passed to another effect, and comparing its object with the cloud kept
    // here catches that. The test has to come before the cast below, which holds only for the
    // record that InitScene attached.
    if (!slot || !slot->used || slot->object != cloudObjects[k]) return true;
    const auto* target = static_cast<const MGC_TRGT*>(slot->record.get());
    return !target || target->moving == 0;
}

void Sabi::UpdateScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control) {
    const Point t = SabiLocal::TargetPoint(*control);
    switch (control->state) {
    case 0: {
        // The old value is tested, so a reload of 10 brings the next flash 11 steps later.
        const int c = flashCountdown--;
        if (c == 0) {
            flashCountdown = SpeedScale(int(CRandom::Rand() & 31));
            SetScreenFlash(behaviour, {255, 255, 255}, {-153, -153, -153}, SabiLocal::kTintLayer, PerFrame(60));
            QXFramework::PlaySE(SabiLocal::kSoundFlash);
        }
        // While either cloud is on its way the state stays 0, but the break leads on to
        // UpdateDrops after the switch.
        if (!CloudArrived(0) || !CloudArrived(1)) break;
        control->state = 1;
        // The drop count is dropRate >> 12, so 4096 means one drop a step. A start at 0 would stay
        // 0, because the rate grows by multiplication.
        dropRate = 4096;
        MoveCameraToSlot(control->otherSide, 1, 350, 1000.0f, PerFrame(180));
        QXFramework::PlaySE(SabiLocal::kSoundRain);
        ScreenFlash(behaviour, {0, -128, -255}, SabiLocal::kTintLayer, PerFrame(60));
        break;
    }
    case 1: {
        // Taken before the rate grows, so the step that reaches kFullRate still only spawns drops,
        // and the hit code follows on the next one.
        const bool full = dropRate >= kFullRate;
        // From 4096 the rate goes to 4300, 4515 and so on, with the fraction cut each time. If
        // kFullRate allows it to go that far, it passes 8192 on the fifteenth growth, at 8507, and
        // two drops a step begin.
        if (!full) dropRate = std::int32_t(std::trunc(double(dropRate) * 1.05));
        SpawnDrops(behaviour, {t[0], t[1] - 700.0f, t[2], 1.0f}, dropRate >> 12);
        if (full) {
            // The end does not wait for drops still falling or fading; Script takes down those
            // that remain.
            control->state = -1;
            WriteHitCode(3);
            ClearScreenTint(behaviour);
        }
        break;
    }
    default:
        break;
    }
    UpdateDrops(behaviour);
}

// Starts up to n drops in free records. When no free record is left, the rest of n is given up and
// not carried over to the next step.
void Sabi::SpawnDrops(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const Point& centre, int n) {
    for (Drop& drop : drops) {
        if (n <= 0) break;
        if (drop.active) continue;
        drop.active = true;
        drop.phase = 0;
        // The mask yields 0 to 511, so the offset runs from 255 down to -256 on both axes. The
        // speed below is a whole number from 50 to 65.
        const float x = centre[0] + 255.0f - float(CRandom::Rand() & 0x1FF);
        const float z = centre[2] + 255.0f - float(CRandom::Rand() & 0x1FF);
        const float speed = float((CRandom::Rand() & 15) + 50);
        drop.position = {x, centre[1], z, 1.0f};
        drop.velocity = {0.0f, speed, 0.0f, 1.0f};
        // The streak gets the same start and speed as the record. It is null without a scene, and
        // the drop then falls and lands all the same.
        drop.streak = SabiLocal::MakeQuad(behaviour, drop.position, drop.velocity,
                                          {{{-4, -40, 0, 1}, {4, -40, 0, 1}, {-4, 40, 0, 1}, {4, 40, 0, 1}}},
                                          {SabiLocal::kStreakTop, SabiLocal::kStreakTop, SabiLocal::kStreakBottom,
                                           SabiLocal::kStreakBottom});
        --n;
    }
}

// Takes each active drop through phase 0, falling, and phase 1, splashing. With a start at y -700
// and a speed of 50 the drop lands on its 14th move, since -700 + 14 * 50 is 0 and only a negative
// y keeps falling.
void Sabi::UpdateDrops(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    for (Drop& drop : drops) {
        if (!drop.active) continue;
        for (std::size_t i = 0; i < 3; ++i)
            drop.position[i] += drop.velocity[i];
        if (drop.phase == 0) {
            if (drop.position[1] < 0.0f) continue;
            // The streak has reached the floor: it goes and a splash appears under it.
            drop.phase = 1;
            drop.velocity = {0, 0, 0, 1};
            if (drop.streak) {
                drop.streak->velocity = {0, 0, 0, 1};
                RemoveSceneObject(behaviour, drop.streak);
                drop.streak.reset();
            }
            drop.splashCorners = {{{-8, 0, -8, 1}, {8, 0, -8, 1}, {-8, 0, 8, 1}, {8, 0, 8, 1}}};
            drop.splashColour = SabiLocal::kSplashStart;
            // The splash is put at y 0 and not at the drop's own y, which may have gone past the
            // floor: a speed of 65 from -700 ends at 15.
            drop.splash = SabiLocal::MakeQuad(behaviour, {drop.position[0], 0.0f, drop.position[2], 1.0f},
                                              {0, 0, 0, 1}, drop.splashCorners, {SabiLocal::kSplashStart, 0, 0, 0});
            // The new splash keeps its full colour for this step; fading starts with the next one.
            continue;
        }
        // The splash fades by 51 a step on each colour byte and goes after its fifth step.
        bool spent = true;
        std::uint32_t colour = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            // Each of the three low bytes stops at 0 on its own, while the top byte stays 0xFF.
            // From the start colour, 200 runs 149, 98, 47, 0 and 240 runs 189, 138, 87, 36, 0.
            // spent survives only when no byte was above 51, which first happens on the fifth
            // step.
            const std::uint32_t byte = (drop.splashColour >> shift) & 0xFFu;
            if (byte > SabiLocal::kSplashFadeStep) spent = false;
            colour |= (byte > SabiLocal::kSplashFadeStep ? byte - SabiLocal::kSplashFadeStep : 0u) << shift;
        }
        drop.splashColour = colour;
        if (spent) {
            drop.active = false;
            TakeDownDrop(behaviour, drop);
            continue;
        }
        SabiLocal::SetFirstColour(drop.splash, drop.splashCorners, colour);
    }
}

// Serves a drop in either phase as well as unused records from Script, so one or both handles may
// be null here.
void Sabi::TakeDownDrop(const std::shared_ptr<QXFramework::Behaviour>& behaviour, Drop& drop) {
    RemoveSceneObject(behaviour, drop.streak);
    RemoveSceneObject(behaviour, drop.splash);
    drop.streak.reset();
    drop.splash.reset();
}

void Sabi::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL*) {
    Sabi& self = GetInstance();
    // The streaks and splashes still under way go with the scene; so do clouds the player does not
    // hold (it takes down those in its slots).
    for (Drop& drop : self.drops) {
        drop.active = false;
        self.TakeDownDrop(behaviour, drop);
    }
    for (std::size_t k = 0; k < 2; ++k) {
        const BtMagic::EffectSlot* slot = self.clouds[k];
        // A cloud that its slot still holds is left to the player, so it is not removed from two
        // places. The object is compared for the same reason as in CloudArrived.
        const bool held = slot && slot->used && slot->object == self.cloudObjects[k];
        if (!held && self.cloudObjects[k]) RemoveSceneObject(behaviour, self.cloudObjects[k]);
    }
    // Release stays last, because self and its handles are in use up to this point.
    Release();
}

} // namespace Battle
