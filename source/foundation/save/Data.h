#pragma once

#include "foundation/save/Serializer.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameTexts.h"

#include <string>

namespace GameWork {
class GameState;
}

namespace SaveData {

// The save record of a whole game: the players, the world tables, the calendar and the identities
// of the game and of the machine. It lives for one save or one load; the live records stay the
// owners of the game.
class Data : public Utility::Serializer {
public:
    enum Ver : int { CurrentVersion = 1000 };

    Ver version = Ver(0);
    int playerNumber = 0;
    GameWork::Player pl[4];
    GameWork::Enemy en[GameWork::WorldRecord::kEnemyCount];
    GameWork::VILLAGE vl[GameWork::WorldRecord::kVillageCount];
    GameWork::BANK bk[GameWork::WorldRecord::kBankCount];
    int pln = 0;
    GameWork::TURN tn;
    GameWork::TRAP trap[GameWork::WorldRecord::kTrapCount];
    GameWork::ROCK rock[GameWork::WorldRecord::kRockCount];
    int graph[4][25] = {};
    unsigned int u_trs[2][100] = {};
    int freefl = 0;
    int ability = 1;
    // The random generator's state when saved; put back on load only into a state loaded whole.
    int randomSeed[2] = {};
    unsigned int gamemode = 0xFFFFFFFF;
    unsigned int gamelevel = 0xFFFFFFFF;
    unsigned int autosave = 0xFFFFFFFF;
    unsigned char uuid[16] = {};
    unsigned int naid = 0;
    unsigned int ntid = 0;
    unsigned char nTId[16] = {};
    unsigned int nhid = 0;
    unsigned char nHId[16] = {};

    // Fills the record from the current game state.
    void FromGameWork();
    void FromGameWork(const GameWork::GameState& state);
    // Applies the record to the current game state, as a save file. Call Validate first.
    void ToGameWork();
    // A file or an image is applied with the fix-ups of a game moving to another machine (players
    // without a pad, older ids, monster names in this machine's language); a snapshot is applied as
    // it stands, the random generator's state included.
    void ToGameWork(GameWork::GameState& state, GameTextSource source);
    // Checks the values that the game uses as counts and indices; on failure names the first bad field.
    bool Validate(std::string& problem) const;

protected:
    void Register() override;
};

} // namespace SaveData
