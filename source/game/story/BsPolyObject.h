// The large picture of the boss that swoops across the screen when a boss arrives: a textured
// four-vertex strip in a vertex buffer of its own, drawn like the boss magic's polygon. The scene
// moves it through its vertices; the buffer goes to the device's deferred release list with it.
#pragma once

#include "game/story/CoBossIn.h"
#include "framework/object/Object.h"
#include "graphics_core/draw/CPolygonBase.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "kernel/graphics/TextureHandle.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Game {

class CoBossIn::BsPolyObject : public QXFramework::Object, public Utility::CPolygonBase {
public:
    using Vertex = QX2D::SpriteVertex;

    static std::shared_ptr<BsPolyObject> Create();

    // Shader 3, alpha blending, the texture on stage 0 and the palette when there is one; one
    // triangle strip. It stays in Main until it is removed.
    bool Draw() override;
    void Draw(bool) override {}

    // The vertices as the scene last set them; Upload writes them to the buffer.
    std::array<Vertex, 4> vertices{};
    void Upload();

    Kernel::TextureHandle* texture = nullptr;
    Kernel::TextureHandle* paletteTexture = nullptr;
    std::int32_t paletteRow = 0;

protected:
    BsPolyObject();
};

} // namespace Game
