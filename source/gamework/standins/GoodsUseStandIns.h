// Stand-ins of what using goods starts until those parts land: a field magic (and the Rugged Rock's
// curse) ends cancelled so the spell is kept.
#pragma once

#include "gamework/goods/UseSteps.h"

namespace GameWork::UseStandIns {

UseSteps::CoPtr EffectMagic(int magic);
UseSteps::CoPtr RuggedRock();

} // namespace GameWork::UseStandIns
