// The rules of the stray dog's visit over plain records: the computer's answer, the refusal roll,
// the dig's outcome, the treasure found, the losses of a fall, the days of lowered attack and
// defence, and the spray lines. Every random choice draws from CRandom in a fixed order, wasted
// draws included.
#pragma once

#include <array>
#include <cstdint>

namespace Event::StrayDogRules {

// The unwanted item the dog may dig up, and the treasures a lucky dig gives.
inline constexpr int kUnwantedItem = 52;
inline constexpr std::array<int, 4> kRewardTreasures{32, 33, 34, 95};
// Status entries lowered by the spray: attack and defence.
inline constexpr int kAttackDownStatus = 12, kDefenceDownStatus = 11;

// One draw: not 0 makes a computer player refuse the dig.
int DrawCpuAnswerNo();
// One draw after a refusal: true when the dog wanders off (1 in 4), else he pees.
bool DrawWandersOff();
// One draw: the days (4-6) the spray lowers both attack and defence.
int DrawSprayDays();

// Whether any player holds the item in his item slots.
bool AnyPlayerHolds(int item);
// The found-good flag: set without a draw when someone already holds the unwanted item, else one
// draw whose non-zero value sets it.
bool DrawFoundGood(bool unwantedHeld);

enum class Dig { Treasure, Bone, HurtFall, MoneyFall };
// Draws r % 9 until it gives an outcome: 0-1 treasure, 2-4 bone, 5-7 the hurting fall (drawn again
// at 1 hit point or less), 8 the money fall (drawn again without money).
Dig DrawDig(int hp, int money);
// One draw: the reward treasure, kRewardTreasures[r & 3].
int DrawTreasure();

// What a fall takes: half the money, rounded down; twice the level, leaving at least 1 hit point.
int MoneyFallLoss(int money);
int HurtFallLoss(unsigned lv, int hp);

// One spray line: its depths shrink by a fifth each frame down to its floor, so the streak flies
// out from the dog.
struct SprayLine {
    std::int16_t active = 0;
    std::int16_t nearDepth = 0;
    std::int16_t farDepth = 0;
    std::int16_t floor = 0;
    std::int32_t angle = 0;
    // The streak on screen from (x0, y0) to (x1, y1), and its two colour levels.
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::int32_t c1 = 0, c2 = 0;
};
inline constexpr std::size_t kSprayLines = 200;
using Spray = std::array<SprayLine, kSprayLines>;

// One frame of the spray, record by record: a free one starts with one draw in 64 (then five
// draws: far, floor, angle and the two colours); an active one ends once its floor has reached
// its near depth, else moves.
void StepSpray(Spray& spray);

} // namespace Event::StrayDogRules
