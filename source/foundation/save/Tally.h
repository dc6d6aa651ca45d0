#pragma once

#include "foundation/records/TOTAL.h"

#include <array>
#include <functional>

class AchievementStore;

namespace SaveData {

// Set by the tally when the treasures ever found changed, so that the caller saves the totals.
extern bool TreasureRecordChanged;

// Ors the 2-bit codes of 100 treasure words into a 25-byte record: word 4k + j in bits 2j and 2j + 1
// of byte k; the code has 1 for a count and 2 for the found flag (bit 7).
void MergeTreasureFlags(unsigned char (&record)[25], const std::array<unsigned int, 100>& words);

// Folds the finished game of the live game record into total.
//
// With registration (the ranking at the end of a game) each player is matched to a character record
// and its figures are added to that record and to the hall of fame of the map size; a player that
// cannot be matched is reported through notRegistered (the caller shows the message) and left out.
// Always the treasures found by this machine's human players are merged and the treasure
// achievements unlocked. online selects the second set of records and leaves out the players of
// other machines. counter, when given, receives the number of players counted.
// Achievements go to stats (the program's store when none is given).
void TallyGame(TOTAL& total, bool registration, bool online, int* counter = nullptr,
               const std::function<void(int player)>& notRegistered = {}, AchievementStore* stats = nullptr);

} // namespace SaveData
