/*
 * Finds a behaviour's objects by id and changes them only when the object exists and has the
 * needed base class, so a scene can move, scale or hide sprites without checking first.
 */
#include "game/story/AreaSceneSteps.h"

#include "framework/object/Object.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"

namespace Game::AreaSceneSteps {

// The map is read before the square is set and the sprites are started, so that both apply to map
// 0.
bool BoardViewAt(GameBehaviour& game, int column, int row) {
    game.ReadMap(0);
    game.SetMapPosition(column, row);
    GameBehaviour::UpdateBattleMarks(-1);
    return InitSprite(game);
}

// Null both for an unknown id and for an object that is not 2D.
QXFramework::Object2DBase* Sprite(QXFramework::Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Object2DBase*>(self.GetObject(id).get());
}

QXFramework::Position* Place(QXFramework::Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Position*>(self.GetObject(id).get());
}

void Hide(QXFramework::Behaviour& self, int id) {
    if (auto object = self.GetObject(id)) object->SetVisible(0);
}

void SetZoom(QXFramework::Behaviour& self, int id, float x, float y) {
    if (auto* sprite = Sprite(self, id)) sprite->SetScale(x, y);
}

void AddZoom(QXFramework::Behaviour& self, int id, float dx, float dy) {
    if (auto* sprite = Sprite(self, id)) sprite->AddScale(dx, dy);
}

void Move(QXFramework::Behaviour& self, int id, int dx, int dy) {
    if (auto* place = Place(self, id)) place->Move(dx, dy);
}

} // namespace Game::AreaSceneSteps
