#include "battle/aftermath/CoBedMain.h"

namespace Battle {

// Stand-in until the level-up direction lands: nothing is pushed.
bool CoBedMain::LevelupDrctn(const BehaviourPtr&, int, int) { return false; }

} // namespace Battle
