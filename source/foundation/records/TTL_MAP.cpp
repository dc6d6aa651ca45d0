/*
 * Registers one map size's hall of fame for saving. Most categories are a pair of arrays, the
 * values and, under the same name with a w in front, their holders.
 */
#include "foundation/records/TTL_MAP.h"

namespace SaveData {

// Both arrays of a pair share the place as index: wMny[0] == 3 says that character record 2 holds
// the value in mny[0]. nTop and nLast have 16 entries and no holder array.
void TTL_MAP::Register() {
    AddElement("nTop", nTop);
    AddElement("nLast", nLast);
    AddElement("mny", mny);
    AddElement("wMny", wMny);
    AddElement("minus", minus);
    AddElement("wMinus", wMinus);
    AddElement("nKill", nKill);
    AddElement("wKill", wKill);
    AddElement("nDie", nDie);
    AddElement("wDie", wDie);
    AddElement("nKill_z", nKill_z);
    AddElement("wKill_z", wKill_z);
    AddElement("nKill_m", nKill_m);
    AddElement("wKill_m", wKill_m);
    AddElement("nKill_e", nKill_e);
    AddElement("wKill_e", wKill_e);
    AddElement("nAtk", nAtk);
    AddElement("wAtk", wAtk);
    AddElement("nAtk_v", nAtk_v);
    AddElement("wAtk_v", wAtk_v);
    AddElement("nAtk_s", nAtk_s);
    AddElement("wAtk_s", wAtk_s);
    AddElement("nAtk_b", nAtk_b);
    AddElement("wAtk_b", wAtk_b);
    AddElement("robMny", robMny);
    AddElement("wRobMny", wRobMny);
    AddElement("prize", prize);
    AddElement("wPrize", wPrize);
    AddElement("trs", trs);
    AddElement("wTrs", wTrs);
    // In level and turn the lowest value is best, so TOTAL::Reset fills them with INT_MAX, not 0.
    AddElement("level", level);
    AddElement("wLevel", wLevel);
    AddElement("turn", turn);
    AddElement("wTurn", wTurn);
}

} // namespace SaveData
