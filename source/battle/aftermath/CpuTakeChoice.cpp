#include "battle/aftermath/CoBedMain.h"

namespace Battle {

// Stand-ins until the computer's choice lands: nothing is preset.
void CoBedMain::CpuDeadTakeChoice(int, int, const int*) {}

void CoBedMain::CpuTakeArmsChoice(int, int, int* value) { *value = 0; }

} // namespace Battle
