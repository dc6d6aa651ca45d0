/*
 * Joins the framework's drawing calls to QXDraw and the graphics device. Each camera made here is
 * one object with two faces: the framework holds it as a SceneCamera, while Begin3D casts it back
 * to hand its matrices to the sprite animations and the camera itself to QXDraw. A frame runs
 * BeginFrame, then 3D passes between Begin3D and End3D, then EndFrame. One static pointer owns the
 * installed layer, and the framework holds only a raw pointer to it.
 */
#include "graphics/3d/SceneDrawLayer.h"

#include "screen/QXDraw.h"
#include "framework/object/SceneCamera.h"
#include "graphics_core/draw/CPolygonBox.h"
#include "graphics/3d/Camera.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"

namespace Draw {
namespace SceneDrawLayerLocal {

// One of Main's cameras: a 3D camera that the frame's 3D pass takes its view and projection from.
class SceneCamera3D final : public QXFramework::SceneCamera, public QXDraw::Camera {
public:
    SceneCamera3D() : camera(QX3D::Camera::Create()) {}
    void Update() override { camera->Update(); }
    std::array<float, 3> GetEye() const override { return {camera->eye[0], camera->eye[1], camera->eye[2]}; }
    const Kernel::CMatrix& ViewMatrix() const override { return camera->view; }
    const Kernel::CMatrix& ProjectionMatrix() const override { return camera->projection; }
    std::shared_ptr<QX3D::Camera> camera;
};

std::unique_ptr<SceneDrawLayer>& Installed() {
    static std::unique_ptr<SceneDrawLayer> layer;
    return layer;
}

} // namespace SceneDrawLayerLocal

SceneDrawLayer::SceneDrawLayer() = default;

// Defined here, where CPolygonBox is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
SceneDrawLayer::~SceneDrawLayer() = default;

std::shared_ptr<QXFramework::SceneCamera> SceneDrawLayer::CreateMainCamera() {
    auto made = std::make_shared<SceneDrawLayerLocal::SceneCamera3D>();
    made->camera->farZ = 50000.0f;
    // farZ is written directly, so the flag has to ask for a new projection. No Update runs here,
    // so the matrices wait for a later one.
    made->camera->flags |= QX3D::Camera::RebuildProjection;
    return made;
}

std::shared_ptr<QXFramework::SceneCamera> SceneDrawLayer::CreateOverlayCamera() {
    auto made = std::make_shared<SceneDrawLayerLocal::SceneCamera3D>();
    QX3D::Camera& c = *made->camera;
    c.eye = {0, 0, 0, 1};
    c.target = {0, 0, 1, 1};
    c.SetFovForDistance(500.0f);
    // The eye and target were also written directly; the flag and the Update below bring the
    // matrices in line before the camera is handed out.
    c.flags |= QX3D::Camera::RebuildView;
    c.Update();
    return made;
}

std::shared_ptr<QX3D::Camera>
SceneDrawLayer::CameraOf(const std::shared_ptr<QXFramework::SceneCamera>& camera) {
    // The cast gives null both for a null camera and for one of another class, so one test covers
    // both.
    auto* own = dynamic_cast<SceneDrawLayerLocal::SceneCamera3D*>(camera.get());
    return own ? own->camera : nullptr;
}

void SceneDrawLayer::BeginFrame() {
    // The qualified call runs only the base class's part; this class's own End3D, which also calls
    // QXDraw, is not entered.
    DrawLayer::End3D();
    QXDraw::GetInstance().BeginFrame();
}

void SceneDrawLayer::EndFrame() {
    QXDraw::GetInstance().EndFrame();
}

void SceneDrawLayer::Begin3D(const std::shared_ptr<QXFramework::SceneCamera>& camera) {
    DrawLayer::Begin3D(camera);
    std::shared_ptr<SceneDrawLayerLocal::SceneCamera3D> own = std::dynamic_pointer_cast<SceneDrawLayerLocal::SceneCamera3D>(camera);
    // With a null or foreign camera the sprite matrices keep their previous values, and QXDraw is
    // still told to begin, with a null camera.
    if (own) QX2D::SpriteAnime::SetCameraMatrices(own->camera->view, own->camera->projection);
    QXDraw::GetInstance().Begin3D(own);
}

void SceneDrawLayer::End3D() {
    DrawLayer::End3D();
    QXDraw::GetInstance().End3D();
}

void SceneDrawLayer::ClearDepth(float depth) {
    Kernel::Graphics::Clear(Kernel::Graphics::ClearDepth, 0, depth, 0);
}

void SceneDrawLayer::DrawScreenFade(std::uint32_t color, bool additive) {
    // The quad is made on first use, on the game thread, so the layer can be installed before the device.
    if (!m_fade) m_fade = std::make_unique<Utility::CPolygonBox>();
    if (m_fade->GetVertices() == nullptr) return;
    m_fade->SetRect(0, 0, static_cast<float>(Kernel::Graphics::ScreenWidth),
                    static_cast<float>(Kernel::Graphics::ScreenHeight), color);
    // A screen quad with depth and stencil off that adds its colour to the picture or subtracts it.
    using Kernel::Graphics::SetRenderState;
    SetShader(0);
    Kernel::CMatrix projection;
    Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
    SetProjection(projection);
    ResetViewport();
    SetBlendMode(additive ? 1 : 2);
    SetRenderState(3, 1, 3);
    SetRenderState(5, 0, 0);
    SetRenderState(7, 0);
    SetRenderState(4, 15);
    DrawPrimitives(3, m_fade->GetVertices(), 4, nullptr, 0, 0);
    // Only the blend mode is set again after the draw. The shader, projection, viewport and render
    // states stay as the fade set them, so whatever draws next must set those it relies on.
    SetBlendMode(-1);
}

void SceneDrawLayer::Install() {
    SceneDrawLayerLocal::Installed() = std::make_unique<SceneDrawLayer>();
    QXFramework::SetDrawLayer(SceneDrawLayerLocal::Installed().get());
}

void SceneDrawLayer::Uninstall() {
    // The framework must drop its raw pointer before the layer is destroyed, or it would be left
    // dangling.
    QXFramework::SetDrawLayer(nullptr);
    SceneDrawLayerLocal::Installed().reset();
}

} // namespace Draw
