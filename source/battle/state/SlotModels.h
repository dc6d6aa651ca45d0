// The operations on the combatants' models that the battle effects and the action presentation
// call: breaking off equipment, re-attaching the weapon, and showing or hiding combatants. A slot
// without a player model changes nothing; what an effect does to the
// records (a lost shield, a broken weapon) its caller does itself.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

// equipmentCode is a goods code: category 512 (weapon) or 1024 (shield) + the item number.
void ShatterEquipment(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int equipmentCode,
                      bool showEffect);
void RestoreHeldWeapon(int slot);
// The two objects (model and shadow) of one slot only.
void ShowSlotObjects(int slot, bool show);
// The two objects of slot side and, when present, of its partner.
void ShowSlotModels(int side, bool show);
// Every other combatant: the partner of side, the opposing slot and the opposing partner.
void ShowPartnerModels(int side, bool show);

} // namespace Battle
