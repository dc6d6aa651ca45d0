// What the board needs of the automatic key input of computer players.
// Stand-in until the key-input part lands: no queue exists yet, so emptying it only clears the
// automatic-input flag; the acting player's saved computer flag of a shared-input phase is a plain word.
#pragma once

#include <cstdint>

namespace Game {

// The acting player's `com` put aside while shared input runs.
extern std::int32_t SavedCpuFlag;
// Empties the automatic key queue and clears the automatic-input flag (an abandoned online game).
void ClearComKeyQueue();

} // namespace Game
