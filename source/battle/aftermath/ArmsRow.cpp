/*
 * Turns a row number into the matching field of the player record or the matching master table,
 * with one switch per function. Held and Clear treat a row outside 0-4 as nothing to read or
 * empty, while the two text functions send it to the defence magic table. The text functions share
 * one bounds-checked lookup, so an id of 0 or one past the table still yields a text.
 */
#include "battle/aftermath/ArmsRow.h"

#include "foundation/records/PlayerParam.h"
#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/DefenceMagicTable.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/WeaponTable.h"

#include <cstddef>

namespace Battle {

namespace ArmsRowLocal {

// With a table of 10 rows, id 9 gives row 9, while 10, 0 and -1 all give row 0. The table must
// therefore have at least one row. The result is a reference into the table, not a copy.
template <class Table> const auto& RowOf(const Table& table, int id) {
    return table[id > 0 && std::size_t(id) < table.size() ? std::size_t(id) : 0];
}

} // namespace ArmsRowLocal

// A row outside the range gives the same 0 as an empty row, so the caller cannot tell the two
// apart.
int ArmsRow::Held(const GameWork::PlayerParam& player, int row) {
    switch (row) {
    case kWeapon:
        return int(player.weapon);
    case kArmour:
        return int(player.armor);
    case kShield:
        return int(player.shield);
    case kAttackMagic:
        return int(player.p.m_atk);
    case kDefenceMagic:
        return int(player.p.m_def);
    default:
        return 0;
    }
}

void ArmsRow::Clear(GameWork::PlayerParam& player, int row) {
    switch (row) {
    case kWeapon:
        player.weapon = 0;
        break;
    case kArmour:
        player.armor = 0;
        break;
    case kShield:
        player.shield = 0;
        break;
    case kAttackMagic:
        player.p.m_atk = 0;
        // The count goes with the id, or an empty row would keep uses of a magic that is no longer
        // there.
        player.p.m_atk_n = 0;
        break;
    case kDefenceMagic:
        player.p.m_def = 0;
        break;
    default:
        break;
    }
}

TextID ArmsRow::NameText(int row, int id) {
    switch (row) {
    case kWeapon:
        return ArmsRowLocal::RowOf(GameWork::WeaponTable, id).name;
    case kArmour:
        return ArmsRowLocal::RowOf(GameWork::ArmorTable, id).name;
    case kShield:
        return ArmsRowLocal::RowOf(GameWork::ShieldTable, id).name;
    case kAttackMagic:
        return ArmsRowLocal::RowOf(GameWork::AttackMagicTable, id).name;
    // Takes kDefenceMagic and every unknown row alike.
    default:
        return ArmsRowLocal::RowOf(GameWork::DefenceMagicTable, id).name;
    }
}

TextID ArmsRow::DescriptionText(int row, int id) {
    switch (row) {
    case kWeapon:
        return ArmsRowLocal::RowOf(GameWork::WeaponTable, id).description;
    case kArmour:
        return ArmsRowLocal::RowOf(GameWork::ArmorTable, id).description;
    case kShield:
        return ArmsRowLocal::RowOf(GameWork::ShieldTable, id).description;
    case kAttackMagic:
        return ArmsRowLocal::RowOf(GameWork::AttackMagicTable, id).description;
    default:
        return ArmsRowLocal::RowOf(GameWork::DefenceMagicTable, id).description;
    }
}

} // namespace Battle
