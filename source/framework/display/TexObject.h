// One texture file drawn untinted at its own size, top-left at the object's position.
#pragma once

#include "framework/object/Object.h"
#include "framework/object/ObjectPosition.h"
#include "graphics_core/2d/CSprite.h"
#include "kernel/graphics/TextureHandle.h"

#include <memory>
#include <string_view>

namespace QXFramework {

class TexObject : public Object, public ObjectPosition<ConvertPosition> {
public:
    // Loads the texture file; an object whose file cannot be loaded draws nothing.
    static std::shared_ptr<TexObject> Create(std::string_view path);
    explicit TexObject(Kernel::TextureHandle* texture) : m_texture(texture) {}
    // Releases the texture it loaded.
    ~TexObject() override;

    bool Draw() override;
    Kernel::TextureHandle* GetTexture() const { return m_texture; }

private:
    Kernel::TextureHandle* m_texture = nullptr;
    Utility::CSprite m_sprite;
};

} // namespace QXFramework
