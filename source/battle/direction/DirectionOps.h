// The small operations of an action's direction that put combatants back on their spots, remove
// the per-action trails and thrown objects, and play a blow's impact and knock-back.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

// Stops the slot's motion and puts its model on its home place.
void ReturnSlotHome(int slot);
// The slot's two weapon trails, or those of every slot.
void RemoveSlotObjects(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot);
void RemoveAllSlotObjects(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
// A thrown object's entry, or every used one.
void ClearImageEntry(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int entry);
void ClearImageEntries(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
// The impact of a blow on the receiver (one CRandom draw for the shards' colour).
void HitImpactEffect(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int receiverSlot, int otherSlot);
// Pushes the slot's model away from the centre.
void KnockBack(int slot, float speed, float lift, float factor);

} // namespace Battle
