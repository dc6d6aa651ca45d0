// The peddler's tables and formulas apart from his scene: his stock, the flea-market draw and, in
// their own sections, the rules of the visit, the trading lists and the robbery.
#pragma once

#include <array>
#include <cstdint>

namespace Event {

// --- Stock ---

// The rare items of an ordinary visit (also the special offer's and the robbery's prize pool).
inline constexpr std::array<std::int16_t, 8> kPeddlerRareItems{26, 43, 25, 24, 19, 20, 42, 35};
// The rare field magics of the special offer and the robbery's prize pool.
inline constexpr std::array<std::int16_t, 9> kPeddlerRareMagic{6, 23, 24, 26, 28, 31, 34, 35, 41};

struct FleaStockEntry {
    std::int16_t treasure;
    std::int16_t weight;
};
// The flea market's stock: treasure ids with weights out of 256.
extern const std::array<FleaStockEntry, 56> kPeddlerFleaStock;

// The treasure of the stock whose running weight first exceeds r (0-255).
int FleaGoodsForDraw(std::uint32_t r);

// --- The visit (event flow) ---

// --- Trading lists ---

// --- Robbery ---

} // namespace Event
