// The statuses that field magic, items, traps, events and battles put on fighters: the value each
// status type writes into its slot of the fighter's status words, with its random duration, and the
// line that announces it.
#pragma once

#include "foundation/text/GameText.h"

namespace Game {

// How a new status is shown: mode 0 the piece's pose, its status marks and the line; mode 1 the
// line only; any other mode nothing.
enum class StatusDisplay { Full, MessageOnly, Silent };
StatusDisplay StatusDisplayOf(int mode);

// The line that announces status type ("%s" the fighter's name), 0 for a type that changes nothing.
TextID StatusAnnouncement(int type);

// Puts status type on fighter: the type's value (a duration drawn from CRandom for the timed ones)
// goes into the slot of that number, times the number of players for an enemy, whose slots count
// down once per player turn. Type 29 hands the player to the controller already named in its slot
// 29. Returns the announcement; 0, with nothing drawn or changed, for a type that changes nothing.
TextID SetFighterStatus(int fighter, int type);

} // namespace Game
