// The fixed layout of the ending's hall and the king's walk to the throne, apart from the models
// that show them: the placements, the camera presets, the per-character offsets, where each player
// stands, and the walk's phases as a step per scene frame over the king's position.
#pragma once

#include "battle/present/BattleCamera.h"

#include <array>

namespace Event::EndingStage {

struct Placement {
    std::array<float, 3> position;
    std::array<float, 3> rotation;
};
constexpr int kPlacementCount = 15;
const std::array<Placement, kPlacementCount>& Placements();

// Placement 0 the host, 1-6 the side figures, 7 the king's pedestal.
constexpr int kHostPlace = 0, kFirstSidePlace = 1, kSideFigureCount = 6, kKingPlace = 7;
// Pedestal slots: 0-6 under the host and side figures, 7 the king's, 8 on the players'.
constexpr int kPedestalSlots = 12, kKingPedestal = 7, kFirstPlayerPedestal = 8;

// Player i stands at placement 12 + i in a game of three, 8 + i otherwise.
int PlayerPlacement(int player, int playerCount);
// Only games of three or four players put pedestals under the players.
bool PlayersHavePedestals(int playerCount);

// Per character 0-9: added to y of the king's place; added to z in the spotlight pose.
int HeightOffset(int character);
int DepthOffset(int character);

// The constant camera presets; the overview, line and final presets are copied into working ones.
Battle::CameraOrbit OverviewPreset();
// Three players: its own line preset (x 200), otherwise x 300.
Battle::CameraOrbit LinePreset(int playerCount);
Battle::CameraOrbit WalkStartPreset();
Battle::CameraOrbit FinalPreset();
// The line preset steps 200 to the left per player.
constexpr float kLineStep = 200;

// The king's walk up to the throne (phases 0-2), one step per scene frame. The king and pedestal
// 7 share the velocities; the caller moves them by the velocities between steps and does the camera
// work when Step reports that phase 1 began.
class KingWalk {
public:
    enum Phase : int { kApproach = 0, kCameraTurn = 1, kClimb = 2, kArrived = 3 };
    // The walk starts with the entrance's forward velocity.
    static constexpr float kForward = 5, kFirstClimbY = -24, kSecondClimbY = -50;
    static constexpr float kFirstRise = -12, kSecondRise = -10;
    static constexpr float kStopApproach = -550, kSecondClimbZ = -400, kThroneZ = -150;

    // One scene frame at the king's position (y, z); true when the camera turn is due (phase 1).
    bool Step(float y, float z);
    Phase GetPhase() const { return m_phase; }
    float velocityY = 0;
    float velocityZ = kForward;

private:
    enum Climb : int { kFirstTest, kFirstRiseStep, kWalkOn, kSecondTest, kSecondRiseStep, kToThrone };
    Phase m_phase = kApproach;
    Climb m_climb = kFirstTest;
};

} // namespace Event::EndingStage
