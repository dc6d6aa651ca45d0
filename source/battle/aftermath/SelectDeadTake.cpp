#include "battle/aftermath/CoBedMain.h"

namespace Battle {

// Stand-in until the defeat menu lands: nothing is taken.
bool CoBedMain::SelectDeadTake(const BehaviourPtr&, int, int) { return false; }

} // namespace Battle
