// The tables a computer player's choice of goals reads, indexed by job (Param type 0-7; 8 is the
// devil): the goal kinds it checks in order (0 = no check), the chance of a shop visit and the
// chance of an attack, in percent; and the level each continent 0-8 calls for.
#pragma once

#include <array>

namespace GameWork {

constexpr int kCpuJobs = 9;
constexpr int kCpuChecks = 17;
constexpr int kDevilJob = 8;
// The entries of the devil's row that its behaviour decides (see CpuLevels).
constexpr int kDevilCheckSlotA = 3;
constexpr int kDevilCheckSlotB = 4;

inline constexpr std::array<std::array<int, kCpuChecks>, kCpuJobs> CpuCheckOrder = {{
    {16, 2, 1, 18, 12, 7, 10, 11, 5, 4, 3, 6, 8, 13, 14, 9, 21},
    {16, 2, 18, 7, 11, 10, 5, 12, 4, 3, 8, 6, 14, 1, 13, 9, 21},
    {16, 2, 1, 18, 12, 8, 6, 7, 10, 13, 11, 5, 3, 4, 9, 14, 21},
    {16, 2, 1, 13, 18, 5, 12, 7, 10, 11, 3, 6, 4, 8, 9, 14, 21},
    {16, 1, 2, 18, 7, 9, 14, 12, 5, 11, 10, 6, 13, 3, 4, 8, 21},
    {16, 1, 2, 18, 12, 7, 11, 10, 13, 5, 3, 4, 8, 6, 14, 9, 21},
    {16, 2, 1, 18, 12, 7, 5, 10, 11, 6, 3, 4, 8, 14, 13, 9, 21},
    {16, 1, 2, 18, 12, 7, 10, 11, 5, 6, 13, 3, 8, 4, 9, 14, 21},
    {16, 1, 2, 19, 11, 3, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

inline constexpr std::array<int, kCpuJobs> CpuShopVisitPercent = {30, 20, 25, 50, 35, 25, 20, 40, 0};
inline constexpr std::array<int, kCpuJobs> CpuAttackPercent = {30, 30, 50, 60, 40, 30, 40, 70, 0};

constexpr int kContinentLevels = 9;
inline constexpr std::array<int, kContinentLevels> CpuContinentLevels = {2, 8, 14, 20, 24, 28, 32, 36, 40};

} // namespace GameWork
