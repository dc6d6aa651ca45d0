#pragma once

#include "foundation/records/BANK.h"
#include "foundation/records/Enemy.h"
#include "foundation/records/Player.h"
#include "foundation/records/ROCK.h"
#include "foundation/records/TRAP.h"
#include "foundation/records/TURN.h"
#include "foundation/records/VILLAGE.h"

#include <cstdint>
#include <vector>

namespace GameWork {

// The whole board world of the running game. The work areas without a name belong to the board
// subsystems, which give them meaning; their sizes, order and reset values are fixed here.
class WorldRecord {
public:
    static constexpr int kEnemyCount = 59;
    static constexpr int kVillageCount = 54;
    static constexpr int kBankCount = 9;
    static constexpr int kTrapCount = 20;
    static constexpr int kRockCount = 8;
    // Index of the current-turn and next-turn `freefl` flags in freeWork.
    static constexpr int kFreeFlagNow = 7;
    static constexpr int kFreeFlagNext = 8;

    // Shared treasure counts of the two alliances (row = a player's union_t).
    unsigned int unionTreasures[2][100] = {};
    Enemy enemies[kEnemyCount];
    VILLAGE villages[kVillageCount];
    BANK banks[kBankCount];
    int currentPlayer = 0;
    TURN turn;
    std::int32_t work0[20] = {};
    std::uint8_t work1[808] = {};
    // A world value the save keeps under "ability".
    std::int32_t ability = 0;
    std::uint8_t work2[160] = {};
    std::int32_t work3[12] = {};
    // Board map in use, -1 before one is loaded.
    std::int32_t currentMap = -1;
    std::int64_t work4 = -1;
    std::int32_t work5[4] = {};
    TRAP traps[kTrapCount];
    ROCK rocks[kRockCount];
    std::int32_t work6[4] = {};
    // The ranking event's history per player and week.
    int graph[4][25] = {};
    std::int32_t freeWork[18] = {};
    std::uint8_t work7[164] = {};
    std::uint8_t work8Flag = 0;
    std::int32_t work8[4] = {-1, -1, -1, -1};
    std::int32_t work9 = -1;
    std::uint8_t work10[244] = {};
    std::int32_t work11 = 0;
    std::uint8_t work12[228 + 28 + 376] = {};
    std::int32_t work13 = 0;
    std::int32_t work14 = -1;
    int gameMode = -1;
    // Difficulty 0-2 once a game is set up.
    int gameLevel = -1;
    // Slot an online game autosaves to.
    int autosave = -1;
    std::uint64_t naid = 0;
    std::uint32_t ntid = 0;
    unsigned char nTId[16] = {};
    std::uint32_t nhid = 0;
    unsigned char nHId[16] = {};
    unsigned char uuid[16] = {};
    std::uint8_t onlineFlag = 0;
};

// The world record and the player vector of the current game state.
WorldRecord& World();
std::vector<Player>& PlayerVector();

// Returns the current world to its reset state (villages filled again by the village set-up).
void ResetWorldState();
// Copies every data member of source into the current world; its records stay registered.
void CopyWorldRecord(const WorldRecord& source);

int GetPlayerCount();
PlayerParam& GetPlayerParam(int n);
void SetPlayerParam(const Player& record, int n);
EnemyParam& GetEnemy(int n);
// The first player whose netPlayerId is id, or -1.
int FindPlayerByNetPlayerId(unsigned long long id);
// The player whose pad pressed a button of mask: the first of the pad slots 0-8 whose word of kind
// (0 held, 1 newly pressed, 2 released, 3 repeat; any other kind has no buttons) shares a bit with
// mask, then the first player whose pad_slot is that slot (slot 5, the virtual pad, is pad_slot -1).
// -1 when no slot matched or no player has that slot.
int FindPlayerByPadPress(int kind, std::uint32_t mask);
// The character that character n stands for (status entry 29), n itself when that entry is -1.
int ResolveCharacterIndex(int n, bool useEnemies);

} // namespace GameWork
