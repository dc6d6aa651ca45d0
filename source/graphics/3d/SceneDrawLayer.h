// The framework's draw services over the graphics device: the depth states of the 3D pass, the depth
// clear between layers and the full-screen fades of the flash. Start-up installs it once the device
// and the draw layer are up; until then scenes draw through the framework's layer that draws nothing.
#pragma once

#include "framework/script/DrawLayer.h"

#include <memory>

namespace Utility {
class CPolygonBox;
}
namespace QX3D {
class Camera;
}

namespace Draw {

class SceneDrawLayer : public QXFramework::DrawLayer {
public:
    SceneDrawLayer();
    ~SceneDrawLayer() override;

    // Main's cameras are 3D cameras: the main one with its far plane at 50000, the overlay one at
    // the origin looking along +z with the lens of a layout plane 500 away.
    std::shared_ptr<QXFramework::SceneCamera> CreateMainCamera() override;
    std::shared_ptr<QXFramework::SceneCamera> CreateOverlayCamera() override;
    // The 3D camera behind one of Main's cameras (null for a camera of another layer).
    static std::shared_ptr<QX3D::Camera> CameraOf(const std::shared_ptr<QXFramework::SceneCamera>& camera);

    // A draw pass draws into QXDraw's colour target of the frame and ends by putting it on the
    // screen, so that the picture stays there for held and frozen frames and for the captures of
    // the next frame.
    void BeginFrame() override;
    void EndFrame() override;
    void Begin3D(const std::shared_ptr<QXFramework::SceneCamera>& camera) override;
    void End3D() override;
    void ClearDepth(float depth) override;
    void DrawScreenFade(std::uint32_t color, bool additive) override;

    // Makes the process-wide layer and installs it in the framework; Uninstall puts the empty one back.
    static void Install();
    static void Uninstall();

private:
    std::unique_ptr<Utility::CPolygonBox> m_fade;
};

} // namespace Draw
