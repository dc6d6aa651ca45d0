/*
 * Moves battle models and clears up their visuals, keeping the shared Direction state, the battle
 * slots and the scene in Main in step. ReturnSlotHome and KnockBack write a slot's motion fields
 * together with its model's position or velocity. The removal functions take an object out of the
 * scene and empty its reference, so a repeated call finds nothing left to remove. HitImpactEffect
 * builds the look of a blow around the receiver.
 */
#include "battle/direction/DirectionOps.h"

#include "battle/direction/SlotModelAccess.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/DirectionState.h"
#include "battle/state/Explosion.h"
#include "battle/state/ScreenFlash.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace DirectionOpsLocal {

bool ValidSlot(int slot) { return slot >= 0 && slot < kBattleSlots; }

// The object's own Main is asked first; the behaviour's Main is the fallback for an object that
// reports none.
void RemoveFromMain(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                    const std::shared_ptr<QXFramework::S3DObject>& object) {
    if (!object) return;
    QXFramework::Main* main = object->GetMain();
    if (!main && behaviour) main = behaviour->GetMain();
    if (main) main->RemoveObject3D(object);
}

// The outline tween of an impact: from a light pointing away from the centre back to none.
void ImpactOutline(int slot) {
    const std::shared_ptr<QXFramework::S3DObject> model = SlotObject(slot);
    if (!model) return;
    const std::int32_t side = (slot & 1) ? 100 : -100;
    AddOlWork(model, {side, 0, 0, 255, 255, 255}, {0, 0, 0, 0, 0, 0}, 20);
}

} // namespace DirectionOpsLocal

void ReturnSlotHome(int slot) {
    if (!DirectionOpsLocal::ValidSlot(slot)) return;
    BattleSlot& s = *GetSlot(slot);
    // Cleared before the model check, so a slot without a model stops moving too.
    s.moving = 0;
    const std::shared_ptr<QXFramework::S3DObject> model = SlotObject(slot);
    if (!model) return;
    model->velocity = {0.0f, 0.0f, 0.0f, model->velocity[3]};
    if (std::array<float, 4>* p = ObjectPosition(model)) {
        const HomePlace home = GetSlotHomePlace(slot);
        (*p)[0] = float(home.x);
        (*p)[1] = SlotGround(slot);
        (*p)[2] = float(home.z);
        // The coordinate was written directly, so the model must be told that its matrix is out of
        // date.
        model->GetModel()->matrixDirty = 1;
    }
}

void RemoveSlotObjects(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot) {
    if (!DirectionOpsLocal::ValidSlot(slot)) return;
    for (std::int32_t& reference : Direction.trails[std::size_t(slot)]) {
        if (reference < 0) continue;
        RemoveImageObject(behaviour, reference);
        reference = -1;
    }
}

void RemoveAllSlotObjects(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    for (int slot = 0; slot < kBattleSlots; ++slot)
        RemoveSlotObjects(behaviour, slot);
}

void ClearImageEntry(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int entry) {
    if (entry < 0 || entry >= kImageEntries) return;
    ImageEntry& e = Direction.images[std::size_t(entry)];
    e.used = 0;
    e.moving = 0;
    if (e.imageObject >= 0) RemoveImageObject(behaviour, e.imageObject);
    e.imageObject = -1;
    // Must come before the reset, which drops the pointer that names the object to Main.
    DirectionOpsLocal::RemoveFromMain(behaviour, e.model);
    e.model.reset();
}

void ClearImageEntries(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    for (int entry = 0; entry < kImageEntries; ++entry)
        if (Direction.images[std::size_t(entry)].used) ClearImageEntry(behaviour, entry);
}

void HitImpactEffect(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int receiverSlot, int otherSlot) {
    // Returns before the random draw, so a call with a bad slot does not advance the generator.
    if (!DirectionOpsLocal::ValidSlot(receiverSlot) || !DirectionOpsLocal::ValidSlot(otherSlot)) return;
    // The shards' colour is the one draw of an impact: it moves the shared generator on every
    // machine whether or not anything is shown.
    const int colour = 127 + int(CRandom::Rand() & 127u);
    std::array<float, 4> at{0.0f, 0.0f, 0.0f, 1.0f};
    const std::array<float, 4>* receiver = SlotPosition(receiverSlot);
    if (receiver) at = *receiver;
    // Shifts the effect from the model's position to half its height: a height of 300 takes 150
    // off y.
    at[1] -= float(SlotHeightSize(receiverSlot)) * 0.5f;
    CreateSpriteObject(behaviour, 0, 1, at, 0x1100, nullptr, 2.0f, false);
    SpawnShardBurst(behaviour, at, 20, colour, colour);
    SetScreenFlash(behaviour, {255, 255, 255}, {0, 0, 0}, 0x70000, 2);
    ShowFlashObject(behaviour, 0x70000);
    DirectionOpsLocal::ImpactOutline(receiverSlot);
    const std::array<float, 4>* other = SlotPosition(otherSlot);
    // The other fighter gets the outline only when both models have exactly the same coordinates;
    // the slot comparison keeps a self-hit from adding the tween twice.
    if (receiver && other && otherSlot != receiverSlot && (*other)[0] == (*receiver)[0] &&
        (*other)[1] == (*receiver)[1] && (*other)[2] == (*receiver)[2])
        DirectionOpsLocal::ImpactOutline(otherSlot);
}

void KnockBack(int slot, float speed, float lift, float factor) {
    if (!DirectionOpsLocal::ValidSlot(slot)) return;
    BattleSlot& s = *GetSlot(slot);
    s.moveSound = -1;
    const std::shared_ptr<QXFramework::S3DObject> model = SlotObject(slot);
    const std::array<float, 4>* p = ObjectPosition(model);
    // Without a model there is nothing to push: the slot does not wait for a move that never ends.
    if (!p) return;
    s.moving = 1;
    // Slot 0 is pushed towards negative x, the other slots towards positive x, 100 units per unit
    // of factor. Slot 0 at x -300 with factor 2 gets target x -500 and velocity -speed.
    const float x = slot == 0 ? (*p)[0] - 100.0f * factor : (*p)[0] + 100.0f * factor;
    s.target = {x, SlotGround(slot), (*p)[2]};
    model->velocity[0] = x > (*p)[0] ? speed : -speed;
    // Lift adds to the vertical velocity already present, while the x and z velocities are
    // overwritten.
    model->velocity[1] += lift * 0.4f;
    model->velocity[2] = 0.0f;
}

} // namespace Battle
