#include "battle/aftermath/PoseWinner.h"

namespace Battle {

// Stand-in until the winner's pose lands: nothing changes.
void PoseWinner(const QXFramework::Behaviour::Ptr&, int) {}

} // namespace Battle
