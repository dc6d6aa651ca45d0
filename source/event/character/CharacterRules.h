// The pure rules of the travelling characters: their fees, prices, draws and outcomes, apart from
// the scenes that show them. Each event's rules stand in their own section; the grifter's are in
// GrifterRules.
#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>
#include <functional>

namespace Event {

// --- Wandering doctor (event 12) ---

// --- Bodyguard (event 13) ---

// --- Strange geezer (event 14) ---

// What the geezer gives a player who paid: the items and the field magic he draws from, and the
// field magic he curses a player who refused him with.
inline constexpr std::array<int, 7> kGeezerGiftItems{3, 14, 17, 19, 25, 26, 36};
inline constexpr std::array<int, 8> kGeezerGiftMagic{6, 19, 22, 28, 31, 32, 34, 35};
inline constexpr std::array<int, 6> kGeezerCurses{9, 10, 11, 14, 19, 21};

// The money he begs for: a quarter of the money (of the debt too), at least 2.
int GeezerPrice(int money);
// After a payment: the draw (Next(0x7fffffff)) rewards on an odd value, else he only nods.
bool GeezerRewards(std::uint32_t draw);

// The gift: one draw decides item (odd) or field magic, one more picks from its list.
struct GeezerGift {
    bool magic;
    int id;
};
GeezerGift GeezerDrawGift(const std::function<std::uint32_t()>& draw);
// The name of a gift or a curse (the goods table's name text).
TextID GeezerGiftName(const GeezerGift& gift);

// A refusal turns into a mugging when the money is above 2 and a draw is even; with 2 or less
// nothing is drawn.
bool GeezerMugs(int money, const std::function<std::uint32_t()>& draw);
// What the mugging takes: two thirds of the money.
int GeezerStolen(int money);
// The curse he casts, drawn from his list again while it would be Cobra Strike on a player whose
// poison (status 8) is 2 or Haunt on one whose possession (status 6) is 2.
int GeezerDrawCurse(const std::array<int, 32>& status, const std::function<std::uint32_t()>& draw);
// Puts the curse on the status words (the timed ones draw their length) and returns the line that
// tells it; 0 for a magic that is not one of his curses.
TextID GeezerApplyCurse(int magic, std::array<int, 32>& status, const std::function<std::uint32_t()>& draw);

// --- Travel Service (event 15) ---

// --- Rock-paper-scissors kid (event 16) ---

// --- Millionaire's gift (event 17) ---

// --- Debtor (event 18) ---

// --- Dark merchant (event 19) ---

} // namespace Event
