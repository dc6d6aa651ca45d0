/*
 * Gives the direction code guarded access to the slots' model objects, with null or 0 where a slot
 * or model cannot supply a value.
 */
#include "battle/direction/SlotModelAccess.h"

#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

std::array<float, 4>* ObjectPosition(const std::shared_ptr<QXFramework::S3DObject>& object) {
    if (!object || !object->GetModel() || !object->GetModel()->coordinate) return nullptr;
    // Points into the model itself, so writing through it moves the object; it must not be kept
    // beyond the object's life.
    return &object->GetModel()->coordinate[0].position;
}

std::shared_ptr<QXFramework::S3DObject> SlotObject(int slot) { return SlotModelObject(slot); }

std::array<float, 4>* SlotPosition(int slot) { return ObjectPosition(SlotObject(slot)); }

float SlotGround(int slot) {
    if (slot < 0 || slot >= kBattleSlots) return 0.0f;
    return float(GetSlot(slot)->baseHeight) / 4096.0f;
}

int SlotHeightSize(int slot) {
    if (slot < 0 || slot >= kBattleSlots) return 0;
    return GetSlotModelHeight(slot);
}

} // namespace Battle
