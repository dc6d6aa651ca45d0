// What the saved records need of the game's data tables: names in the current language, the
// strength of each equipment row and the villages of a new world. The goods and board layers bind
// the real tables; the defaults are empty tables.
#pragma once

#include <string>

namespace GameWork {

class IGameTables {
public:
    virtual ~IGameTables() = default;

    // A trick name given in another language, in the current language's form.
    virtual std::string LocalizeTrickName(const std::string& name) { return name; }
    // The name of a monster table row in the current language ("" when unknown: the name is kept).
    virtual std::string MonsterName(unsigned int row) { return {}; }
    // The equipment masters: weapon attack, armour defence and shield strength of a row.
    virtual int WeaponAttack(unsigned int id) { return 0; }
    virtual int ArmorDefence(unsigned int id) { return 0; }
    virtual int ShieldStrength(unsigned int id) { return 0; }
    // Fills the villages of the world record from the static village data.
    virtual void InitVillages() {}
};

} // namespace GameWork
