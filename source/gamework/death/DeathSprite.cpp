/*
 * Draws a piece one more time at the image's own place and in another blend mode, then gives the
 * piece its old mode back.
 */
#include "gamework/death/DeathSprite.h"

#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"

namespace GameWork {

namespace DeathSpriteLocal {

constexpr int kRisingBlend = 2;

} // namespace DeathSpriteLocal

std::shared_ptr<Death::Sprite> Death::Sprite::Create(std::shared_ptr<QXFramework::Object> piece, int x, int y) {
    auto sprite = QXFramework::CreateObject<Sprite>();
    sprite->source = std::move(piece);
    sprite->x = x;
    sprite->y = y;
    return sprite;
}

bool Death::Sprite::Draw() {
    if (!source) return false;
    // A piece that is no Object2DBase or no Position still draws; only the blend or the move is
    // left out.
    auto* look = dynamic_cast<QXFramework::Object2DBase*>(source.get());
    const int blend = look ? look->GetShaderKind() : 0;
    if (auto* position = dynamic_cast<QXFramework::Position*>(source.get())) position->SetPosition(x, y);
    if (look) look->SetShaderKind(DeathSpriteLocal::kRisingBlend);
    source->Draw();
    if (look) look->SetShaderKind(blend);
    return false;
}

} // namespace GameWork
