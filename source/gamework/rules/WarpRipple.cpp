/*
 * Computes one row's sideways shift from a sine wave, cut toward zero to a whole number.
 */
#include "gamework/rules/WarpRipple.h"

#include <cmath>

namespace GameWork {

namespace WarpRippleLocal {

constexpr double kPi = 3.14159265358979323846;
constexpr double kScale = 4096.0;

} // namespace WarpRippleLocal

int RippleOffset(int phase, int row, int divisor) {
    if (divisor == 0) return 0;
    // The remainder of a negative phase is negative, so adding a turn count lifts it: -1 becomes
    // 35.
    const int p = ((phase % kRipplePhases) + kRipplePhases) % kRipplePhases;
    const double degrees = double(kRippleDegrees * p + kRippleDegrees * row);
    return int(std::trunc(std::sin(degrees * WarpRippleLocal::kPi / 180.0) / double(divisor) *
                          WarpRippleLocal::kScale));
}

} // namespace GameWork
