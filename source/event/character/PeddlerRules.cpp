#include "event/character/PeddlerRules.h"

#include "game/rules/WantedRules.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/TreasureTable.h"
#include "random/CRandom.h"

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

// --- Robbery ---

namespace PeddlerRulesLocal {

constexpr int kHands = 3;
constexpr int kBountyFactor = 3;
constexpr TextID kAcquiredItem = 2050, kAcquiredMagic = 2051, kAcquiredTreasure = 2052;

} // namespace PeddlerRulesLocal

bool PeddlerRobberyWon(int peddlerHand, int playerHand) {
    return (playerHand + 1) % PeddlerRulesLocal::kHands == peddlerHand;
}

int PeddlerRethrow(int peddlerHand, int playerHand) {
    if (peddlerHand != playerHand) return peddlerHand;
    if (CRandom::Rand() % 2 == 0) return peddlerHand;
    return int(CRandom::Rand() % PeddlerRulesLocal::kHands);
}

PeddlerPrize DrawPeddlerRarePrize() {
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
