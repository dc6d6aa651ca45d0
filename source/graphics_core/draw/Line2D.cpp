/*
 * Draws a line by rewriting the shared two-vertex buffer, then setting the sprite draw state and
 * the blend. Nothing is drawn when the buffer cannot be had or locked.
 */
#include "graphics_core/draw/Line2D.h"

#include "graphics_core/2d/CSprite.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "kernel/graphics/Graphics.h"

namespace QX2D {

void Line2D::Draw(float x0, float y0, float x1, float y1, std::uint32_t c0, std::uint32_t c1,
                  std::int32_t blend) {
    Kernel::BufferHandle* buffer = LineVertexBuffer();
    if (buffer == nullptr) return;
    auto* v = static_cast<SpriteVertex*>(Kernel::Graphics::LockBufferAddress(buffer));
    if (v == nullptr) return;
    // Only position and colour are written; z stays at the zero set when the buffer was made.
    v[0].x = x0, v[0].y = y0, v[0].color = c0;
    v[1].x = x1, v[1].y = y1, v[1].color = c1;
    Kernel::Graphics::UnlockBufferAddress(buffer);
    Utility::CSprite::SetDrawState(0, true);
    ::Draw::SetBlendMode(blend);
    ::Draw::DrawPrimitives(0, buffer, 2, nullptr, 0, 0);
}

} // namespace QX2D
