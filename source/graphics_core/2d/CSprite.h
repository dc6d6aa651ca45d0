// The textured sprite quad: a description record filled by the caller on each draw and the
// operations that turn it into the four vertices of the shared sprite buffer and draw it.
#pragma once

#include "graphics_core/draw/SharedBuffers.h"
#include "kernel/graphics/TextureHandle.h"

#include <array>
#include <cstdint>

namespace QX2D {
class TXD;
}

namespace Utility {

class CSprite {
public:
    // Flag bits of a sprite record.
    static constexpr std::uint32_t kCentre = 1;        // the position is the quad's centre
    static constexpr std::uint32_t kMirrorX = 2;       // exchange uLeft and uRight
    static constexpr std::uint32_t kMirrorY = 4;       // exchange vTop and vBottom
    static constexpr std::uint32_t kWrap = 8;          // wrap addressing instead of clamp
    static constexpr std::uint32_t kPoint = 16;        // point filtering instead of linear
    static constexpr std::uint32_t kPartPivot = 0x100; // sprite parts: add the part's x and y to the pivot

    struct Sprite_s {
        Kernel::TextureHandle* texture = nullptr;
        std::uint32_t flags = 0;
        float x = 0, y = 0;
        float uLeft = 0, vTop = 0, uRight = 1, vBottom = 1;
        float scaleX = 1, scaleY = 1;
        std::array<std::uint32_t, 4> colour{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        float angle = 0;
        float pivotX = 0, pivotY = 0;
    };

    struct UvSize {
        float height, width, vBottom, uRight, vTop, uLeft;
    };

    struct Point {
        float x, y;
    };

    virtual ~CSprite() = default;

    // Shader, orthographic screen projection, full viewport and the fixed 2D render states;
    // blending on with the usual alpha factors when blend is set.
    static void SetDrawState(std::int32_t shader, bool blend);
    static UvSize GetUvSize(const Sprite_s& sprite);
    // Writes x, y, colour, u and v of four vertices (left-top, left-bottom, right-top, right-bottom).
    static void MakeQuad(QX2D::SpriteVertex* vertices, const Sprite_s& sprite, bool atScreenScale = true);
    static void MakeQuadFromPoints(QX2D::SpriteVertex* vertices, const Sprite_s& sprite,
                                   const std::array<Point, 4>& corners);
    // Writes the quad into the shared sprite buffer; a picture not yet at screen scale is tripled.
    // A quad in screen space (onScreen) is noted in the frame's cover record.
    static void WriteQuad(const Sprite_s& sprite, bool atScreenScale, bool onScreen = false);
    // MakeQuad into the shared sprite buffer, bind the texture with the record's sampler flags, draw.
    static void DrawQuad(const Sprite_s& sprite);
    // Draws part of a dictionary prepared by its BeginDraw, top-left at (x, y); pictures authored at
    // one third of screen scale are tripled.
    static void Draw(const QX2D::TXD& dictionary, std::uint32_t part, float x, float y, float scaleX,
                     float scaleY, std::uint32_t colour, std::uint32_t flags = 0);
    // Draws the shared sprite buffer as one 4-vertex strip.
    static void DrawSpriteBuffer();
};

} // namespace Utility
