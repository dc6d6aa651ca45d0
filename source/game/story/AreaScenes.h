// The areas' entrance scenes, which the boss entrance plays when an area's story moves on (and the
// turn set-up plays Hell's Door for the players sent to hell). Each scene is a coroutine made
// through a replaceable maker; the starters push it on the behaviour's stack and return true, and
// the caller yields until it has finished. Every scene ends with the screen faded out.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace GameWork {
class Param;
}

namespace Game {

namespace Makers {

using SceneCo = std::shared_ptr<QXFramework::Behaviour::Co>;

// Game::CoJsonIn with the boss slot's record.
extern Maker<SceneCo(GameWork::Param* boss)> jsonIn;
extern Maker<SceneCo()> pyramidIn;
extern Maker<SceneCo()> whaleIn;
extern Maker<SceneCo()> bubbleIn;
extern Maker<SceneCo(int level)> bubbleUp;
extern Maker<SceneCo()> skyCastleIn;
extern Maker<SceneCo()> darkIn;
extern Maker<SceneCo()> hellIn;
extern Maker<SceneCo()> unionOut;

} // namespace Makers

namespace AreaScenes {

// Area 2 (the boss slot's record is fighter 58's), 3, 4, 9's first entrance, 9's flight up a floor
// (level 0-2), 6, 7 and 10.
bool JsonIn(QXFramework::Behaviour& behaviour);
bool PyramidIn(QXFramework::Behaviour& behaviour);
bool WhaleIn(QXFramework::Behaviour& behaviour);
bool BubbleIn(QXFramework::Behaviour& behaviour);
bool BubbleUp(QXFramework::Behaviour& behaviour, int level);
bool SkyCastleIn(QXFramework::Behaviour& behaviour);
bool DarkIn(QXFramework::Behaviour& behaviour);
bool HellIn(QXFramework::Behaviour& behaviour);

} // namespace AreaScenes
} // namespace Game
