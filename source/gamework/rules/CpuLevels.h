// The level values in force for one computer player's turn. The classic behaviour (comType 0) uses
// the tables as they stand; the aggressive one (comType 1) lowers them to 7/10 (integer division),
// except the lowest levels (1 and 2) and the level 99 of encounter table B, and checks the devil's
// kind 11 before kind 19. The values are worked out from the unchanged tables on every call.
#pragma once

#include "gamework/rules/CpuGoalTables.h"
#include "gamework/rules/CpuSquareTables.h"
#include "gamework/rules/CpuStoryTable.h"

#include <array>

namespace GameWork {

struct CpuLevels {
    std::array<int, kContinentLevels> continent{};
    std::array<int, kEncounterRowsA> encounterA{};
    std::array<int, kEncounterRowsB> encounterB{};
    // The minimum level of each story row.
    std::array<int, kCpuStoryRows> story{};
    // Entries 3 and 4 of the devil's check order.
    std::array<int, 2> devilChecks{};
};

// 7 * value / 10.
int ScaleCpuLevel(int value);
// The values in force for a player of comType 0 or 1 (any other value counts as 0).
CpuLevels MakeCpuLevels(int comType);

} // namespace GameWork
