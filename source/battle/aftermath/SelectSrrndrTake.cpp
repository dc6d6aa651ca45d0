#include "battle/aftermath/CoBedMain.h"

namespace Battle {

// Stand-ins until the surrender menu lands: nothing is taken or shown.
bool CoBedMain::SelectSrrndrTake(const BehaviourPtr&, int, int) { return false; }

void CoBedMain::SrrndrTakeHelpFunc(BehaviourPtr) {}

} // namespace Battle
