// A sprite animation player that places its frames in the 3D scene: it carries its own pair of
// matrices and lends them to the shared sprite animation for the length of one draw.
#pragma once

#include "graphics_core/2d/SpriteAnimePlayer.h"

namespace QX3D {

class SpriteAnime3DPlayer : public QX2D::SpriteAnimePlayer {
public:
    static std::shared_ptr<SpriteAnime3DPlayer> New(std::shared_ptr<QX2D::SpriteAnime> anime);

    void Draw(const Kernel::CMatrix& model, const Kernel::CMatrix& second, std::uint32_t colour,
              std::uint32_t flags, std::int32_t batchMode);

    std::shared_ptr<QX2D::SpriteAnime::Matrix> matrix;

protected:
    explicit SpriteAnime3DPlayer(std::shared_ptr<QX2D::SpriteAnime> anime);

private:
    struct CreateHelper;
};

} // namespace QX3D
