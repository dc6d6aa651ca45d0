// The rules of the hitman's visit: his fees by the week, the course a computer player buys, the
// length of each contract, the fee of turning a contract onto another player, and the target a
// computer player names (drawn from CRandom for every acting player, so all machines draw alike).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Event::HitmanRules {

// Contract lengths in days: the free offer, and a contract turned onto another player.
constexpr int kFreeContractDays = 9999;
constexpr int kRedirectedDays = 21;
// The board map on which the hitman works for nothing.
constexpr int kFreeMap = 6;
// The counter-offer costs this many times the fee of the contract on the acting player.
constexpr int kCounterOfferFactor = 3;
// Limit of a fee and of the money.
constexpr std::int64_t kMoneyLimit = 999'999'999;

// The fees for one, two and three weeks in game week week.
std::array<int, 3> Fees(int week);

// The row a computer player picks in the course window with money (3 weeks, 2 weeks, 1 week: the
// first whose fee times 1.5 the money reaches).
int CpuCourse(std::int64_t money, const std::array<int, 3>& fees);

// The days a contract of course row 0-2 lasts: 8, 15, 22.
int ContractDays(int course);

// Three times the fee paid for the contract on the acting player, computed in 64 bits and held
// within the money limit.
int CounterOfferFee(int paidFee);

// The players in index order without the acting one: the rows of the target window.
std::vector<int> TargetRows(int acting);

// The computer's target: Rand() % player count until the player is neither the acting one nor
// his alliance partner. With no such player nothing is drawn and the first other player is taken.
int DrawTarget(int acting);

} // namespace Event::HitmanRules
