#pragma once

#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/Player.h"
#include "foundation/records/WorldRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CRandom;

namespace GameWork {

class GameStateScope;

// Everything one game is made of: the world record, the players, the rules, the options and the
// game's random generator. The game reaches the current state through World(), PlayerVector(),
// PevInstance(), EstInstance(), GameRandom and CRandom::GetInstance(). The program has a state of
// its own, current while no GameStateScope binds another.
//
// A state is large (the world record alone is tens of kilobytes): make it on the heap.
class GameState {
public:
    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    WorldRecord world;
    std::vector<Player> players;
    Pev rules;
    // The options of the machine; a save keeps a copy of them.
    Est options;
    // Empty until start-up or the first draw makes it.
    std::shared_ptr<CRandom> random;

    // The options, taken from the machine settings the first time the game asks for them.
    Est& SettledOptions();
    bool OptionsSettled();
    // The rules and the options back to their defaults; the options are taken from the machine
    // settings again when the game next asks for them.
    void ResetRulesAndOptions();

private:
    friend class GameStateScope;

    // Makes state current (null: the program's own) and returns the one that was.
    static GameState* ExchangeCurrent(GameState* state);

    std::recursive_mutex m_optionsMutex;
    bool m_optionsSettled = false;
};

// The state the game works on now.
GameState& CurrentState();
// The program's own state.
GameState& ProcessState();

// The text form of a whole state: the three texts of a game save (save record, rules, options),
// then the world values that a save does not keep.
std::vector<std::string> SaveState(const GameState& state);
// Reads and checks every text first, then makes state what was saved, its random generator
// included. False, with state untouched and problem naming the fault, for a missing or damaged
// text or a bad value.
bool LoadState(GameState& state, const std::vector<std::string>& texts, std::string* problem = nullptr);

// The MD5 digest of everything the text form holds except what each machine of an online game keeps
// for itself (the options, the world's autosave, naid, ntid and nTId, each player's pad_slot and
// device): two machines' states with equal digests hold the same players, world, rules and random
// generator state.
std::array<std::uint8_t, 16> StateDigest(const GameState& state);

} // namespace GameWork
