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

std::int64_t DrawDadahGift(int rank, int week) {
    const std::uint32_t draw = CRandom::Rand();
    const std::uint32_t range = std::uint32_t(std::max(rank, 1));
    return (std::int64_t(draw % range) + 5) * week * 1000;
}

// --- Debtor (event 18) ---

std::int64_t DrawRagtagDebt(int players, int rank, int week) {
    const std::uint32_t draw = CRandom::Rand();
    const std::uint32_t range = std::uint32_t(std::max(players - rank + 1, 1));
    return (std::int64_t(draw % range) + 25) * (week - 5) * 100;
}

// --- Dark merchant (event 19) ---

} // namespace Event
