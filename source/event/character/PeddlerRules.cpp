/*
 * Answers the peddler's questions as free functions that keep no state of their own: callers pass
 * in words, lists, counts and cursors and get back a price, a row or a prize. The row pickers for
 * a computer player scan from the front and return -1 when nothing fits. PeddlerRethrow and
 * DrawPeddlerRarePrize take their chance from the shared CRandom stream, and how many values they
 * draw is part of the rule, since an extra draw shifts whatever is drawn later. A prize carries a
 * kind and an id; the kind selects the table that gives its price, and the price in turn gives the
 * bounty.
 */
#include "event/character/PeddlerRules.h"

#include "game/rules/WantedRules.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/TreasureTable.h"
#include "random/CRandom.h"

#include <algorithm>

namespace Event {

// --- Stock ---

const std::array<FleaStockEntry, 56> kPeddlerFleaStock{{
    {0, 4},  {1, 1},  {2, 1},  {5, 2},  {6, 7},  {8, 4},  {9, 4},  {10, 4}, {11, 4}, {13, 1},
    {18, 8}, {19, 6}, {25, 7}, {26, 8}, {27, 8}, {28, 8}, {29, 8}, {30, 8}, {31, 5}, {35, 6},
    {36, 6}, {37, 6}, {38, 6}, {39, 6}, {42, 8}, {43, 8}, {44, 8}, {45, 8}, {46, 6}, {47, 4},
    {48, 1}, {50, 1}, {51, 1}, {52, 1}, {53, 1}, {55, 1}, {57, 7}, {58, 7}, {59, 4}, {60, 4},
    {61, 4}, {62, 4}, {63, 4}, {64, 4}, {65, 4}, {66, 4}, {67, 4}, {68, 4}, {69, 4}, {70, 4},
    {71, 4}, {78, 2}, {79, 2}, {80, 2}, {81, 2}, {86, 6},
}};

int FleaGoodsForDraw(std::uint32_t r) {
    // Running sum over the stock: draws 0 to 3 stop at treasure 0 (sum 4), draw 4 stops at
    // treasure 1 (sum 5). The comparison is strict, so a weight of 1 covers exactly one draw.
    std::uint32_t sum = 0;
    for (const FleaStockEntry& entry : kPeddlerFleaStock) {
        sum += static_cast<std::uint32_t>(entry.weight);
        if (sum > r) return entry.treasure;
    }
    // The weights sum to 256, so only a draw above 255 gets here.
    return kPeddlerFleaStock.back().treasure;
}

// --- The visit (event flow) ---

// --- Trading lists ---

namespace PeddlerRulesLocal {

// The two masks split one treasure word: 0x85 is five pieces, appraised.
constexpr unsigned int kCountMask = 0x7F;
constexpr unsigned int kAppraised = 0x80;
constexpr int kUnappraisedPiecePrice = 100;
constexpr int kFirstTreasureIcon = 50;
constexpr int kUnappraisedIcon = 63;
constexpr int kNoIcon = -1;
constexpr int kMaxHeld = 99;

} // namespace PeddlerRulesLocal

int PeddlerTreasureCount(unsigned int word) {
    return static_cast<int>(word & PeddlerRulesLocal::kCountMask);
}

bool PeddlerTreasureAppraised(unsigned int word) {
    return (word & PeddlerRulesLocal::kAppraised) != 0;
}

int PeddlerTreasureSalePrice(unsigned int word, int quantity, int tablePrice) {
    // Two pieces of word 0x03 bring 200 whatever the table says; two of word 0x83 at a table price
    // of 250 bring 500.
    return quantity * (PeddlerTreasureAppraised(word) ? tablePrice : PeddlerRulesLocal::kUnappraisedPiecePrice);
}

int PeddlerTreasureSaleIcon(unsigned int word, int category) {
    // The count is tested first, so a word of 0x80, appraised but with none held, gets no icon.
    if (PeddlerTreasureCount(word) == 0) return PeddlerRulesLocal::kNoIcon;
    return PeddlerTreasureAppraised(word) ? PeddlerRulesLocal::kFirstTreasureIcon + category
                                          : PeddlerRulesLocal::kUnappraisedIcon;
}

int PeddlerCpuFleaRow(std::span<const FleaWish> goods, int money) {
    for (std::size_t row = 0; row < goods.size(); ++row) {
        const FleaWish& g = goods[row];
        if (g.price > money || g.held >= PeddlerRulesLocal::kMaxHeld) continue;
        // Category 1 is wanted as a first piece, category 2 and up as further pieces too; category
        // 0 is passed over.
        if ((g.category >= 1 && g.held == 0) || g.category >= 2) return static_cast<int>(row);
    }
    return -1;
}

int PeddlerCpuRareRow(std::span<const std::int16_t> wares, std::span<const int> prices,
                      std::span<const unsigned int> pocket, unsigned int held, unsigned int capacity, int money) {
    if (held >= capacity) return -1;
    // The smaller of the two sizes keeps first() inside the span when held is larger than the
    // pocket handed in.
    const auto firstHeld = pocket.first(std::min<std::size_t>(held, pocket.size()));
    for (std::size_t row = 0; row < wares.size() && row < prices.size(); ++row) {
        const auto id = static_cast<unsigned int>(wares[row]);
        if (std::find(firstHeld.begin(), firstHeld.end(), id) != firstHeld.end()) continue;
        if (prices[row] <= money) return static_cast<int>(row);
    }
    return -1;
}

int PeddlerCpuSaleTreasure(std::span<const unsigned int> words, std::span<const int> categories) {
    for (std::size_t id = 0; id < words.size() && id < categories.size(); ++id)
        if (categories[id] == 0 && PeddlerTreasureCount(words[id]) != 0 && PeddlerTreasureAppraised(words[id]))
            return static_cast<int>(id);
    return -1;
}

void PeddlerRemoveFleaGoods(std::array<std::int16_t, 8>& goods, std::int16_t& count, std::int32_t& cursor) {
    // An empty list or a cursor outside it changes nothing. The count must not exceed the eight
    // places, because last is used as an index.
    if (count <= 0 || cursor < 0 || cursor >= count) return;
    const auto at = static_cast<std::size_t>(cursor);
    const auto last = static_cast<std::size_t>(count - 1);
    for (std::size_t k = at; k < last; ++k)
        goods[k] = goods[k + 1];
    goods[last] = -1;
    // Compares with the old count, so it has to stand before the decrement: count 3 and cursor 2
    // end as 2 and 1. A sole row leaves the cursor at 0.
    if (cursor == count - 1 && cursor > 0) --cursor;
    --count;
}

ListPlace PeddlerListAfterSale(int cursor, int top, int rows, int pageRows) {
    ListPlace place{cursor, top};
    // Here rows is already the new count. Cursor 5, top 1, 5 rows and a page of 5 give cursor 4
    // and top 0.
    if (place.cursor >= rows && place.cursor > 0) place.cursor = rows - 1;
    if (rows < place.top + pageRows) place.top = std::max(0, rows - pageRows);
    return place;
}

// --- Robbery ---

namespace PeddlerRulesLocal {

constexpr int kHands = 3;
constexpr int kBountyFactor = 3;
constexpr TextID kAcquiredItem = 2050, kAcquiredMagic = 2051, kAcquiredTreasure = 2052;

} // namespace PeddlerRulesLocal

bool PeddlerRobberyWon(int peddlerHand, int playerHand) {
    // Equal hands do not satisfy this, so a tie is not a win.
    return (playerHand + 1) % PeddlerRulesLocal::kHands == peddlerHand;
}

int PeddlerRethrow(int peddlerHand, int playerHand) {
    if (peddlerHand != playerHand) return peddlerHand;
    if (CRandom::Rand() % 2 == 0) return peddlerHand;
    // The new hand may equal the player's again, which leaves the tie standing.
    return int(CRandom::Rand() % PeddlerRulesLocal::kHands);
}

PeddlerPrize DrawPeddlerRarePrize() {
    // The mask reaches every entry because the item list has exactly eight; a list of another
    // length needs a modulo as in the magic draw.
    if (CRandom::Rand() % 2 != 0) return {PeddlerPrizeKind::Item, kPeddlerRareItems[CRandom::Rand() & 7]};
    return {PeddlerPrizeKind::Magic, kPeddlerRareMagic[CRandom::Rand() % kPeddlerRareMagic.size()]};
}

int PeddlerPrizePrice(PeddlerPrize prize) {
    const std::size_t id = std::size_t(prize.id);
    switch (prize.kind) {
    case PeddlerPrizeKind::Item:
        return GameWork::ItemTable.at(id).price;
    case PeddlerPrizeKind::Magic:
        return GameWork::MagicTable.at(id).price;
    case PeddlerPrizeKind::Treasure:
        return GameWork::TreasureTable.at(id).price;
    }
    return 0;
}

TextID PeddlerPrizeName(PeddlerPrize prize) {
    const std::size_t id = std::size_t(prize.id);
    switch (prize.kind) {
    case PeddlerPrizeKind::Item:
        return GameWork::ItemTable.at(id).name;
    case PeddlerPrizeKind::Magic:
        return GameWork::MagicTable.at(id).name;
    case PeddlerPrizeKind::Treasure:
        return GameWork::TreasureTable.at(id).name;
    }
    return 0;
}

TextID PeddlerPrizeLine(PeddlerPrizeKind kind) {
    switch (kind) {
    case PeddlerPrizeKind::Item:
        return PeddlerRulesLocal::kAcquiredItem;
    case PeddlerPrizeKind::Magic:
        return PeddlerRulesLocal::kAcquiredMagic;
    case PeddlerPrizeKind::Treasure:
        return PeddlerRulesLocal::kAcquiredTreasure;
    }
    return 0;
}

int PeddlerBounty(PeddlerPrize prize) {
    return Game::WantedBounty(PeddlerPrizePrice(prize), PeddlerRulesLocal::kBountyFactor);
}

} // namespace Event
