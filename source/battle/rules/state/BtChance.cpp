#include "battle/rules/state/BtChance.h"

#include "random/CRandom.h"

#include <algorithm>
#include <array>

namespace Battle {

bool BtChance(int percent) {
    // The value is drawn first in every case, so that every machine draws alike.
    const int b = static_cast<int>(CRandom::Rand() & 0xFFu);
    if (percent <= 0) return false;
    return b <= std::min(percent, 100) * 255 / 100;
}

int PickRandom(const int* list, int n) {
    constexpr std::size_t kTable = 512;
    std::array<int, kTable> table{};
    for (std::size_t i = 0; list && n > 0 && i < kTable; ++i)
        table[i] = list[i % static_cast<std::size_t>(n)];
    const std::uint32_t value = CRandom::GetInstance()->Next(2147483647u);
    // An empty list has nothing to pick; the value is still drawn so that the sequence stays in step.
    if (!list || n < 1) return 0;
    return table[value & (kTable - 1)];
}

} // namespace Battle
