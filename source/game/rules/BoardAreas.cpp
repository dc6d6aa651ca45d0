/*
 * Holds the main board's region and village tables and works out how much of the board a story
 * value opens. VillageArea and OpenAreasOf both walk kAreaVillageCounts from area 0, so their
 * answers agree with VillageDefaults only while its rows stay grouped by area in that order.
 * SetAreaVillageRange stores the result for the current story in two globals.
 */
#include "game/rules/BoardAreas.h"

#include "foundation/records/WorldRecord.h"

#include <algorithm>

namespace Game {

// An area may take several rows, as area 3 does with three, so a lookup has to go on past the
// first row of an area.
const std::array<AreaRect, 18> AreaRectTable{{
    {0, 45, 50, 77, 74},
    {1, 27, 36, 50, 49},
    {1, 27, 50, 42, 74},
    {2, 31, 81, 90, 92},
    {3, 91, 38, 100, 88},
    {3, 78, 38, 90, 77},
    {3, 54, 35, 77, 49},
    {4, 44, 5, 53, 35},
    {4, 54, 5, 93, 29},
    {5, 7, 5, 40, 33},
    {5, 7, 34, 23, 72},
    {5, 7, 73, 29, 86},
    {6, 96, 5, 120, 37},
    {6, 100, 38, 120, 47},
    {7, 101, 49, 120, 122},
    {7, 80, 96, 100, 122},
    {8, 7, 98, 78, 122},
    {8, 7, 90, 29, 97},
}};

// The row number is the village index. A row added to or taken from an area also needs its count
// in kAreaVillageCounts changed, or the villages after it slide into a neighbouring area.
const std::array<VillageDefault, kVillageCount> VillageDefaults{{
    // Area 0.
    {310, 4500, 59, 53},
    {390, 5400, 77, 53},
    {350, 5100, 48, 63},
    {240, 3600, 53, 68},
    {180, 2800, 70, 69},
    {270, 3800, 49, 74},
    {200, 3300, 63, 71},
    {420, 6000, 73, 74},
    // Area 1.
    {440, 7300, 31, 36},
    {530, 9300, 39, 49},
    {460, 8200, 40, 57},
    {500, 9000, 28, 61},
    {570, 12800, 30, 71},
    // Area 2.
    {700, 16600, 31, 89},
    {730, 18500, 48, 82},
    {640, 14800, 55, 92},
    {670, 17100, 66, 85},
    {590, 12500, 72, 91},
    {610, 13000, 84, 88},
    // Area 3.
    {920, 26700, 87, 63},
    {760, 18000, 100, 51},
    {890, 25500, 99, 38},
    {810, 23000, 92, 38},
    {850, 21500, 74, 38},
    {780, 20000, 68, 38},
    {740, 18800, 100, 58},
    // Area 4.
    {1010, 35500, 44, 24},
    {1050, 38400, 56, 18},
    {1090, 42000, 50, 12},
    {950, 31000, 72, 22},
    {1120, 42600, 88, 29},
    {970, 30600, 93, 11},
    // Area 5.
    {1180, 45500, 14, 15},
    {1150, 42000, 19, 24},
    {1210, 48200, 20, 30},
    {1240, 46300, 7, 54},
    {1270, 50000, 7, 67},
    // Area 6.
    {1280, 56800, 102, 29},
    {1340, 63900, 102, 19},
    {1430, 57600, 101, 13},
    {1380, 66200, 107, 34},
    {1300, 60000, 116, 26},
    {1400, 68100, 109, 40},
    // Area 7.
    {1540, 86300, 113, 67},
    {1510, 82800, 120, 79},
    {1580, 87500, 106, 96},
    {1450, 74900, 113, 110},
    {1490, 81500, 96, 103},
    // Area 8.
    {1680, 143500, 62, 117},
    {1600, 94500, 52, 104},
    {1710, 131000, 42, 116},
    {1650, 113000, 26, 117},
    {1630, 98000, 29, 98},
    {1750, 100000, 9, 90},
}};

std::int32_t AreaIndex = 0;
std::int32_t AreaFirstVillage = 0;

int VillageArea(int village) {
    if (village < 0) return -1;
    int first = 0;
    for (int area = 0; area < kAreaCount; ++area) {
        // The running sum is the index just past this area's villages: village 10 is not below 8,
        // but is below 8 + 5 = 13, so it lies in area 1.
        first += kAreaVillageCounts[static_cast<std::size_t>(area)];
        if (village < first) return area;
    }
    return -1;
}

OpenAreas OpenAreasOf(int story) {
    if (story >= 10) return {kAreaCount, kVillageCount};
    // A story below 0 (the game has ended) opens nothing; 9 opens every area.
    OpenAreas open;
    // Story 4 opens areas 0 to 3 with 8 + 5 + 6 + 7 = 26 villages, and 26 is also the index of the
    // first village of area 4.
    open.areas = std::clamp(story, 0, kAreaCount);
    for (int area = 0; area < open.areas; ++area)
        open.villages += kAreaVillageCounts[static_cast<std::size_t>(area)];
    return open;
}

// The globals are a snapshot of the story at the time of the call and do not follow later changes
// to it. From story 9 on they are 9 and 54, one past the last area and village, so neither may
// then be used as an index.
void SetAreaVillageRange() {
    const OpenAreas open = OpenAreasOf(GameWork::World().turn.story);
    AreaIndex = open.areas;
    AreaFirstVillage = open.villages;
}

} // namespace Game
