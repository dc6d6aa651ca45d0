#include "event/character/CharacterRules.h"

namespace Event {

// --- Wandering doctor (event 12) ---

// --- Bodyguard (event 13) ---

std::array<int, 3> ZoridPrices(int week) {
    return {week * 1500, week * 2500, week * 3000};
}

int ZoridContractDays(int row) {
    return row * 7 + 8;
}

bool ZoridCpuRefuses(std::uint32_t draw) {
    return draw % 2u != 0;
}

int ZoridCpuRow(std::uint32_t draw) {
    return static_cast<int>(draw % 3u);
}

// --- Strange geezer (event 14) ---

// --- Travel Service (event 15) ---

// --- Rock-paper-scissors kid (event 16) ---

// --- Millionaire's gift (event 17) ---

// --- Debtor (event 18) ---

// --- Dark merchant (event 19) ---

} // namespace Event
