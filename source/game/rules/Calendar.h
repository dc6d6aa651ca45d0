// The rules of the calendar: what the villages yield when a day begins and the interest that
// savings earn at the end of a week.
#pragma once

#include <cstdint>
#include <functional>

namespace GameWork {
class TURN;
}

namespace Game {

// A village that holds no treasure.
constexpr int kNoVillageTreasure = -1;
// The treasure that raises the interest rate (the VIP Badge).
constexpr int kInterestTreasure = 41;

// One random value per call (CRandom::Rand in the game).
using DrawFunction = std::function<std::uint32_t()>;

// Draws the treasure a village yields: the treasures are examined in order, each with a fresh value
// reduced by the weight still left. Returns the treasure (kNoVillageTreasure when the table were
// exhausted, which its total rules out).
int DrawVillageTreasure(const DrawFunction& draw);

// Whether the villages yield nothing today: the village strike of the week (Event::kWeekStrike), or the
// boss event of area 2.
bool VillageIncomeStopped(const GameWork::TURN& turn);

// The start of a day for every village a player (0-3) owns whose villagers are not on strike
// (status 31 of the owner is 0): the income adds to the total (kept within 0-999999), and with a
// chance of (lv x 4 + 4) in 100 the village yields a treasure. Draws from draw in village order.
void PayVillageIncome(const DrawFunction& draw);

// The week's interest on savings: a hundredth of them (rounded toward zero) times 5 with the VIP
// Badge, else times 3.
int SavingsInterest(int savings, bool vipBadge);
// Adds the interest to player's savings (9 digits, never below 0); nothing when they are 0.
void PaySavingsInterest(int player);

} // namespace Game
