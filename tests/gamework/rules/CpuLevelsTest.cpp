// The level values a computer player's turn works with: the aggressive behaviour lowers them to
// 7/10, the classic one keeps the tables, and the lowest levels and table B's 99 never move.
#include "gamework/rules/CpuLevels.h"

#include <gtest/gtest.h>

namespace CpuLevelsTestLocal {

using GameWork::CpuLevels;
using GameWork::MakeCpuLevels;

TEST(CpuLevelsTest, TheAggressiveBehaviourLowersLevelsAboveTwoToSevenTenths) {
    const CpuLevels aggressive = MakeCpuLevels(1);
    // Continents: 2, 8, 14, 20, 24, 28, 32, 36, 40.
    EXPECT_EQ(aggressive.continent, (std::array<int, 9>{2, 5, 9, 14, 16, 19, 22, 25, 28}));
    // Table A rows 0-2: levels 1, 2, 4; the last row 42.
    EXPECT_EQ(aggressive.encounterA[0], 1);
    EXPECT_EQ(aggressive.encounterA[1], 2);
    EXPECT_EQ(aggressive.encounterA[2], 2);
    EXPECT_EQ(aggressive.encounterA[52], 29);
    // Table B rows 0-3: levels 1, 5, 99, 11.
    EXPECT_EQ(aggressive.encounterB[0], 1);
    EXPECT_EQ(aggressive.encounterB[1], 3);
    EXPECT_EQ(aggressive.encounterB[2], 99);
    EXPECT_EQ(aggressive.encounterB[3], 7);
    // Story rows: level 1 becomes 0, 5 becomes 3, 46 becomes 32 (every level scales).
    EXPECT_EQ(aggressive.story[0], 0);
    EXPECT_EQ(aggressive.story[1], 3);
    EXPECT_EQ(aggressive.story[40], 32);
    EXPECT_EQ(aggressive.devilChecks, (std::array<int, 2>{11, 19}));
}

TEST(CpuLevelsTest, TheClassicBehaviourSeesTheTablesAsTheyStand) {
    for (const int comType : {0, 2}) {
        const CpuLevels classic = MakeCpuLevels(comType);
        for (std::size_t i = 0; i < classic.continent.size(); ++i)
            EXPECT_EQ(classic.continent[i], GameWork::CpuContinentLevels[i]);
        for (std::size_t i = 0; i < classic.encounterA.size(); ++i)
            EXPECT_EQ(classic.encounterA[i], GameWork::CpuEncounterTableA[i].level);
        for (std::size_t i = 0; i < classic.encounterB.size(); ++i)
            EXPECT_EQ(classic.encounterB[i], GameWork::CpuEncounterTableB[i].level);
        for (std::size_t i = 0; i < classic.story.size(); ++i)
            EXPECT_EQ(classic.story[i], GameWork::CpuStoryTable[i].level);
        EXPECT_EQ(classic.devilChecks, (std::array<int, 2>{19, 11})) << comType;
    }
}

} // namespace CpuLevelsTestLocal
