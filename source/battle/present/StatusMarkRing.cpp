/*
 * Keeps one ring per battle slot in a function-local array built on the first call, so marks and
 * angle stored through the returned reference last between calls.
 */
#include "battle/present/StatusMarkRing.h"

#include "battle/rules/state/BattleSlot.h"
#include "kernel/graphics/CMatrix.h"

#include <array>

namespace Battle {

StatusMarkRing& GetStatusMarkRing(int slot) {
    static std::array<StatusMarkRing, kBattleSlots> rings = [] {
        std::array<StatusMarkRing, kBattleSlots> made{};
        // Each ring needs its own matrix; a shared one would turn all rings together.
        for (StatusMarkRing& ring : made)
            ring.transform = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
        return made;
    }();
    return rings[std::size_t(slot & 3)];
}

} // namespace Battle
