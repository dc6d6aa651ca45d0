/*
 * Keeps the program's single hook table, built on the first call.
 */
#include "foundation/records/GameHooks.h"

namespace GameWork {

GameHooks& Hooks() {
    static GameHooks hooks;
    return hooks;
}

} // namespace GameWork
