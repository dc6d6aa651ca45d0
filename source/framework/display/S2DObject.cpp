/*
 * Draws a script sprite through the shared DrawSprite and translates its state to and from an
 * attribute word. Play mode, blending and blink live in separate members; GetAttr builds the word
 * from them and SetAttr unpacks it again.
 */
#include "framework/display/S2DObject.h"

#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"

#include <stdexcept>

namespace QXFramework {

S2DObject::S2DObject(std::shared_ptr<QX2D::SpriteAnime> anime)
    : m_player(QX2D::SpriteAnimePlayer::Create(std::move(anime))) {}

bool S2DObject::Draw() {
    if (m_blink) {
        Main* main = GetMain();
        // Odd passes return before DrawSprite, so a blinking sprite also advances its animation
        // only on even passes.
        if (main && (main->GetPassCount() & 1) != 0) return true;
    }
    return DrawSprite(*m_player, GetScreenX() + m_offsetX, GetScreenY() + m_offsetY, m_playMode == 1,
                      m_followMap, m_singleBlend, &m_bounds, false);
}

std::uint32_t S2DObject::GetAttr() const {
    if (GetMain() == nullptr) return 0;
    std::uint32_t word = m_playMode == 0 ? kLoop : m_playMode == 1 ? kHold : 0;
    if (!m_singleBlend) word |= kOwnBlend;
    if (m_blink) word |= kBlink;
    return word;
}

void S2DObject::SetAttr(std::uint32_t word) {
    m_singleBlend = (word & kOwnBlend) == 0;
    m_blink = (word & kBlink) != 0;
    // Loop wins over hold: 0x410 gives mode 0, 0x400 gives 1, and neither bit gives 2.
    const std::int32_t mode = (word & kLoop) ? 0 : (word & kHold) ? 1 : 2;
    if (mode != m_playMode) {
        m_playMode = mode;
        // The player has a loop flag of its own, which must follow the mode.
        m_player->loop = mode == 0;
    }
}

std::uint32_t S2DObject::GetSpriteIndex(const std::shared_ptr<Behaviour>& behaviour) const {
    if (!behaviour) return 0xFFFFFFFFu;
    const auto& list = behaviour->GetSpriteAnimes();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == m_player->anime) return static_cast<std::uint32_t>(i);
    return 0xFFFFFFFFu;
}

Kernel::TextureHandle* S2DObject::GetPaletteTexture() const {
    const auto& anime = m_player->anime;
    if (!anime || !anime->texture || anime->texture->palettes.empty())
        throw std::out_of_range("the sprite animation's texture has no palette");
    return anime->texture->palettes.front();
}

} // namespace QXFramework
