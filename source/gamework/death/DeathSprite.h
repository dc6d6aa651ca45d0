// The rising image of a dying player's piece: drawn once, it puts the piece at its own position,
// lets the piece draw itself in blend mode 2 and returns false, so that Main drops it after the
// frame. The piece keeps the new position: one image a step lifts the piece by one unit.
#pragma once

#include "framework/object/Object.h"
#include "gamework/death/Death.h"

#include <memory>

namespace GameWork {

class Death::Sprite : public QXFramework::Object {
public:
    // An image of piece at (x, y).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<QXFramework::Object> piece, int x, int y);

    bool Draw() override;

    std::shared_ptr<QXFramework::Object> source;
    int x = 0;
    int y = 0;

protected:
    Sprite() = default;
};

} // namespace GameWork
