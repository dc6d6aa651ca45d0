// Where the aftermath of a decided battle leaves the game's wider state, as replaceable makers: a
// test records the calls through a Maker::Scope instead of writing the program's achievement store.
#pragma once

#include "game/script/Maker.h"

namespace Battle::Makers {

// Unlocks the achievement of a story chapter (UnlockAchievement with the program's store).
extern Game::Maker<void(int achievement)> storyAchievement;

} // namespace Battle::Makers
