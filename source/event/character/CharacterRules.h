// The pure rules of the travelling characters: their fees, prices, draws and outcomes, apart from
// the scenes that show them. Each event's rules stand in their own section; the grifter's are in
// GrifterRules.
#pragma once

#include <cstdint>

namespace Event {

// --- Wandering doctor (event 12) ---

// --- Bodyguard (event 13) ---

// --- Strange geezer (event 14) ---

// --- Travel Service (event 15) ---

// --- Rock-paper-scissors kid (event 16) ---

// --- Millionaire's gift (event 17) ---

// Dadah's gift to a player of rank in week: (one CRandom::Rand mod rank, plus 5) x week x 1000 G.
// The leader always gets 5000 G a week; a rank below 1 counts as 1.
std::int64_t DrawDadahGift(int rank, int week);

// --- Debtor (event 18) ---

// Ragtag's debt for a player of rank among players in week: (one CRandom::Rand mod (players - rank
// + 1), plus 25) x (week - 5) x 100 G. The last-placed player always owes 25 units; a range below 1
// counts as 1.
std::int64_t DrawRagtagDebt(int players, int rank, int week);
// The item Ragtag leaves with the player.
inline constexpr int kRagtagItem = 50;

// --- Dark merchant (event 19) ---

} // namespace Event
