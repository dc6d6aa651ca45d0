// The framework's draw services over the graphics device: the depth states of the 3D pass, the depth
// clear between layers and the full-screen fades of the flash. Start-up installs it once the device
// and the draw layer are up; until then scenes draw through the framework's layer that draws nothing.
#pragma once

#include "framework/DrawLayer.h"

#include <memory>

namespace Utility {
class CPolygonBox;
}

namespace Draw {

class SceneDrawLayer : public QXFramework::DrawLayer {
public:
    SceneDrawLayer();
    ~SceneDrawLayer() override;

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
