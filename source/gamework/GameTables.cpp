#include "gamework/GameTables.h"

#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/WeaponTable.h"

namespace GameWork {

// An id outside a table (none of the game's records holds one) has no strength.

int GameTables::WeaponAttack(unsigned int id) {
    return id < WeaponTable.size() ? WeaponTable[id].attack : 0;
}

int GameTables::ArmorDefence(unsigned int id) {
    return id < ArmorTable.size() ? ArmorTable[id].defence : 0;
}

int GameTables::ShieldStrength(unsigned int id) {
    return id < ShieldTable.size() ? ShieldTable[id].strength : 0;
}

} // namespace GameWork
