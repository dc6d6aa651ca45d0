// A coloured polygon with a vertex buffer of its own (buffer kind 0), drawn untextured. Fades,
// flashes and window backgrounds own one.
#pragma once

#include "kernel/graphics/BufferHandle.h"

#include <array>
#include <cstdint>

namespace Utility {

class CPolygonBase {
public:
    explicit CPolygonBase(std::uint32_t vertexCount = 4);
    virtual ~CPolygonBase();
    CPolygonBase(const CPolygonBase&) = delete;
    CPolygonBase& operator=(const CPolygonBase&) = delete;

    virtual void Draw(bool setProjection) = 0;

    // Writes (x, y), (x, y + h), (x + w, y), (x + w, y + h) with z 0; texture coordinates stay.
    void SetRect(float x, float y, float width, float height, std::uint32_t colour);
    void SetRectColors(float x, float y, float width, float height,
                       const std::array<std::uint32_t, 4>& colours);

    std::uint32_t GetVertexCount() const { return m_vertexCount; }
    Kernel::BufferHandle* GetVertices() const { return m_vertices; }

protected:
    std::uint32_t m_vertexCount;
    Kernel::BufferHandle* m_vertices = nullptr;
};

} // namespace Utility
