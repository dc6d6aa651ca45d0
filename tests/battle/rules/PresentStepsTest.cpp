// The arithmetic of the battle camera, lights and timed works, against values worked out by hand.
#include "battle/rules/present/CameraSteps.h"
#include "battle/rules/present/LightSteps.h"
#include "battle/rules/present/WorkSteps.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace PresentStepsTestLocal {

using Battle::Int3;

TEST(BattleCamera, AngleStepsTurnTheShorterWayAndRoundUpALargeRemainder) {
    struct Case {
        float target, current;
        int frames;
        float step, targetAfter, currentAfter;
    } cases[] = {
        {90, 0, 20, 5.5f, 90, 0},     // 4.5 with a remainder of 10 > 8: one degree more
        {30, 0, 4, 8.5f, 30, 0},      // 7.5, remainder 2 > 1
        {30, 0, 10, 3.0f, 30, 0},     // no remainder
        {45, 0, 1, 45.0f, 45, 0},     // one frame: the whole turn
        {10, 350, 20, 1.0f, 370, 350},  // through 360: the target is raised
        {350, 10, 20, -1.0f, 350, 370}, // the other way: the current angle is raised
        {0, 0, 5, 0.0f, 0, 0},
        {0, 90, 20, -4.5f, 0, 90},    // a negative remainder never rounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " over " << c.frames);
        float target = c.target, current = c.current;
        EXPECT_FLOAT_EQ(Battle::CalcAngleStep(target, current, c.frames), c.step);
        EXPECT_EQ(target, c.targetAfter);
        EXPECT_EQ(current, c.currentAfter);
    }
}

TEST(BattleCamera, AnAzimuthTweenFrom350To10PassesThrough360AndIsAppliedWrapped) {
    float target = 10, current = 350;
    float step = Battle::CalcAngleStep(target, current, 20);
    std::vector<float> applied;
    for (int pass = 0; pass < 22; ++pass) {
        Battle::AdvanceTweenValue(current, step, target);
        applied.push_back(Battle::WrapAppliedAngle(current));
    }
    const std::vector<float> expected{351, 352, 353, 354, 355, 356, 357, 358, 359, 0, 1,
                                      2,   3,   4,   5,   6,   7,   8,   9,   10,  10, 10};
    EXPECT_EQ(applied, expected);
    EXPECT_EQ(step, 0.0f);
    EXPECT_EQ(current, 370.0f); // the stored angle keeps its size
}

TEST(BattleCamera, TweenValuesStopOnTheirTarget) {
    float value = 0, step = 7;
    Battle::AdvanceTweenValue(value, step, 10);
    EXPECT_EQ(value, 7);
    Battle::AdvanceTweenValue(value, step, 10);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(step, 0);
    // A zero step leaves a value short of its target where it is.
    value = 3;
    Battle::AdvanceTweenValue(value, step, 10);
    EXPECT_EQ(value, 3);
    // The distance with a zero step ends on the target once it stands at or beyond it.
    float distance = 12, distanceStep = 0;
    Battle::AdvanceTweenDistance(distance, distanceStep, 10);
    EXPECT_EQ(distance, 10);
    distance = 5;
    Battle::AdvanceTweenDistance(distance, distanceStep, 10);
    EXPECT_EQ(distance, 5);
    distanceStep = -3;
    distance = 12;
    Battle::AdvanceTweenDistance(distance, distanceStep, 10);
    EXPECT_EQ(distance, 10);
    EXPECT_EQ(distanceStep, 0);
}

TEST(BattleCamera, RelativeAnglesWrapBelowZeroAndLookAtPointsFloor) {
    EXPECT_EQ(Battle::WrapRelativeAngle(10.0f - 30.0f), 340.0f);
    EXPECT_EQ(Battle::WrapRelativeAngle(0.0f), 0.0f);
    EXPECT_EQ(Battle::WrapRelativeAngle(400.0f), 400.0f);
    EXPECT_EQ(Battle::WrapAppliedAngle(359.5f), 359.5f);
    EXPECT_EQ(Battle::WrapAppliedAngle(360.0f), 0.0f);
    std::array<float, 4> point{10.7f, -200.2f, 0.5f, 1.0f};
    Battle::FloorLookAt(point);
    EXPECT_EQ(point, (std::array<float, 4>{10, -201, 0, 1}));
}

TEST(BattleCamera, AShakeFlipsAndShrinksAndEndsOnePassAfterItReachesRest) {
    struct Case {
        float shrink;
        std::vector<float> x, y;
    } cases[] = {
        {1.0f, {5, -4, 3, -2, 1, 0, 0, 0, 0, 0, 0}, {-10, 9, -8, 7, -6, 5, -4, 3, -2, 1, 0}},
        {2.0f, {5, -3, 1, 0, 0, 0}, {-10, 8, -6, 4, -2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shrink);
        std::array<float, 3> shake{5, -10, 10};
        std::vector<float> x, y;
        bool ended = false;
        for (int pass = 0; pass < 50 && !ended; ++pass) {
            x.push_back(shake[0]);
            y.push_back(shake[1]);
            ended = Battle::StepShake(shake, c.shrink);
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST(BattleLights, StageLightingAndItsPercentages) {
    struct Case {
        int stage, from, to;
        std::int32_t ambientFrom, ambientTo, lightFrom, lightTo;
    } cases[] = {
        {2, 100, 50, 1638, 819, 153, 76},   // the darkening of an effect: 76.5 truncates
        {0, 100, 100, 2048, 2048, 204, 204},
        {36, 100, 100, 2252, 2252, 178, 178},
        {48, 50, 100, 1024, 2048, 102, 204},
        {44, 0, 33, 0, 540, 0, 50},         // 1638 x 33 / 100 = 540.54, 153 x 33 / 100 = 50.49
        {49, 100, 100, 2048, 2048, 204, 204}, // no such stage: stage 0's lighting
        {-1, 100, 100, 2048, 2048, 204, 204},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const Battle::LightingLevels l = Battle::LightingFor(c.stage, c.from, c.to);
        EXPECT_EQ(l.ambientFrom, Int3({c.ambientFrom, c.ambientFrom, c.ambientFrom}));
        EXPECT_EQ(l.ambientTo, Int3({c.ambientTo, c.ambientTo, c.ambientTo}));
        EXPECT_EQ(l.lightFrom, Int3({c.lightFrom, c.lightFrom, c.lightFrom}));
        EXPECT_EQ(l.lightTo, Int3({c.lightTo, c.lightTo, c.lightTo}));
    }
}

// Passes until all three components of a tween from `from` to `to` over `frames` have arrived.
int PassesToArrive(std::int32_t from, std::int32_t to, int frames, Int3* step = nullptr) {
    Int3 current{from, from, from};
    const Int3 target{to, to, to};
    const Int3 s = Battle::TweenStep(target, current, frames);
    if (step) *step = s;
    for (int pass = 1; pass < 1000; ++pass)
        if (Battle::StepToward3(target, s, current) == 3) {
            EXPECT_EQ(current, target);
            return pass;
        }
    return -1;
}

TEST(BattleLights, TweenStepsTruncateAndTheLastStepIsCutAtTheTarget) {
    struct Case {
        const char* what;
        std::int32_t from, to;
        int frames;
        std::int32_t step;
        int passes;
    } cases[] = {
        {"stage 2's ambient to 50 %", 1638, 819, 60, -13, 63},           // 13 x 63 = 819 exactly
        {"stage 2's light to 50 %", 153 * 4096, 76 * 4096, 60, -5256, 61}, // 5256 x 60 falls 32 short
        {"a fade in of ambient 2048", 0, 2048, 30, 68, 31},              // 2040 after 30 passes
        {"a fade out of ambient 2048", 2048, 0, 30, -68, 31},
        {"no change", 500, 500, 10, 0, 1},
        {"frames 0 count as one", 0, 100, 0, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Int3 step{};
        EXPECT_EQ(PassesToArrive(c.from, c.to, c.frames, &step), c.passes);
        EXPECT_EQ(step[0], c.step);
    }
}

TEST(BattleLights, StepToward3CountsArrivedComponentsOneByOne) {
    Int3 current{0, 10, 5};
    EXPECT_EQ(Battle::StepToward3({4, 4, 5}, {2, -2, 0}, current), 1); // only the zero step at its target
    EXPECT_EQ(current, Int3({2, 8, 5}));
    EXPECT_EQ(Battle::StepToward3({4, 4, 5}, {2, -2, 0}, current), 2);
    EXPECT_EQ(current, Int3({4, 6, 5}));
    EXPECT_EQ(Battle::StepToward3({4, 4, 5}, {2, -2, 0}, current), 3);
    // A zero step short of its target never arrives.
    current = {3, 3, 3};
    EXPECT_EQ(Battle::StepToward3({5, 5, 5}, {0, 0, 0}, current), 0);
}

TEST(BattleLights, ColourStepsInFixedPointArriveOnTheWholeUnit) {
    // 204 x 4096 / 20 = 41779.2: 20 steps stand at 203.99 and the 21st arrives.
    Int3 current{0, 0, 0};
    const Int3 target{204, 0, 255};
    const Int3 step{41779, 0, 255 * 4096 / 20};
    int passes = 0;
    while (Battle::StepColourToward3(target, step, current) != 3 && passes < 100)
        ++passes;
    EXPECT_EQ(passes + 1, 21);
    EXPECT_EQ(current, Int3({204 * 4096, 0, 255 * 4096}));
    // Falling: arrived once the whole part is at the target.
    current = {10 * 4096, 0, 0};
    EXPECT_EQ(Battle::StepColourToward3({5, 0, 0}, {-4096 * 5, 0, 0}, current), 3);
    EXPECT_EQ(current[0], 5 * 4096);
}

TEST(BattleLights, PointLightsFadeWithDistanceAndSkipAModelOnTheLight) {
    const Int3 full{255 * 4096, 255 * 4096, 0};
    struct Case {
        std::array<float, 3> light;
        float colour;
        std::array<float, 3> direction;
    } cases[] = {
        {{300, 0, 400}, 0.5f, {0.6f, 0.0f, 0.8f}},  // 500 away: half
        {{0, -100, 0}, 0.9f, {0.0f, -1.0f, 0.0f}},   // 100 above (y grows downwards)
        {{0, 0, 1000}, 0.0f, {0.0f, 0.0f, 1.0f}},    // 1000 away: nothing
        {{0, 3000, 0}, 0.0f, {0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.light[2]);
        const auto share = Battle::PointLightFor({0, 0, 0}, c.light, full);
        ASSERT_TRUE(share.has_value());
        EXPECT_FLOAT_EQ(share->colour[0], c.colour);
        EXPECT_FLOAT_EQ(share->colour[1], c.colour);
        EXPECT_FLOAT_EQ(share->colour[2], 0.0f);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(share->direction[i], c.direction[i], 1e-6f);
    }
    EXPECT_FALSE(Battle::PointLightFor({5, -20, 7}, {5, -20, 7}, full).has_value());
}

TEST(BattleWorks, ATextureScrollWrapsWithoutAJump) {
    std::vector<std::int32_t> offsets;
    std::int32_t offset = 0;
    for (int frame = 0; frame < 23; ++frame)
        offsets.push_back(offset = Battle::StepTextureScroll(offset, 3, 64));
    std::vector<std::int32_t> expected;
    for (std::int32_t o = 61; o >= 1; o -= 3)
        expected.push_back(o);
    expected.push_back(62);
    expected.push_back(59);
    EXPECT_EQ(offsets, expected);
    // The other way: past the length it comes back by one length; the length itself stays.
    EXPECT_EQ(Battle::StepTextureScroll(62, -3, 64), 1);
    EXPECT_EQ(Battle::StepTextureScroll(61, -3, 64), 64);
}

TEST(BattleWorks, APaletteCycleStepsEveryPeriodAndWrapsToRowZero) {
    // Period 5 scaled by the fast-mode factor 2.
    Battle::PaletteCycle cycle{0, 4, 10, 10};
    std::vector<std::array<int, 2>> steps; // frame, row
    for (int frame = 1; frame <= 50; ++frame)
        if (Battle::StepPaletteCycle(cycle)) steps.push_back({frame, cycle.row});
    EXPECT_EQ(steps, (std::vector<std::array<int, 2>>{{10, 1}, {20, 2}, {30, 3}, {40, 0}, {50, 1}}));
    // A period of 0 or 1 steps every frame.
    Battle::PaletteCycle fast{0, 2, 0, 0};
    EXPECT_TRUE(Battle::StepPaletteCycle(fast));
    EXPECT_TRUE(Battle::StepPaletteCycle(fast));
    EXPECT_EQ(fast.row, 0);
}

} // namespace PresentStepsTestLocal
