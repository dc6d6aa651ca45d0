/*
 * Defines the default functions of the makers that the board's fade-in calls. Each one forwards to
 * the real board service at the moment it is called, so nothing on the board is touched when these
 * globals are constructed. A Maker::Scope can swap any of them for a while.
 */
#include "game/script/PieceSceneSteps.h"

#include "game/map/BoardMap.h"
#include "game/script/GameBehaviour.h"
#include "game/sprites/BoardMarks.h"
#include "game/sprites/CoInitSprite.h"
#include "game/turn/MainLoop.h"
#include "gamework/rules/Goods.h"
#include "graphics/board/FieldMap.h"

namespace Game::Makers {

Maker<std::shared_ptr<QXFramework::Behaviour::Co>()> initSprite{
    []() -> std::shared_ptr<QXFramework::Behaviour::Co> { return GameBehaviour::MakeCo<CoInitSprite>(false); }};
Maker<void(GameBehaviour&, int, int)> setMapPosition{
    [](GameBehaviour& behaviour, int cx, int cy) { behaviour.SetMapPosition(cx, cy); }};
Maker<void(GameBehaviour&, int)> updateBattleMarks{[](GameBehaviour&, int player) {
    GameBehaviour::UpdateBattleMarks(player);
}};
Maker<void(GameBehaviour&)> refreshMapMarks{[](GameBehaviour& behaviour) {
    ShowFlagMarks(behaviour);
    ShowBattleMarks(behaviour);
}};
// The cell lookup is passed as a callback that captures Main by value and finds the field map
// again on each query.
Maker<void(int)> updatePlayerRocks{[](int boardMap) {
    MainLoop* loop = MainLoop::Current();
    QXFramework::Main* main = loop ? loop->GetMain() : nullptr;
    // The neighbouring cells a rock keeps are those of the board map on show.
    GameWork::Goods::GetInstance().UpdatePlayerRocks(
        [main](int x, int y) -> unsigned {
            QX2D::FieldMap* map = LoadedFieldMap(main);
            const QX2D::BG* ground = map ? map->GetGroundBG() : nullptr;
            // Cells outside the ground layer, or a layer that is not there, read as 0, so
            // neighbours beyond the map edge can be asked for.
            if (!ground || x < 0 || y < 0 || x >= int(ground->Columns()) || y >= int(ground->Rows())) return 0;
            return unsigned(ground->GetMapCell(x, y));
        },
        boardMap);
}};

} // namespace Game::Makers
