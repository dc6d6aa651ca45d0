// The Field Warp's ripple: the strip the user's character is drawn through is 56 rows high, and
// each ripple step shifts every row sideways by a whole number of layout units from a sine wave
// that runs along the rows and moves on with the phase counter. The smaller the divisor, the
// stronger the wobble: 4096 leaves every row in place, 2048 moves rows by one unit at most, 520
// by up to seven.
#pragma once

namespace GameWork {

inline constexpr int kRippleRows = 56;
// Degrees the wave advances per row and per phase; 18 phases make one turn.
inline constexpr int kRippleDegrees = 20;
inline constexpr int kRipplePhases = 36;

// Row k's offset at phase counter p and divisor d: the integer part of
// sin((20 (p mod 36) + 20 k) degrees) / d × 4096.
int RippleOffset(int phase, int row, int divisor);

} // namespace GameWork
