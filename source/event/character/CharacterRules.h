// The pure rules of the travelling characters: their fees, prices, draws and outcomes, apart from
// the scenes that show them. Each event's rules stand in their own section; the grifter's are in
// GrifterRules.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Event {

// --- Wandering doctor (event 12) ---

// --- Bodyguard (event 13) ---

// --- Strange geezer (event 14) ---

// --- Travel Service (event 15) ---

// --- Rock-paper-scissors kid (event 16) ---

// The treasures Roche hands over when the player wins (one of the four with equal chance).
inline constexpr std::array<int, 4> RochePrizeTreasures = {3, 4, 12, 97};
// The item Roche may give instead of taking the winnings.
inline constexpr int RocheLoveLetterItem = 53;

// The player's hand beats Roche's: (Roche, player) is (0, 2), (1, 0) or (2, 1).
bool RochePlayerWins(int rocheHand, int playerHand);
// Roche's final hand after a throw: on equal hands one CRandom draw, and when it is odd a second
// draw is Roche's new hand (mod 3). Unequal hands draw nothing.
int RocheRethrow(int rocheHand, int playerHand);
// The player has won: the treasure Roche hands over, or -1 for none. A player in an alliance always
// gets one (one draw); another player only on an odd first draw, then a second draw picks it.
int RochePrize(bool inAlliance);
// Roche has won: whether the player gets the love letter instead of paying. Only while nobody owns
// one, and then on an even draw; while somebody owns one nothing is drawn.
bool RocheGivesLoveLetter(bool someoneOwnsOne);
// The player other than current with the smallest net worth (`total`), the later one on equal
// totals; -1 when there is no other player.
int RochePoorestOther(int current, const std::vector<int>& totals);

// What Roche's winnings do to the player's money.
struct RocheWinnings {
    enum Kind : int { kDebtWiped, kPenniless, kNobodyToGive, kGift };
    Kind kind;
    int moneyAfter; // the player's money afterwards
    int gift;       // what the poorest other player gets
    int poorest;    // that player, -1 none
};
// Below 0 the debt is wiped; 0 or 1 G stay as they are; else half (rounded down) goes to the
// poorest other player, and with no other player nothing is taken.
RocheWinnings RocheTakeWinnings(int money, int current, const std::vector<int>& totals);

// --- Millionaire's gift (event 17) ---

// --- Debtor (event 18) ---

// --- Dark merchant (event 19) ---

} // namespace Event
