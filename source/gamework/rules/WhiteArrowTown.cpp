/*
 * Hands the villages on one square to owner 6 in a single pass over the list.
 */
#include "gamework/rules/WhiteArrowTown.h"

namespace GameWork {

std::vector<int> HandTownToRaruzez(std::span<VILLAGE> villages, int x, int y) {
    std::vector<int> taken;
    for (std::size_t i = 0; i < villages.size(); ++i) {
        VILLAGE& v = villages[i];
        // Done before the square test, so a village already held on that square is freed, taken
        // again and still listed.
        if (v.owner == kRaruzezTown) v.owner = kUnownedTown;
        if (int(v.cx) == x && int(v.cy) == y) {
            v.owner = kRaruzezTown;
            taken.push_back(int(i));
        }
    }
    return taken;
}

} // namespace GameWork
