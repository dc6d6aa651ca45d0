/*
 * Settles each wheel's result before its needle moves, so the spin only acts out a known value.
 * DrawRoulette yields a value and a crawl length per wheel, and the crawl has to reach
 * needle.extra, which starts at 0. StepRouletteNeedle then plays the schedule in RouletteTable one
 * frame at a time, while RouletteTotal needs only the values.
 */
#include "game/rules/RouletteRules.h"

#include "event/base/WeekEventState.h"
#include "random/CRandom.h"

namespace Game {

namespace RouletteRulesLocal {

constexpr std::int32_t Degrees(int d) {
    return d * kRouletteDegree;
}

int DrawWheel(int map, int squareKind) {
    int v = int(CRandom::Rand() % 7);
    // The second try cuts the chance of a 0 from about 1 in 7 to about 1 in 49.
    if (v == 0) v = int(CRandom::Rand() % 7);
    if (v == 0 && (map == kRouletteNoZeroMap || squareKind == kRouletteNoZeroSquare))
        v = 1 + int(CRandom::Rand() % 6);
    return v;
}

} // namespace RouletteRulesLocal

// From the frame that meets stopAngle, a needle covers 16 degrees and then 501.5 while slowing,
// which is 157.5 past a full turn. For value 0 that is 192 + 157.5 = 349.5, and the longest crawl
// adds 18 to reach 7.5, still in arc 0. Speeds, moduli and arc limits must change together.
const std::array<RouletteNumber, kRouletteNumbers> RouletteTable{{
    {20, RouletteRulesLocal::Degrees(192)},
    {38, RouletteRulesLocal::Degrees(224)},
    {52, RouletteRulesLocal::Degrees(272)},
    {42, RouletteRulesLocal::Degrees(336)},
    {42, RouletteRulesLocal::Degrees(32)},
    {52, RouletteRulesLocal::Degrees(80)},
    {38, RouletteRulesLocal::Degrees(144)},
}};

const std::array<std::array<RoulettePoint, kRouletteMaxWheels>, 2> RouletteWheelPositions{{
    {{{0, 64}, {0, -64}, {72, 0}, {-72, 0}, {0, 0}}},
    {{{-48, 64}, {48, 64}, {0, -64}, {-88, -24}, {88, -24}}},
}};

const std::array<RoulettePoint, kRouletteNumbers> RouletteNumberOffsets{{
    {0, -34},
    {21, -25},
    {29, 2},
    {14, 26},
    {-14, 26},
    {-29, 2},
    {-21, -25},
}};

RouletteDraw DrawRoulette(int map, int squareKind,
                          const std::array<std::int32_t, kRouletteMaxWheels>& forced) {
    RouletteDraw draw;
    for (int k = 0; k < kRouletteMaxWheels; ++k) {
        int v = RouletteRulesLocal::DrawWheel(map, squareKind);
        // A preset value outside the ring would have no arc to land in: it is not used.
        const std::int32_t preset = forced[std::size_t(k)];
        if (preset >= 0 && preset < kRouletteNumbers) v = preset;
        draw.value[std::size_t(k)] = v;
        draw.extra[std::size_t(k)] =
            int(CRandom::Rand() % std::uint32_t(RouletteTable[std::size_t(v)].spinModulus));
    }
    return draw;
}

bool RouletteHalved(bool snowGloves, int worldEvent, int map, int squareKind) {
    if (snowGloves) return false;
    return (worldEvent == Event::kWeekColdSnap && map < kHeavySnowMaps) || squareKind == kHalvingSquare;
}

int RouletteShownValue(int value, bool halved) {
    return halved && value >= 4 ? value - 3 : value;
}

int RouletteTotal(const std::array<int, kRouletteMaxWheels>& value, int wheels, bool halved) {
    int total = 0;
    for (int k = 0; k < wheels && k < kRouletteMaxWheels; ++k)
        total += RouletteShownValue(value[std::size_t(k)], halved);
    return total;
}

int RouletteArcOf(float angle) {
    const auto a = static_cast<std::int32_t>(angle * float(kRouletteDegree));
    if (a <= RouletteRulesLocal::Degrees(12) || a > RouletteRulesLocal::Degrees(348)) return 0;
    if (a <= RouletteRulesLocal::Degrees(60)) return 1;
    if (a <= RouletteRulesLocal::Degrees(126)) return 2;
    if (a <= RouletteRulesLocal::Degrees(180)) return 3;
    if (a <= RouletteRulesLocal::Degrees(234)) return 4;
    if (a <= RouletteRulesLocal::Degrees(300)) return 5;
    return 6;
}

bool StepRouletteNeedle(RouletteNeedle& needle, int value, bool decided) {
    if (decided && needle.speed > kRouletteDegree) {
        if (needle.slowing) needle.speed -= kRouletteSlowStep;
        const auto a = static_cast<std::int32_t>(needle.angle * float(kRouletteDegree));
        // Equality works because a needle starting at 0 moves 16 degrees a frame: laps alternate
        // between angles 8 off and exact multiples of 16, and the stop angles are multiples of 16.
        if (a == RouletteTable[std::size_t(value)].stopAngle) needle.slowing = true;
    }
    if (needle.speed == kRouletteDegree) {
        // An extra of 0 or 1 stops the needle on this same frame; 19 gives 18 more moves of one
        // degree.
        needle.extra -= 1;
        if (needle.extra <= 0) needle.speed = 0;
    }
    needle.angle += float(needle.speed) / float(kRouletteDegree);
    if (needle.angle > 360.0f) needle.angle -= 360.0f;
    const int before = needle.index;
    needle.index = RouletteArcOf(needle.angle);
    return needle.index != before;
}

int RouletteLayoutRow(int wheels) {
    return wheels == 3 || wheels == 5 ? 1 : 0;
}

} // namespace Game
