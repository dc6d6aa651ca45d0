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

// The item he sells: the Cursed Idol.
inline constexpr int kWeberIdol = 54;
// The countdown the idol starts in its holder's status slot 26.
inline constexpr int kWeberIdolStatus = 26;
inline constexpr int kWeberIdolDays = 9;
// What a gift changes: the bit set in `flg` and the step of the next gift's threshold.
inline constexpr unsigned kWeberGiftFlag = 0x400000u;
inline constexpr unsigned kWeberGrudgeStep = 20u;

// He gives rather than sells once the player's grudge has reached its threshold (unsigned).
bool WeberGives(unsigned grudge, unsigned maxGrudge);

// The idol's price in week for a player of rank among players, from one draw:
// (week - 5) x (2000 x (draw mod (players - rank + 1)) + 5000).
int WeberSalePrice(int week, int players, int rank, std::uint32_t draw);
// The sale's one CRandom::Rand draw and the price it gives.
int DrawWeberSalePrice(int week, int players, int rank);

// A gift: an item 55-59 or a field magic 44-48.
struct WeberGift {
    bool magic = false;
    int id = 0;
    bool operator==(const WeberGift&) const = default;
};
// The gift's CRandom::Rand draws: an odd first draw gives item 55 + (that draw mod 5), an even one
// field magic 44 + (next draw mod 5). Item 59 stands only when a further draw mod 4 is 0; else a new
// item 55 + (next draw mod 5) is drawn and tested again.
WeberGift DrawWeberGift();

} // namespace Event
