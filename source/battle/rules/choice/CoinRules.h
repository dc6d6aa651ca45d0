// The rules of the first-move coin toss: the faces from one draw, the turn of the coin pair, the
// coin picked at an angle, and the computer's presses during the pick. The coins themselves are
// Battle::CoinToss; the coroutines of the toss are in battle/choice/coin.
#pragma once

#include <array>
#include <cstdint>

namespace Battle {

// Faces: 0 the attack coin, 1 the defend coin.
inline constexpr int kAttackCoin = 0;
inline constexpr int kDefendCoin = 1;

// The buttons of the pick: decide, Reveal, turn one way and the other (the values sent online).
inline constexpr std::int32_t kCoinDecide = 0x10;
inline constexpr std::int32_t kCoinReveal = 0x8000;
inline constexpr std::int32_t kCoinTurnBack = 8;
inline constexpr std::int32_t kCoinTurnOn = 4;

// Face of coin 0 and coin 1 from one CRandom draw (coin 0 takes its lowest bit).
std::array<int, 2> DrawCoinFaces();

// The coin in front at a pair angle: coin 0 at 0 degrees, coin 1 otherwise.
int CoinAt(float angle);

// A turn of the pair started by kCoinTurnBack (-10 degrees a frame) or kCoinTurnOn (+10).
struct CoinTurn {
    float step = 0.0f;
    float target = 0.0f;
    // The x and z scale directions of the two coins while they turn.
    std::array<float, 2> scaleDirections{};
};
CoinTurn StartCoinTurn(float angle, std::int32_t button);
// One frame of a turn: the angle moves by the step and the coins' x/z scales follow it; true when
// the target is reached (the angle is then |target|, 360 and more becoming 0, and the scales 1).
bool StepCoinTurn(float& angle, const CoinTurn& turn, std::array<float, 2>& scales);

// The frames a computer waits before a press: 60 / d, d = 1 in fast mode, else the speed setting.
int CoinPressDelay();
// The percent chance that a computer player of level com knows the faces. Levels 1-3: 5, 10, 15;
// any other level (a human character under outside control has 0) gets 0.
int CoinComLevelChance(unsigned com);

// What the computer sees of the pick in one frame.
struct CoinCpuView {
    int controller = 0;       // slot 0's controller kind (1-3)
    unsigned com = 0;         // slot 0's player's computer level (0 for a monster)
    bool turning = false;     // the pair turns
    int frontFace = 0;        // face of the coin in front
    bool facesVisible = false;
    bool revealOffered = false;
};
// One frame of the computer's pick: advances state (0-5) and returns the button to press, 0 none.
// Draws: kind 2 in state 0 one value when Reveal is offered; in state 2 kind 2 one value, the other
// kinds one Battle::BtChance value and, when it fails while the faces are hidden, one more. Kind 3
// with Reveal offered asks BtCalcAttackDamage (1, 0, 2), which may draw.
std::int32_t CoinCpuStep(int& state, const CoinCpuView& view);

} // namespace Battle
