// A sprite animation placed in the 3D scene, with a position, a velocity and a parent matrix; the
// battle effects use it.
#pragma once

#include "framework/object/Object2DBase.h"
#include "graphics/3d/SpriteAnime3DPlayer.h"
#include "kernel/graphics/CMatrix.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {

// The shared 4 x 4 identity that 3D objects take as their parent when given none.
const std::shared_ptr<Kernel::CMatrix>& IdentityMatrix();

class SPR3DObject : public Object2DBase {
public:
    using Vector = std::array<float, 4>;

    static std::shared_ptr<SPR3DObject> Create(std::shared_ptr<QX2D::SpriteAnime> anime);
    explicit SPR3DObject(std::shared_ptr<QX2D::SpriteAnime> anime);

    // Starts a sequence; a sequence the animation lacks leaves the player stopped (the object ends
    // on its next draw unless it holds its last frame).
    void Start(std::uint32_t sequence, std::int32_t playMode, bool singleBlend);
    std::uint32_t GetAttr() const;
    void AssignSharedOrDefault(std::shared_ptr<Kernel::CMatrix> parent);
    bool Draw() override;
    std::optional<std::array<float, 3>> GetWorldPosition() const override;

    // The matrix a draw places the frame with (scale, rotation about the view axis, world).
    Kernel::CMatrix ComputeMatrix(std::int32_t priority) const;

    const std::shared_ptr<QX3D::SpriteAnime3DPlayer>& GetPlayer() const { return m_player; }

    std::int32_t playMode = 0;
    bool singleBlend = false;
    Vector position{0, 0, 0, 1};
    Vector velocity{0, 0, 0, 1};
    std::shared_ptr<Kernel::CMatrix> parent;
    std::shared_ptr<Kernel::CMatrix> world;
    float sizeFactor = 0.0f;
    std::int32_t drawMode = 0;
    std::uint8_t depthTest = 0;
    std::uint8_t depthWrite = 0;

private:
    std::shared_ptr<QX3D::SpriteAnime3DPlayer> m_player;
};

} // namespace QXFramework
