// The battle's scene loaders by number, and their thread names.
#pragma once

#include <string>

namespace Battle {

enum class ReadId : int {
    Icon = 0,
    BattleMap = 1,
    Coin = 2,
    Mark = 3,
    PlayerL0 = 4,
    PlayerR0 = 5,
    PlayerL1 = 6,
    PlayerR1 = 7,
    Moji = 8,
};
inline constexpr int kReadIdCount = 9;

// The model loader of slot 0-3.
inline constexpr ReadId SlotReadId(int slot) { return static_cast<ReadId>(static_cast<int>(ReadId::PlayerL0) + slot); }

// "Icon" ... "Moji"; empty for a number outside 0-8.
const char* ReadName(ReadId id);
// "Read Thread - " and the loader's name.
std::string ReadThreadName(ReadId id);

} // namespace Battle
