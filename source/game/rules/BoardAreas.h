// The areas of the main board: the regions of each area, the villages of each area and the
// village defaults of a new game, and the range of areas and villages in play.
#pragma once

#include <array>
#include <cstdint>

namespace Game {

inline constexpr int kAreaCount = 9;
inline constexpr int kVillageCount = 54;

// Villages per area 0-8; the village table is ordered by area.
inline constexpr std::array<int, kAreaCount> kAreaVillageCounts{8, 5, 6, 7, 6, 5, 6, 5, 6};

// A region of the main board that belongs to an area (inclusive bounds).
struct AreaRect {
    int area, column1, row1, column2, row2;
};
// Rows in the order the landing check scans them; without the end row.
extern const std::array<AreaRect, 18> AreaRectTable;

// The defaults of a village in a new game and the square it stands on.
struct VillageDefault {
    int income, next, column, row;
};
extern const std::array<VillageDefault, kVillageCount> VillageDefaults;

// The area a village index falls into by kAreaVillageCounts; -1 outside 0-53.
int VillageArea(int village);

// The number of open areas of the main board (the first area not yet open) and the number of
// villages in them (the first village of that area), from TURN story.
extern std::int32_t AreaIndex;
extern std::int32_t AreaFirstVillage;
void SetAreaVillageRange();
// The same two numbers for a story value.
struct OpenAreas {
    int areas = 0;
    int villages = 0;
};
OpenAreas OpenAreasOf(int story);

} // namespace Game
