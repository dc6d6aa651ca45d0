/*
 * Writes four coloured corners into a vertex buffer and draws them as a strip under an
 * orthographic projection. The buffer is made only if the graphics device exists at construction;
 * without it Draw returns at once. While covers are being recorded, the same corners and their
 * alpha are recorded as well.
 */
#include "graphics_core/draw/G42D.h"

#include "graphics_core/draw/CoverRecord.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"

namespace QX2D {

G42D::G42D() {
    if (Kernel::Graphics::GetObject()) m_vertices = Kernel::Graphics::CreateBuffer(0, 4);
}

G42D::~G42D() {
    if (m_vertices && Kernel::Graphics::GetObject()) Kernel::Graphics::ReleaseBufferLater(m_vertices);
}

// The strip joins points 0, 1, 2 and then 1, 2, 3, so corners go in zigzag order: (0,0), (0,10),
// (10,0), (10,10) fills a square, while walking round its edge does not.
void G42D::Draw(const std::array<Point, 4>& points, const std::array<std::uint32_t, 4>& colours,
                std::int32_t blend) {
    using Kernel::Graphics::SetRenderState;
    if (m_vertices == nullptr) return;
    auto* v = static_cast<SpriteVertex*>(Kernel::Graphics::LockBufferAddress(m_vertices));
    if (v == nullptr) return;
    for (std::size_t k = 0; k < 4; ++k) {
        v[k].x = points[k].x;
        v[k].y = points[k].y;
        v[k].z = 0.0f;
        v[k].color = colours[k];
    }
    Kernel::Graphics::UnlockBufferAddress(m_vertices);
    if (::Draw::CoverRecord::Recording())
        ::Draw::CoverRecord::AddCorners(
            ::Draw::CoverRecord::Kind::Sprite, {points[0].x, points[1].x, points[2].x, points[3].x},
            {points[0].y, points[1].y, points[2].y, points[3].y},
            ::Draw::CoverRecord::AlphaOf({colours[0], colours[1], colours[2], colours[3]}));
    ::Draw::SetShader(0);
    ::Draw::SetBlendMode(blend);
    Kernel::CMatrix projection;
    Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
    ::Draw::SetProjection(projection);
    ::Draw::ResetViewport();
    // States 0 and 1 are set after the blend kind: only its other effects remain.
    SetRenderState(0, 1, 0);
    SetRenderState(1, 6, 7, 6, 7);
    SetRenderState(3, 1, 3);
    // Turns the depth test off, since the corners lie at z 0.
    SetRenderState(5, 0);
    SetRenderState(7, 0);
    SetRenderState(4, 15);
    ::Draw::DrawPrimitives(3, m_vertices, static_cast<std::uint32_t>(m_vertexCount), nullptr, 0, 0);
}

} // namespace QX2D
