// A computer winner's choice in the surrender menu, preset for the menu's next key wait (kinds 2
// and 3) or a press of cancel (kind 1). Reads the menu's greyed flags and the offered money
// (TakeWork().loserMoney); writes the picks of the take lists (cpuItemPicks[0], cpuMagicPicks[0]).
#pragma once

namespace Battle {

// disabled: the surrender menu's five flags.
void CpuSrrndrTakeChoice(int winner, int loser, const int* disabled);

} // namespace Battle
