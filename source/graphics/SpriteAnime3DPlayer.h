// A sprite animation player that places its frame in the 3D scene: it carries its own pair of
// matrices and lends them to the shared animation for the duration of one draw.
#pragma once

#include "graphics/SpriteAnimePlayer.h"

#include <memory>

namespace QX3D {

class SpriteAnime3DPlayer : public QX2D::SpriteAnimePlayer {
public:
    static std::shared_ptr<SpriteAnime3DPlayer> New(std::shared_ptr<QX2D::SpriteAnime> anime);

    // Draws the current frame at (0, 0) placed by the model matrix and the second matrix; batch mode
    // 0 draws with the 3D sprite shaders. The animation's own matrices and shader are put back.
    void Draw(const Kernel::CMatrix& model, const Kernel::CMatrix& second, std::uint32_t colour,
              std::uint32_t flags, std::int32_t batchMode);

    const std::shared_ptr<QX2D::SpriteAnime::Matrix>& GetMatrix() const { return m_matrix; }

protected:
    explicit SpriteAnime3DPlayer(std::shared_ptr<QX2D::SpriteAnime> anime);

private:
    struct CreateHelper;
    std::shared_ptr<QX2D::SpriteAnime::Matrix> m_matrix;
};

} // namespace QX3D
