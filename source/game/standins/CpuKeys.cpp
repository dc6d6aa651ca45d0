/*
 * Holds the saved computer flag, which clearing the queue leaves untouched.
 */
#include "game/standins/CpuKeys.h"

#include "game/mode/GameFlags.h"

namespace Game {

std::int32_t SavedCpuFlag = 0;

void ClearComKeyQueue() {
    AutoInputFlag = 0;
}

} // namespace Game
