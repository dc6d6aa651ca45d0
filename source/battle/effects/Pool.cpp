/*
 * Shows a drain model around the defender in one of two colourings, chosen by the row number in
 * the control record. Init builds the models from the bytes LoadResource read, tints screen and
 * outline and starts the model. Update does nothing until that model has hidden itself, then fades
 * the colours back and writes the hit code once. Script removes the model and resets the outline,
 * whichever way the scene ended.
 */
#include "battle/effects/Pool.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace PoolLocal {

constexpr std::array<std::int32_t, 2> kDrainModels{15, 16};
constexpr int kFirstEntry = 14;
constexpr int kFirstAnime = 47;
constexpr int kTintLayer = 0x70000;
constexpr int kSeDrain = 94, kSeEnd = 4;

} // namespace PoolLocal

Pool::Pool() {
    // These are offsets from white: Init passes them on as they are, and Update adds 255 to get
    // the fade's start. Row 12 gives 255, 0, 255 and the other row 255, 127, 0.
    flashColours = {{{0, -255, 0}, {0, -128, -255}}};
}

// Row 12 gets the first entry and any other row the second; AnimeOf, FlashOf and OutlineOf split
// the rows in the same way and must stay in step.
int Pool::ModelEntryOf(int row) {
    return PoolLocal::kFirstEntry + (row != 12 ? 1 : 0);
}
int Pool::AnimeOf(int row) {
    return PoolLocal::kFirstAnime + (row != 12 ? 1 : 0);
}
const Pool::Rgb& Pool::FlashOf(int row) const {
    return flashColours[row != 12 ? 1 : 0];
}
Pool::Rgb Pool::OutlineOf(int row) {
    return row != 12 ? Rgb{255, 128, 0} : Rgb{255, 0, 255};
}

void Pool::LoadResource() {
    Pool& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    for (std::size_t k = 0; k < PoolLocal::kDrainModels.size(); ++k)
        self.drainFiles[k] = FileImage::Read(AnimeModelFile(PoolLocal::kDrainModels[k]));
}

void Pool::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Pool& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    // Both models or none: row 13's model is entry 15 and its animation 48 only behind row 12's.
    std::array<std::shared_ptr<QX3D::AnimeModelData>, 2> built;
    for (std::size_t k = 0; k < built.size(); ++k) {
        built[k] = BuildAnimeModelData(PoolLocal::kDrainModels[k], self.drainFiles[k]);
        // Emptied whether or not the build succeeded, so every Init needs LoadResource to have run
        // before it.
        self.drainFiles[k] = FileImage{};
    }
    if (built[0] && built[1])
        for (auto& data : built)
            self.models.push_back(std::move(data));
    RegisterEffectModels(behaviour, self.models, self.sprites);

    const int s = control->side;
    const int row = control->index;
    const Rgb& flash = self.FlashOf(row);
    const Rgb outline = OutlineOf(row);
    const int frames = 2 * PerFrame(60);
    ScreenFlash(behaviour, {flash[0], flash[1], flash[2]}, PoolLocal::kTintLayer, frames);
    StartSlotOutline(s, outline[0], outline[1], outline[2], frames);
    const float* at = SlotModelPosition(s);
    self.drain.reset();
    // With no models the drain stays null, which Update takes as already played out, so the scene
    // ends on its first call.
    if (!self.models.empty())
        self.drain = CreateModelObject(behaviour, ModelEntryOf(row), {at[0], at[1], at[2], 1}, {0, 0, 0, 1},
                                       StageTransform(behaviour));
    PlayModelAnime(behaviour, self.drain, AnimeOf(row), 2);
    if (self.drain) {
        SetBlendOverride(self.drain, 1);
        SetModelPrimitivesFlag(self.drain, false);
        float size[2] = {0, 0};
        // The first size value is used for both x and z, so the model fits the defender's width
        // while its own height scale is kept.
        GetSlotModelSize(s, size);
        auto& scale = self.drain->GetModel()->coordinate[0].scale;
        scale = {size[0], scale[1], size[0], 1.0f};
        // Makes the model work out its matrix again with the new scale.
        self.drain->GetModel()->matrixDirty = 1;
    }
    QXFramework::PlaySE(PoolLocal::kSeDrain);
    PlaySlotAnimeStep(behaviour, s, 6);
}

void Pool::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (control->state != 0) return;
    Pool& self = GetInstance();
    // The model hides itself (all its attribute flags clear) at the end of its one play.
    if (self.drain && self.drain->GetAttr() != 0) return;
    const Rgb& flash = self.FlashOf(control->index);
    // Set before the closing steps so that later calls return at the top and nothing is repeated.
    control->state = -1;
    ScreenFade(behaviour, flash[0] + 255, flash[1] + 255, flash[2] + 255, PerFrame(60));
    StartSlotOutlineFromModel(control->side, PerFrame(60));
    WriteHitCode(4);
    QXFramework::StopSE(PoolLocal::kSeDrain, SpeedScale(15));
    QXFramework::PlaySE(PoolLocal::kSeEnd);
}

void Pool::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Pool& self = GetInstance();
    // The hidden drain model leaves the scene with the effect, and the defender's outline is
    // normal again, also when the scene ends early.
    RemoveSceneObject(behaviour, self.drain);
    self.drain.reset();
    // Uses the same slot as Init, control->side: the outline belongs to the defender, not to the
    // other side.
    ClearSlotOutline(control->side);
    Release();
}

} // namespace Battle
