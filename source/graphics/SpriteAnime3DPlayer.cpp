/*
 * Places a shared animation's frame in 3D by lending it this player's matrices for one draw. Draw
 * saves the animation's matrix pointer and the texture's shader group, replaces them, calls the 2D
 * player and restores both, so players sharing the animation do not disturb each other.
 */
#include "graphics/SpriteAnime3DPlayer.h"

#include "kernel/QXAllocator.h"

#include <cstring>

namespace QX3D {

struct SpriteAnime3DPlayer::CreateHelper : SpriteAnime3DPlayer {
    explicit CreateHelper(std::shared_ptr<QX2D::SpriteAnime> a) : SpriteAnime3DPlayer(std::move(a)) {}
};

SpriteAnime3DPlayer::SpriteAnime3DPlayer(std::shared_ptr<QX2D::SpriteAnime> anime)
    : SpriteAnimePlayer(std::move(anime)),
      m_matrix(std::allocate_shared<QX2D::SpriteAnime::Matrix>(QX::Allocator<QX2D::SpriteAnime::Matrix>())) {
    // Both matrices hold only zeros, not an identity, until the first draw fills them.
    std::memset(&m_matrix->first, 0, sizeof m_matrix->first);
    std::memset(&m_matrix->second, 0, sizeof m_matrix->second);
}

std::shared_ptr<SpriteAnime3DPlayer> SpriteAnime3DPlayer::New(std::shared_ptr<QX2D::SpriteAnime> anime) {
    return std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>(), std::move(anime));
}

void SpriteAnime3DPlayer::Draw(const Kernel::CMatrix& model, const Kernel::CMatrix& second,
                               std::uint32_t colour, std::uint32_t flags, std::int32_t batchMode) {
    // Leaves before the matrices are stored, so without an animation or texture the pair keeps its
    // last values.
    if (!anime || !anime->texture) return;
    m_matrix->first = model;
    m_matrix->second = second;
    QX2D::Texture& texture = *anime->texture;
    const std::int32_t group = texture.GetShaderGroup();
    // A copy of the shared pointer, which keeps the old pair alive while the animation points at
    // this player's.
    const std::shared_ptr<QX2D::SpriteAnime::Matrix> previous = anime->matrix;
    if (batchMode == 0) texture.SetShaderByType(3);
    anime->SetMatrix(m_matrix);
    SpriteAnimePlayer::Draw(0.0f, 0.0f, colour, flags, batchMode);
    texture.SetShaderByType(group);
    anime->SetMatrix(previous);
}

} // namespace QX3D
