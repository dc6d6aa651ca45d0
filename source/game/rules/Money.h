// Money and the other values with a digit limit.
#pragma once

#include <cstdint>

namespace Game {

// The largest amount of money, and the limit of totals and treasure values.
constexpr int kMoneyLimit = 999999999;

// Results of AddCapped.
enum CapResult : int { kCapNone = 0, kCapHigh = 1, kCapLow = 2 };

// value += delta with an N-digit limit (10^N - 1). Mode 0 keeps the value above 0 (a sum of 0 or
// less gives 0), mode 1 above -(10^N - 1) (debts), other modes have no lower limit. Returns
// kCapHigh or kCapLow when the sum was clamped, else kCapNone. The value never leaves the int range.
int AddCapped(int& value, std::int64_t delta, int digits, int mode);
// A sum kept within -999999999 to 999999999.
int ClampMoney(std::int64_t sum);

// True when player's money is below amount.
bool IsShortOfMoney(int player, int amount);
// AddCapped on the current fighter's money with 9 digits and debts allowed.
int AddCurrentMoney(std::int64_t delta);
// Per area and player, the total of the villages the player owns, into the bank records (each
// within 0 to 999999999).
void SumVillageValues();

} // namespace Game
