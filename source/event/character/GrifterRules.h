// The rules of the grifter reveal that four travelling characters share: who hired the grifter
// against the paying player, the chance draw, and what the grifter says in each event; and the
// rules of the grifter's own visit (event 21): his fee, the gift or the offer, the computer's
// answers, the prank and the pay-out of a swindle.
#pragma once

#include "foundation/text/GameText.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace GameWork {
class PlayerParam;
} // namespace GameWork

namespace Event {

// The grifter's name plate and his two lines in one event, and the draw layer of his figure.
struct GrifterLines {
    int plateChars;
    TextID plate;
    TextID first;
    TextID second;
    int figureLayer;
};

// The lines of event number eventNo (12, 13, 14, 23, 25 and 26 have the reveal); nothing for the others.
std::optional<GrifterLines> GrifterLinesFor(int eventNo);

// The first player in player order who hired the grifter against player (`cheatTo` = player) and
// has not been paid yet (`cheatG` 0); -1 when there is none.
int FindGrifterHirer(int player);

// The reveal's one CRandom draw, made whether or not there is a hirer: Next(0x7fffffff) in event
// 14, Rand in the others.
std::uint32_t DrawGrifterChance(int eventNo);

// After player paid price: with a hirer and a draw divisible by 3 the hirer's `cheatG` becomes
// price and the player's `grudge` grows by 10. Returns whether the grifter shows himself.
bool SettleGrifter(int eventNo, int player, int price);

// ---- The grifter's own visit ----

// The item he gives away as a token of thanks.
inline constexpr int kHungryHomer = 51;

// His fee: an eighth of the money's absolute value (debt counts), at least 1 G.
int GrifterFee(int money);

// A hire whose swindle has paid off: the visit hands the client his share.
bool GrifterReturnVisit(const GameWork::PlayerParam& player);

// Some player holds a Hungry Homer in the pocket.
bool AnyoneHoldsHomer();

// Offer or gift: the offer without a draw while somebody holds a Hungry Homer, else one Rand that
// makes the offer unless it is divisible by 4.
bool GrifterMakesOffer();

// A computer player turns the offer down on a draw divisible by 4.
bool GrifterCpuRefuses(std::uint32_t draw);

// The players he can be hired against: every other player, in player order.
std::vector<int> GrifterTargets(int player);

// The row a computer player picks among rows targets: the leader (rank 1) one of the first two by
// one Rand mod 2, the others the first with no draw. The row never lies past the last one (with two
// players the leader's draw still happens).
int GrifterCpuTargetRow(unsigned rank, int rows);

// After a refusal: a player with an item, a field magic or money above 0 is pranked on one Rand
// divisible by 3; the others are left alone with no draw.
bool GrifterPranks(const GameWork::PlayerParam& player);

// The return visit's pay-out: half the swindled money (rounded down) is the client's; the hire and
// the swindled money are cleared. Returns the client's share.
int GrifterPayOut(GameWork::PlayerParam& player);

} // namespace Event
