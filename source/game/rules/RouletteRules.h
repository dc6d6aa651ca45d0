// The rules of the movement roulette: the draw of the wheels, the halving of high numbers, the
// needles' schedule and the arcs of the seven numbers, and the wheels' layout. A wheel is a ring of
// the numbers 0-6; its value is drawn before anything turns, and its needle then decelerates along a
// fixed schedule that always ends inside the arc of that value.
#pragma once

#include <array>
#include <cstdint>

namespace Game {

constexpr int kRouletteMaxWheels = 5;
constexpr int kRouletteNumbers = 7;
// 20.12 fixed point: one degree.
constexpr std::int32_t kRouletteDegree = 0x1000;
// The needle's speed until it slows down: 16 degrees a frame.
constexpr std::int32_t kRouletteSpinSpeed = 0x10000;
// What slowing takes off the speed each frame: a quarter degree.
constexpr std::int32_t kRouletteSlowStep = 0x400;
// The board map on which a wheel never shows 0, and the square kind that does the same.
constexpr int kRouletteNoZeroMap = 6;
constexpr int kRouletteNoZeroSquare = 51;
// The maps on which the cold-snap week (TURN w_event) halves the numbers, the square kind that
// halves them anywhere, and the treasure that prevents halving (Snow Gloves).
constexpr int kHeavySnowMaps = 4;
constexpr int kHalvingSquare = 16;
constexpr int kSnowGlovesTreasure = 27;

struct RouletteNumber {
    // The extra crawl of a needle is drawn below this.
    int spinModulus;
    // The needle angle (degrees x 4096) at which the slowing down begins.
    std::int32_t stopAngle;
};
extern const std::array<RouletteNumber, kRouletteNumbers> RouletteTable;

// What the draw gives each of the five wheels.
struct RouletteDraw {
    std::array<int, kRouletteMaxWheels> value{};
    std::array<int, kRouletteMaxWheels> extra{};
};

// Draws all five wheels from CRandom, in order, whatever the number of wheels shown, so that the
// number of draws never depends on it. A wheel's value is a draw mod 7; a 0 is drawn again once,
// and on map kRouletteNoZeroMap or square kind kRouletteNoZeroSquare a second 0 becomes 1 + a draw
// mod 6. A forced value (not -1) replaces the value but not its draws. Then extra := a draw mod the
// value's spin modulus.
RouletteDraw DrawRoulette(int map, int squareKind,
                          const std::array<std::int32_t, kRouletteMaxWheels>& forced);

// Whether numbers 4, 5 and 6 count as 1, 2 and 3: in the heavy-snow week on the maps below 4, or
// on a square of the halving kind, unless the player holds the Snow Gloves.
bool RouletteHalved(bool snowGloves, int worldEvent, int map, int squareKind);
// The number a wheel counts and shows for its value.
int RouletteShownValue(int value, bool halved);
// The sum of the first wheels values as they count.
int RouletteTotal(const std::array<int, kRouletteMaxWheels>& value, int wheels, bool halved);

// The number whose arc holds a needle angle in degrees (0 at the top, clockwise): 0 for a <= 12 or
// a > 348, 1 up to 60, 2 up to 126, 3 up to 180, 4 up to 234, 5 up to 300, 6 up to 348. The angle
// is compared as trunc(a x 4096).
int RouletteArcOf(float angle);

// One wheel's needle.
struct RouletteNeedle {
    float angle = 0.0f;
    std::int32_t speed = kRouletteSpinSpeed;
    std::int32_t extra = 0;
    bool slowing = false;
    int index = 0;
};
// One frame of a needle whose wheel shows value; decided once the decide press was taken. Slows
// down by a quarter degree a frame once the decided needle has passed its stop angle, crawls extra
// frames at one degree a frame and stops. Returns whether the number under the needle changed.
bool StepRouletteNeedle(RouletteNeedle& needle, int value, bool decided);

// The layout row of a count of wheels: 1 for 3 and 5 wheels, else 0.
int RouletteLayoutRow(int wheels);
struct RoulettePoint {
    int x, y;
};
// Sprite coordinates of the wheels' centres by layout row and wheel.
extern const std::array<std::array<RoulettePoint, kRouletteMaxWheels>, 2> RouletteWheelPositions;
// Offsets of the numbers 0-6 from their wheel's centre.
extern const std::array<RoulettePoint, kRouletteNumbers> RouletteNumberOffsets;

} // namespace Game
