// What the death sequence reaches outside the game record through a replaceable maker: the
// achievement checks for having beaten a player (the store under the program folder by default).
#pragma once

#include "game/script/Maker.h"

namespace GameWork::DeathMakers {

// The checks of player acting having beaten player dead.
extern Game::Maker<void(int acting, int dead)> battleAchievements;

} // namespace GameWork::DeathMakers
