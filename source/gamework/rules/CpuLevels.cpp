/*
 * Builds a fresh set of level thresholds from the constant tables, lowering them for comType 1 and
 * copying them otherwise.
 */
#include "gamework/rules/CpuLevels.h"

namespace GameWork {

int ScaleCpuLevel(int value) {
    // Multiplies before dividing, so that the fraction is dropped only once: 14 gives 98 / 10 = 9.
    return 7 * value / 10;
}

CpuLevels MakeCpuLevels(int comType) {
    const bool aggressive = comType == 1;
    CpuLevels levels;
    for (int i = 0; i < kContinentLevels; ++i) {
        const int v = CpuContinentLevels[static_cast<std::size_t>(i)];
        levels.continent[static_cast<std::size_t>(i)] = aggressive && v > 2 ? ScaleCpuLevel(v) : v;
    }
    for (int i = 0; i < kEncounterRowsA; ++i) {
        const int v = CpuEncounterTableA[static_cast<std::size_t>(i)].level;
        levels.encounterA[static_cast<std::size_t>(i)] = aggressive && v > 2 ? ScaleCpuLevel(v) : v;
    }
    for (int i = 0; i < kEncounterRowsB; ++i) {
        const int v = CpuEncounterTableB[static_cast<std::size_t>(i)].level;
        levels.encounterB[static_cast<std::size_t>(i)] =
            aggressive && v > 2 && v < kEncounterNeverLevel ? ScaleCpuLevel(v) : v;
    }
    for (int i = 0; i < kCpuStoryRows; ++i) {
        const int v = CpuStoryTable[static_cast<std::size_t>(i)].level;
        // Story rows have no exemption for low levels, unlike the loops above: a 2 would become 1.
        levels.story[static_cast<std::size_t>(i)] = aggressive ? ScaleCpuLevel(v) : v;
    }
    // The classic pair repeats entries 3 and 4 of the devil's row in CpuCheckOrder; the aggressive
    // one swaps them.
    levels.devilChecks = aggressive ? std::array<int, 2>{11, 19} : std::array<int, 2>{19, 11};
    return levels;
}

} // namespace GameWork
