#include "battle/rules/choice/CpuCommand.h"

namespace Battle {

BT_C BtCpuCommand(int) { return BT_C_NOTHING; }
int BtCpuOffenceMask(int mask, int, int) { return mask; }
int BtCpuDefenceMask(int mask, int, int) { return mask; }
int BtCpuOffenceChoice(int, int, int) { return BT_C_NOTHING; }
int BtCpuDefenceChoice(int, int, int) { return BT_C_NOTHING; }
bool BtCpuSkillWorthUsing(int, int) { return false; }
int BtCpuWeightedPick(const CpuWeightRow&, int) { return BT_C_NOTHING; }

} // namespace Battle
