// What the area entrance scenes share: the board view at a square, the frame counts of their
// fades, hiding and scaling the behaviour's sprite objects (an object that does not exist is left
// alone), and the sprite-list entries and objects they use.
#pragma once

#include "framework/script/Behaviour.h"

namespace QXFramework {
class Object2DBase;
class Position;
} // namespace QXFramework

namespace Game {

class GameBehaviour;

namespace AreaSceneSteps {

constexpr int kFadeFrames = 32;
constexpr int kBgmFadeFrames = 30;
// Board sprite-list entries that Game::InitSprite loads.
constexpr int kRockList = 3;
constexpr int kDarkList = 4;
constexpr int kBossList = 5;
constexpr int kGateList = 9;
// The boss's board sprite and its two companions.
constexpr int kBossObject = 104;
constexpr int kCompanionA = 106;
constexpr int kCompanionB = 107;

// Reads board map 0 at once, shows square (column, row), marks the battles for nobody and starts
// the board sprites; true while they are still being made (the caller yields).
bool BoardViewAt(GameBehaviour& game, int column, int row);
// The behaviour's sprite object id as a 2D object / a placed object, or null.
QXFramework::Object2DBase* Sprite(QXFramework::Behaviour& self, int id);
QXFramework::Position* Place(QXFramework::Behaviour& self, int id);
void Hide(QXFramework::Behaviour& self, int id);
void SetZoom(QXFramework::Behaviour& self, int id, float x, float y);
void AddZoom(QXFramework::Behaviour& self, int id, float dx, float dy);
void Move(QXFramework::Behaviour& self, int id, int dx, int dy);

} // namespace AreaSceneSteps
} // namespace Game
