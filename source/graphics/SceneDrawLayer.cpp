/*
 * Sets device states around the 3D pass, clears depth and draws full-screen fades for the
 * framework. Begin3D and End3D work as a pair, switching states 5 and 6 on and off again. A static
 * pointer owns the single installed layer, which the framework reaches through a raw pointer.
 */
#include "graphics/SceneDrawLayer.h"

#include "framework/SceneCamera.h"
#include "graphics/CPolygonBox.h"
#include "graphics/Draw.h"
#include "kernel/CMatrix.h"
#include "kernel/Graphics.h"

namespace Draw {
namespace {

std::unique_ptr<SceneDrawLayer>& Installed() {
    static std::unique_ptr<SceneDrawLayer> layer;
    return layer;
}

} // namespace

SceneDrawLayer::SceneDrawLayer() : m_fade(std::make_unique<Utility::CPolygonBox>()) {}

SceneDrawLayer::~SceneDrawLayer() = default;

void SceneDrawLayer::Begin3D(const std::shared_ptr<QXFramework::SceneCamera>& camera) {
    DrawLayer::Begin3D(camera);
    // The camera is brought up to date before anything in the pass is drawn; without a camera the
    // states below are still set.
    if (camera) camera->Update();
    Kernel::Graphics::SetRenderState(5, 1, 5);
    Kernel::Graphics::SetRenderState(6, 1);
}

void SceneDrawLayer::End3D() {
    DrawLayer::End3D();
    Kernel::Graphics::SetRenderState(5, 0, 0);
    Kernel::Graphics::SetRenderState(6, 0);
}

void SceneDrawLayer::ClearDepth(float depth) {
    Kernel::Graphics::Clear(Kernel::Graphics::ClearDepth, 0, depth, 0);
}

void SceneDrawLayer::DrawScreenFade(std::uint32_t color, bool additive) {
    m_fade->SetRect(0, 0, static_cast<float>(Kernel::Graphics::ScreenWidth),
                    static_cast<float>(Kernel::Graphics::ScreenHeight), color);
    // SetRect comes first, and the fade is dropped before any device state is touched if there are
    // no vertices.
    if (m_fade->GetVertices() == nullptr) return;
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
    // The blend mode alone is set again; the other states stay as the fade left them.
    SetBlendMode(-1);
}

void SceneDrawLayer::Install() {
    Installed() = std::make_unique<SceneDrawLayer>();
    QXFramework::SetDrawLayer(Installed().get());
}

void SceneDrawLayer::Uninstall() {
    // Detach first, destroy second, so that the framework never holds a pointer to a dead layer.
    QXFramework::SetDrawLayer(nullptr);
    Installed().reset();
}

} // namespace Draw
