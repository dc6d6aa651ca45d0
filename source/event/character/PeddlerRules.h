// The peddler's tables and formulas apart from his scene: his stock, the flea-market draw and, in
// their own sections, the rules of the visit, the trading lists and the robbery.
#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>
#include <span>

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

// A treasure word's count (its low seven bits) and its appraised bit.
int PeddlerTreasureCount(unsigned int word);
bool PeddlerTreasureAppraised(unsigned int word);

// What the peddler pays for quantity pieces of a treasure: its table price each once appraised,
// else 100 G each.
int PeddlerTreasureSalePrice(unsigned int word, int quantity, int tablePrice);

// The mark of a row of the treasure sale list: 50 + category for a held appraised treasure, 63 for
// a held one not appraised, -1 (none) for one not held.
int PeddlerTreasureSaleIcon(unsigned int word, int category);

// A treasure of the flea market as a computer player weighs it.
struct FleaWish {
    int price;
    int category;
    int held; // the buyer's own count
};
// The row of the flea-market goods a computer player wants: the first it can pay whose category is
// at least 1 and which it does not hold yet, or whose category is at least 2; only goods of which it
// holds fewer than 99 (the purchase refuses the 100th). -1 for none.
int PeddlerCpuFleaRow(std::span<const FleaWish> goods, int money);

// The row of the rare-item list a computer player wants: none with a full pocket, else the first
// item it does not hold among its first held slots and can pay. -1 for none.
int PeddlerCpuRareRow(std::span<const std::int16_t> wares, std::span<const int> prices,
                      std::span<const unsigned int> pocket, unsigned int held, unsigned int capacity, int money);

// The treasure a computer player sells on the flea market: the first id whose category is 0 and
// whose word has a count and the appraised bit. -1 for none.
int PeddlerCpuSaleTreasure(std::span<const unsigned int> words, std::span<const int> categories);

// Takes the goods under cursor off the flea market: the later ones move up, the freed place becomes
// -1, the count goes down and the cursor moves up when it stood on the old last row.
void PeddlerRemoveFleaGoods(std::array<std::int16_t, 8>& goods, std::int16_t& count, std::int32_t& cursor);

// Cursor and top row of a sell list after its row under cursor has gone, rows being left:
// the cursor moves up from the old last row, and the top row comes back so that a full page of
// pageRows stays shown.
struct ListPlace {
    int cursor;
    int top;
};
ListPlace PeddlerListAfterSale(int cursor, int top, int rows, int pageRows);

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
