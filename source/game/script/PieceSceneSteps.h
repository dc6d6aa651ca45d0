// What the board's fade-in calls of the board services that other parts of the game build: the
// board sprites (Game::CoInitSprite without the per-player work and the mark passes, which the
// fade-in does itself), the map centred on a square, the battle marks, the marks and monster
// sprites of the current map, and the players' rocks.
// The defaults are the real ones: the sprites, the map position, the battle marks
// (GameBehaviour::UpdateBattleMarks), the mark passes, and the rocks that follow their players
// (GameWork::Goods::UpdatePlayerRocks over the board map on show). A test replaces one with a
// Maker::Scope.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace Game {

class GameBehaviour;

namespace Makers {

extern Maker<std::shared_ptr<QXFramework::Behaviour::Co>()> initSprite;
extern Maker<void(GameBehaviour& behaviour, int cx, int cy)> setMapPosition;
extern Maker<void(GameBehaviour& behaviour, int player)> updateBattleMarks;
extern Maker<void(GameBehaviour& behaviour)> refreshMapMarks;
extern Maker<void(int boardMap)> updatePlayerRocks;

} // namespace Makers
} // namespace Game
