// The game's data tables as the saved records read them, with the board's village table: the
// world reset fills the villages of a new game through it. Joke names given in another language
// read in the current one.
#pragma once

#include "gamework/GameTables.h"

namespace Game {

class BoardGameTables : public GameWork::GameTables {
public:
    void InitVillages() override;
    std::string LocalizeTrickName(const std::string& name) override;
};

} // namespace Game
