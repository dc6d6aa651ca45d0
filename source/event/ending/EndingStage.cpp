/*
 * Supplies the ceremony's fixed positions, camera presets and per-character offsets, and steers
 * the king's walk to the throne. The lookups are stateless, while KingWalk carries its phase,
 * climb state and velocities from call to call. Step moves nothing itself: it compares the y and z
 * it is given with thresholds and sets velocities, so the position has to be advanced between
 * calls.
 */
#include "event/ending/EndingStage.h"

namespace Event::EndingStage {

namespace EndingStageLocal {

constexpr int kCharacterCount = 10;
constexpr std::array<int, kCharacterCount> kHeight{0, 2, 0, 4, 5, 0, 0, 0, 0, 0};
constexpr std::array<int, kCharacterCount> kDepth{100, 50, 50, 50, 130, 150, 50, 50, 0, 0};

constexpr std::array<float, 3> kFacing{0, 180, 0};

// Rows are found by index: 8-11 are the players' spots for four and 12-14 those for three, so a
// row inserted before them would shift the players.
const std::array<Placement, kPlacementCount> kPlacements{{
    {{200, -79, -50}, {0, 0, 0}},
    {{-450, 0, -700}, {0, -60, 0}},
    {{-500, 0, -1200}, {0, -60, 0}},
    {{-550, 0, -1700}, {0, -60, 0}},
    {{450, 0, -700}, {0, 60, 0}},
    {{500, 0, -1200}, {0, 60, 0}},
    {{550, 0, -1700}, {0, 60, 0}},
    {{0, 0, -2300}, kFacing},
    {{300, 0, -2300}, kFacing},
    {{100, 0, -2300}, kFacing},
    {{-100, 0, -2300}, kFacing},
    {{-300, 0, -2300}, kFacing},
    {{200, 0, -2300}, kFacing},
    {{0, 0, -2300}, kFacing},
    {{-200, 0, -2300}, kFacing},
}};

Battle::CameraOrbit Orbit(float ax, float ay, float x, float y, float z, float distance) {
    return Battle::CameraOrbit{{ax, ay, 0, 1}, {x, y, z, 1}, distance};
}

bool InTable(int character) {
    return character >= 0 && character < kCharacterCount;
}

} // namespace EndingStageLocal

const std::array<Placement, kPlacementCount>& Placements() {
    return EndingStageLocal::kPlacements;
}

// Player 1 gets row 13 (x 0) among three and row 9 (x 100) among four. The player must be below
// playerCount, as the index is not checked here.
int PlayerPlacement(int player, int playerCount) {
    return (playerCount == 3 ? 12 : 8) + player;
}

bool PlayersHavePedestals(int playerCount) {
    return playerCount == 3 || playerCount == 4;
}

int HeightOffset(int character) {
    return EndingStageLocal::InTable(character) ? EndingStageLocal::kHeight[static_cast<std::size_t>(character)] : 0;
}

int DepthOffset(int character) {
    return EndingStageLocal::InTable(character) ? EndingStageLocal::kDepth[static_cast<std::size_t>(character)] : 0;
}

Battle::CameraOrbit OverviewPreset() {
    return EndingStageLocal::Orbit(0, -180, 0, -100, -1700, 2000);
}

// The x of 200 or 300 equals that of player 0's spot, row 12 or row 8, so the two have to change
// together.
Battle::CameraOrbit LinePreset(int playerCount) {
    return EndingStageLocal::Orbit(0, -180, playerCount == 3 ? 200 : 300, -100, -1700, 700);
}

Battle::CameraOrbit WalkStartPreset() {
    return EndingStageLocal::Orbit(0, -35, 0, -100, -1700, 1500);
}

Battle::CameraOrbit FinalPreset() {
    return EndingStageLocal::Orbit(0, 0, 0, -200, 0, 1500);
}

bool KingWalk::Step(float y, float z) {
    switch (m_phase) {
    case kApproach:
        if (z >= kStopApproach) {
            velocityZ = 0;
            m_phase = kCameraTurn;
        }
        return false;
    case kCameraTurn:
        // Only this phase returns true, one call after the stop; the climb starts with the next
        // call.
        m_phase = kClimb;
        return true;
    case kClimb:
        break;
    case kArrived:
        return false;
    }
    // Each climb alternates a forward frame and a rising frame until the step's height is reached.
    switch (m_climb) {
    case kFirstTest:
        // y falls as the figure rises, so the climb goes on until y is below the threshold.
        if (y >= kFirstClimbY) {
            velocityZ = kForward;
            m_climb = kFirstRiseStep;
        } else {
            // velocityZ is left as it is, which carries the figure on to the second climb.
            velocityY = 0;
            m_climb = kWalkOn;
        }
        break;
    case kFirstRiseStep:
        velocityY = kFirstRise;
        m_climb = kFirstTest;
        break;
    case kWalkOn:
        if (z >= kSecondClimbZ) m_climb = kSecondTest;
        break;
    case kSecondTest:
        if (y >= kSecondClimbY) {
            velocityZ = kForward;
            m_climb = kSecondRiseStep;
        } else {
            velocityY = 0;
            m_climb = kToThrone;
        }
        break;
    case kSecondRiseStep:
        velocityY = kSecondRise;
        m_climb = kSecondTest;
        break;
    case kToThrone:
        if (z >= kThroneZ) {
            // velocityY was already cleared when the second climb ended, so this brings the figure
            // to rest.
            velocityZ = 0;
            m_phase = kArrived;
        }
        break;
    }
    return false;
}

} // namespace Event::EndingStage
