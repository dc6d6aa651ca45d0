/*
 * Draws an existing object once more with a borrowed position, tint and scale. Create copies these
 * values out of a piece image and shares ownership of the target, so the target outlives the
 * sprite. Draw saves the target's state, overwrites it, draws and restores it, so the target's own
 * draw is not affected.
 */
#include "gamework/item/ItemSprite.h"

#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"

#include <algorithm>
#include <cstdint>

namespace GameWork {

namespace ItemSpriteLocal {

// Colour mode of a tinted draw: the colour word scales the picture's colours (128 = unchanged).
constexpr std::int32_t kTintMode = 2;
constexpr float kScaleUnit = 4096.0f;

// Clamping keeps a channel within its eight bits when Draw packs the colour: 300 becomes 255 and
// -5 becomes 0, where an unclamped value would spill into the neighbouring channels.
std::uint32_t Channel(int value) {
    return static_cast<std::uint32_t>(std::clamp(value, 0, 255));
}

} // namespace ItemSpriteLocal

std::shared_ptr<Item::Sprite> Item::Sprite::Create(std::shared_ptr<QXFramework::Object2DBase> target,
                                                   const PieceImage& image) {
    auto sprite = QXFramework::CreateObject<Sprite>();
    sprite->target = std::move(target);
    sprite->x = image.x;
    sprite->y = image.y;
    sprite->red = image.red;
    sprite->green = image.green;
    sprite->blue = image.blue;
    sprite->scaleX = image.scaleX;
    sprite->scaleY = image.scaleY;
    return sprite;
}

bool Item::Sprite::Draw() {
    if (!target) return false;
    // A target that is not a Position is drawn where it stands; tint and scale still apply.
    auto* position = dynamic_cast<QXFramework::Position*>(target.get());
    const int oldX = position ? position->GetX() : 0;
    const int oldY = position ? position->GetY() : 0;
    const std::uint32_t oldColour = target->GetColor();
    const std::int32_t oldMode = target->GetShaderKind();
    const float oldScaleX = target->GetScaleX();
    const float oldScaleY = target->GetScaleY();

    if (position) position->SetPosition(x, y);
    target->SetShaderKind(ItemSpriteLocal::kTintMode);
    // Red is in the lowest byte and alpha is always full: red 255, green 128, blue 0 gives
    // 0xFF0080FF.
    target->SetColor(0xFF000000u | ItemSpriteLocal::Channel(blue) << 16 | ItemSpriteLocal::Channel(green) << 8 | ItemSpriteLocal::Channel(red));
    target->SetScale(static_cast<float>(scaleX) / ItemSpriteLocal::kScaleUnit, static_cast<float>(scaleY) / ItemSpriteLocal::kScaleUnit);
    target->Draw();

    if (position) position->SetPosition(oldX, oldY);
    target->SetShaderKind(oldMode);
    target->SetColor(oldColour);
    target->SetScale(oldScaleX, oldScaleY);
    return false;
}

} // namespace GameWork
