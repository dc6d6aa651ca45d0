/*
 * Looks up loader names in a table whose order must match the ReadId values; a number outside it
 * gives an empty name.
 */
#include "battle/load/ReadId.h"

#include <array>

namespace Battle {

const char* ReadName(ReadId id) {
    static constexpr std::array<const char*, kReadIdCount> names = {
        "Icon", "BattleMap", "Coin", "Mark", "PlayerL0", "PlayerR0", "PlayerL1", "PlayerR1", "Moji"};
    const int n = static_cast<int>(id);
    return n >= 0 && n < kReadIdCount ? names[static_cast<std::size_t>(n)] : "";
}

std::string ReadThreadName(ReadId id) { return std::string("Read Thread - ") + ReadName(id); }

} // namespace Battle
