/*
 * Gives a polygon its own vertex buffer and fills the first four vertices when a rectangle is set;
 * the destructor hands the buffer back for later release.
 */
#include "graphics_core/draw/CPolygonBase.h"

#include "graphics_core/draw/SharedBuffers.h"
#include "kernel/graphics/Graphics.h"

namespace Utility {

CPolygonBase::CPolygonBase(std::uint32_t vertexCount) : m_vertexCount(vertexCount) {
    // Without a device (tools, headless rules) the polygon holds no buffer and draws nothing.
    if (Kernel::Graphics::GetObject()) m_vertices = Kernel::Graphics::CreateBuffer(0, vertexCount);
}

CPolygonBase::~CPolygonBase() {
    // A polygon may outlive the device, and then its handle is left alone.
    if (m_vertices && Kernel::Graphics::GetObject()) Kernel::Graphics::ReleaseBufferLater(m_vertices);
}

void CPolygonBase::SetRect(float x, float y, float width, float height, std::uint32_t colour) {
    SetRectColors(x, y, width, height, {colour, colour, colour, colour});
}

void CPolygonBase::SetRectColors(float x, float y, float width, float height,
                                 const std::array<std::uint32_t, 4>& colours) {
    // Four corners are written below, so a smaller polygon stays untouched; a larger one keeps its
    // vertices from the fifth on.
    if (m_vertices == nullptr || m_vertexCount < 4) return;
    auto* v = static_cast<QX2D::SpriteVertex*>(Kernel::Graphics::LockBufferAddress(m_vertices));
    if (v == nullptr) return;
    // With x 10 and width 20 the corners get x 10, 10, 30, 30, which is strip order.
    const float xs[4] = {x, x, x + width, x + width};
    const float ys[4] = {y, y + height, y, y + height};
    for (int k = 0; k < 4; ++k) {
        v[k].x = xs[k];
        v[k].y = ys[k];
        v[k].z = 0.0f;
        v[k].color = colours[static_cast<std::size_t>(k)];
    }
    Kernel::Graphics::UnlockBufferAddress(m_vertices);
}

} // namespace Utility
