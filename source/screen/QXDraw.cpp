/*
 * Renders each frame off screen and then copies the result to the screen with a textured quad that
 * the constructor fills once. BeginFrame binds and clears the target chosen by the parity and
 * leaves 2D state set; Begin3D and End3D then switch state, with m_3d making a repeated call do
 * nothing. EndFrame needs only the target and the quad, so it can run again without a BeginFrame
 * to show the same picture.
 */
#include "screen/QXDraw.h"

#include "screen/Fade.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"

namespace QXDrawLocal {

struct Vertex0 {
    float x, y, z;
    float unused[3];
    std::uint32_t color;
    float u, v;
};
// 12 bytes of position, 12 unused, 4 of colour and 8 of uv, with no padding.
static_assert(sizeof(Vertex0) == 36);

constexpr std::uint64_t kTargetFlags = 0x0810000000004000ull;

// The 2D projection over the logical screen with the given depth range.
void SetOrtho(float farZ) {
    Kernel::CMatrix m;
    Kernel::MakeOrthoMatrix(m, 0.0f, farZ);
    Draw::SetProjection(m);
}

} // namespace QXDrawLocal

void FillQuad(Kernel::BufferHandle* buffer, float x, float y, float w, float h, std::uint32_t color, float z) {
    if (!buffer) return;
    auto* v = static_cast<QXDrawLocal::Vertex0*>(Kernel::Graphics::LockBufferAddress(buffer));
    if (!v) return;
    // The strip's two triangles share the edge v[1]-v[2]: with x 10 and w 20 the left pair stands
    // at 10, the right pair at 30.
    v[0] = {x, y, z, {0, 0, 0}, color, 0, 0};
    v[1] = {x, y + h, z, {0, 0, 0}, color, 0, 1};
    v[2] = {x + w, y, z, {0, 0, 0}, color, 1, 0};
    v[3] = {x + w, y + h, z, {0, 0, 0}, color, 1, 1};
    Kernel::Graphics::UnlockBufferAddress(buffer);
}

void FillFullScreenQuad(Kernel::BufferHandle* buffer, std::uint32_t color, float z) {
    FillQuad(buffer, 0, 0, static_cast<float>(Kernel::Graphics::kScreenWidth),
             static_cast<float>(Kernel::Graphics::kScreenHeight), color, z);
}

QXDraw::QXDraw() {
    m_targets[0] = Kernel::Graphics::CreateScreenRenderTarget(QXDrawLocal::kTargetFlags);
    m_targets[1] = Kernel::Graphics::CreateScreenRenderTarget(QXDrawLocal::kTargetFlags);
    m_depth = Kernel::Graphics::CreateDepthBuffer();
    m_quad = Kernel::Graphics::CreateBuffer(0, 4);
    // Depth 1 is the far end of the 0 to 1 range that EndFrame projects with.
    FillFullScreenQuad(m_quad, 0xFFFFFFFF, 1.0f);
}

QXDraw::~QXDraw() {
    Kernel::Graphics::ReleaseRenderTargetLater(m_targets[0]);
    Kernel::Graphics::ReleaseRenderTargetLater(m_targets[1]);
    Kernel::Graphics::ReleaseDepthBufferLater(m_depth);
    Kernel::Graphics::ReleaseBufferLater(m_quad);
}

void QXDraw::BeginFrame() {
    Kernel::Graphics::SetRenderTarget(0, DrawTarget());
    Kernel::Graphics::SetDepthBuffer(m_depth);
    Draw::ResetViewport();
    Kernel::Graphics::Clear(7, 0, 1.0f, 0);
    Kernel::Graphics::SetRenderState(4, 15, 0);
    Kernel::Graphics::SetRenderState(10, 2);
    Kernel::Graphics::SetRenderState(0, 1, 0, 0, 0);
    Kernel::Graphics::SetRenderState(1, 6, 7, 6, 7, 0);
    Kernel::Graphics::SetRenderState(3, 1, 3, 0);
    Kernel::Graphics::SetRenderState(4, 15, 0);
    Kernel::Graphics::SetRenderState(7, 0);
    // Forces the flag so that End3D does not return early and sets the 2D state, whatever mode the
    // last frame ended in.
    m_3d = 1;
    End3D();
}

void QXDraw::End3D() {
    if (m_3d != 1) return;
    m_3d = 0;
    Draw::EnableWorldMatrices(false);
    Kernel::Graphics::SetRenderState(5, 0);
    Kernel::Graphics::SetRenderState(6, 0);
    QXDrawLocal::SetOrtho(1000.0f);
}

void QXDraw::Begin3D(std::shared_ptr<Camera> camera) {
    // A second call before End3D is dropped along with its camera.
    if (m_3d != 0) return;
    m_3d = 1;
    Draw::EnableWorldMatrices(true);
    Kernel::Graphics::SetRenderState(5, 1, 5);
    Kernel::Graphics::SetRenderState(6, 1);
    // Without a camera the view and projection stay as they were.
    if (camera) {
        Draw::SetView(camera->ViewMatrix());
        Draw::SetProjection(camera->ProjectionMatrix());
    }
    // Moved only after its matrices are read; End3D does not let go of it, so the camera lives
    // until a later Begin3D replaces it.
    m_camera = std::move(camera);
}

void QXDraw::EndFrame() {
    Draw::SetShader(1);
    QXDrawLocal::SetOrtho(1.0f);
    // The off-screen target is unbound before it is read as a texture below. The parity must not
    // change after BeginFrame, or another target would be shown.
    Kernel::Graphics::SetRenderTarget(0, nullptr);
    Kernel::Graphics::SetDepthBuffer(nullptr);
    Draw::ResetViewport();
    Kernel::Graphics::SetTexture(0, DrawTarget(), 2, 1, 4, 2);
    Kernel::Graphics::SetRenderState(0, 0);
    Kernel::Graphics::SetRenderState(3, 0);
    Kernel::Graphics::SetRenderState(5, 0);
    Kernel::Graphics::SetRenderState(7, 0);
    Kernel::Graphics::SetVertexBuffer(m_quad);
    // The frame's picture replaces the whole screen target.
    Kernel::Graphics::NoteFullCover();
    Kernel::Graphics::DrawPrimitive(3, 2);
}
