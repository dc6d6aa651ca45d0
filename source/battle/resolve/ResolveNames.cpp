/*
 * Looks up the names for battle messages and gives an empty string when a slot has no parameters
 * or no valid weapon.
 */
#include "battle/resolve/ResolveNames.h"

#include "battle/rules/BattleDamage.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "foundation/text/GameText.h"
#include "gamework/rules/WeaponTable.h"

namespace Battle {

std::string SlotFighterName(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    return s.param ? s.param->name : std::string();
}

std::string SlotWeaponName(int slot) {
    const int weapon = SlotCombatant(slot).weapon;
    // Zero, negative and too large numbers are turned away before they can index the table.
    if (weapon <= 0 || weapon >= GameWork::kWeaponCount) return {};
    const char* text = GetText(GameWork::WeaponTable[std::size_t(weapon)].name);
    return text ? std::string(text) : std::string();
}

} // namespace Battle
