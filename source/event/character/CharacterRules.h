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

// --- Debtor (event 18) ---

// --- Dark merchant (event 19) ---

} // namespace Event
