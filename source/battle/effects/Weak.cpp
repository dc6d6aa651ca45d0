/*
 * Plays the curse scene by a frame count and a fade. LoadResource reads the model file, Init
 * builds it, fades it in over the target and resets the count, and Update starts the fade-out at a
 * fixed frame and ends the scene once the model is no longer visible. Script starts the status
 * coroutine for the ability row, removes a model still standing and releases the instance that all
 * these static methods share.
 */
#include "battle/effects/Weak.h"

#include "battle/effects/CoSCTame.h"
#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/status/BST.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace WeakLocal {

constexpr std::int32_t kCurseModel = 65;
constexpr int kCurseEntry = 14;
constexpr int kCurseAnime = 47;
constexpr int kFadeIn = 13, kFadeOut = 3;
constexpr int kSeCurse = 138, kSeEnd = 62;

} // namespace WeakLocal

int Weak::StatusOfRow(int ability) {
    // Any row other than 13 gives BST_CONFIDENT, so a further row that plays this scene needs a
    // case of its own here.
    return ability == 13 ? BST_WEAKNESS : BST_CONFIDENT;
}

int Weak::FadeFrames() {
    // Both fades and the frame test in Update take their length from here, so that they stay in
    // step.
    return PerFrameReal(30);
}

void Weak::LoadResource(int) {
    Weak& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    self.curseFile = FileImage::Read(AnimeModelFile(WeakLocal::kCurseModel));
}

void Weak::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Weak& self = GetInstance();
    // Init always builds anew from curseFile, which it then empties, so each Init needs a
    // LoadResource before it.
    self.models.clear();
    self.sprites.clear();
    if (auto data = BuildAnimeModelData(WeakLocal::kCurseModel, self.curseFile)) self.models.push_back(std::move(data));
    self.curseFile = FileImage{};
    RegisterEffectModels(behaviour, self.models, self.sprites);
    DarkenScreen(behaviour);

    // Only x and z of the target are used; the model stands at height 0 whatever the target's own
    // height is.
    const float* target = SlotModelPosition(control->otherSide);
    self.curse.reset();
    // Only the model this effect loaded: without it entry 14 may still hold another scene's model.
    if (!self.models.empty())
        self.curse = CreateModelObject(behaviour, WeakLocal::kCurseEntry, {target[0], 0, target[2], 1}, {0, 0, 0, 1},
                                       StageTransform(behaviour));
    PlayModelAnime(behaviour, self.curse, WeakLocal::kCurseAnime, 6);
    if (self.curse && self.curse->GetModel()) {
        // Doubling y alone makes the model tall without making it wider, and the matrix must be
        // marked out of date for it.
        self.curse->GetModel()->coordinate[0].scale[1] = 2.0f;
        self.curse->GetModel()->matrixDirty = 1;
    }
    if (self.curse) AddTaWork(self.curse, FadeFrames(), nullptr, nullptr, WeakLocal::kFadeIn);
    self.frame = 0;
    MoveCameraToSlot(control->otherSide, 1, 360, 1000.0f, -1);
    QXFramework::PlaySE(WeakLocal::kSeCurse);
}

void Weak::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Weak& self = GetInstance();
    // Init sets the count to 0, so the first update already sees 1.
    ++self.frame;
    switch (control->state) {
    case 0:
        // The fade-out starts one fade length early so that it ends near the full time: with 90
        // frames in all and a fade of 30, it starts at frame 60.
        if (self.frame >= SpeedScale(90) - FadeFrames()) {
            control->state = 1;
            if (self.curse) AddTaWork(self.curse, FadeFrames(), nullptr, nullptr, WeakLocal::kFadeOut);
            WriteHitCode(7);
        }
        break;
    case 1:
        // A missing model counts as faded out, so the scene ends on the update after the hit code.
        if (!self.curse || (self.curse->GetAttr() & QXFramework::S3DObject::kVisible) == 0) {
            control->state = -1;
            // The state is already -1 while this fade is only starting, so the magenta runs on
            // past the scene's end.
            ScreenFade(behaviour, 255, 0, 255, PerFrame(60));
            QXFramework::PlaySE(WeakLocal::kSeEnd);
            RemoveSceneObject(behaviour, self.curse);
            self.curse.reset();
        }
        break;
    default:
        break;
    }
}

void Weak::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Weak& self = GetInstance();
    SC_Suijyaku(behaviour, control);
    // A scene ended early takes its curse model down.
    RemoveSceneObject(behaviour, self.curse);
    self.curse.reset();
    Release();
}

void Weak::SC_Suijyaku(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // Without a control there is no target and no row, so no coroutine is started.
    if (control) CoSCTame::Start(behaviour, control->otherSide, StatusOfRow(control->index));
}

} // namespace Battle
