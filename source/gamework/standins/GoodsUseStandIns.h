// Stand-ins of what using goods starts until those parts land: the Rugged Rock's curse ends
// cancelled so the item is kept, and the devil's set-up ends at once.
#pragma once

#include "gamework/goods/UseSteps.h"

namespace GameWork::UseStandIns {

UseSteps::CoPtr RuggedRock();
UseSteps::CoPtr DevilSetParameter(int mode);

} // namespace GameWork::UseStandIns
