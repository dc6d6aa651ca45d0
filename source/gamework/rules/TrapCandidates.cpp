/*
 * Lists the squares where traps may stand and fills the trap records in World(). FreeTrapCount and
 * SetTrap share one test for a free record, both coordinates 0, and no separate flag is kept.
 */
#include "gamework/rules/TrapCandidates.h"

#include "foundation/records/WorldRecord.h"

#include <algorithm>

namespace GameWork {

// Stops the build when a changed rectangle alters the total without this number being updated.
static_assert(TrapCandidateCapacity() == 8477);

std::vector<TrapSquare> TrapCandidates(const Game::BoardCells& cells, int areasInPlay) {
    std::vector<TrapSquare> squares;
    // A negative count gives an empty list, and 12 is read as 9.
    const int areas = std::clamp(areasInPlay, 0, int(TrapAreaTable.size()));
    for (int a = 0; a < areas; ++a) {
        const TrapArea& area = TrapAreaTable[std::size_t(a)];
        for (int x = area.x0; x <= area.x1; ++x)
            for (int y = area.y0; y <= area.y1; ++y)
                if (cells.At(x, y) > kTrapCellFloor) squares.push_back({std::int16_t(x), std::int16_t(y)});
    }
    return squares;
}

int FreeTrapCount() {
    int free = 0;
    for (const TRAP& trap : World().traps)
        if (trap.cx == 0 && trap.cy == 0) ++free;
    return free;
}

int SetTrap(int x, int y, unsigned setter) {
    for (int i = 0; i < WorldRecord::kTrapCount; ++i) {
        TRAP& trap = World().traps[i];
        if (trap.cx != 0 || trap.cy != 0) continue;
        // These coordinates also mark the record as used, so a trap at (0, 0) would still count as
        // free.
        trap.cx = unsigned(x);
        trap.cy = unsigned(y);
        trap.map = 0;
        trap.pno = setter;
        return i;
    }
    return -1;
}

} // namespace GameWork
