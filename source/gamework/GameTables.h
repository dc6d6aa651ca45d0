// The game's data tables as the saved records read them: the equipment strengths come from the
// goods masters, the monster names from the monster table.
#pragma once

#include "foundation/records/IGameTables.h"

namespace GameWork {

class GameTables : public IGameTables {
public:
    std::string MonsterName(unsigned int row) override;
    int WeaponAttack(unsigned int id) override;
    int ArmorDefence(unsigned int id) override;
    int ShieldStrength(unsigned int id) override;
};

} // namespace GameWork
