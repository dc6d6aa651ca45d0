#include "battle/aftermath/CoBedMain.h"

namespace Battle {

// Stand-in until the scenario direction lands: nothing is pushed.
bool CoBedMain::ScenarioMain(const BehaviourPtr&, int) { return false; }

} // namespace Battle
