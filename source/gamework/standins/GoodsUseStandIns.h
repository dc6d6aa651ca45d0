// Stand-ins of what using goods starts until those parts land: the Rugged Rock's curse ends
// cancelled so the item is kept.
#pragma once

#include "gamework/goods/UseSteps.h"

namespace GameWork::UseStandIns {

UseSteps::CoPtr RuggedRock();

} // namespace GameWork::UseStandIns
