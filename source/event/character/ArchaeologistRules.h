// The archaeologist's rules (event 24): the village he asks to dig in, what a dig finds and what he
// asks for it, the computer player's answers, and his appraisal of a player's treasures. Pure
// functions of the records and the draws they are handed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace GameWork {
class PlayerParam;
class VILLAGE;
} // namespace GameWork

namespace Event {

// The kiton states of a player record.
inline constexpr int kKitonNone = 0;
inline constexpr int kKitonFound = 1; // dig agreed; on a return visit a treasure was found
inline constexpr int kKitonNothing = 2;
inline constexpr int kKitonAppraisal = 3;

// A treasure a dig can find and its weight out of 256.
struct ArchaeologistFind {
    std::int16_t treasure;
    std::int16_t weight;
};
inline constexpr int kArchaeologistFindCount = 50;
inline constexpr int kArchaeologistWeightTotal = 256;
// Columns: treasure id, weight.
inline constexpr std::array<ArchaeologistFind, kArchaeologistFindCount> ArchaeologistFindTable{{
    {0, 4},  {5, 2},  {6, 9},  {8, 4},  {9, 4},  {10, 4}, {11, 4}, {18, 8}, {19, 6}, {25, 8},
    {26, 7}, {27, 7}, {28, 7}, {29, 7}, {30, 7}, {31, 5}, {35, 6}, {36, 6}, {37, 6}, {38, 6},
    {39, 6}, {42, 8}, {43, 8}, {44, 8}, {45, 8}, {46, 6}, {47, 4}, {48, 1}, {54, 5}, {57, 9},
    {58, 9}, {59, 4}, {60, 4}, {61, 4}, {62, 4}, {63, 4}, {64, 4}, {65, 4}, {66, 4}, {67, 4},
    {68, 4}, {69, 4}, {70, 4}, {71, 4}, {78, 2}, {79, 2}, {80, 2}, {81, 2}, {86, 6}, {90, 1},
}};

// Whether player owns any of the villages.
bool ArchaeologistOwnsVillage(std::span<const GameWork::VILLAGE> villages, int player);
// The village he asks to dig in: the villages are scanned in order, round and round, and at each
// one player owns a draw is taken; the first draw divisible by 10 picks that village. -1 without a
// draw when player owns none (the scan would never end).
int ArchaeologistPickVillage(std::span<const GameWork::VILLAGE> villages, int player,
                             const std::function<std::uint32_t()>& draw);
// The treasure a find draw gives: the draw mod 256 against the running sum of the weights.
int ArchaeologistFindFor(std::uint32_t draw);
// What he asks for a find: half the treasure's table price, rounded down.
int ArchaeologistPrice(int treasure);

// A computer player refuses the dig on an even draw.
bool ArchaeologistCpuRefusesDig(std::uint32_t draw);
// A computer player's answer to buying the find (true: no). It buys what it holds none of (held
// counts the alliance's share too) and anything of category 2 or more without a draw; it refuses
// a treasure it holds 99 of, one of category 0 and one whose price is not below a third of its
// money; otherwise an even draw refuses.
bool ArchaeologistCpuRefusesFind(int held, int category, int money, int price,
                                 const std::function<std::uint32_t()>& draw);

// The treasure words his appraisal marks: the alliance's shared array while the player is allied,
// else the player's own.
std::span<unsigned int> ArchaeologistTreasureWords(GameWork::PlayerParam& player);
// Sets the appraised flag of the treasure when the player holds any of it; the count stays.
void ArchaeologistAppraise(GameWork::PlayerParam& player, int treasure);

} // namespace Event
