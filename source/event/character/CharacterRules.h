// The pure rules of the travelling characters: their fees, prices, draws and outcomes, apart from
// the scenes that show them. Each event's rules stand in their own section; the grifter's are in
// GrifterRules.
#pragma once

#include <array>
#include <cstdint>

namespace Event {

// --- Wandering doctor (event 12) ---

// --- Bodyguard (event 13) ---

// The bodyguard's prices of one, two and three weeks' protection in game week `week`: 1500, 2500
// and 3000 a week of the game.
std::array<int, 3> ZoridPrices(int week);
// The days of protection (PlayerParam `ss`) that duration row 0-2 buys: 8, 15 or 22.
int ZoridContractDays(int row);
// A computer player's answers from one CRandom draw each: whether it turns the offer down (an odd
// draw), and the duration row it picks (the draw mod 3).
bool ZoridCpuRefuses(std::uint32_t draw);
int ZoridCpuRow(std::uint32_t draw);

// --- Strange geezer (event 14) ---

// --- Travel Service (event 15) ---

// --- Rock-paper-scissors kid (event 16) ---

// --- Millionaire's gift (event 17) ---

// --- Debtor (event 18) ---

// --- Dark merchant (event 19) ---

} // namespace Event
