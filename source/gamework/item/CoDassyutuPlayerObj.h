// The Field Warp's picture of the user (CoDassyutu::PlayerObj): each frame the character of the
// effect set is drawn where the user's piece stands into the board's off-screen target
// (Game::BoardScreenTarget), and the target is put on the screen through a strip of 56 rows across
// the middle of the view, which the ripple steps shift row by row. Every fourth frame texels
// 129-136 of the set's first texture turn by one place (the colours cycle); a texture too small for
// them, or one that cannot be locked, is left as it is.
#pragma once

#include "framework/display/Object2D.h"
#include "gamework/item/CoDassyutu.h"
#include "gamework/item/Item.h"
#include "graphics_core/draw/ModelVertex.h"

#include <array>
#include <memory>

namespace Kernel {
struct BufferHandle;
struct TextureHandle;
} // namespace Kernel

namespace QX2D {
class SpriteAnime;
class SpriteAnimePlayer;
} // namespace QX2D

namespace GameWork {

class CoDassyutu::PlayerObj : public QXFramework::Object2D<QXFramework::ConvertSpritePosition> {
public:
    static constexpr int kVertices = 112;
    // The texels that cycle: 129 takes 130's colour, ..., 136 the old 129's.
    static constexpr int kFirstCycled = 129;
    static constexpr int kLastCycled = 136;

    // Plays sequence (type & 3) | 4 of the set once, where piece stands.
    static std::shared_ptr<PlayerObj> Create(Item& item, std::shared_ptr<QXFramework::Object> piece,
                                             std::shared_ptr<QX2D::SpriteAnime> set, int type);
    ~PlayerObj() override;

    bool Draw() override;

    // One ripple step: every vertex moves across by 3 × its row's wave offset (waveTable); the
    // shifts add up and are never undone.
    void Ripple(const std::array<Item::PieceImage, Item::kWaveRows>& wave);
    // The strip as it stands.
    const std::array<QX3D::Vertex, kVertices>& Strip() const { return m_strip; }
    // Turns texels 129-136 of the texture by one place; false (nothing written) when it has fewer
    // than 137 32-bit texels or cannot be locked.
    static bool CycleTexels(Kernel::TextureHandle* texture);

protected:
    PlayerObj(Item& item, std::shared_ptr<QXFramework::Object> piece, std::shared_ptr<QX2D::SpriteAnime> set,
              int type);

private:
    void Upload();

    Item& m_item;
    std::shared_ptr<QXFramework::Object> m_piece;
    std::shared_ptr<QX2D::SpriteAnime> m_set;
    std::shared_ptr<QX2D::SpriteAnimePlayer> m_player;
    std::array<QX3D::Vertex, kVertices> m_strip{};
    Kernel::BufferHandle* m_buffer = nullptr;
};

} // namespace GameWork
