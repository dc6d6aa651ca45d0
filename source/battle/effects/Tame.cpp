#include "battle/effects/Tame.h"

#include "battle/effects/CoSCTame.h"
#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/GameBehaviour.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/ModelData.h"

namespace Battle {

namespace TameLocal {

constexpr int kTintLayer = 0x70000;
constexpr int kSceneFrames = 60;
constexpr int kCameraFrames = 120;
constexpr int kGatherSound = 139;
constexpr int kFlashSound = 1;
constexpr std::int32_t kCaltropModel = 288;
constexpr std::int32_t kSingModel = 71;

// Empties the instance's lists and reads the model file (if any) for the game thread to build.
void ReadResources(Tame& tame, std::int32_t number, bool animated) {
    tame.models.clear();
    tame.sprites.clear();
    tame.readModels.clear();
    if (number < 0) return;
    const std::string path = animated ? AnimeModelFile(number) : ModelFile(number);
    tame.readModels.push_back({number, animated, FileImage::Read(path)});
}

} // namespace TameLocal

Tame::Tame() {
    colours = {{{7, 248, 208, 0},
                {7, 248, 208, 0},
                {8, 176, 216, 248},
                {9, 248, 192, 248},
                {7, 248, 192, 248},
                {7, 248, 192, 248},
                {10, 200, 208, 192},
                {7, 248, 248, 144},
                {7, 248, 248, 144},
                {7, 248, 248, 144},
                {11, 208, 200, 192},
                {12, 248, 248, 144}}};
    cameraPresets = {{{0, 360}, {9, 360}, {3, 360}, {0, 270}, {0, 90}, {6, 360}}};
    for (Note& note : notes)
        note.target = {0, 0, 0, 1};
}

const Tame::RowColour& Tame::ColourOf(int ability) const {
    return colours[ability >= 0 && ability < kColourRows ? std::size_t(ability) : 0];
}

void Tame::LoadResource(int) {
    TameLocal::ReadResources(GetInstance(), -1, false);
}
void Tame::LoadResourceCaltrops(int) {
    TameLocal::ReadResources(GetInstance(), TameLocal::kCaltropModel, false);
}
void Tame::LoadResourceSing(int) {
    TameLocal::ReadResources(GetInstance(), TameLocal::kSingModel, true);
}

void Tame::InstallResources(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    Tame& tame = GetInstance();
    tame.models.clear();
    for (ReadModel& read : tame.readModels) {
        std::shared_ptr<QX3D::ModelData> data;
        if (read.animated)
            data = BuildAnimeModelData(read.number, read.file);
        else
            data = BuildModelData(read.number, read.file);
        if (data) tame.models.push_back(std::move(data));
    }
    tame.readModels.clear();
    RegisterEffectModels(behaviour, tame.models, tame.sprites);
}

void Tame::InitStatUp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    const RowColour& colour = tame.ColourOf(control->index);
    const int side = control->side;
    const int frames = PerFrame(TameLocal::kSceneFrames);
    // The components are 0 or below: every channel but the row's strong ones darkens.
    ScreenFlash(behaviour, {colour.r - 255, colour.g - 255, colour.b - 255}, TameLocal::kTintLayer, frames);
    StartSlotOutline(side, colour.r, colour.g, colour.b, frames);
    const int height = GetSlotModelHeight(side);
    const float* at = SlotModelPosition(side);
    const EffectPoint chest{at[0], at[1] - float(height / 2), at[2], 1.0f};
    StartMgcAbsorb(behaviour, chest, int(float(height) * 1.5f), 0, tame.absorb, colour.animation);
    MoveCameraToSlot(side, 1, 360, 1000.0f, PerFrame(TameLocal::kCameraFrames));
    QXFramework::PlaySE(TameLocal::kGatherSound);
    ShowSlotModels(control->otherSide, false);
}

void Tame::UpdateStatUp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // The scene ends once the camera has finished its turn to the fighter.
    if (control->state != 0 || GetBattleCamera().mode != kCameraStill) return;
    Tame& tame = GetInstance();
    const RowColour& colour = tame.ColourOf(control->index);
    control->state = -1;
    WriteHitCode(4);
    ScreenFade(behaviour, colour.r, colour.g, colour.b, PerFrame(TameLocal::kSceneFrames));
    StartSlotOutlineFromModel(control->side, PerFrame(TameLocal::kSceneFrames));
    ClearEffectSlots(behaviour, tame.absorb);
    QXFramework::StopSE(TameLocal::kGatherSound, 5);
    QXFramework::PlaySE(TameLocal::kFlashSound);
}

void Tame::ScriptStatUp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    ShowSlotModels(control->otherSide, true);
    SC_Tame(behaviour, control);
    Release();
}

void Tame::SC_Tame(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (!behaviour || !control) return;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCTame>(control));
}

} // namespace Battle
