// The rules of the Spite 'Em spells that need no scene: the links of the Status Storm chain and the
// bits they leave in the target's `flg`, the ailments of Mean Missile, the ellipse the ailment
// sprites circle on, and the CRandom draws of Mad Mirage's ghosts and Beast Tamer's sprites. The
// draws place sprites only, but they advance the shared generator, so every machine makes them in
// the same number and order.
#pragma once

#include <array>
#include <optional>

namespace GameWork::SpiteRules {

// One link of the Status Storm chain: the status it inflicts (through PlSetStatus), the chain bit it
// sets and the bit it clears (0 for the first link).
struct StormLink {
    int status;
    unsigned int set;
    unsigned int clear;
};
// Links 0 (the cast: fear) to 5 (poison); nothing for any other number.
std::optional<StormLink> StormLinkOf(int link);
// The chain bits of flg after link: the link's bit set, the one before cleared. A link outside 0-5
// leaves flg as it is.
unsigned int AfterStormLink(unsigned int flg, int link);

// Mean Missile's ailments, written in this order; only fear, footsore, the seal and all stats down
// draw their length.
inline constexpr std::array<int, 7> kMissileAilments{2, 3, 5, 6, 7, 8, 22};

// Where an ailment sprite circling at angle theta (degrees) stands: (trunc(32 sin), -18 - trunc(16
// cos)), in double precision.
struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};
Point RingPoint(int theta);

// One frame of Mad Mirage's ghosts: one draw; on r % 16 == 0 the first of the six ghost places that
// is free (shown[j] false) gets a ghost at (r % 48 - 24, r % 48 - 32), drawn y first. With all six
// shown nothing more is drawn. The answer is the place and its point, or nothing.
struct Ghost {
    int place;
    Point at;
};
std::optional<Ghost> DrawMirageGhost(const std::array<bool, 6>& shown);

// Beast Tamer's falling sprite: x = r % 64 - 32, then the sway angle r % 360, then y = r % 48 - 170.
struct Falling {
    int x;
    int angle;
    int y;
};
Falling DrawTamerFalling();
// The target of flying sprite i (0-9): i < 5 flies to the left (r % 2 != 0) or right edge at
// height r % 256 - 128; the others to x = r % 320 - 160 at the top (r % 2 != 0) or bottom edge.
Point DrawTamerFlight(int i);

} // namespace GameWork::SpiteRules
