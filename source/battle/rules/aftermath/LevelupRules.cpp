/*
 * Works out how many points a level-up gives and which stat a random or computer raise goes to,
 * without changing the values passed in.
 */
#include "battle/rules/aftermath/LevelupRules.h"

#include "battle/rules/state/BtChance.h"

#include <algorithm>

namespace Battle {

int LevelupPointsPerLevel(int bonusRule, int handicapEntry, int miracleCubes) {
    const int base = bonusRule == 1 ? 5 : bonusRule == 2 ? 6 : 4;
    const int handicap = handicapEntry == 1 ? 0 : 1;
    return base + handicap + std::max(miracleCubes, 0);
}

int LevelupCapPoints(const LevelupValues& value, int points) {
    int sum = 0;
    for (int v : value)
        sum += v;
    // Room is kept at 0 or more because std::clamp needs its lower bound not above its upper one.
    // A sum of 4990 leaves room for 5, so 8 points become 5.
    const int room = std::max(kLevelupStatSum - sum, 0);
    return std::clamp(points, 0, room);
}

int LevelupPickRandomStat(const LevelupValues& value) {
    std::array<int, kLevelupStats> open{};
    int count = 0;
    for (int i = 0; i < kLevelupStats; ++i)
        if (value[std::size_t(i)] < kLevelupStatMax) open[std::size_t(count++)] = i;
    if (count == 0) return -1;
    return PickRandom(open.data(), count);
}

int LevelupCpuPick(const LevelupValues& value) {
    static constexpr int kWeights[] = {0, 1, 2, 2, 3, 3, 4, 4};
    const int r = PickRandom(kWeights, int(std::size(kWeights)));
    int hi = 0;
    int lo = 0;
    for (int i = 0; i < kLevelupStats; ++i) {
        if (value[std::size_t(i)] >= value[std::size_t(hi)]) hi = i;
        if (value[std::size_t(i)] <= value[std::size_t(lo)]) lo = i;
    }
    // With {10, 10, 5, 5, 7} the ties give hi 1 and lo 3, so a draw of 1 returns 3.
    if (r == hi || value[std::size_t(r)] >= kLevelupStatMax) return lo;
    return r;
}

} // namespace Battle
