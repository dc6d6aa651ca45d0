// The fixture of suite BattleAftermath: the board game in the test process, where the battle's end
// dispatch and its aftermath run through the real game loop.
#pragma once

#include "game/BoardModeFixture.h"

class BattleAftermath : public BoardModeTest {};
