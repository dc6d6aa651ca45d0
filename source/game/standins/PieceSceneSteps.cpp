/*
 * Fills the makers through which scenes create the board sprites' coroutine, set the map position
 * and refresh the marks; the rocks maker does nothing.
 */
#include "game/standins/PieceSceneSteps.h"

#include "game/script/GameBehaviour.h"
#include "game/sprites/BoardMarks.h"
#include "game/sprites/CoInitSprite.h"

namespace Game::Makers {

Maker<std::shared_ptr<QXFramework::Behaviour::Co>()> initSprite{
    []() -> std::shared_ptr<QXFramework::Behaviour::Co> { return GameBehaviour::MakeCo<CoInitSprite>(false); }};
Maker<void(GameBehaviour&, int, int)> setMapPosition{
    [](GameBehaviour& behaviour, int cx, int cy) { behaviour.SetMapPosition(cx, cy); }};
// The behaviour is taken to fit the maker's signature but not used, because UpdateBattleMarks is a
// static call.
Maker<void(GameBehaviour&, int)> updateBattleMarks{[](GameBehaviour&, int player) {
    GameBehaviour::UpdateBattleMarks(player);
}};
Maker<void(GameBehaviour&)> refreshMapMarks{[](GameBehaviour& behaviour) {
    ShowFlagMarks(behaviour);
    ShowBattleMarks(behaviour);
}};
Maker<void(int)> updatePlayerRocks{[](int) {}};

} // namespace Game::Makers
