/*
 * Drops model pairs around the opponent, each an outer model with an inner one attached, and
 * raises smoke and a camera shake where they land. LoadResource reads the files, Init builds the
 * models and starts the camera move, Update spawns and steps the pairs, and Script clears up. The
 * pairs live in the fixed pool drops, where each entry goes from free to falling to landed and
 * back to free. The camera move is the clock: once it stops, no new pairs appear, but Update goes
 * on stepping those already out.
 */
#include "battle/effects/Denomi.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "random/CRandom.h"

namespace Battle {

namespace DenomiLocal {

constexpr std::int32_t kOuterModel = 24;
constexpr std::int32_t kInnerModel = 25;
constexpr int kOuterEntry = 14, kInnerEntry = 15;
constexpr int kOuterFall = 47, kInnerFall = 49;
constexpr int kDropEvery = 4;
constexpr int kInnerPriority = 0x70001;
constexpr int kInnerBlend = 2;
constexpr int kSeStart = 49, kSeLoop = 131, kSeEnd = 25;

// The ring of smoke of a landing pair: eight puffs from its centre, outward at 20.
MgcSmokeRing LandingRing(const std::array<float, 4>& at) {
    MgcSmokeRing ring;
    // Positions become integers in 4096ths: 1.5 turns into 6144.
    ring.x = std::int32_t(at[0] * 4096.0f);
    ring.y = std::int32_t(at[1] * 4096.0f);
    ring.z = std::int32_t(at[2] * 4096.0f);
    ring.plane = 0;
    // Eight puffs at 45 degrees make up the full 360.
    ring.angleStep = 45;
    ring.radius = 0;
    ring.radialSpeed = 20;
    ring.normalSpeed = -1;
    ring.lifetime = std::int16_t(SpeedScale(20));
    ring.scale = 16384;
    ring.alpha = 128;
    ring.mode = 3;
    return ring;
}

} // namespace DenomiLocal

// Has to run before Init, which builds from these file images and then empties them.
void Denomi::LoadResource() {
    Denomi& self = GetInstance();
    self.m_outerFile = FileImage::Read(AnimeModelFile(DenomiLocal::kOuterModel));
    self.m_innerFile = FileImage::Read(AnimeModelFile(DenomiLocal::kInnerModel));
}

void Denomi::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Denomi& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    // A missing or damaged file (reported by its read or build) leaves its model out of the pairs;
    // the drops, their draws and their smoke go on.
    self.models.push_back(BuildAnimeModelData(DenomiLocal::kOuterModel, self.m_outerFile));
    self.models.push_back(BuildAnimeModelData(DenomiLocal::kInnerModel, self.m_innerFile));
    self.m_haveOuter = self.models[0] != nullptr;
    // The inner model is placed by the outer one's matrix, so it counts as present only when the
    // outer one was built.
    self.m_haveInner = self.m_haveOuter && self.models[1] != nullptr;
    self.m_outerFile = FileImage{};
    self.m_innerFile = FileImage{};
    RegisterEffectModels(behaviour, self.models, self.sprites);
    SetLighting(50, 100, PerFrame(60));
    self.dropTimer = 0;
    for (Drop& drop : self.drops)
        drop.stage = kFree;
    const int t = control->otherSide;
    // The first move has duration 0 and sets the starting view; the second travels from there over
    // PerFrame(180), and its end is what Update waits for.
    MoveCameraToSlot(t, 6, 360, 2000.0f, 0);
    MoveCameraToSlot(t, 1, 350, 3000.0f, PerFrame(180));
    QXFramework::PlaySE(DenomiLocal::kSeStart);
    QXFramework::PlaySE(DenomiLocal::kSeLoop);
}

void Denomi::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Denomi& self = GetInstance();
    if (control->state == 0) {
        const int t = control->otherSide;
        self.SpawnDrop(behaviour, t);
        // The mode turns still when Init's camera move is over. Setting the state to -1 makes this
        // block run once, so the hit code is written a single time and spawning stops.
        if (GetBattleCamera().mode == kCameraStill) {
            control->state = -1;
            WriteHitCode(3);
            QXFramework::StopSE(DenomiLocal::kSeLoop, 5);
            QXFramework::PlaySE(DenomiLocal::kSeEnd);
            MoveCameraToSlot(t, 1, 360, 650.0f, PerFrame(60));
        }
    }
    self.StepDrops(behaviour);
}

void Denomi::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL*) {
    // The pairs still falling or landed go with the scene, and so does the loop.
    if (Denomi* self = GetInstancePointer())
        for (Drop& drop : self->drops)
            self->TakeDown(behaviour, drop);
    QXFramework::StopSE(DenomiLocal::kSeLoop, 5);
    // Comes last, because the loop above still works on the instance's own drops.
    Release();
}

void Denomi::SpawnDrop(const Ptr& behaviour, int slot) {
    if (++dropTimer < SpeedScale(DenomiLocal::kDropEvery)) return;
    // The timer restarts even if no entry turns out to be free, so a full pool skips this drop and
    // tries again only after a whole interval.
    dropTimer = 0;
    Drop* drop = nullptr;
    for (Drop& d : drops)
        if (d.stage == kFree) {
            drop = &d;
            break;
        }
    if (!drop) return;
    drop->stage = kFalling;
    const float* at = SlotModelPosition(slot);
    // The three numbers are drawn whether or not the models were built, so a missing file does not
    // shift the generator's sequence. A full pool returns earlier and draws nothing.
    const std::uint32_t r1 = CRandom::Rand();
    const std::uint32_t r2 = CRandom::Rand();
    const std::uint32_t r3 = CRandom::Rand();
    // The low ten bits give 0 to 1023, so each offset lies between 511 and -512; a draw of 511
    // lands exactly on the target's x or z.
    drop->position = {at[0] + float(511 - std::int32_t(r1 & 1023)), at[1], at[2] + float(511 - std::int32_t(r2 & 1023)),
                      1.0f};
    const std::array<float, 4> turn{0.0f, float(r3 & 4095) / 4096.0f, 0.0f, 1.0f};
    // Emptied first, so that a model which is not created below leaves a null pointer rather than
    // an old object.
    drop->outer.reset();
    drop->inner.reset();
    if (m_haveOuter)
        drop->outer = CreateModelObject(behaviour, DenomiLocal::kOuterEntry, drop->position, turn, StageTransform(behaviour));
    PlayModelAnime(behaviour, drop->outer, DenomiLocal::kOuterFall, 6);
    SetModelPrimitivesMode(drop->outer, false);
    if (m_haveInner && drop->outer) {
        // Zero position and no turn, relative to the outer model's world matrix: the inner one
        // starts exactly where the outer one stands.
        drop->inner = CreateModelObject(behaviour, DenomiLocal::kInnerEntry, {0.0f, 0.0f, 0.0f, 1.0f}, {0, 0, 0, 1},
                                        drop->outer->GetWorldMatrix());
        PlayModelAnime(behaviour, drop->inner, DenomiLocal::kInnerFall, 6);
        if (drop->inner) {
            drop->inner->blend = DenomiLocal::kInnerBlend;
            if (QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr)
                main->SetObjectPriority3D(drop->inner, DenomiLocal::kInnerPriority);
        }
    }
}

// Moves each pair on when its outer model's animation has finished; the inner model's own timing
// is never asked. Free entries are passed over.
void Denomi::StepDrops(const Ptr& behaviour) {
    for (Drop& drop : drops) {
        switch (drop.stage) {
        case kFalling:
            if (!IsAnimeFinished(drop.outer)) break;
            drop.stage = kLanded;
            // The landing animation is numbered one above the model's user value: a value of 47
            // would lead to 48.
            if (drop.outer) PlayModelAnime(behaviour, drop.outer, drop.outer->GetUserValue() + 1, 6);
            if (drop.inner) PlayModelAnime(behaviour, drop.inner, drop.inner->GetUserValue() + 1, 6);
            StartCameraShake(5.0f, -10.0f, 10.0f);
            // The smoke rises from where the outer model is now; without a model the spawn
            // position stands in.
            EmitMgcSmoke(behaviour, DenomiLocal::LandingRing(drop.outer && drop.outer->GetModel()
                                                                 ? drop.outer->GetModel()->GetPosition()
                                                                 : drop.position));
            break;
        case kLanded:
            if (!IsAnimeFinished(drop.outer)) break;
            TakeDown(behaviour, drop);
            break;
        default: break;
        }
    }
}

// Serves both the normal end of a landed pair and Script's clearing, which calls it for free
// entries too. Marking the entry free lets SpawnDrop use it again, and the resets give up the
// pool's hold on both objects.
void Denomi::TakeDown(const Ptr& behaviour, Drop& drop) {
    drop.stage = kFree;
    RemoveSceneObject(behaviour, drop.inner);
    RemoveSceneObject(behaviour, drop.outer);
    drop.inner.reset();
    drop.outer.reset();
}

} // namespace Battle
