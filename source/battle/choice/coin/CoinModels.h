// The coins of the first-move toss in the scene: two coin models standing upright in front of the
// camera (3D priority 0, the overlay camera's space), their face sprites and the pick's cursor,
// placed every frame from the coin record (Coins()) by a per-frame callback of the battle.
#pragma once

#include <memory>

namespace QXFramework {
class Behaviour;
}

namespace Battle {

// Makes both coin models (model entry 14) with their lights and starts placing them every frame.
void ShowCoinModels(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
// The face sprites (sprite entry 3, animation = the coin's face, hidden unless faceScale says so)
// and the cursor (animation 2) under the pair.
void ShowCoinFaces(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
void RemoveCoinCursor(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
void RemoveCoinFaces(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
// Takes the coin models (and whatever of the toss is still shown) out of the scene and stops the
// per-frame placing.
void RemoveCoinModels(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
// The per-frame callback: each coin model at its place, turned by its spin and the pair's turn,
// swollen by its scale; the face sprites over the coins whose face is toward the camera.
void UpdateCoinModels(std::shared_ptr<QXFramework::Behaviour> behaviour);

} // namespace Battle
