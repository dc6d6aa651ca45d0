// A one-draw picture of a player's piece for the field spells: the item effects' piece picture
// (Item::Sprite: position, tint and scale) with a rotation as well. For one draw it puts the piece
// where the sprite says, lets the piece draw itself even while the piece is hidden, puts everything
// back and returns false, so that Main drops it; DrawEffect makes a new one every draw while the
// piece flies.
#pragma once

#include "gamework/item/ItemSprite.h"
#include "gamework/magic/Magic.h"

#include <array>
#include <memory>

namespace GameWork {

class Magic::Sprite : public Item::Sprite {
public:
    // A visible sprite of piece with the position, tint, scale and angle of a flyPiece record.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<QXFramework::Object2DBase> piece,
                                          const std::array<int, kFlyWords>& fly);

    bool Draw() override;

    // 20.12 fixed point, degrees.
    int rotation = 0;

protected:
    Sprite() = default;
};

} // namespace GameWork
