// The peddler's tables and formulas apart from his scene: his stock, the flea-market draw and, in
// their own sections, the rules of the visit, the trading lists and the robbery.
#pragma once

#include "foundation/text/GameText.h"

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

// The robbery's prize kinds.
enum class PeddlerPrizeKind : std::int16_t { Item = 0, Magic = 1, Treasure = 2 };

struct PeddlerPrize {
    PeddlerPrizeKind kind;
    std::int16_t id;
};

// The player's hand beats the peddler's: peddler 0 against player 2, 1 against 0, 2 against 1.
bool PeddlerRobberyWon(int peddlerHand, int playerHand);
// The peddler's hand after the reveal: on equal hands one CRandom::Rand, and on an odd value a second
// one modulo 3 is his new hand; otherwise nothing is drawn.
int PeddlerRethrow(int peddlerHand, int playerHand);
// The prize away from the flea market: one CRandom::Rand, odd an item of the rare list (a second
// draw & 7), even a field magic of the rare list (a second draw modulo 9).
PeddlerPrize DrawPeddlerRarePrize();
// The prize's table price, name and the line that announces it.
int PeddlerPrizePrice(PeddlerPrize prize);
TextID PeddlerPrizeName(PeddlerPrize prize);
TextID PeddlerPrizeLine(PeddlerPrizeKind kind);
// The bounty on a failed robber: three times the prize's table price.
int PeddlerBounty(PeddlerPrize prize);

} // namespace Event
