#include "battle/effects/Nemnem.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace NemnemLocal {

constexpr std::int32_t kSheepModel = 39;
constexpr int kSheepEntry = 14;
constexpr int kRunAnime = 47;
constexpr std::array<float, Nemnem::kSheep> kSheepX{150.0f, -150.0f, 150.0f, 300.0f};
constexpr float kStartDepth = 3000.0f;
constexpr float kImpactDepth = 500.0f;
constexpr int kSeRun = 42, kSeSleep = 43;

// The point the camera follows while it watches the first sheep: a copy of its position that
// outlives the sheep and the instance, so the camera never reads a released object.
Nemnem::Point g_cameraPoint{0, 0, 0, 1};

float* PositionOf(const std::shared_ptr<QXFramework::S3DObject>& object) {
    return object && object->GetModel() ? object->GetModel()->coordinate[0].position.data() : nullptr;
}

// The sheep's place this frame: its model's when it has one (the model moves itself), else its
// own record moved by its speed.
void Advance(Nemnem::Sheep& record) {
    if (const float* at = PositionOf(record.sheep)) {
        record.position = {at[0], at[1], at[2], 1.0f};
        return;
    }
    record.position[2] += record.speedZ;
}

} // namespace NemnemLocal

Nemnem::Nemnem() = default;

void Nemnem::LoadResource() {
    Nemnem& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    self.sheepFile = FileImage::Read(AnimeModelFile(NemnemLocal::kSheepModel));
}

void Nemnem::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().InitScene(behaviour, control);
}

void Nemnem::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().UpdateScene(behaviour, control);
}

void Nemnem::InitScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control) {
    models.clear();
    sprites.clear();
    // A missing or damaged file (reported by its read or build) leaves the scene without sheep
    // pictures; the sheep still run.
    if (auto data = BuildAnimeModelData(NemnemLocal::kSheepModel, sheepFile)) models.push_back(std::move(data));
    sheepFile = FileImage{};
    RegisterEffectModels(behaviour, models, sprites);
    SetLighting(100, 100, 0);

    const float* target = SlotModelPosition(control->otherSide);
    const auto stage = StageTransform(behaviour);
    for (int i = 0; i < kSheep; ++i) {
        Sheep& record = sheep[std::size_t(i)];
        record = Sheep{};
        record.position = {target[0] + NemnemLocal::kSheepX[std::size_t(i)], target[1],
                           target[2] + NemnemLocal::kStartDepth, 1.0f};
        // Only the sheep this effect loaded: without it entry 14 may still hold another scene's model.
        if (!models.empty())
            record.sheep = CreateModelObject(behaviour, NemnemLocal::kSheepEntry, record.position, {0, 0, 0, 1}, stage);
        if (record.sheep) {
            PlayModelAnime(behaviour, record.sheep, NemnemLocal::kRunAnime, 0);
            record.sheep->SetAttr(record.sheep->GetAttr() & ~QXFramework::S3DObject::kVisible);
            record.sheep->SetAnimeMode(record.sheep->GetAnimeMode() | QXFramework::S3DObject::kPaused);
        }
        record.delay = SpeedScale(2 * i);
    }
    NemnemLocal::g_cameraPoint = sheep[0].position;
    const float offset[4] = {0, 0, 0, 1};
    SetCamera(NemnemLocal::g_cameraPoint.data(), offset, NemnemLocal::g_cameraPoint[0] >= 0.0f ? 1 : 11, 350, 3000.0f);
    QXFramework::PlaySE(NemnemLocal::kSeRun);
}

void Nemnem::UpdateSheep(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    for (Sheep& record : sheep) {
        NemnemLocal::Advance(record);
        const int c = record.smokeCountdown--;
        if (c == 0) {
            record.smokeCountdown = SpeedScale(2);
            CreateMgcSmokeDefault(behaviour, {record.position[0], record.position[1] - 50.0f, record.position[2], 1.0f},
                                  {0, -2, 0, 1}, 3.0f, PerFrame(60), 128, 3);
        }
        if (record.phase == 0) {
            const int d = record.delay--;
            if (d == 0) {
                record.phase = 1;
                record.speedZ = SpeedDivide(-80.0f);
                if (record.sheep) {
                    record.sheep->SetAttr(record.sheep->GetAttr() | QXFramework::S3DObject::kVisible);
                    record.sheep->SetAnimeMode(record.sheep->GetAnimeMode() & ~QXFramework::S3DObject::kPaused);
                    record.sheep->velocity[2] = record.speedZ;
                }
            }
        } else if (record.phase == 1 && record.position[2] <= 0.0f) {
            record.phase = 2;
        }
    }
    NemnemLocal::g_cameraPoint = sheep[0].position;
}

void Nemnem::UpdateScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control) {
    const int t = control->otherSide;
    switch (control->state) {
    case 0:
        if (sheep[0].position[2] < NemnemLocal::kImpactDepth) {
            MoveCameraToSlot(t, 2, 350, 2000.0f, 0);
            MoveCameraToSlot(t, 0, 360, 650.0f, PerFrame(120));
            WriteHitCode(3);
            // The target sleeps for its stance only: whether the sleep holds is the rules' to say
            // afterwards (a ward or a waking item may spare it), so the entry is put back at once.
            if (BattleSlot* slot = GetSlot(t); slot && slot->param) {
                int& asleep = slot->param->status[1];
                const int before = asleep;
                asleep = 1;
                SetSlotStance(behaviour, t);
                asleep = before;
            } else {
                SetSlotStance(behaviour, t);
            }
            control->state = 1;
            QXFramework::PlaySE(NemnemLocal::kSeSleep);
        }
        break;
    case 1:
        if (GetBattleCamera().mode == kCameraStill) {
            control->state = -1;
            QXFramework::StopSE(NemnemLocal::kSeRun, SpeedScale(15));
            QXFramework::StopSE(NemnemLocal::kSeSleep, SpeedScale(15));
        }
        break;
    default:
        break;
    }
    UpdateSheep(behaviour);
}

void Nemnem::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL*) {
    Nemnem& self = GetInstance();
    for (Sheep& record : self.sheep) {
        RemoveSceneObject(behaviour, record.sheep);
        record.sheep.reset();
    }
    Release();
}

} // namespace Battle
