/*
 * Keeps four vertices in memory beside a vertex buffer and draws that buffer as one quad. Changes
 * to the vertices show only after Upload copies them across; the constructor uploads once, so the
 * buffer starts out white.
 */
#include "framework/display/QuadObject.h"

#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/Graphics.h"

namespace QXFramework {

QuadObject::QuadObject() : Utility::CPolygonBase(4) {
    for (Vertex& v : vertices) {
        v = Vertex{};
        v.color = 0xFFFFFFFFu;
    }
    Upload();
}

std::shared_ptr<QuadObject> QuadObject::Create() {
    return QXFramework::CreateObject<QuadObject>();
}

void QuadObject::Upload() {
    if (m_vertices == nullptr) return;
    auto* v = static_cast<Vertex*>(Kernel::Graphics::LockBufferAddress(m_vertices));
    if (v == nullptr) return;
    for (std::size_t k = 0; k < vertices.size(); ++k)
        v[k] = vertices[k];
    Kernel::Graphics::UnlockBufferAddress(m_vertices);
}

bool QuadObject::Draw() {
    using Kernel::Graphics::SetRenderState;
    // A missing buffer draws nothing but still returns true, so the quad stays in Main.
    if (m_vertices == nullptr) return true;
    Draw::SetShader(3);
    SetRenderState(0, 1);
    SetRenderState(1, 6, 7, 6, 7);
    SetRenderState(3, 1, 3);
    SetRenderState(5, 0);
    SetRenderState(7, 0);
    SetRenderState(4, 15);
    if (paletteTexture != nullptr) {
        Kernel::Graphics::SetTexture(1, paletteTexture, 2, 0, 4, 2);
        Draw::SetPaletteRow(static_cast<std::uint32_t>(paletteRow));
    }
    // None() replaces whatever an earlier draw left on stage 0, which would otherwise show on an
    // untextured quad.
    Kernel::Graphics::SetTexture(0, texture != nullptr ? texture : Kernel::Graphics::None(), 2, 0, 4, 2);
    SetRenderState(10, 0);
    Draw::DrawPrimitives(3, m_vertices, 4, nullptr, 0, 0);
    SetRenderState(10, 2);
    return true;
}

} // namespace QXFramework
