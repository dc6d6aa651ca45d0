/*
 * Lists the fighter fields that are saved, each under its own key; the same record serves players
 * and monsters through PlayerParam and EnemyParam.
 */
#include "foundation/records/Param.h"

namespace GameWork {

// Totals such as atk and def are registered beside b_atk and b_def, although Player's constructor
// derives the first pair from the second plus equipment.
void Param::Register() {
    AddElement("name", name);
    AddElement("exp", exp);
    AddElement("money", money);
    AddElement("hp", hp);
    AddElement("max_hp", max_hp);
    AddElement("atk", atk);
    AddElement("b_atk", b_atk);
    AddElement("def", def);
    AddElement("b_def", b_def);
    AddElement("spd", spd);
    AddElement("b_spd", b_spd);
    AddElement("mgc", mgc);
    AddElement("b_mgc", b_mgc);
    AddElement("lv", lv);
    AddElement("puppet", puppet);
    AddElement("m_atk", m_atk);
    AddElement("m_def", m_def);
    AddElement("m_atk_n", m_atk_n);
    AddElement("map", map);
    AddElement("type", type);
    AddElement("status", status);
    AddElement("bt_stat", bt_stat);
    AddElement("cx", cx);
    AddElement("cy", cy);
    AddElement("trick", trick);
}

} // namespace GameWork
