// The order record of one exchange: who acts, who defends, and which slots strike and receive. The
// flow fills the sides; the action runner starts with attacker := acting side and defender := other
// side and changes them for partners and self-hits.
#pragma once

#include <cstdint>

namespace Battle {

struct PL_ODER {
    std::int32_t actingSide = 0;
    std::int32_t otherSide = 0;
    std::int32_t attackerSlot = 0;
    std::int32_t defenderSlot = 0;
};

} // namespace Battle
