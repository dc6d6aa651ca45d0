/*
 * Turns the caster into its target. LoadResource reads the intro model, Init builds and plays it
 * on the caster, and the first Update starts the scene coroutine. CreateCopy and Transform are the
 * steps that put up the target's likeness and then make the change real in the slot. Script
 * removes whatever is still standing, starts the closing coroutine and releases the shared
 * instance that carries the models between these calls.
 */
#include "battle/effects/Trans.h"

#include "battle/effects/CoSCHenshin.h"
#include "battle/effects/CoSSHenshin.h"
#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "graphics/3d/AnimeModelData.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/ability/TransformRules.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/InitBattleSlot.h"
#include "foundation/records/Param.h"
#include "framework/script/Main.h"
#include "game/script/GameBehaviour.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace TransLocal {

constexpr int kIntroModel = 72;
constexpr int kIntroType = 14;
constexpr int kIntroAnime = 47;
constexpr int kIntroPriority = 0x30000;
constexpr int kCopyPriority = 0x60000;
// The model type of each slot's fighter.
constexpr std::array<int, 4> kSlotType{0, 4, 2, 6};

// Falls back to no turn when the object or its model is missing.
std::array<float, 4> RotationOf(const std::shared_ptr<QXFramework::S3DObject>& object) {
    if (!object || !object->GetModel()) return {0, 0, 0, 1};
    return object->GetModel()->coordinate[0].rotation;
}

void SetPriority(const Trans::BehaviourPtr& behaviour, const std::shared_ptr<QXFramework::S3DObject>& object,
                 int priority) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    if (main && object) main->SetObjectPriority3D(object, priority);
}

} // namespace TransLocal

void Trans::LoadResource(int) {
    Trans& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    self.modelFile = FileImage::Read(AnimeModelFile(TransLocal::kIntroModel));
}

void Trans::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Trans& self = GetInstance();
    self.models.clear();
    self.sprites.clear();
    if (self.modelFile) self.models.push_back(BuildAnimeModelData(TransLocal::kIntroModel, self.modelFile));
    self.modelFile = FileImage{};
    RegisterEffectModels(behaviour, self.models, self.sprites);
    self.anchor = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
    // The same starting values that CreateCopy writes into the model's scale; the two places must
    // stay in step.
    self.copyScaleY = 0.0f;
    self.copyScaleZ = 0.1f;
    SetSlotStance(behaviour, control->otherSide);
    const std::shared_ptr<QXFramework::S3DObject> caster = SlotModelObject(control->side);
    const float* at = SlotModelPosition(control->side);
    self.intro = CreateModelObject(behaviour, TransLocal::kIntroType, {at[0], at[1], at[2], 1.0f},
                                   TransLocal::RotationOf(caster), nullptr);
    SetBlendOverride(self.intro, 1);
    PlayModelAnime(behaviour, self.intro, TransLocal::kIntroAnime, 2);
    TransLocal::SetPriority(behaviour, self.intro, TransLocal::kIntroPriority);
}

void Trans::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Trans& self = GetInstance();
    // A call without a behaviour returns before the flag is set, so a later call can still start
    // the scene. Once the flag is set, no second coroutine is started.
    if (self.started || !behaviour) return;
    self.started = true;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSSHenshin>(control));
}

// The height is divided as an integer, so a caster 301 high gives an offset of 100. The copy takes
// the caster's rotation but the target's model and stance.
void Trans::CreateCopy(const BehaviourPtr& behaviour, int caster, int target,
                       const std::shared_ptr<Kernel::CMatrix>& anchor) {
    Trans& self = GetInstance();
    const int h = GetSlotModelHeight(caster);
    // The mask keeps the index inside the four-entry table: target 5 reads entry 1, which is type
    // 4.
    const int type = TransLocal::kSlotType[std::size_t(target & 3)];
    self.copy = CreateModelObject(behaviour, type, {0.0f, float(h / 3), 10.0f, 1.0f},
                                  TransLocal::RotationOf(SlotModelObject(caster)), anchor);
    if (!self.copy) return;
    if (self.copy->GetModel()) {
        auto& scale = self.copy->GetModel()->coordinate[0].scale;
        // A y scale of 0 makes the copy completely flat, so it shows nothing until the scale is
        // raised.
        scale[1] = 0.0f;
        scale[2] = 0.1f;
        // The scale was written straight into the coordinate, so the model must be told to rebuild
        // its matrix.
        self.copy->GetModel()->matrixDirty = 1;
    }
    PlayModelAnime(behaviour, self.copy, GetStanceBase(target), 0);
    TransLocal::SetPriority(behaviour, self.copy, TransLocal::kCopyPriority);
    self.copy->depthFlags |= 4u;
}

// The order matters: the record is rewritten first, the old model is taken out while the slot
// still refers to it, and only then is the slot rebuilt.
void Trans::Transform(const BehaviourPtr& behaviour, int caster, int target) {
    Trans& self = GetInstance();
    BattleSlot& slot = *GetSlot(caster);
    // Both records are needed for the rewrite. If either is missing the caster keeps its values,
    // but its slot is still rebuilt.
    if (slot.param && GetSlot(target)->param)
        TransformInto(*slot.param, *GetSlot(target)->param, GetSlotPlayerParam(target));
    if (self.copy) RemoveSceneObject(behaviour, self.copy);
    // Emptied so that Script does not remove the same copy again.
    self.copy.reset();
    if (auto model = SlotModelObject(caster)) RemoveSceneObject(behaviour, model);
    if (slot.shadow) slot.shadow->SetVisible(0);
    InitBattleSlot(caster, slot.fighter);
}

void Trans::Script(BehaviourPtr behaviour, MGC_CNTRL* control) {
    Trans& self = GetInstance();
    // A scene ended early leaves nothing of its own.
    if (self.intro) RemoveSceneObject(behaviour, self.intro);
    if (self.copy) RemoveSceneObject(behaviour, self.copy);
    if (behaviour && control) behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCHenshin>(control));
    Release();
}

} // namespace Battle
