#include "game/options/CoSettingBgObj.h"

#include "foundation/text/GameText.h"
#include "game/options/SettingResources.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/graphics/Graphics.h"
#include "screen/CFont.h"

#include <algorithm>

namespace Game {

namespace CoSettingBgObjLocal {

constexpr TextID kBack = 4264;
constexpr int kBackGlyph = 6;
constexpr float kBackAbove = 36.0f;
constexpr float kBadgeStep = 25.0f, kBadgeLeft = 425.0f, kBadgeBottom = 20.0f;

// A texture as a sprite with its top-left corner at (x, y), at its own size or (w > 0) scaled to
// w x h.
void DrawTexture(Kernel::TextureHandle* texture, float x, float y, float w = 0, float h = 0) {
    if (!texture) return;
    Kernel::Graphics::Size size{};
    Kernel::Graphics::GetTextureSizeOf(&size, texture);
    if (size.width == 0 || size.height == 0) return;
    Utility::CSprite::Sprite_s sprite;
    sprite.texture = texture;
    sprite.x = x;
    sprite.y = y;
    if (w > 0) {
        sprite.scaleX = w / float(size.width);
        sprite.scaleY = h / float(size.height);
    }
    Utility::CSprite::DrawQuad(sprite);
}

// The "Back" label stands 36 pixels above the bottom edge, beside its key picture; a font whose cells
// are taller than that lifts it until its cells end at the edge, so the whole word shows.
float BackTextY(const String::CStringBase& text, float screenHeight) {
    float cell = 0.0f;
    for (const CFont* font : {text.GetMainFont().get(), text.GetSubFont().get()})
        if (font) cell = std::max(cell, float(font->cellHeight));
    return std::min(screenHeight - kBackAbove, screenHeight - cell);
}

} // namespace CoSettingBgObjLocal

CoSetting::BgObj::BgObj()
    : m_back(String::CStringBase::CreateDefault(GetText(CoSettingBgObjLocal::kBack), {}, 0, 0)) {
    // Typed at once: the text shows from its first draw.
    m_back->Update();
}

std::shared_ptr<CoSetting::BgObj> CoSetting::BgObj::Create() {
    return QXFramework::CreateObject<BgObj>();
}

void CoSetting::BgObj::NextPage() {
    m_page = m_page == SettingResources::kPages - 1 ? 0 : m_page + 1;
}

void CoSetting::BgObj::PrevPage() {
    m_page = m_page == 0 ? SettingResources::kPages - 1 : m_page - 1;
}

bool CoSetting::BgObj::Draw() {
    using namespace CoSettingBgObjLocal;
    const float w = float(Kernel::Graphics::ScreenWidth), h = float(Kernel::Graphics::ScreenHeight);
    Utility::CSprite::SetDrawState(1, true);
    DrawTexture(SettingResources::Texture(m_page), 0, 0, w, h);
    for (int i = 0; i < SettingResources::kPages; ++i) {
        const bool current = i == m_page;
        Kernel::TextureHandle* badge =
            SettingResources::Texture(current ? SettingResources::kCurrentBadge : SettingResources::kBadge);
        const float s = current ? 10.0f : 9.0f;
        const float cx = w * 0.5f - kBadgeLeft + kBadgeStep * float(i), cy = h - kBadgeBottom;
        DrawTexture(badge, cx - s, cy - s);
    }
    QX2D::UIPad::Current().DrawGlyph(kBackGlyph, 0, 0.0f, h - 50.0f, 1.0f, 1.0f, 0xFFFFFFFFu);
    if (m_back) m_back->Draw(0.0f, BackTextY(*m_back, h), 0, 0, -1, -1.0f, {0.0f, 0.0f});
    return true;
}

} // namespace Game
