// The base values of the 54 villages, indexed by village number: the income and development price
// (`next`) of a village at level 0. A village at level 1 earns twice the base income and costs three
// times the base price to develop. The rows are those of the new-game village defaults
// (Game::VillageDefaults), which hold the same two values: this table reads them from there, so the
// values have one home.
#pragma once

#include <cstddef>

namespace GameWork {

struct VillageBase {
    int income;
    int next;
};

class VillageBaseRows {
public:
    static constexpr std::size_t kCount = 54;
    // The row of village 0-53; {0, 0} for any other number.
    VillageBase operator[](std::size_t village) const;
    static constexpr std::size_t size() { return kCount; }
};

inline constexpr VillageBaseRows VillageBaseTable{};

} // namespace GameWork
