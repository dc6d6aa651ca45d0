// The rules of the dark merchant: how many days the Darkling contract lasts, the soul sale (the
// alliance dissolved and its shared treasure paid to the seller), and the torn background's fan of
// eight triangles with the moves that tear it open. Nothing here draws from CRandom: the event
// draws the computer's answers itself, one before each question that a draw decides.
#pragma once

#include <array>
#include <cstdint>

namespace Event::DarkMerchantRules {

// Days of the Darkling contract from a landing.
constexpr int kLandingDays = 10;
// The treasure count limit.
constexpr int kTreasureCap = 99;
constexpr unsigned kCountMask = 0x7F;
constexpr unsigned kMark = 0x80;

// The days the contract states: 10 from a landing; after the item the week number, or the
// game's devil days when they are set (above 0) and fewer.
int ContractDays(bool landing, int week, int devilDays);

// The soul sale of `player`: the partner read, both partners' `union_d` 0 and `union_p` -1, then
// every treasure of the pool `union_t` added to the seller's (count capped at 99, the seller's mark
// kept) and the pool cleared. `union_t` stays. Nothing happens without a partner.
void SellSoul(int player);

// One corner of a triangle of the torn background: screen position and texture coordinates.
struct FanPoint {
    float x, y, u, v;
};
inline constexpr int kFanTriangles = 8;
inline constexpr int kFanVertices = 3 * kFanTriangles;
using Fan = std::array<FanPoint, kFanVertices>;

// The fan around the centre (W/2, 0.41944444·H) over a screen of width w and height h: triangle
// k is (outer point k, centre, outer point k+1); each triangle has its own copy of every point.
Fan MakeFan(float w, float h);
// The left side d further left and the right side d further right (the centre copies and the
// edges' middle points); the corners never move.
void TearSides(Fan& fan, float d);
// The top and bottom middle points: the left copies d further left, the right copies d right.
void TearMiddles(Fan& fan, float d);

// The darkening's grey levels: 254 down by 4 while at least 88 (42 levels, the last 90).
constexpr int kFirstGrey = 254, kGreyStep = 4, kLastGrey = 88;
// The colour word of a grey level.
constexpr std::uint32_t Grey(int v) {
    return 0xFF000000u | static_cast<std::uint32_t>(v) * 0x10101u;
}

} // namespace Event::DarkMerchantRules
