// The seats of a new game as the saved-player selection fills them: joined players take the seats
// in the order they joined, a player who leaves frees his seat and the later ones move up, and the
// seats left over go to computer players. Each seat is a plate (name cut to its field, the saved
// player's number) and, for a saved player, the image of his record.
#pragma once

#include "title/setup/TotalCoroutine.h"

#include <string_view>

namespace Title::SeatTable {

using Flow = TitleGo::TotalCoroutine;

// Seats saved player record in seat (the next free one): its name and number, and its record.
void Join(Flow& flow, int seat, int record);
// Takes saved player record out of the first seated seats; the later seats move up and the last
// one is cleared. The new seated count (seated when the player had no seat).
int Leave(Flow& flow, int seated, int record);
// Every seat empty.
void Clear(Flow& flow);
// Seats from first up to end (at most the four) become computer seats 16, 17, ...; online ones have
// no pad and no member.
void FillComputers(Flow& flow, int first, int end, bool online);
// The seat of saved player record among the first seated seats takes the new name, on its plate
// and in its record image. False when the player has no seat.
bool Rename(Flow& flow, int seated, int record, std::string_view name);

} // namespace Title::SeatTable
