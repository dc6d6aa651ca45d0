/*
 * Draws the box by choosing shader 0, resetting the viewport, setting the blend states and issuing
 * one strip from the base class's buffer.
 */
#include "graphics_core/draw/CPolygonBox.h"

#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/QXAllocator.h"

namespace Utility {

std::shared_ptr<CPolygonBox> CPolygonBox::Create() {
    return std::allocate_shared<CPolygonBox>(QX::Allocator<CPolygonBox>());
}

void CPolygonBox::Draw(bool setProjection) {
    using Kernel::Graphics::SetRenderState;
    if (m_vertices == nullptr) return;
    Draw::SetShader(0);
    // Without the flag the projection set by an earlier draw stays in force.
    if (setProjection) {
        Kernel::CMatrix projection;
        Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
        Draw::SetProjection(projection);
    }
    Draw::ResetViewport();
    SetRenderState(0, 1);
    SetRenderState(1, 6, 7, 6, 7);
    SetRenderState(3, 1, 3);
    SetRenderState(5, 0);
    SetRenderState(7, 0);
    SetRenderState(4, 15);
    // Four vertices as a strip make 4 - 2 = 2 triangles.
    Draw::DrawPrimitives(3, m_vertices, m_vertexCount, nullptr, 0, 0);
}

} // namespace Utility
