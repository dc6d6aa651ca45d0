// The rules of the spells that move pieces: where Squall blows its target and which continent a
// piece carried by C'mere! ends on.
#pragma once

namespace GameWork {

class Param;

// Squall's village: Rand() mod the number of villages in play (villages 0 to that count - 1). With
// no village in play nothing is drawn and -1 comes back: the target stays where it is.
int DrawSquallVillage(int villagesInPlay);

// The continent a player carried by C'mere! takes. A player caster passes its own ct on
// (casterCt); a monster caster on an event map (map 4 and up) gives the story's continent (story -
// 1); on the main board the continent of the caster's square: that of the last village standing on
// it, else the board's region that holds it.
int CmereContinent(bool casterIsPlayer, int casterCt, const Param& caster, int story);

} // namespace GameWork
