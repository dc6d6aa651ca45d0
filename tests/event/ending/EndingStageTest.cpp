// The hall's layout and the king's walk, worked out from the placement table: where the players
// stand for each count, that the line preset stepped by player aims at that player, the offsets,
// and the walk that ends on the throne after both climbs.
#include "event/ending/EndingStage.h"

#include <gtest/gtest.h>

#include <vector>

namespace EndingStageTestLocal {

using namespace Event::EndingStage;

std::vector<float> PlayerXs(int count) {
    std::vector<float> xs;
    for (int i = 0; i < count; ++i)
        xs.push_back(Placements()[static_cast<std::size_t>(PlayerPlacement(i, count))].position[0]);
    return xs;
}

TEST(EndingStage, PlayersStandInALineThatTheStepsOfTheLinePresetFollow) {
    EXPECT_EQ(PlayerXs(3), (std::vector<float>{200, 0, -200}));
    EXPECT_EQ(PlayerXs(4), (std::vector<float>{300, 100, -100, -300}));
    EXPECT_EQ(PlayerXs(2), (std::vector<float>{300, 100}));
    EXPECT_EQ(PlayerXs(1), (std::vector<float>{300}));
    for (int count = 1; count <= 4; ++count) {
        EXPECT_EQ(PlayersHavePedestals(count), count >= 3) << count;
        const Battle::CameraOrbit line = LinePreset(count);
        for (int p = 0; p < count; ++p) {
            const auto& place = Placements()[static_cast<std::size_t>(PlayerPlacement(p, count))];
            EXPECT_EQ(line.lookAt[0] - kLineStep * float(p), place.position[0])
                << count << " players, player " << p;
            EXPECT_EQ(place.position[2], -2300);
            EXPECT_EQ(place.rotation[1], 180);
        }
    }
}

TEST(EndingStage, OffsetsByCharacter) {
    EXPECT_EQ(DepthOffset(5), 150);
    EXPECT_EQ(DepthOffset(4), 130);
    EXPECT_EQ(HeightOffset(4), 5);
    EXPECT_EQ(HeightOffset(3), 4);
    // A character outside the table (a devil's form) has none.
    EXPECT_EQ(DepthOffset(10), 0);
    EXPECT_EQ(HeightOffset(-1), 0);
}

// The king from the king's place with each height offset, moved by the walk's velocities once per
// scene frame.
TEST(EndingStage, TheKingsWalkEndsOnTheThroneAfterBothClimbs) {
    for (int height : {0, 5}) {
        KingWalk walk;
        float y = float(height), z = Placements()[kKingPlace].position[2];
        int cameraTurns = 0, frames = 0;
        float zAtTurn = 0;
        while (walk.GetPhase() != KingWalk::kArrived && frames < 2000) {
            if (walk.Step(y, z)) {
                ++cameraTurns;
                zAtTurn = z;
            }
            y += walk.velocityY;
            z += walk.velocityZ;
            ++frames;
        }
        ASSERT_EQ(walk.GetPhase(), KingWalk::kArrived) << height;
        EXPECT_EQ(cameraTurns, 1);
        EXPECT_GE(zAtTurn, KingWalk::kStopApproach);
        EXPECT_LT(zAtTurn, KingWalk::kStopApproach + KingWalk::kForward);
        EXPECT_GE(z, KingWalk::kThroneZ);
        EXPECT_LT(z, KingWalk::kThroneZ + KingWalk::kForward);
        EXPECT_LT(y, KingWalk::kSecondClimbY);
        // The rise lasts through the forward frame of the next round too: two rises at most past it.
        EXPECT_GE(y, KingWalk::kSecondClimbY + 2 * KingWalk::kSecondRise);
        EXPECT_EQ(walk.velocityY, 0);
        EXPECT_EQ(walk.velocityZ, 0);
    }
}

} // namespace EndingStageTestLocal
