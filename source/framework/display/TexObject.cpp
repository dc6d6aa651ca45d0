/*
 * Loads one texture and draws it as a single sprite quad; the object owns the handle from its
 * construction until the destructor queues the release.
 */
#include "framework/display/TexObject.h"

#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/Graphics.h"

#include <string>

namespace QXFramework {

std::shared_ptr<TexObject> TexObject::Create(std::string_view path) {
    // The copy supplies the terminating zero that c_str() promises and a string_view may lack.
    const std::string name(path);
    return CreateObject<TexObject>(Kernel::Graphics::LoadTexture(name.c_str()));
}

TexObject::~TexObject() {
    if (m_texture && Kernel::Graphics::GetObject()) Kernel::Graphics::ReleaseTextureLater(m_texture);
}

bool TexObject::Draw() {
    if (m_texture == nullptr) return true;
    Utility::CSprite::SetDrawState(1, true);
    Utility::CSprite::Sprite_s sprite;
    sprite.texture = m_texture;
    sprite.x = GetScreenX();
    sprite.y = GetScreenY();
    Utility::CSprite::WriteQuad(sprite, true, true);
    Kernel::Graphics::SetTexture(0, m_texture, 2, 1, 4, 2);
    Utility::CSprite::DrawSpriteBuffer();
    return true;
}

} // namespace QXFramework
