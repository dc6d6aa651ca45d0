// Helpers of the event choosers, also used by events: village counts and the tests of the landing
// candidates.
#pragma once

namespace Event {

// Fills Work.ownedVillages and Work.allVillages for Work.continentSel (-1 all continents).
void CountVillages();
// Some player is operated by another (status entry 29 not -1).
bool AnyPlayerControlled();
// Whether the item event of itemId may not happen (draws from CRandom past week 5).
bool ItemEventBlocked(int itemId);
// At least two players may run in a sports day (SportsDayEligible).
bool EnoughFreePlayers();

} // namespace Event
