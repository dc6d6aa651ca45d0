/*
 * Creates the single menu state on first use and returns that same object ever after.
 */
#include "game/menu/MenuWork.h"

namespace Game {

MenuWork& MenuWork::Get() {
    static MenuWork work;
    return work;
}

} // namespace Game
