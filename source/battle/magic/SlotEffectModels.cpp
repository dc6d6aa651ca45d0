/*
 * Gives effect programs their models at a slot and the tests they poll while waiting.
 * CreateModelAtSlot only builds an object, so the program must still play it before it is shown.
 * The tests change nothing and accept a null object, so they can be polled on every pass.
 */
#include "battle/magic/SlotEffectModels.h"

#include "battle/rules/state/BattleState.h"
#include "framework/script/Main.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

std::shared_ptr<QXFramework::S3DObject> CreateModelAtSlot(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                          int entry, int slot, const Vector4& offset) {
    if (slot < 0 || slot >= kBattleSlots) return nullptr;
    Vector4 rotation{0.0f, 0.0f, 0.0f, 1.0f};
    // The fighter's root rotation is copied once, so later turns do not carry over. Without a
    // model object in the slot the angles stay zero.
    if (auto fighter = SlotModelObject(slot)) rotation = fighter->GetModel()->coordinate[0].rotation;
    return CreateModelObject(behaviour, entry, offset, rotation, GetSlot(slot)->modelMatrix);
}

void SetEffectPriority(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                       const std::shared_ptr<QXFramework::S3DObject>& object, int priority) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    if (main && object) main->SetObjectPriority3D(object, priority);
}

namespace SlotEffectModelsLocal {

// A still model plays no animation: whoever waits for one has nothing to wait for.
bool Animated(const QXFramework::S3DObject& object) {
    return dynamic_cast<const QX3D::AnimeModel*>(object.GetModel().get()) != nullptr;
}

} // namespace SlotEffectModelsLocal

bool EffectAnimeFinished(const std::shared_ptr<QXFramework::S3DObject>& object) {
    return !object || !SlotEffectModelsLocal::Animated(*object) || (object->GetAnimeMode() & QXFramework::S3DObject::kPaused) != 0;
}

bool EffectShown(const std::shared_ptr<QXFramework::S3DObject>& object) {
    return object && (object->GetAttr() & QXFramework::S3DObject::kVisible) != 0;
}

bool EffectFlagsClear(const std::shared_ptr<QXFramework::S3DObject>& object) {
    // This asks for more than hidden: an object with kVisible cleared but another flag set fails
    // EffectShown, yet is not clear here.
    return !object || !SlotEffectModelsLocal::Animated(*object) || object->GetAttr() == 0;
}

} // namespace Battle
