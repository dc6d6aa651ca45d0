// The texts that name a village: its name (one text per village record) and its size word by its
// level ("Village", "Town", "City").
#pragma once

#include "foundation/text/GameText.h"

#include <algorithm>

namespace Game {

inline constexpr TextID kFirstVillageNameText = 4547;
inline constexpr TextID kFirstVillageSizeText = 4544;
inline constexpr int kLargestVillageSize = 2;

inline constexpr TextID VillageNameText(int village) {
    return kFirstVillageNameText + village;
}
// Levels beyond a city's keep the city's word.
inline constexpr TextID VillageSizeText(long long level) {
    return kFirstVillageSizeText + TextID(std::clamp<long long>(level, 0, kLargestVillageSize));
}

} // namespace Game
