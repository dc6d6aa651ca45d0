/*
 * Draws a sprite animation at a point of the 3D scene, turned toward the camera. Each Draw steps
 * the player, moves the position, places it by the parent and builds the matrix from scale,
 * rotation and that place. The texture's depth and shader settings and the animation's palette row
 * are replaced only for the draw. A false result tells that the animation has run out.
 */
#include "graphics/3d/SPR3DObject.h"

#include "framework/script/Main.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/QXAllocator.h"

#include <cmath>
#include <numbers>

namespace QXFramework {
namespace SPR3DObjectLocal {

using Kernel::Multiply;

} // namespace SPR3DObjectLocal

// One matrix serves as the default parent of all objects without their own, so it must never be
// written through.
const std::shared_ptr<Kernel::CMatrix>& IdentityMatrix() {
    static const std::shared_ptr<Kernel::CMatrix> identity =
        std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
    return identity;
}

std::shared_ptr<SPR3DObject> SPR3DObject::Create(std::shared_ptr<QX2D::SpriteAnime> anime) {
    return CreateObject<SPR3DObject>(std::move(anime));
}

SPR3DObject::SPR3DObject(std::shared_ptr<QX2D::SpriteAnime> anime)
    : parent(IdentityMatrix()), world(std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity())),
      m_player(QX3D::SpriteAnime3DPlayer::New(std::move(anime))) {}

// The mode also decides the end in Draw: 1 keeps the object on show after the last step, other
// values let it end.
void SPR3DObject::Start(std::uint32_t sequence, std::int32_t mode, bool single) {
    playMode = mode;
    singleBlend = single;
    m_player->Start(sequence, mode == 0);
}

// Rebuilds the word from the play settings: mode 0 without single blend gives 0x110, mode 1 with
// it 0x400.
std::uint32_t SPR3DObject::GetAttr() const {
    if (GetMain() == nullptr) return 0;
    std::uint32_t word = playMode == 0 ? 0x10u : playMode == 1 ? 0x400u : 0u;
    if (!singleBlend) word |= 0x100;
    return word;
}

void SPR3DObject::AssignSharedOrDefault(std::shared_ptr<Kernel::CMatrix> matrix) {
    parent = matrix ? std::move(matrix) : IdentityMatrix();
}

std::optional<std::array<float, 3>> SPR3DObject::GetWorldPosition() const {
    return std::array<float, 3>{(*world).m[3][0], (*world).m[3][1], (*world).m[3][2]};
}

// Scale comes first, then rotation, then world, so the sprite turns about its own origin and its
// place is unaffected. A scale of 3 gives factor 1; with k non-zero and sizeFactor 1 it becomes
// 1.2. A sizeFactor of 0 turns the enlargement off.
Kernel::CMatrix SPR3DObject::ComputeMatrix(std::int32_t k) const {
    float sx = GetScaleX() / 3.0f, sy = GetScaleY() / 3.0f, sz = 1.0f / 3.0f;
    if (k != 0 && sizeFactor != 0.0f) {
        const float f = sizeFactor * 1.2f;
        sx *= f;
        sy *= f;
        sz = f / 3.0f;
    }
    Kernel::CMatrix scale = Kernel::CMatrix::Identity();
    scale.m[0][0] = sx, scale.m[1][1] = sy, scale.m[2][2] = sz;
    const double theta = std::fmod(static_cast<double>(GetRotation()), 360.0) * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta));
    Kernel::CMatrix rotation = Kernel::CMatrix::Identity();
    rotation.m[0][0] = c, rotation.m[0][1] = s, rotation.m[1][0] = -s, rotation.m[1][1] = c;
    return SPR3DObjectLocal::Multiply(SPR3DObjectLocal::Multiply(scale, rotation), *world);
}

bool SPR3DObject::Draw() {
    // Visible state 3 marks a held animation: the player is no longer stepped, but moving and
    // drawing go on.
    if (GetVisible() != 3 && !m_player->Step()) {
        if (playMode != 1) return false;
        SetVisible(3);
    }
    for (int i = 0; i < 3; ++i)
        position[static_cast<std::size_t>(i)] += velocity[static_cast<std::size_t>(i)];
    Main* main = GetMain();
    // ComputeMatrix only asks whether this is zero, so the -1 used without a Main still allows the
    // enlargement.
    const std::int32_t k = drawMode != 0 ? 0x20000
                           : main        ? main->GetObjectPriority3D(shared_from_this())
                                         : -1;

    // The translation row is the position placed by the parent.
    Kernel::CMatrix placed = Kernel::CMatrix::Identity();
    const Kernel::CMatrix& p = *parent;
    for (int c = 0; c < 3; ++c)
        placed.m[3][c] =
            position[0] * p.m[0][c] + position[1] * p.m[1][c] + position[2] * p.m[2][c] + p.m[3][c];
    *world = placed;
    // World carries a translation alone: the parent's rotation and scale shift the position but
    // never distort the sprite.
    const Kernel::CMatrix m = ComputeMatrix(k);

    auto& anime = m_player->anime;
    // With no texture the object stays alive and its world position is already current; no render
    // state has been touched.
    if (!anime || !anime->texture) return true;
    QX2D::Texture& texture = *anime->texture;
    Kernel::Graphics::SetRenderState(10, 0);
    const std::int32_t group = texture.GetShaderGroup();
    const std::int32_t rowBase = anime->paletteRowBase;
    if (!texture.palettes.empty()) {
        texture.SetShaderByType(GetShaderKind());
        // A bank is 16 palette rows, so bank 2 starts at row 32.
        anime->paletteRowBase = GetPaletteBank() * 16;
    }
    const bool savedTest = texture.depthTest, savedWrite = texture.depthWrite;
    texture.depthTest = depthTest != 0;
    texture.depthWrite = depthWrite != 0;
    m_player->Draw(m, QX2D::SpriteAnime::CameraFacing(QX2D::SpriteAnime::GetCameraView()), GetColor(),
                   singleBlend ? 1u : 0u, drawMode);
    texture.depthTest = savedTest;
    texture.depthWrite = savedWrite;
    texture.SetShaderByType(group);
    // The base returns rounded down to a whole bank: 32 stays 32, while 37 would come back as 32.
    anime->paletteRowBase = rowBase / 16 * 16;
    Kernel::Graphics::SetRenderState(10, 2);
    Kernel::Graphics::SetRenderState(5, 1, 5);
    Kernel::Graphics::SetRenderState(6, 1);
    return true;
}

} // namespace QXFramework
