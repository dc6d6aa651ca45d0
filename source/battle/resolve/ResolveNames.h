// The names the action's messages show: a slot's fighter name and the name of its weapon.
#pragma once

#include <string>

namespace Battle {

std::string SlotFighterName(int slot);
// The name of the weapon the slot's fighter holds (a player's equipped weapon); empty for none.
std::string SlotWeaponName(int slot);

} // namespace Battle
