// The hit-sound choice, the voice table and one frame of a fighter's travel, against values worked
// out by hand.
#include "battle/rules/present/MotionSteps.h"
#include "battle/rules/present/SoundTables.h"

#include <gtest/gtest.h>

#include <array>

namespace SoundAndMotionTestLocal {

TEST(HitSounds, DamageMissAndTheAttackEffectsOwnSound) {
    struct Case {
        int damage, sound, effect, expected;
    } cases[] = {
        {0, 200, 456, 11},  // no damage
        {-5, 200, 456, 122}, // a miss
        {-1, 173, 456, 122},
        {30, 200, 456, 200}, // the script's own sound
        {30, 173, 456, 116}, // the effect's sound
        {30, 173, -1, -1},   // an effect the map does not hold: nothing
        {30, 173, 460, -1},
        {1, 173, 416, 23},
        {9999, 173, 479, 120},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Battle::HitSoundFor(c.damage, c.sound, c.effect), c.expected)
            << c.damage << " " << c.sound << " " << c.effect;
    // Every pair of the map.
    const std::array<std::array<int, 2>, 19> pairs{{{416, 23},  {424, 86},  {429, 90},  {434, 132}, {456, 116},
                                                    {457, 116}, {458, 116}, {459, 107}, {462, 107}, {463, 108},
                                                    {464, 109}, {465, 110}, {466, 111}, {467, 112}, {468, 113},
                                                    {469, 114}, {470, 115}, {478, 119}, {479, 120}}};
    for (const auto& [effect, sound] : pairs)
        EXPECT_EQ(Battle::HitSoundFor(10, Battle::kHitSoundOfEffect, effect), sound) << effect;
}

TEST(SlotVoices, KeysBySetAndKindAndNothingOutsideTheTable) {
    EXPECT_EQ(Battle::SlotVoiceKeys(0, 0), (std::array<int, 2>{8020, 67}));
    EXPECT_EQ(Battle::SlotVoiceKeys(0, 3), (std::array<int, 2>{8795, 280}));
    EXPECT_EQ(Battle::SlotVoiceKeys(5, 3), (std::array<int, 2>{2667, 111}));
    EXPECT_EQ(Battle::SlotVoiceKeys(3, 5), (std::array<int, 2>{9334, 53}));
    EXPECT_EQ(Battle::SlotVoiceKeys(7, 6), (std::array<int, 2>{9589, 120}));
    for (const auto& [set, kind] : std::array<std::array<int, 2>, 4>{{{8, 0}, {-1, 0}, {0, 7}, {0, -1}}})
        EXPECT_EQ(Battle::SlotVoiceKeys(set, kind), (std::array<int, 2>{-1, -1})) << set << " " << kind;
}

// Moves the position by the velocity as the model object does in its draw, then steps the motion;
// the frames until every axis has arrived (at most limit), counting the landings.
struct Flight {
    int frames = -1;
    int landings = 0;
    float highest = 0.0f;
};
Flight Fly(std::array<float, 4> position, std::array<float, 4> velocity, std::array<float, 3> target, bool straight,
           float ground, int limit = 500) {
    Flight flight;
    for (int frame = 1; frame <= limit; ++frame) {
        for (std::size_t i = 0; i < 3; ++i)
            position[i] += velocity[i];
        flight.highest = std::min(flight.highest, position[1]);
        const Battle::MotionStep step = Battle::StepFighterMotion(position, velocity, target, straight, ground);
        flight.landings += step.landed ? 1 : 0;
        if (step.arrived == Battle::kArrivedAll) {
            flight.frames = frame;
            EXPECT_EQ(position[0], target[0]);
            EXPECT_EQ(position[1], target[1]);
            EXPECT_EQ(position[2], target[2]);
            EXPECT_EQ(velocity, (std::array<float, 4>{0, 0, 0, 1}));
            return flight;
        }
    }
    return flight;
}

TEST(FighterMotion, AJumpRisesFallsBackUnderGravityAndLandsOnce) {
    // Launched upward (y grows downwards) with nothing to do on x and z: it rises while gravity
    // eats its speed, comes back down and stops at the floor with one landing.
    const Flight jump = Fly({0, 0, 0, 1}, {0, -20, 0, 1}, {0, 0, 0}, false, 0.0f);
    ASSERT_GT(jump.frames, 20);
    EXPECT_LT(jump.frames, 40);
    EXPECT_LT(jump.highest, -100.0f);
    EXPECT_EQ(jump.landings, 1);
    // A jump forward lands on its target, not before it reaches x.
    const Flight leap = Fly({-600, 0, 0, 1}, {40, -20, 0, 1}, {200, 0, 0}, false, 0.0f);
    EXPECT_GT(leap.frames, 0);
    EXPECT_EQ(leap.landings, 1);
    // A straight move (a run on the floor) has no gravity and no landing.
    const Flight run = Fly({-600, 0, 0, 1}, {40, 0, 0, 1}, {500, 0, 0}, true, 0.0f);
    EXPECT_EQ(run.frames, 28);
    EXPECT_EQ(run.landings, 0);
    // On a raised ground the fall ends at the target height, not on the floor: no landing dust.
    const Flight ledge = Fly({0, -200, 0, 1}, {0, 5, 0, 1}, {0, -100, 0}, false, -100.0f);
    EXPECT_EQ(ledge.frames, 10);
    EXPECT_EQ(ledge.landings, 0);
}

TEST(FighterMotion, ArrivalByAxisGravityCapAndUpwardMovesNeverArriveWithoutStraight) {
    std::array<float, 4> position{10, -50, 0, 1}, velocity{5, -3, 0, 1};
    // x has not reached 20; z is still; y rises (negative) and so has not arrived though it is
    // past the target.
    Battle::MotionStep step = Battle::StepFighterMotion(position, velocity, {20, -100, 0}, false, 0.0f);
    EXPECT_EQ(step.arrived, Battle::kArrivedZ);
    EXPECT_FLOAT_EQ(velocity[1], -3.0f + Battle::kGravityStep);
    // Past the target in the direction of travel: snapped and stopped.
    position = {25, -50, 0, 1}, velocity = {5, 49.5f, 0, 1};
    step = Battle::StepFighterMotion(position, velocity, {20, 0, 0}, false, 0.0f);
    EXPECT_EQ(step.arrived, Battle::kArrivedX | Battle::kArrivedZ);
    EXPECT_EQ(position[0], 20.0f);
    EXPECT_EQ(velocity[1], Battle::kMaxFallSpeed);
    // Straight: a y move upward arrives when it passes the target.
    position = {0, -110, 0, 1}, velocity = {0, -10, 0, 1};
    step = Battle::StepFighterMotion(position, velocity, {0, -100, 0}, true, 0.0f);
    EXPECT_EQ(step.arrived, Battle::kArrivedAll);
    EXPECT_EQ(position[1], -100.0f);
}

} // namespace SoundAndMotionTestLocal
