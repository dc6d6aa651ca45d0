#include "battle/state/SlotModels.h"

namespace Battle {

void ShatterEquipment(const std::shared_ptr<QXFramework::Behaviour>&, int, int, bool) {}

void RestoreHeldWeapon(int) {}

void ShowSlotModels(int, bool) {}

void ShowPartnerModels(int, bool) {}

} // namespace Battle
