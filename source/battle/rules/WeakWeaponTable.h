// The weapon class a monster is weak against, by its weak type 0-5. The class is the weapon type
// divided by 3 (0 fists, swords, axes; 1 knives, clubs, rods; 2 spears, bows); weak types 6-8 have
// no entry. With these values only weak type 4 (class 1) and weak type 5 (class 0) ever match.
#pragma once

#include <array>

namespace Battle {

inline constexpr std::array<int, 6> WeakWeaponTable = {6, 7, 4, 3, 1, 0};

// True when a player's weapon of weaponType (0-7) hits the weakness of a monster of weakType.
inline constexpr bool IsWeakAgainst(int weakType, int weaponType) {
    if (weakType < 0 || weakType >= static_cast<int>(WeakWeaponTable.size())) return false;
    if (weaponType < 0) return false;
    return WeakWeaponTable[static_cast<std::size_t>(weakType)] == weaponType / 3;
}

} // namespace Battle
