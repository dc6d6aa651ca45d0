/*
 * Turns a sprite record into four vertices in one shared buffer and draws them as a strip.
 * GetUvSize gives the size and texture edges, MakeQuad places and rotates the corners, and
 * WriteQuad stores the result in the buffer. DrawQuad also binds the texture, while Draw relies on
 * the dictionary having been prepared beforehand. As each write replaces the previous quad, a quad
 * must be drawn before the next one is written.
 */
#include "graphics_core/2d/CSprite.h"

#include "graphics_core/draw/CoverRecord.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/DrawBatch.h"
#include "kernel/graphics/Graphics.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Utility {

void CSprite::SetDrawState(std::int32_t shader, bool blend) {
    using Kernel::Graphics::SetRenderState;
    Draw::SetShader(shader);
    Kernel::CMatrix projection;
    Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
    Draw::SetProjection(projection);
    Draw::ResetViewport();
    if (blend) {
        SetRenderState(0, 1);
        SetRenderState(1, 6, 7, 6, 7);
    } else {
        SetRenderState(0, 0, 0, 0, 0);
    }
    SetRenderState(3, 1, 3);
    SetRenderState(5, 0);
    SetRenderState(7, 0);
    SetRenderState(4, 15);
}

CSprite::UvSize CSprite::GetUvSize(const Sprite_s& sprite) {
    // Without a texture the size is zero, so MakeQuad collapses all four corners onto one point.
    if (sprite.texture == nullptr) return {0, 0, 0, 0, 0, 0};
    Kernel::Graphics::Size size;
    Kernel::Graphics::GetTextureSizeOf(&size, sprite.texture);
    UvSize out{};
    // The size is that of the part cut out, not of the whole texture: 256 texels wide, u from 0.25
    // to 0.5 and a scale of 2 give 256 * 2 * 0.25 = 128.
    out.width = static_cast<float>(size.width) * sprite.scaleX * (sprite.uRight - sprite.uLeft);
    out.height = static_cast<float>(size.height) * sprite.scaleY * (sprite.vBottom - sprite.vTop);
    out.uLeft = sprite.uLeft;
    out.uRight = sprite.uRight;
    out.vTop = sprite.vTop;
    out.vBottom = sprite.vBottom;
    // The edges are exchanged only after the size is computed; doing it earlier would make the
    // width or height negative and flip the quad itself.
    if (sprite.flags & kMirrorX) std::swap(out.uLeft, out.uRight);
    if (sprite.flags & kMirrorY) std::swap(out.vTop, out.vBottom);
    return out;
}

namespace CSpriteLocal {

void WriteTexAndColour(QX2D::SpriteVertex* v, const CSprite::UvSize& uv, const CSprite::Sprite_s& sprite) {
    v[0].u = uv.uLeft, v[0].v = uv.vTop;
    v[1].u = uv.uLeft, v[1].v = uv.vBottom;
    v[2].u = uv.uRight, v[2].v = uv.vTop;
    v[3].u = uv.uRight, v[3].v = uv.vBottom;
    for (int k = 0; k < 4; ++k)
        v[k].color = sprite.colour[static_cast<std::size_t>(k)];
}

} // namespace CSpriteLocal

void CSprite::MakeQuad(QX2D::SpriteVertex* v, const Sprite_s& sprite, bool atScreenScale) {
    const UvSize uv = GetUvSize(sprite);
    float w = uv.width, h = uv.height;
    // The tripling comes before the pivot is chosen, so that a centred sprite uses half of the
    // final size.
    if (!atScreenScale) {
        w *= 3.0f;
        h *= 3.0f;
    }
    float px, py;
    if (sprite.flags & kCentre) {
        px = w / 2.0f;
        py = h / 2.0f;
    } else {
        // An explicit pivot is measured in unscaled sprite units from the left-top corner; it
        // follows scaleX and scaleY but not the factor of three. It is ignored when kCentre is
        // set.
        px = sprite.pivotX * sprite.scaleX;
        py = sprite.pivotY * sprite.scaleY;
    }
    const float dx[4] = {-px, -px, w - px, w - px};
    const float dy[4] = {-py, h - py, -py, h - py};
    if (sprite.angle == 0.0f) {
        for (int k = 0; k < 4; ++k) {
            v[k].x = sprite.x + dx[k];
            v[k].y = sprite.y + dy[k];
        }
    } else {
        // fmod brings large angles into a single turn before the conversion to radians, for
        // example 450 to 90. At 90 degrees a corner 10 to the right of the pivot (dx 10, dy 0)
        // lands at the same x as the pivot and at y - 10.
        const double theta =
            std::fmod(static_cast<double>(sprite.angle), 360.0) * 2.0 * std::numbers::pi / 360.0;
        const float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta));
        for (int k = 0; k < 4; ++k) {
            v[k].x = sprite.x + dx[k] * c + dy[k] * s;
            v[k].y = sprite.y - dx[k] * s + dy[k] * c;
        }
    }
    CSpriteLocal::WriteTexAndColour(v, uv, sprite);
}

void CSprite::MakeQuadFromPoints(QX2D::SpriteVertex* v, const Sprite_s& sprite,
                                 const std::array<Point, 4>& corners) {
    for (std::size_t k = 0; k < 4; ++k) {
        v[k].x = corners[k].x;
        v[k].y = corners[k].y;
    }
    CSpriteLocal::WriteTexAndColour(v, GetUvSize(sprite), sprite);
}

void CSprite::WriteQuad(const Sprite_s& sprite, bool atScreenScale, bool onScreen) {
    Kernel::BufferHandle* buffer = QX2D::SpriteVertexBuffer();
    if (buffer == nullptr) return;
    auto* v = static_cast<QX2D::SpriteVertex*>(Kernel::Graphics::LockBufferAddress(buffer));
    // A failed lock skips the writing, yet the unlock below still runs. The cover record takes its
    // corners from the finished vertices, so it sees scaling, pivot and rotation already applied.
    if (v) {
        MakeQuad(v, sprite, atScreenScale);
        if (onScreen && ::Draw::CoverRecord::Recording())
            ::Draw::CoverRecord::AddSprite({{v[0].x, v[1].x, v[2].x, v[3].x},
                                            {v[0].y, v[1].y, v[2].y, v[3].y},
                                            {v[0].u, v[1].u, v[2].u, v[3].u},
                                            {v[0].v, v[1].v, v[2].v, v[3].v}},
                                           sprite.texture,
                                           ::Draw::CoverRecord::AlphaOf({sprite.colour[0], sprite.colour[1],
                                                                         sprite.colour[2], sprite.colour[3]}));
    }
    Kernel::Graphics::UnlockBufferAddress(buffer);
}

void CSprite::DrawSpriteBuffer() {
    Draw::DrawPrimitives(3, QX2D::SpriteVertexBuffer(), 4, nullptr, 0, 0);
}

void CSprite::DrawQuad(const Sprite_s& sprite) {
    const Kernel::Graphics::DrawBatch batch;
    // The record is taken to be at screen scale here, so nothing is tripled, and the quad is
    // always offered to the cover record.
    WriteQuad(sprite, true, true);
    const std::uint32_t address = (sprite.flags & kWrap) ? 0 : 2;
    const std::uint32_t filter = (sprite.flags & kPoint) ? 0 : 1;
    Kernel::Graphics::SetTexture(0, sprite.texture, address, filter, 4, 2);
    DrawSpriteBuffer();
}

void CSprite::Draw(const QX2D::TXD& dictionary, std::uint32_t part, float x, float y, float scaleX,
                   float scaleY, std::uint32_t colour, std::uint32_t flags) {
    // A missing texture or a part number past the end draws nothing.
    if (!dictionary.texture || part >= dictionary.parts.size()) return;
    const QX2D::TXD::Parts& p = dictionary.parts[part];
    Sprite_s sprite;
    sprite.texture = dictionary.texture->texture;
    sprite.flags = flags;
    sprite.x = x;
    sprite.y = y;
    sprite.uLeft = p.uLeft;
    sprite.vTop = p.vTop;
    sprite.uRight = p.uRight;
    sprite.vBottom = p.vBottom;
    sprite.scaleX = scaleX;
    sprite.scaleY = scaleY;
    sprite.colour = {colour, colour, colour, colour};
    const Kernel::Graphics::DrawBatch batch;
    // A convertInfo above 1 marks a picture already at screen scale; 0 and 1 lead to tripling. No
    // texture is bound here, so kWrap and kPoint in flags have no effect on this path, while the
    // centre and mirror flags do.
    WriteQuad(sprite, dictionary.texture->convertInfo > 1, true);
    DrawSpriteBuffer();
}

} // namespace Utility
