// The game's data tables as the saved records read them, with the board's village table: the
// world reset fills the villages of a new game through it.
#pragma once

#include "gamework/GameTables.h"

namespace Game {

class BoardGameTables : public GameWork::GameTables {
public:
    void InitVillages() override;
};

} // namespace Game
