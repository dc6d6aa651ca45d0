// The fixture of suite BattleMagic: the board game in the test process, where the battle's effect
// player, its effect classes and their loaders run through the real game loop.
#pragma once

#include "game/BoardModeFixture.h"

class BattleMagic : public BoardModeTest {};
