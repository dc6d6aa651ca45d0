// The base values of the villages, as the rules give them.
#include "gamework/rules/VillageBaseTable.h"

#include <gtest/gtest.h>

#include <array>

namespace VillageBaseTableTestLocal {

// The row's position is the village number, 0 to 53. The array's length is fixed at 54, so a
// dropped row would still compile and leave a value-initialised pair at the end.
constexpr std::array<GameWork::VillageBase, 54> kExpected{{
    {310, 4500},   {390, 5400},   {350, 5100},   {240, 3600},   {180, 2800},   {270, 3800},
    {200, 3300},   {420, 6000},   {440, 7300},   {530, 9300},   {460, 8200},   {500, 9000},
    {570, 12800},  {700, 16600},  {730, 18500},  {640, 14800},  {670, 17100},  {590, 12500},
    {610, 13000},  {920, 26700},  {760, 18000},  {890, 25500},  {810, 23000},  {850, 21500},
    {780, 20000},  {740, 18800},  {1010, 35500}, {1050, 38400}, {1090, 42000}, {950, 31000},
    {1120, 42600}, {970, 30600},  {1180, 45500}, {1150, 42000}, {1210, 48200}, {1240, 46300},
    {1270, 50000}, {1280, 56800}, {1340, 63900}, {1430, 57600}, {1380, 66200}, {1300, 60000},
    {1400, 68100}, {1540, 86300}, {1510, 82800}, {1580, 87500}, {1450, 74900}, {1490, 81500},
    {1680, 143500}, {1600, 94500}, {1710, 131000}, {1650, 113000}, {1630, 98000}, {1750, 100000},
}};

TEST(VillageBaseTable, EveryVillageHasItsBaseIncomeAndNextAndOtherNumbersHaveNone) {
    // This must stop the test on a mismatch, because the loop below indexes both tables by the
    // length of kExpected.
    ASSERT_EQ(GameWork::VillageBaseTable.size(), kExpected.size());
    for (std::size_t v = 0; v < kExpected.size(); ++v) {
        EXPECT_EQ(GameWork::VillageBaseTable[v].income, kExpected[v].income) << "village " << v;
        EXPECT_EQ(GameWork::VillageBaseTable[v].next, kExpected[v].next) << "village " << v;
    }
    // Number 54 is one past the last village. The table's own subscript has to answer it with a
    // zero pair, which a plain std::array subscript would not do.
    EXPECT_EQ(GameWork::VillageBaseTable[54].income, 0);
    EXPECT_EQ(GameWork::VillageBaseTable[54].next, 0);
}

} // namespace VillageBaseTableTestLocal
