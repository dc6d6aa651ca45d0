// The two chance operations of the battle. Each draws from the shared CRandom exactly once.
#pragma once

namespace Battle {

// A percent chance: one value is drawn in every case; false for percent 0 or below, else true when
// its low byte is at most min(percent, 100) x 255 / 100.
bool BtChance(int percent);
// One of n ints (n >= 1) weighted by repetition: a table of 512 entries is filled by repeating the
// list, and one draw over 2147483647 picks table[value & 511].
int PickRandom(const int* list, int n);

} // namespace Battle
