/*
 * Plays a chain of animations on a stone model and on an overlay tied to it, then fades the stone
 * away. Update stays in state 0 while the chain advances, in state 1 until the fade has hidden the
 * stone, and then sets -1. LoadResource has to run before Init, which builds the models from the
 * files it left and empties them; Script restores the camera, removes leftovers and releases the
 * instance. Either model may be absent without stopping the count through the chain.
 */
#include "battle/effects/Stone.h"

#include "battle/effects/CoSCTame.h"
#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/load/BattleResources.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/present/SlotPresentation.h"
#include "battle/rules/status/BST.h"
#include "battle/stage/BattleMap.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SceneDrawLayer.h"

namespace Battle {

namespace StoneLocal {

constexpr std::int32_t kStoneModel = 66, kOverlayModel = 67;
constexpr int kStoneEntry = 14, kOverlayEntry = 15;

// The stage model's transform, which the fighters stand on (null without a stage model).
std::shared_ptr<Kernel::CMatrix> StageMatrix(const Stone::BehaviourPtr& behaviour) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    // The cast gives null when the scene's stage is of another type; the stage in the loaded
    // resources then serves instead.
    auto stage = main ? std::dynamic_pointer_cast<BattleMap>(main->GetStage()) : nullptr;
    if (!stage) stage = Resources().stage;
    return stage && stage->Model() ? stage->Model()->matrix : nullptr;
}

void SetNear(const Stone::BehaviourPtr& behaviour, float distance) {
    if (const auto camera = Stone::SceneCamera(behaviour)) camera->SetNear(distance);
}

} // namespace StoneLocal

std::shared_ptr<QX3D::Camera> Stone::SceneCamera(const BehaviourPtr& behaviour) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    if (main)
        if (auto camera = Draw::SceneDrawLayer::CameraOf(main->GetCamera())) return camera;
    return GetBattleCamera().camera;
}

void Stone::LoadResource(int) {
    Stone& self = GetInstance();
    self.m_stone = FileImage::Read(AnimeModelFile(StoneLocal::kStoneModel));
    self.m_overlay = FileImage::Read(AnimeModelFile(StoneLocal::kOverlayModel));
}

void Stone::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Stone& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    // A missing or damaged file (reported by its read or build) leaves its entry empty; the chain
    // is then counted through without that model.
    self.models.push_back(BuildAnimeModelData(StoneLocal::kStoneModel, self.m_stone));
    // Both entries are pushed even if a build yields nothing, so index 0 stays the stone and index
    // 1 the overlay for the tests below.
    self.models.push_back(BuildAnimeModelData(StoneLocal::kOverlayModel, self.m_overlay));
    self.m_stone = self.m_overlay = FileImage{};
    RegisterEffectModels(behaviour, self.models, self.sprites);
    StoneLocal::SetNear(behaviour, kSceneNear);

    const int o = control->otherSide;
    // Only x and z of the target are used; the stone stands at height 0 of the stage's matrix.
    const float* target = SlotModelPosition(o);
    self.anime = kFirstAnime;
    self.stone = nullptr;
    self.overlay = nullptr;
    if (self.models[0])
        self.stone = CreateModelObject(behaviour, StoneLocal::kStoneEntry, {target[0], 0, target[2], 1}, {0, 0, 0, 1},
                                       StoneLocal::StageMatrix(behaviour));
    PlayModelAnime(behaviour, self.stone, kFirstAnime, 6);
    SetModelPrimitivesMode(self.stone, false);
    // Without the stone the overlay has nothing to stand on: it is left out too.
    if (self.stone && self.models[1])
        self.overlay = CreateModelObject(behaviour, StoneLocal::kOverlayEntry, {0, 0, 0, 1}, {0, 0, 0, 1},
                                         self.stone->GetModel()->matrix);
    // The overlay sits at zero in the stone's matrix, so it goes where the stone goes, and it
    // starts its own chain in step with it.
    PlayModelAnime(behaviour, self.overlay, kOverlayFirst, 6);
    if (self.overlay) {
        SetObjectLayer(behaviour, self.overlay, 1);
        SetBlendOverride(self.overlay, 2);
        // Hidden while it plays its first animation: the next one shows it.
        self.overlay->SetAttr(self.overlay->GetAttr() & ~0x3u);
    }
    QXFramework::PlaySE(7);
    // The untimed move comes first: it sets the view from which the timed one sets off.
    MoveCameraToSlot(o, 0, 360, 1000.0f, 0);
    MoveCameraToSlot(o, 1, 330, 2000.0f, PerFrame(120));
}

void Stone::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Stone& self = GetInstance();
    switch (control->state) {
    case 0:
        if (!IsAnimeFinished(self.stone)) break;
        if (self.anime < kLastAnime) {
            ++self.anime;
            PlayModelAnime(behaviour, self.stone, self.anime, 6);
            // The overlay keeps pace by offset: stone animation 50 gives 50 - 47 + 58 = 61, and
            // the last, 57, gives 68.
            PlayModelAnime(behaviour, self.overlay, self.anime - kFirstAnime + kOverlayFirst, 6);
            QXFramework::PlaySE(8);
            break;
        }
        control->state = 1;
        RefreshSlotModel(control->otherSide);
        // State 1 ends when the stone's visible bit is clear, so this fade has to finish with the
        // stone hidden.
        if (self.stone) BattleBehaviour::AddTaWork(self.stone, PerFrame(60), nullptr, nullptr, 3);
        RemoveSceneObject(behaviour, self.overlay);
        self.overlay.reset();
        WriteHitCode(7);
        QXFramework::PlaySE(50);
        break;
    case 1:
        // With no stone there is nothing to wait for, and the scene ends on the first frame of
        // state 1.
        if (self.stone && (self.stone->GetAttr() & QXFramework::S3DObject::kVisible) != 0) break;
        control->state = -1;
        RemoveSceneObject(behaviour, self.stone);
        self.stone.reset();
        break;
    default:
        break;
    }
}

// After a full run both pointers are null by now. Cut short in state 0 both models may remain, in
// state 1 the stone alone.
void Stone::SC_Sekika(const BehaviourPtr& behaviour, MGC_CNTRL* control) {
    Stone& self = GetInstance();
    StoneLocal::SetNear(behaviour, kNormalNear);
    // A scene cut short takes its models down here.
    RemoveSceneObject(behaviour, self.overlay);
    RemoveSceneObject(behaviour, self.stone);
    self.overlay.reset();
    self.stone.reset();
    CoSCTame::Start(behaviour, control->otherSide, BST_STONE);
}

void Stone::Script(BehaviourPtr behaviour, MGC_CNTRL* control) {
    // Release comes last because SC_Sekika works on the instance.
    SC_Sekika(behaviour, control);
    Release();
}

} // namespace Battle
