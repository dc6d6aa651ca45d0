// The rules of the grifter reveal that four travelling characters share: who hired the grifter
// against the paying player, the chance draw, and what the grifter says in each event.
#pragma once

#include "foundation/text/GameText.h"

#include <cstdint>
#include <optional>

namespace Event {

// The grifter's name plate and his two lines in one event, and the draw layer of his figure.
struct GrifterLines {
    int plateChars;
    TextID plate;
    TextID first;
    TextID second;
    int figureLayer;
};

// The lines of event number eventNo (12, 13, 14, 23 and 25 have the reveal); nothing for the others.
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

} // namespace Event
