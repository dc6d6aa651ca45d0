/*
 * Plays a short scene in which a model performs once on the acting slot while the other side is
 * hidden. LoadResource reads the file into the shared instance, Init builds it and starts the
 * model, camera and sound, Update waits for the model to finish and then ends the scene with a
 * fade, and Script cleans up. Script also shows the other side again and starts the closing
 * coroutine, so it has to follow every Init.
 */
#include "battle/effects/Toboke.h"

#include "battle/effects/CoSCTame.h"
#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/rules/status/BST.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace TobokeLocal {

constexpr std::int32_t kDumbModel = 63;
constexpr int kDumbEntry = 14;
constexpr int kDumbAnime = 47;
constexpr int kSeDumb = 139, kSeFade = 25;

} // namespace TobokeLocal

void Toboke::LoadResource(int) {
    Toboke& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    self.dumbFile = FileImage::Read(AnimeModelFile(TobokeLocal::kDumbModel));
}

void Toboke::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Toboke& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    // Only a successful build is added, so an empty list below means that there is no model to
    // show.
    if (auto data = BuildAnimeModelData(TobokeLocal::kDumbModel, self.dumbFile)) self.models.push_back(std::move(data));
    self.dumbFile = FileImage{};
    RegisterEffectModels(behaviour, self.models, self.sprites);

    const int s = control->side;
    // The halving is done on integers: a height of 301 places the model at y -150. The position
    // starts from 0 and not from the slot's own place because the slot's matrix is passed along
    // with it.
    const int h = GetSlotModelHeight(s);
    const auto user = SlotModelObject(s);
    // Without a user model the effect's model is simply not turned.
    Vector4 rotation{0, 0, 0, 1};
    if (user && user->GetModel()) rotation = user->GetModel()->coordinate[0].rotation;
    BattleSlot* slot = GetSlot(s);
    self.dumb.reset();
    // Only the model this effect loaded: without it entry 14 may still hold another scene's model.
    if (!self.models.empty())
        self.dumb = CreateModelObject(behaviour, TobokeLocal::kDumbEntry, {0, float(-(h / 2)), 0, 1}, rotation,
                                      slot ? slot->modelMatrix : nullptr);
    PlayModelAnime(behaviour, self.dumb, TobokeLocal::kDumbAnime, 2);
    MoveCameraToSlot(s, 1, 330, 2000.0f, PerFrame(300));
    QXFramework::PlaySE(TobokeLocal::kSeDumb);
    ShowSlotModels(control->otherSide, false);
}

void Toboke::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // State -1, set below, makes later calls return here, so the fade, the sound and the hit code
    // are issued once. If no model was created, the first call already goes through to the end.
    if (control->state != 0) return;
    Toboke& self = GetInstance();
    // The model hides itself (all its attribute flags clear) at the end of its one play.
    if (self.dumb && self.dumb->GetAttr() != 0) return;
    ScreenFade(behaviour, 192, 128, 128, PerFrame(60));
    QXFramework::PlaySE(TobokeLocal::kSeFade);
    QXFramework::StopSE(TobokeLocal::kSeDumb, 5);
    control->state = -1;
    WriteHitCode(4);
}

void Toboke::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Toboke& self = GetInstance();
    // Undoes the hiding done in Init, even when the scene ended before Update was through.
    ShowSlotModels(control->otherSide, true);
    SC_Toboke(behaviour, control);
    // The hidden model leaves the scene with the effect.
    RemoveSceneObject(behaviour, self.dumb);
    self.dumb.reset();
    // Last, because the model handle used above lives in the instance.
    Release();
}

void Toboke::SC_Toboke(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (control) CoSCTame::Start(behaviour, control->side, BST_PLAYDUMB);
}

} // namespace Battle
