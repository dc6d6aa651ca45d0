#include "battle/aftermath/LoserPicks.h"

namespace Battle {

// Stand-ins until the picks land: nothing to take, no draw.
int PickLoserVillage(int) { return -1; }

int PickLoserTreasure(int) { return -1; }

} // namespace Battle
