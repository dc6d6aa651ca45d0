/*
 * Plays the roar as a state machine spread over frames. LoadResource only fills two file images,
 * Init builds the model and the sprite from them and starts the tint, and Update walks
 * control->state from 0 to 3 and sets -1 when the picture is over. Script then takes down what is
 * left, starts the status coroutine and releases the instance. All the methods are static and
 * share one instance, so the images must have been read before Init builds from them.
 */
#include "battle/effects/Warcry.h"

#include "battle/effects/CoSCTame.h"
#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/status/BST.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"

namespace Battle {

namespace WarcryLocal {

constexpr std::int32_t kRoarModel = 69;
constexpr const char* kSpriteFile = "/Battle/Ability/SP24_00.spranm";
constexpr int kRoarEntry = 14;
constexpr int kSpriteEntry = 3;
// Motion 47 runs during state 1 and motion 48 during state 2.
constexpr int kFirstAnime = 47, kSecondAnime = 48;
constexpr int kTintLayer = 0x70000;

} // namespace WarcryLocal

void Warcry::LoadResource(int) {
    Warcry& self = GetInstance();
    self.m_model = FileImage::Read(AnimeModelFile(WarcryLocal::kRoarModel));
    self.m_sprites = FileImage::Read(WarcryLocal::kSpriteFile);
}

void Warcry::Init(BehaviourPtr behaviour, MGC_CNTRL*) {
    Warcry& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    // A missing or damaged file (reported by its read or build) leaves its part of the scene out.
    self.models.push_back(BuildAnimeModelData(WarcryLocal::kRoarModel, self.m_model));
    self.sprites.push_back(BuildSpriteAnime(self.m_sprites));
    // Both images are emptied once they are built, so another Init needs another LoadResource
    // before it.
    self.m_model = self.m_sprites = FileImage{};
    RegisterEffectModels(behaviour, self.models, self.sprites);
    // Negative red and blue with green left at 0 take the other two channels down, which leaves
    // the picture green.
    ScreenFlash(behaviour, {-128, 0, -128}, WarcryLocal::kTintLayer, PerFrame(60));
    QXFramework::PlaySE(101);
}

void Warcry::StartRoar(const BehaviourPtr& behaviour, int slot) {
    Warcry& self = GetInstance();
    // A null roar is the sign for "no model" in the later states, so the old one is dropped before
    // any early return.
    self.roar = nullptr;
    if (self.models.empty() || !self.models.front()) return;
    self.roar = CreateModelObject(behaviour, WarcryLocal::kRoarEntry, {0, 200, 0, 1}, {0, 0, 0, 1},
                                  State().slots[std::size_t(slot)].modelMatrix);
    if (!self.roar) return;
    PlayModelAnime(behaviour, self.roar, WarcryLocal::kFirstAnime, 6);
    self.roar->GetModel()->SetScale(1.5f, 1.5f, 1.5f);
    // The scale has just been changed, so the matrix is marked as out of date.
    self.roar->GetModel()->matrixDirty = 1;
    SetBlendOverride(self.roar, 1);
    if (QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr)
        main->SetObjectPriority3D(self.roar, 0x30000);
}

// A state breaks without effect until its condition holds; the work of a step is done once, in the
// same call that moves the state on.
void Warcry::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Warcry& self = GetInstance();
    switch (control->state) {
    case 0:
        if (IsScreenFlashBusy(behaviour)) break;
        control->state = 1;
        MoveCameraToSlot(control->otherSide, 1, 350, 2000.0f, -1);
        StartRoar(behaviour, control->otherSide);
        break;
    case 1:
        if (!IsAnimeFinished(self.roar)) break;
        control->state = 2;
        PlayModelAnime(behaviour, self.roar, WarcryLocal::kSecondAnime, 6);
        // The sprite is placed relative to the roar's matrix, 200 units up since y grows downward;
        // without a roar it gets no matrix.
        self.roarSprite = CreateSpriteObject(behaviour, WarcryLocal::kSpriteEntry, 0, {0, -200, 0, 1}, 0x100,
                                             self.roar ? self.roar->GetModel()->matrix : nullptr, 4.0f, false);
        break;
    case 2:
        if (!IsAnimeFinished(self.roar)) break;
        control->state = 3;
        // Starts the fade whose end state 3 reads from the visible bit. The hit code goes out as
        // the fade begins, not after it.
        if (self.roar) BattleBehaviour::AddTaWork(self.roar, PerFrame(60), nullptr, nullptr, 3);
        ScreenFade(behaviour, 0, 128, 0, PerFrame(60));
        WriteHitCode(7);
        QXFramework::PlaySE(4);
        break;
    case 3:
        // A null roar passes at once, so a scene without its model does not hang here.
        if (self.roar && (self.roar->GetAttr() & QXFramework::S3DObject::kVisible) != 0) break;
        control->state = -1;
        RemoveSceneObject(behaviour, self.roar);
        self.roar.reset();
        break;
    default:
        break;
    }
}

void Warcry::SC_Otakebi(const BehaviourPtr& behaviour, MGC_CNTRL* control) {
    CoSCTame::Start(behaviour, control->otherSide, BST_WARCRY);
}

void Warcry::Script(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Warcry& self = GetInstance();
    // The sprite leaves by itself when its animation ends; a scene cut short takes it down with the
    // roar model and the tint.
    if (control->state != -1) ClearScreenTint(behaviour);
    TakeDownSprite(behaviour, self.roarSprite);
    RemoveSceneObject(behaviour, self.roar);
    self.roar.reset();
    // The status is started however far the scene came. Release stays last because everything
    // above works through self.
    SC_Otakebi(behaviour, control);
    Release();
}

} // namespace Battle
