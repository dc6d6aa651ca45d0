// The fixture of suite BattleDirection: the board game in the test process, where the battle's
// loaders and its direction run through the real game loop.
#pragma once

#include "game/BoardModeFixture.h"

class BattleDirection : public BoardModeTest {};
