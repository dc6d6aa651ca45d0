/*
 * Shows the wobbling character in two passes: Draw renders the sprite into the off-screen board
 * target, then puts that target on the screen through a textured triangle strip. The constructor
 * gives the vertices matching screen and texture positions, so the unshifted strip shows the
 * picture in place. Ripple moves the screen positions alone, which pushes the rows of the picture
 * sideways. m_strip is the master copy of the vertices, and Upload has to follow a change to bring
 * it into the buffer.
 */
#include "gamework/item/CoDassyutuPlayerObj.h"

#include "framework/object/Position.h"
#include "game/mode/GameMain.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/DrawBatch.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <cstdint>

namespace GameWork {

namespace CoDassyutuPlayerObjLocal {

// The strip spans 0.44375 .. 0.55625 of the view's width, rows of 3 of 720 from 246 down.
constexpr float kLeft = 0.44375f;
constexpr float kRight = 0.55625f;
constexpr int kRowHeight = 3;
constexpr int kTop = 246;
constexpr float kLayoutHeight = 720.0f;
constexpr int kRippleScale = 3;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kTriangleStrip = 3;
constexpr std::uint32_t kTexelBits = 8; // size code of a 32-bit texture
constexpr int kCycleEvery = 4;

} // namespace CoDassyutuPlayerObjLocal

std::shared_ptr<CoDassyutu::PlayerObj>
CoDassyutu::PlayerObj::Create(Item& item, std::shared_ptr<QXFramework::Object> piece,
                              std::shared_ptr<QX2D::SpriteAnime> set, int type) {
    return QXFramework::CreateObject<PlayerObj>(item, std::move(piece), std::move(set), type);
}

CoDassyutu::PlayerObj::PlayerObj(Item& item, std::shared_ptr<QXFramework::Object> piece,
                                 std::shared_ptr<QX2D::SpriteAnime> set, int type)
    : m_item(item), m_piece(std::move(piece)), m_set(std::move(set)) {
    using namespace CoDassyutuPlayerObjLocal;
    if (m_set) {
        m_player = QX2D::SpriteAnimePlayer::Create(m_set);
        // The low two bits select the character within its file of four, and the 4 moves the
        // result to sequences 4-7. Type 6 gives 2 | 4 = 6.
        m_player->Start(std::uint32_t((type & 3) | 4), false);
    }
    const float width = float(Kernel::Graphics::ScreenWidth);
    const float height = float(Kernel::Graphics::ScreenHeight);
    for (int i = 0; i < kVertices; ++i) {
        QX3D::Vertex& v = m_strip[std::size_t(i)];
        // Vertices come in pairs, the even one left and the odd one right. Vertex 5 is the right
        // end of row 2, at (246 + 3 × 2) / 720 = 0.35 of the height.
        const bool right = i % 2 != 0;
        const float row = float(kTop + kRowHeight * (i / 2)) / kLayoutHeight;
        v.x = (right ? kRight : kLeft) * width;
        v.y = row * height;
        v.z = 0.0f;
        v.color = kWhite;
        v.u = right ? kRight : kLeft;
        v.v = row;
    }
    m_buffer = Kernel::Graphics::CreateBuffer(0, kVertices);
    Upload();
}

CoDassyutu::PlayerObj::~PlayerObj() {
    if (m_buffer) Kernel::Graphics::ReleaseBufferLater(m_buffer);
}

// If there is no buffer or the lock fails, m_strip still keeps its shifts, so the next successful
// upload brings them all across.
void CoDassyutu::PlayerObj::Upload() {
    if (!m_buffer) return;
    auto* v = static_cast<QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(m_buffer));
    if (!v) return;
    std::copy(m_strip.begin(), m_strip.end(), v);
    Kernel::Graphics::UnlockBufferAddress(m_buffer);
}

void CoDassyutu::PlayerObj::Ripple(const std::array<Item::PieceImage, Item::kWaveRows>& wave) {
    // Both ends of a row get the same shift, so its width is kept. A wave offset of 2 moves them
    // by 6 in screen units, while u and v stay.
    for (int i = 0; i < kVertices; ++i)
        m_strip[std::size_t(i)].x +=
            float(CoDassyutuPlayerObjLocal::kRippleScale * wave[std::size_t(i / 2)].x);
    Upload();
}

bool CoDassyutu::PlayerObj::CycleTexels(Kernel::TextureHandle* texture) {
    // The product is taken in 64 bits so that it cannot overflow. It has to exceed 136, the last
    // index touched below.
    if (!texture || texture->sizeCode != CoDassyutuPlayerObjLocal::kTexelBits ||
        std::uint64_t(texture->width) * texture->height <= std::uint64_t(kLastCycled))
        return false;
    // Read back first: the lock's copy is written back whole.
    auto* texels = static_cast<std::uint32_t*>(Kernel::Graphics::LockTextureAddress(texture, false, true));
    if (!texels) return false;
    // The end of the range is exclusive, hence the + 1: texels 129-136 move one place down and the
    // old 129 goes to 136.
    std::rotate(texels + kFirstCycled, texels + kFirstCycled + 1, texels + kLastCycled + 1);
    Kernel::Graphics::UnlockTextureAddress(texture);
    return true;
}

bool CoDassyutu::PlayerObj::Draw() {
    using namespace CoDassyutuPlayerObjLocal;
    // The counter goes up even without a set, because it stands first in the condition. It
    // triggers at 0, 4, 8 and so on.
    if (m_item.shakePower++ % kCycleEvery == 0 && m_set && m_set->texture)
        CycleTexels(m_set->texture->texture);
    Kernel::TextureHandle* target = Game::BoardScreenTarget;
    if (!target || !m_buffer) return true;
    const Kernel::Graphics::DrawBatch batch;
    // Both are kept so that the screen's own target and depth buffer can be put back after the
    // sprite pass.
    Kernel::TextureHandle* savedTarget = Kernel::Graphics::GetRenderTarget(0);
    Kernel::TextureHandle* savedDepth = Kernel::Graphics::GetDepthBuffer();
    Kernel::Graphics::SetRenderTarget(0, target);
    Kernel::Graphics::SetDepthBuffer(nullptr);
    ::Draw::ResetViewport();
    // Without the clear, the poses of earlier frames would stay in the target behind the new one.
    Kernel::Graphics::Clear(1, 0, 1.0f, 0);
    if (m_player) {
        // Where the piece stands on the board, moved with the map as the piece is.
        if (const auto* at = dynamic_cast<const QXFramework::Position*>(m_piece.get()))
            SetPosition(at->GetX(), at->GetY());
        DrawSprite(*m_player, GetScreenX(), GetScreenY(), true, true, false, nullptr, false);
    }
    // The board target must be unbound before it is set as a texture below, as it cannot be
    // written and sampled at once.
    Kernel::Graphics::SetRenderTarget(0, savedTarget);
    Kernel::Graphics::SetDepthBuffer(savedDepth);
    ::Draw::ResetViewport();
    Utility::CSprite::SetDrawState(1, true);
    Kernel::Graphics::SetRenderState(0, 1);
    Kernel::Graphics::SetRenderState(1, 6, 7, 6, 7);
    ::Draw::SetMaterialSwitch(false);
    Kernel::Graphics::SetTexture(0, target, 2, 1, 4, 2);
    // The sprite draw leaves back faces culled; the strip's rows alternate their winding.
    Kernel::Graphics::SetRenderState(10, 0);
    ::Draw::DrawPrimitives(kTriangleStrip, m_buffer, kVertices, nullptr, 0, 0);
    // Puts back the culling that was turned off for the strip, so later draws find the state the
    // sprite draw left.
    Kernel::Graphics::SetRenderState(10, 2);
    return true;
}

} // namespace GameWork
