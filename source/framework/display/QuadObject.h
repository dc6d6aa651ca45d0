// A textured four-vertex quad with a vertex buffer of its own, drawn as one triangle strip with
// alpha blending: the boss's swooping picture and the polygon sweeps of the boss's magic. A scene
// shapes and moves it through its vertices (Upload writes them to the buffer); the buffer goes to
// the device's deferred release list with the object.
#pragma once

#include "framework/object/Object.h"
#include "graphics_core/draw/CPolygonBase.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "kernel/graphics/TextureHandle.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {

class QuadObject : public Object, public Utility::CPolygonBase {
public:
    using Vertex = QX2D::SpriteVertex;

    // Four opaque white vertices at z 0, no texture.
    static std::shared_ptr<QuadObject> Create();

    // Shader 3, alpha blending, the texture on stage 0 (none: the vertex colours alone) and the
    // palette when there is one; one triangle strip. It stays in Main until it is removed.
    bool Draw() override;
    void Draw(bool) override {}

    // The vertices as the scene last set them; Upload writes them to the buffer.
    std::array<Vertex, 4> vertices{};
    void Upload();

    Kernel::TextureHandle* texture = nullptr;
    Kernel::TextureHandle* paletteTexture = nullptr;
    std::int32_t paletteRow = 0;

protected:
    QuadObject();
};

} // namespace QXFramework
