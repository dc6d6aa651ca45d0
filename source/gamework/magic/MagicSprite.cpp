/*
 * Copies a flyPiece record into a short-lived sprite and draws the piece through Item::Sprite with
 * a rotation wrapped around it. The sprite shares ownership of the piece, so the piece outlives
 * the draw.
 */
#include "gamework/magic/MagicSprite.h"

#include "framework/object/Object2DBase.h"

namespace GameWork {

std::shared_ptr<Magic::Sprite> Magic::Sprite::Create(std::shared_ptr<QXFramework::Object2DBase> piece,
                                                     const std::array<int, kFlyWords>& fly) {
    auto sprite = QXFramework::CreateObject<Sprite>();
    sprite->target = std::move(piece);
    sprite->x = fly[kFlyX];
    sprite->y = fly[kFlyY];
    sprite->red = fly[kFlyRed];
    sprite->green = fly[kFlyGreen];
    sprite->blue = fly[kFlyBlue];
    sprite->scaleX = fly[kFlyScaleX];
    sprite->scaleY = fly[kFlyScaleY];
    sprite->rotation = fly[kFlyAngle];
    return sprite;
}

bool Magic::Sprite::Draw() {
    if (!target) return false;
    const float oldRotation = target->GetRotation();
    // 4096 stands for one degree, so 368640 turns the piece by 90. The old angle is restored
    // because the piece itself is being turned.
    target->SetRotation(static_cast<float>(rotation) / 4096.0f);
    Item::Sprite::Draw();
    target->SetRotation(oldRotation);
    return false;
}

} // namespace GameWork
