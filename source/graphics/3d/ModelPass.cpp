/*
 * Renders models into three off-screen targets, then draws those as textures over the target that
 * was bound before. BeginModelPass creates the targets and the quad on first use, binds the
 * targets and hands back the previous one; the caller draws its models and gives that handle to
 * ResolvePass. Targets, quad and quad colour stay in globals between passes and are made anew for
 * a new device or after ReleaseModelPassTargets.
 */
#include "graphics/3d/ModelPass.h"

#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/ModelVertex.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/PixelFormat.h"

#include <array>

namespace Draw {

std::int32_t ResolveBlend = -1;
std::uint32_t ResolveColour = 0xFFFFFFFFu;

namespace ModelPassLocal {

std::array<Kernel::TextureHandle*, 3> g_targets{};
Kernel::BufferHandle* g_quad = nullptr;
// The corner colour the quad's vertices hold.
std::uint32_t g_quadColour = 0xFFFFFFFFu;
// The serial of the device the targets belong to: a new device (tests make one per suite) needs
// new targets, also when it has taken the address of the old one.
std::uint64_t g_device = 0;

void MakeTargets() {
    // Handles of the previous device are of no use to the new one, so they are only forgotten
    // here; the null first target then lets the creation below run.
    if (g_device != Kernel::Graphics::DeviceSerial()) {
        g_targets = {};
        g_quad = nullptr;
        g_quadColour = 0xFFFFFFFFu;
        g_device = Kernel::Graphics::DeviceSerial();
    }
    if (g_targets[0] != nullptr) return;
    for (auto& t : g_targets)
        t = Kernel::Graphics::CreateScreenRenderTarget(Kernel::FormatFlag::Rgba8);
    g_quad = Kernel::Graphics::CreateBuffer(0, 4);
    auto* v = static_cast<QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(g_quad));
    if (v == nullptr) return; // no device: no quad
    const float w = static_cast<float>(Kernel::Graphics::kScreenWidth);
    const float h = static_cast<float>(Kernel::Graphics::kScreenHeight);
    v[0] = {0, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 0};
    v[1] = {0, h, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 1};
    v[2] = {w, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 1, 0};
    v[3] = {w, h, 0, 0, 0, 0, 0xFFFFFFFFu, 1, 1};
    Kernel::Graphics::UnlockBufferAddress(g_quad);
    g_quadColour = 0xFFFFFFFFu;
}

void ColourQuad(std::uint32_t colour) {
    // Skips the lock while the colour stays the same from pass to pass. A failed lock leaves
    // g_quadColour as it was, so the next call tries again.
    if (colour == g_quadColour) return;
    auto* v = static_cast<QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(g_quad));
    if (v == nullptr) return;
    for (int i = 0; i < 4; ++i)
        v[i].color = colour;
    Kernel::Graphics::UnlockBufferAddress(g_quad);
    g_quadColour = colour;
}

} // namespace ModelPassLocal

void ReleaseModelPassTargets() {
    for (auto& t : ModelPassLocal::g_targets) {
        if (t != nullptr) Kernel::Graphics::ReleaseRenderTargetLater(t);
        t = nullptr;
    }
    if (ModelPassLocal::g_quad != nullptr) Kernel::Graphics::ReleaseBufferLater(ModelPassLocal::g_quad);
    ModelPassLocal::g_quad = nullptr;
}

Kernel::TextureHandle* BeginModelPass() {
    ModelPassLocal::MakeTargets();
    // Has to be read before the loop, which replaces the target at index 0.
    Kernel::TextureHandle* saved = Kernel::Graphics::GetRenderTarget(0);
    for (int i = 0; i < 3; ++i)
        Kernel::Graphics::SetRenderTarget(i, ModelPassLocal::g_targets[static_cast<std::size_t>(i)]);
    ResetViewport();
    Kernel::Graphics::Clear(Kernel::Graphics::ClearColor, 0, 1.0f, 0);
    return saved;
}

void ResolvePass(Kernel::TextureHandle* saved) {
    Kernel::Graphics::SetRenderTarget(0, saved);
    // Indexes 1 and 2 are unbound too, because all three targets are read as textures below and
    // must not be outputs at the same time.
    Kernel::Graphics::SetRenderTarget(1, Kernel::Graphics::None());
    Kernel::Graphics::SetRenderTarget(2, Kernel::Graphics::None());
    ResetViewport();
    // The composite is a 2D quad: leave the 3D projection for it and come back afterwards.
    const Kernel::CMatrix projection = GetMatrixRecord(0);
    Kernel::CMatrix ortho;
    Kernel::MakeOrthoMatrix(ortho, 0.0f, 1000.0f);
    SetProjection(ortho);
    SetBlendMode(ResolveBlend);
    ModelPassLocal::ColourQuad(ResolveColour);
    Kernel::Graphics::SetRenderState(3, 1, 3);
    for (int i = 0; i < 3; ++i)
        Kernel::Graphics::SetTexture(static_cast<std::uint32_t>(i), ModelPassLocal::g_targets[static_cast<std::size_t>(i)], 2,
                                     1, 4, 2);
    SetShader(36);
    DrawPrimitives(3, ModelPassLocal::g_quad, 4, nullptr, 0, 0);
    // Frees the targets from the texture slots, so that the next BeginModelPass can bind them for
    // output again.
    for (int i = 0; i < 3; ++i)
        Kernel::Graphics::SetTexture(static_cast<std::uint32_t>(i), Kernel::Graphics::None(), 2, 1, 4, 2);
    SetProjection(projection);
}

} // namespace Draw
