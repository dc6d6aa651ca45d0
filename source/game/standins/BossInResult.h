// The word the boss entrance scene leaves for the boss check. Kept with the entrance's stand-in
// until the boss-entrance issue, whose scene writes it.
#pragma once

#include <cstdint>

namespace Game {

// 1: the area's boss appeared for the first time; 2: the boss appeared in earnest; 0 otherwise.
extern std::int32_t BossInResult;

} // namespace Game
