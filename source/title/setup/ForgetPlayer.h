// Wiping a deleted saved player out of the records of one group: what the other saved players
// recorded against him and his places in the record tables.
#pragma once

#include "foundation/records/PERSONAL.h"
#include "foundation/records/TTL_MAP.h"

#include <span>

namespace Title {

// In every record but his own, the kills of player and the money robbed from him become 0; in each
// record table his first and last places become 0 and every top-five list drops his entries (and
// empty ones), the rest moving up in order and the freed places at the end being empty: holder 0,
// value 0, or the largest int in the lists of the lowest values (level and turn). Player is 0-15.
void ForgetPlayer(std::span<SaveData::PERSONAL> records, std::span<SaveData::TTL_MAP> tables, int player);

} // namespace Title
