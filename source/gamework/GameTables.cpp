#include "gamework/GameTables.h"

#include "battle/rules/MonsterTable.h"
#include "foundation/text/GameText.h"
#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/WeaponTable.h"

namespace GameWork {

std::string GameTables::MonsterName(unsigned int row) {
    if (row >= Battle::ENE_DATA.size()) return {};
    const char* name = GetText(Battle::ENE_DATA[row].name);
    return name ? name : std::string();
}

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
