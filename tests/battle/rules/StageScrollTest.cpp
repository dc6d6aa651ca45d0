// The panorama scroll of a battle stage for a camera, worked out by hand: one full turn scrolls the
// 3072-pixel panorama once, and the pitch and the eye height move it vertically from 768.
#include "battle/rules/StageScroll.h"

#include <gtest/gtest.h>

#include <cmath>

namespace StageScrollTestLocal {

using Battle::StageScroll;

// The panorama width handed to StageScroll in pixels; a quarter turn is therefore 3072 / 4 = 768.
constexpr float kWidth = 3072.0f;

// Gives a target point 1000 units from an eye at x = z = 0. Yaw 0 looks along +z and 90 along +x,
// and Y grows downwards, so looking down adds to Y. eyeY must equal the height of the eye used
// with it, or the pitch changes too.
std::array<float, 4> Toward(float yawDegrees, float downDegrees, float eyeY = 0.0f) {
    const float yaw = yawDegrees * 3.14159265f / 180.0f, down = downDegrees * 3.14159265f / 180.0f;
    return {1000.0f * std::cos(down) * std::sin(yaw), eyeY + 1000.0f * std::sin(down),
            1000.0f * std::cos(down) * std::cos(yaw), 1.0f};
}

TEST(StageScroll, OneTurnOfTheCameraScrollsThePanoramaOnce) {
    struct Case {
        float yaw;
        // Whole pixels, rounded down: 359 degrees is 3063.47 and gives 3063. A negative yaw wraps,
        // so -90 equals 270.
        int x;
    } cases[] = {{0, 0}, {90, 768}, {180, 1536}, {270, 2304}, {-90, 2304}, {45, 384}, {359, 3063}};
    for (const Case& c : cases) {
        const Battle::StageScrollPosition s = StageScroll({0, 0, 0, 1}, Toward(c.yaw, 0), kWidth);
        EXPECT_EQ(s.x, c.x) << "yaw " << c.yaw;
        EXPECT_EQ(s.y, 768) << "yaw " << c.yaw;
    }
}

TEST(StageScroll, PitchAndEyeHeightMoveThePanoramaVertically) {
    struct Case {
        const char* what;
        float down, eyeY;
        // The rows fit 768 + 20 per degree down + eyeY / 10, never below 0: 40 degrees up is 768 -
        // 800 = -32, raised to 0.
        int y;
    } cases[] = {
        {"level at eye height 0", 0, 0, 768},
        {"40 degrees down", 40, 0, 1568},
        {"40 degrees up, raised to 0", -40, 0, 0},
        {"10 degrees up", -10, 0, 568},
        {"level, eye 500 above the floor", 0, -500, 718},
        {"level, eye 8000 above the floor, raised to 0", 0, -8000, 0},
    };
    for (const Case& c : cases) {
        const std::array<float, 4> eye{0, c.eyeY, 0, 1};
        EXPECT_EQ(StageScroll(eye, Toward(0, c.down, c.eyeY), kWidth).y, c.y) << c.what;
    }
}

TEST(StageScroll, ACameraWithoutDirectionLooksAlongZ) {
    const Battle::StageScrollPosition s = StageScroll({5, 0, 5, 1}, {5, 0, 5, 1}, kWidth);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 768);
    EXPECT_EQ(StageScroll({0, 0, 0, 1}, Toward(90, 0), 0.0f).x, 0) << "no background";
}

} // namespace StageScrollTestLocal
