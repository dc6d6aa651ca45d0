// The two coins of the first-move toss and the holder that carries them while they fall and turn:
// one battle-global record, live from the coins' entry until they are put away after the pick.
// Positions are battle coordinates (y grows downwards); angles are degrees.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class Object;
}

namespace Battle {

struct CoinToss {
    struct Coin {
        // 0 the attack coin, 1 the defend coin.
        std::int32_t face = 0;
        // The coin model and its face sprite in the scene (empty before the coins enter and once
        // they are put away).
        std::shared_ptr<QXFramework::Object> model;
        std::shared_ptr<QXFramework::Object> faceSprite;
        // True while the coin is on the stage.
        bool present = false;
        // Position under the holder; in the scene once detached.
        std::array<float, 3> position{};
        // Spin about the coin's own axis and its speed per frame.
        float spin = 0.0f;
        float spinSpeed = 0.0f;
        // True while the coin turns by itself at its spin speed (from its entry until the faces
        // slow down and show).
        bool spinning = false;
        // The x and z scale of the coin (they swell while the pair turns).
        float scale = 1.0f;
        // The face sprite's scale: 1 shows the face, 0 hides it.
        float faceScale = 0.0f;
    };

    std::array<Coin, 2> coins{};
    std::array<float, 3> holderPosition{};
    std::array<float, 3> holderVelocity{};
    // Rotation about x, y and z; the y rotation is the pair's turn.
    std::array<float, 3> holderRotation{};
    // Row-major 4x4 transform of the holder, from its rotations (x, then y, then z) and position.
    std::array<float, 16> holderTransform{};
    // 0: coin 0 in front; 180: coin 1.
    float pairAngle = 0.0f;
    // Set when slot 0's player has seen the faces before the pick.
    std::uint8_t seeThrough = 0;
    // True while the pick's cursor is shown; its sprite in the scene.
    bool cursor = false;
    std::shared_ptr<QXFramework::Object> cursorSprite;
    // True once the coins hang from the scene instead of the holder.
    bool detached = false;
};

// The battle's one coin record.
CoinToss& Coins();
// Back to a record without coins (the start of every toss and the clean-up of a battle).
void ResetCoins();
// Recomputes the holder's transform from its rotations and position.
void UpdateCoinPair();
// A coin's place in the scene: its position through the holder's transform, or as it is once
// detached.
std::array<float, 3> CoinWorldPosition(int coin);
// Moves both coins from the holder to the scene, keeping where they are.
void DetachCoins();
// Whether both face sprites show their faces.
bool CoinFacesVisible();

} // namespace Battle
