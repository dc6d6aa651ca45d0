#include "battle/aftermath/CoBedMain.h"

namespace Battle {

// Stand-in until the consequences land: nothing is pushed.
bool CoBedMain::SurrenderSub(const BehaviourPtr&, int, int) { return false; }

} // namespace Battle
