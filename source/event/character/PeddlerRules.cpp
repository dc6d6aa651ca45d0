#include "event/character/PeddlerRules.h"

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

} // namespace Event
