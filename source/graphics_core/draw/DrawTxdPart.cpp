/*
 * Forwards one dictionary part to the sprite draw at scale 1 in opaque white; null draws nothing.
 */
#include "graphics_core/draw/DrawTxdPart.h"

#include "graphics_core/2d/CSprite.h"
#include "graphics_core/resource/TXD.h"

namespace QX2D {

void DrawTxdPart(const std::shared_ptr<TXD>& dictionary, std::uint32_t part, float x, float y) {
    if (dictionary) Utility::CSprite::Draw(*dictionary, part, x, y, 1.0f, 1.0f, 0xFFFFFFFFu);
}

} // namespace QX2D
