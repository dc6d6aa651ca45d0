/*
 * Drops boulders around the target from a small pool of records while the camera pulls back.
 * InitScene builds the models and starts the camera; Update tries to spawn a boulder and, once the
 * camera is still, writes the hit code and stops spawning. UpdateRocks runs on every Update,
 * taking each boulder from falling through settling to removal, with shake, smoke and rumble at
 * the landing. A record's state is what counts, since its models may be absent. Script takes down
 * whatever is still in play.
 */
#include "battle/effects/Quake.h"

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

namespace QuakeLocal {

// The boulder comes first and the dust second; the entry numbers and the tests on models[0] and
// models[1] rely on that order.
constexpr std::array<std::int32_t, 2> kModels{22, 23};
constexpr int kRockEntry = 14, kDustEntry = 15;
constexpr int kRockFall = 47, kRockSettle = 48, kDustRise = 49, kDustSettle = 50;
constexpr int kOnceAndHold = 6;
// The dust is drawn with blend kind 2, over the scene.
constexpr std::int32_t kDustBlend = 2;
constexpr int kDustPriority = 0x70001;
constexpr int kSoundRumble = 130;
constexpr std::uint64_t kRumbleGap = 90;
constexpr int kSpawnEvery = 6;

} // namespace QuakeLocal

void Quake::LoadResource() {
    Quake& self = GetInstance();
    // The emptied list is what makes the next InitScene build from the newly read files.
    self.models.clear();
    self.sprites.clear();
    for (std::size_t k = 0; k < QuakeLocal::kModels.size(); ++k)
        self.m_files[k] = FileImage::Read(AnimeModelFile(QuakeLocal::kModels[k]));
}

void Quake::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().InitScene(behaviour, control);
}

void Quake::InitScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control) {
    // A missing or damaged file (reported by its read or build) leaves its entry empty: the
    // boulders still fall, land and draw, unseen.
    if (models.empty()) {
        for (std::size_t k = 0; k < QuakeLocal::kModels.size(); ++k)
            models.push_back(BuildAnimeModelData(QuakeLocal::kModels[k], m_files[k]));
        // The models no longer need the bytes, and this runs only when they have just been built.
        for (FileImage& file : m_files)
            file = FileImage{};
    }
    RegisterEffectModels(behaviour, models, sprites);
    SetLighting(50, 100, PerFrame(60));
    spawnCounter = 0;
    // Fresh records have state 0, meaning free, and hold no pointers from an earlier scene.
    for (Rock& record : rocks)
        record = Rock{};
    // The first move places the camera at once, the second pulls it back over time. The length of
    // that second move decides how long boulders keep falling.
    MoveCameraToSlot(control->otherSide, 6, 360, 2000.0f, 0);
    MoveCameraToSlot(control->otherSide, 1, 350, 3000.0f, PerFrame(180));
}

void Quake::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Quake& self = GetInstance();
    if (control->state == 0) {
        self.SpawnRock(behaviour, control->otherSide);
        // A boulder may still be spawned on this last call, as SpawnRock runs before the test.
        if (GetBattleCamera().mode == kCameraStill) {
            control->state = -1;
            WriteHitCode(3);
            MoveCameraToSlot(control->otherSide, 1, 360, 650.0f, PerFrame(60));
        }
    }
    // Outside the state test, so boulders in the air still land and settle when Update is called
    // after the scene has reached -1.
    self.UpdateRocks(behaviour);
}

void Quake::SpawnRock(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int target) {
    // Counts up before comparing: with a scaled value of 6, every sixth call is a try. The counter
    // restarts even if no record turns out to be free.
    if (++spawnCounter < SpeedScale(QuakeLocal::kSpawnEvery)) return;
    spawnCounter = 0;
    Rock* free = nullptr;
    for (Rock& record : rocks)
        if (record.state == 0) {
            free = &record;
            break;
        }
    // All six in play: this try draws nothing and drops nothing.
    if (!free) return;
    Rock& record = *free;
    record.state = 1;
    // Three draws are made for each boulder, before any test on the models, so the generator
    // advances equally whether or not the boulder can be seen.
    const std::uint32_t a = std::uint32_t(CRandom::Rand()) & 0x3FF;
    const std::uint32_t b = std::uint32_t(CRandom::Rand()) & 0x3FF;
    const std::uint32_t c = std::uint32_t(CRandom::Rand()) & 0xFFF;
    const float* p = SlotModelPosition(target);
    // The draws run from 0 to 1023, which puts the boulder between -512 and 511 from the target in
    // x and z, at the target's own height.
    record.place = {p[0] + 511.0f - float(a), p[1], p[2] + 511.0f - float(b), 1.0f};
    record.rock.reset();
    record.dust.reset();
    // Only the models this effect loaded: without them entries 14 and 15 may hold another scene's.
    if (behaviour && models.size() > 0 && models[0])
        record.rock = CreateModelObject(behaviour, QuakeLocal::kRockEntry, record.place, {0, float(c) / 4096.0f, 0, 1},
                                        StageTransform(behaviour));
    if (record.rock) {
        PlayModelAnime(behaviour, record.rock, QuakeLocal::kRockFall, QuakeLocal::kOnceAndHold);
        record.rock->GetModel()->coordinate[0].scale = {1.5f, 1.5f, 1.5f, 1.0f};
        record.rock->GetModel()->matrixDirty = 1;
        SetModelPrimitivesMode(record.rock, false);
    }
    // The dust is placed at the origin of the boulder's matrix, so it cannot be made without the
    // boulder, whose scale has to be set first.
    if (record.rock && models.size() > 1 && models[1])
        record.dust = CreateModelObject(behaviour, QuakeLocal::kDustEntry, {0, 0, 0, 1}, {0, 0, 0, 1},
                                        record.rock->GetModel()->matrix);
    if (record.dust) {
        PlayModelAnime(behaviour, record.dust, QuakeLocal::kDustRise, QuakeLocal::kOnceAndHold);
        record.dust->blend = QuakeLocal::kDustBlend;
        if (QXFramework::Main* main = behaviour->GetMain())
            main->SetObjectPriority3D(record.dust, QuakeLocal::kDustPriority);
    }
}

// States go 1 falling, 2 settling, 0 free. The boulder's animation alone decides when a record
// moves on; the dust just follows.
void Quake::UpdateRocks(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    bool landed = false;
    for (Rock& record : rocks) {
        if (record.state == 1) {
            if (!IsAnimeFinished(record.rock)) continue;
            record.state = 2;
            PlayModelAnime(behaviour, record.rock, QuakeLocal::kRockSettle, QuakeLocal::kOnceAndHold);
            PlayModelAnime(behaviour, record.dust, QuakeLocal::kDustSettle, QuakeLocal::kOnceAndHold);
            StartCameraShake(5.0f, -10.0f, 10.0f);
            // Without a model the smoke rises from the place that was drawn at spawning. The ring
            // takes whole numbers of 4096ths, so a coordinate of 1.5 becomes 6144.
            const Point at = record.rock && record.rock->GetModel() ? record.rock->GetModel()->GetPosition() : record.place;
            // Six puffs in the horizontal plane from the boulder's centre, outwards and a little up.
            const MgcSmokeRing ring{.x = std::int32_t(at[0] * 4096.0f),
                                    .y = std::int32_t(at[1] * 4096.0f),
                                    .z = std::int32_t(at[2] * 4096.0f),
                                    .radialSpeed = 20,
                                    .normalSpeed = -1,
                                    .lifetime = std::int16_t(SpeedScale(20)),
                                    .scale = std::int16_t(4 * 4096),
                                    .angleStep = 60,
                                    .alpha = 128,
                                    .mode = 3};
            EmitMgcSmoke(behaviour, ring);
            landed = true;
        } else if (record.state == 2) {
            if (!IsAnimeFinished(record.rock)) continue;
            // Freed before the models are taken down; SpawnRock can reuse the record from the next
            // try on.
            record.state = 0;
            TakeDown(behaviour, record);
        }
    }
    if (!landed) return;
    // Boulders landing together or close after one another rumble once.
    const std::uint64_t now = SchedulerFrameCount();
    // Zero stands for no rumble yet. After a rumble at frame 1000, landings up to frame 1090 stay
    // silent and one at 1091 sounds again.
    if (lastRumbleTick != 0 && now <= lastRumbleTick + QuakeLocal::kRumbleGap) return;
    QXFramework::SoundPlayerInstance().PlaySE(QuakeLocal::kSoundRumble, false, 1.0f, false);
    lastRumbleTick = now;
}

void Quake::TakeDown(const std::shared_ptr<QXFramework::Behaviour>& behaviour, Rock& record) {
    RemoveSceneObject(behaviour, record.rock);
    RemoveSceneObject(behaviour, record.dust);
    // The pointers are dropped as well, so the record does not keep the removed objects alive.
    record.rock.reset();
    record.dust.reset();
}

void Quake::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL*) {
    Quake& self = GetInstance();
    for (Rock& record : self.rocks) {
        // Free records had their models taken down when they settled, so only boulders still
        // falling or settling are handled.
        if (record.state == 0) continue;
        record.state = 0;
        self.TakeDown(behaviour, record);
    }
    Release();
}

} // namespace Battle
