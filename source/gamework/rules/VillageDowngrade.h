// A village one development level down, as the villain's downgrade and the devil's Regression do it.
#pragma once

namespace GameWork {

// Lowers village 0-53 by one level: `lv` - 1, `income` and `next` back to the village's base
// values (GameWork::VillageBaseTable), twice the base income and three times the base next when
// the new level is 1. A village already at level 0 or a number outside 0-53 is left as it is;
// returns whether the village was lowered.
bool LowerVillageLevel(int village);

} // namespace GameWork
