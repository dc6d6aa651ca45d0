/*
 * Fills a vertex buffer of its own, as a quad or from a vertex array, and draws it with a shader
 * chosen by which textures are set. Draw reads the public fields at the time of the call, changes
 * shared render states and puts them back at the end. While covers are being recorded, triangle
 * shapes are also recorded from the buffer's CPU copy.
 */
#include "graphics_core/draw/Polygon.h"

#include "graphics_core/draw/CoverRecord.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/DrawSuspend.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <vector>

namespace QX3D {

// A capacity of 0 still gets a one-vertex buffer, while capacity and count stay 0.
Polygon::Polygon(std::uint32_t kind, std::uint32_t vertices)
    : drawKind(static_cast<std::int32_t>(kind)), capacity(vertices), count(vertices) {
    buffer = Kernel::Graphics::CreateBuffer(0, std::max<std::uint32_t>(vertices, 1));
}

Polygon::~Polygon() {
    if (buffer != nullptr) Kernel::Graphics::ReleaseBufferLater(buffer);
}

// Copies at most capacity vertices and leaves count alone: after 3 vertices go into a capacity of
// 6, Draw still draws 6 unless the caller lowers count.
void Polygon::SetVertices(const Vertex* vertices, std::uint32_t n) {
    auto* v = static_cast<Vertex*>(Kernel::Graphics::LockBufferAddress(buffer));
    if (v == nullptr) return;
    std::copy(vertices, vertices + std::min(n, capacity), v);
    Kernel::Graphics::UnlockBufferAddress(buffer);
}

void Polygon::SetRect(Rect r, float ua, float va, float ub, float vb, const std::uint32_t colors[4],
                      float scale) {
    if (capacity < 4) return;
    float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
    // Scaling keeps the centre: x 10, y 20, width 40, height 20 at scale 0.5 gives x 20 to 40 and
    // y 25 to 35.
    if (scale != 1.0f) {
        const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        const float w = r.width * scale / 2, h = r.height * scale / 2;
        x0 = cx - w, x1 = cx + w, y0 = cy - h, y1 = cy + h;
    }
    auto* v = static_cast<Vertex*>(Kernel::Graphics::LockBufferAddress(buffer));
    if (v == nullptr) return;
    // Zigzag order for the strip: colors[1] belongs to (x0, y1) and colors[2] to (x1, y0).
    const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y1, y0, y1};
    const float us[4] = {ua, ua, ub, ub}, vs[4] = {va, vb, va, vb};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i], v[i].y = ys[i], v[i].z = 0;
        v[i].u = us[i], v[i].v = vs[i];
        v[i].color = colors[i];
    }
    Kernel::Graphics::UnlockBufferAddress(buffer);
}

void Polygon::Draw(const Kernel::CMatrix& first, const Kernel::CMatrix& second) {
    if (DrawSuspend) return;
    if (texture == nullptr) {
        Draw::SetShader(18);
    } else if (paletteTexture != nullptr) {
        Draw::SetShader(19);
        Kernel::Graphics::SetTexture(0, texture, 2, 0, 4, 2);
        Kernel::Graphics::SetTexture(1, paletteTexture, 2, 0, 4, 2);
        Draw::SetPaletteRow(static_cast<std::uint32_t>(paletteRow));
    } else {
        Draw::SetShader(20);
        Kernel::Graphics::SetTexture(0, texture, 2, 1, 4, 2);
    }
    Draw::SetBlendMode(blend);
    Kernel::Graphics::SetRenderState(10, culling);
    if (!depthTest) Kernel::Graphics::SetRenderState(5, 0);
    if (!depthWrite) Kernel::Graphics::SetRenderState(6, 0);
    Draw::SetWorld(0, first);
    Draw::SetWorld(1, second);
    Draw::DrawPrimitives(static_cast<std::uint32_t>(drawKind), buffer, count, nullptr, 0, 0);
    if (Draw::CoverRecord::Recording() && (drawKind == 2 || drawKind == 3) && buffer != nullptr &&
        buffer->cpuCopy != nullptr) {
        // What the polygon puts on the screen: its vertices, in the colour of the one that shows
        // most, at the opacity the draws are modulated with.
        const auto* v = reinterpret_cast<const Vertex*>(buffer->cpuCopy);
        // count is a public field, so it is held to the vertices the buffer has.
        const std::uint32_t n = std::min(count, buffer->count);
        static std::vector<Draw::CoverRecord::MeshVertex> shape;
        shape.resize(n);
        std::uint32_t colour = 0, strength = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            shape[i] = {v[i].x, v[i].y, v[i].z, v[i].u, v[i].v};
            // On equal strength the later vertex wins, and a strength of 0 still takes the
            // vertex's colour.
            if (const std::uint32_t s = Draw::CoverRecord::Strength(v[i].color, blend); s >= strength)
                strength = s, colour = v[i].color;
        }
        // Multiplies the two alphas as fractions of 255, rounding down: 128 with 128 gives 16384 /
        // 255 = 64.
        const std::uint32_t alpha = (colour >> 24) * (Draw::ModulateColour() >> 24) / 0xFF;
        Draw::CoverRecord::AddMesh(shape.data(), shape.size(), drawKind == 3,
                                   Draw::CoverRecord::ClipMatrix(second, first), texture,
                                   (colour & 0xFFFFFFu) | alpha << 24, blend);
    }
    // Put back whatever the fields asked for, so this polygon's culling and depth settings do not
    // leak into later draws.
    Kernel::Graphics::SetRenderState(10, 2);
    Kernel::Graphics::SetRenderState(5, 1, 5);
    Kernel::Graphics::SetRenderState(6, 1);
}

} // namespace QX3D
