/*
 * Draws a shared sprite animation with this player's own matrices. Draw swaps the matrix pair and,
 * in batch mode 0, the texture's shader into the animation, runs the 2D player's draw at the
 * origin, and then puts the old ones back for the other users of the animation.
 */
#include "graphics/3d/SpriteAnime3DPlayer.h"

#include "kernel/memory/QXAllocator.h"

namespace QX3D {

// allocate_shared needs a constructor it can reach, and the player's is protected; this derived
// type offers a public one.
struct SpriteAnime3DPlayer::CreateHelper : SpriteAnime3DPlayer {
    explicit CreateHelper(std::shared_ptr<QX2D::SpriteAnime> a) : SpriteAnime3DPlayer(std::move(a)) {}
};

SpriteAnime3DPlayer::SpriteAnime3DPlayer(std::shared_ptr<QX2D::SpriteAnime> a)
    : QX2D::SpriteAnimePlayer(std::move(a)),
      matrix(std::allocate_shared<QX2D::SpriteAnime::Matrix>(QX::Allocator<QX2D::SpriteAnime::Matrix>())) {
    matrix->first = Kernel::CMatrix{};
    matrix->second = Kernel::CMatrix{};
}

std::shared_ptr<SpriteAnime3DPlayer> SpriteAnime3DPlayer::New(std::shared_ptr<QX2D::SpriteAnime> anime) {
    return std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>(), std::move(anime));
}

void SpriteAnime3DPlayer::Draw(const Kernel::CMatrix& model, const Kernel::CMatrix& second,
                               std::uint32_t colour, std::uint32_t flags, std::int32_t batchMode) {
    // Stored before the animation is checked, so the pair is up to date even when nothing is
    // drawn.
    matrix->first = model;
    matrix->second = second;
    if (!anime) return;
    QX2D::Texture* texture = anime->texture.get();
    const std::int32_t group = texture ? texture->GetShaderGroup() : 0;
    const std::shared_ptr<QX2D::SpriteAnime::Matrix> previous = anime->matrix;
    if (batchMode == 0 && texture) texture->SetShaderByType(3);
    anime->SetMatrix(matrix);
    QX2D::SpriteAnimePlayer::Draw(0, 0, colour, flags, batchMode);
    if (texture) texture->SetShaderByType(group);
    anime->SetMatrix(previous);
}

} // namespace QX3D
