/*
 * Passes the table calls of the saved records on to the board's and the names' own functions.
 */
#include "game/map/BoardGameTables.h"

#include "game/map/BoardMap.h"
#include "game/names/CoNameTrick.h"

namespace Game {

void BoardGameTables::InitVillages() {
    InitVillageTable();
}

std::string BoardGameTables::LocalizeTrickName(const std::string& name) {
    return CoNameTrick::LocalizeName(name);
}

} // namespace Game
