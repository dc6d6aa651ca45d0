#include "event/character/CharacterRules.h"

#include "random/CRandom.h"

#include <algorithm>

namespace Event {

// --- Wandering doctor (event 12) ---

// --- Bodyguard (event 13) ---

// --- Strange geezer (event 14) ---

// --- Travel Service (event 15) ---

// --- Rock-paper-scissors kid (event 16) ---

// --- Millionaire's gift (event 17) ---

// --- Debtor (event 18) ---

// --- Dark merchant (event 19) ---

bool WeberGives(unsigned grudge, unsigned maxGrudge) {
    return grudge >= maxGrudge;
}

int WeberSalePrice(int week, int players, int rank, std::uint32_t draw) {
    // A rank outside the players would leave no choice of steps: the lowest price then.
    const auto steps = static_cast<std::uint32_t>(std::max(players - rank + 1, 1));
    return (week - 5) * (2000 * static_cast<int>(draw % steps) + 5000);
}

int DrawWeberSalePrice(int week, int players, int rank) {
    return WeberSalePrice(week, players, rank, CRandom::Rand());
}

WeberGift DrawWeberGift() {
    constexpr int kFirstItem = 55, kLastItem = 59, kFirstMagic = 44, kKinds = 5;
    const std::uint32_t first = CRandom::Rand();
    if (first % 2 == 0) return {true, kFirstMagic + static_cast<int>(CRandom::Rand() % kKinds)};
    int id = kFirstItem + static_cast<int>(first % kKinds);
    while (id == kLastItem && CRandom::Rand() % 4 != 0)
        id = kFirstItem + static_cast<int>(CRandom::Rand() % kKinds);
    return {false, id};
}

} // namespace Event
