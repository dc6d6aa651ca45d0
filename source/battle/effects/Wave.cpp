/*
 * Runs the wave scene on one shared instance, to which the static entry points forward. InitScene
 * builds the model, the water scroll and two camera moves; UpdateScene then waits for the camera
 * twice, for a countdown and for the fade, taking the state from 0 to 3 and then to -1. The water
 * scroll is a raw pointer to a work attached to the wave, so it is removed and set to null before
 * the wave itself leaves the scene in Script.
 */
#include "battle/effects/Wave.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace WaveLocal {

constexpr std::int32_t kWaveModel = 21;
constexpr int kWaveEntry = 14;
constexpr int kWaveAnime = 47;
constexpr int kOnceAndHold = 6;
constexpr int kSoundWave = 91;
// Bit 1 of a scroll's flags: along v.
constexpr int kScrollAlongV = 2;

} // namespace WaveLocal

void Wave::LoadResource() {
    Wave& self = GetInstance();
    // With the lists empty, InitScene builds from the image read below; a model still in the list
    // would make it skip the build.
    self.models.clear();
    self.sprites.clear();
    self.m_file = FileImage::Read(AnimeModelFile(WaveLocal::kWaveModel));
}

void Wave::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().InitScene(behaviour, control);
}

void Wave::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().UpdateScene(behaviour, control);
}

void Wave::CreateWave(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const Point& position) {
    // A wave at x 0 or less is turned half round: x = -300 gives 180 degrees, x = 300 gives 0.
    const Point rotation{0, position[0] <= 0.0f ? 180.0f : 0.0f, 0, 1};
    if (!models.empty())
        wave = CreateModelObject(behaviour, WaveLocal::kWaveEntry, position, rotation, StageTransform(behaviour));
    PlayModelAnime(behaviour, wave, WaveLocal::kWaveAnime, WaveLocal::kOnceAndHold);
    if (wave) SetModelPrimitivesMode(wave, true);
    QXFramework::PlaySE(WaveLocal::kSoundWave);
}

void Wave::InitScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control) {
    wave.reset();
    waterScroll = nullptr;
    holdCountdown = 0;
    // A missing or damaged file (reported by its read or build) leaves the wave unseen; the camera
    // and the hold run as ever.
    if (models.empty()) {
        if (auto data = BuildAnimeModelData(WaveLocal::kWaveModel, m_file)) models.push_back(std::move(data));
        // The image is emptied whether or not it gave a model.
        m_file = FileImage{};
    }
    RegisterEffectModels(behaviour, models, sprites);
    DarkenScreen(behaviour);
    const float* c = SlotModelPosition(control->side);
    CreateWave(behaviour, {c[0], c[1], c[2], 1.0f});
    // Without a wave no scroll is made, and waterScroll keeps the null that the later removals
    // test for.
    if (wave)
        waterScroll = AddTsWork(wave, 0, 0, kScrollCell, kScrollCell, SpeedDivideInt(kScrollSpeed),
                                WaveLocal::kScrollAlongV);
    // The order matters: the view of the caster is set first, with length 0, and the swing to the
    // target starts from it.
    MoveCameraToSlot(control->side, 1, 360, 2000.0f, 0);
    MoveCameraToSlot(control->otherSide, 3, 330, 1000.0f, PerFrame(120));
}

void Wave::UpdateScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control) {
    switch (control->state) {
    case 0:
        // The camera mode is still again once the swing begun in InitScene has ended; only then
        // does the second, closer move start.
        if (GetBattleCamera().mode != kCameraStill) break;
        control->state = 1;
        MoveCameraToSlot(control->otherSide, 2, 330, 1000.0f, PerFrame(60));
        break;
    case 1:
        if (GetBattleCamera().mode != kCameraStill) break;
        control->state = 2;
        holdCountdown = PerFrame(120);
        break;
    case 2: {
        // The count is tested before it is lowered: a hold of 2 sees 2, 1 and 0, passes on the
        // third call and leaves -1 behind.
        const int h = holdCountdown--;
        if (h != 0) break;
        control->state = 3;
        WriteHitCode(3);
        ClearScreenTint(behaviour);
        // The fade clears the wave's visible bit at its end, which is what state 3 waits for. A
        // scene without a wave goes straight through.
        if (wave) AddTaWork(wave, PerFrame(60), nullptr, nullptr, 3);
        break;
    }
    case 3:
        if (wave && (wave->GetAttr() & QXFramework::S3DObject::kVisible) != 0) break;
        control->state = -1;
        if (waterScroll) RemoveTsWork(waterScroll);
        // The null keeps Script from removing the same work a second time.
        waterScroll = nullptr;
        break;
    default:
        break;
    }
}

void Wave::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL*) {
    Wave& self = GetInstance();
    // A scene ended before its fade was over still stops the water.
    if (self.waterScroll) RemoveTsWork(self.waterScroll);
    self.waterScroll = nullptr;
    RemoveSceneObject(behaviour, self.wave);
    self.wave.reset();
    Release();
}

} // namespace Battle
