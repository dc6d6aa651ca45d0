// The values the next CRandom::Rand() calls will return, read from a copy of the generator's state
// so that the game's own generator does not move.
#pragma once

#include "random/CRandom.h"

#include <cstdint>
#include <vector>

namespace RulesTest {

inline std::vector<std::uint32_t> UpcomingRands(int n) {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    CRandom copy(0);
    copy.SetState(state);
    std::vector<std::uint32_t> values;
    for (int i = 0; i < n; ++i)
        values.push_back((copy.Step() % 0xFFFFFFFEu) >> 1);
    return values;
}

} // namespace RulesTest
