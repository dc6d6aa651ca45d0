// A one-frame copy of another sprite object: for one draw it puts the target at its own position
// with its own tint and scale, lets the target draw itself and puts everything back; then Main drops
// it. The item effects use it for the after-images of a player's piece.
#pragma once

#include "framework/object/Object.h"
#include "gamework/item/Item.h"

#include <memory>

namespace QXFramework {
class Object2DBase;
}

namespace GameWork {

class Item::Sprite : public QXFramework::Object {
public:
    // A visible sprite of target with the position, tint and scale of a piece image.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<QXFramework::Object2DBase> target,
                                          const PieceImage& image);

    // Draws the target once as this sprite has it and returns false (the sprite has finished).
    bool Draw() override;

    std::shared_ptr<QXFramework::Object2DBase> target;
    // The target's position units.
    int x = 0;
    int y = 0;
    // 0-255; values outside are taken as the nearest end.
    int red = 0;
    int green = 0;
    int blue = 0;
    // 4096 = 1.0.
    int scaleX = 0;
    int scaleY = 0;

protected:
    Sprite() = default;
};

} // namespace GameWork
