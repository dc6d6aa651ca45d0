#include "game/rules/EncounterTables.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"

namespace Game {

std::span<const EncounterRow> EncounterTableByArea() { return {}; }

std::span<const EncounterRow> EncounterTableByMap() { return {}; }

int ChooseEncounterMonster(const GameWork::Param&, const GameWork::PlayerParam&, int) { return -1; }

} // namespace Game
