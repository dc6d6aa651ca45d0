// The record work of the devil's events on the world: which villages Regression lowers and the
// armies take, the experience the armies bring, and Market Crash's share of the others' savings with
// its two transfers. Pure record work; the scenes live in gamework/devil/.
#pragma once

#include "gamework/rules/DevilRules.h"

#include <array>

namespace GameWork {

class Param;
class PlayerParam;
class VILLAGE;

namespace DevilWorldRules {

inline constexpr int kMoneyLimit = 999999999;
inline constexpr int kSavingsLimit = 999999999;

// Regression lowers a village of the devil's continent that nobody's monster holds and that stands
// above level 0.
bool RegressionLowers(const VILLAGE& village, int continent);

// Army Attack takes every village of the devil's continent that monsters do not hold yet; Great
// Army Attack (everyContinent) every such village of the open continents.
bool ArmyTakes(const VILLAGE& village, bool everyContinent, int continent, int open);

// The devil's experience after an army's total: exp + total within 0..999999999.
unsigned AddExperience(unsigned exp, long long total);

// The square of each continent (board map 0) that Market Crash shows before the raid.
extern const std::array<DevilRules::Square, DevilRules::kContinents> RaidSquares;

// Market Crash's divisor for one player: CRandom::Rand() % 3 + 2 (a half, a third or a quarter).
int DrawRaidDivisor();
// The amount taken: savings / divisor, truncated toward zero.
int RaidAmount(int savings, int divisor);
// The raid's two transfers: the devil's money + amount within -999999999..999999999, the victim's
// savings - amount within 0..999999999. The victim loses the whole amount even where the devil's
// money is at its limit.
void MoveRaid(Param& devil, PlayerParam& victim, int amount);

} // namespace DevilWorldRules
} // namespace GameWork
