#include "framework/script/DrawLayer.h"

#include "kernel/memory/QXAllocator.h"

namespace QXFramework {

namespace DrawLayerLocal {

// A camera that stays where it was put; the cameras of the layer that draws nothing.
class FixedCamera final : public SceneCamera {
public:
    void Update() override {}
    std::array<float, 3> GetEye() const override { return {0.0f, 0.0f, 0.0f}; }
};

} // namespace DrawLayerLocal

DrawLayer::~DrawLayer() = default;

std::shared_ptr<SceneCamera> DrawLayer::CreateMainCamera() {
    return QX::MakeShared<DrawLayerLocal::FixedCamera>();
}
std::shared_ptr<SceneCamera> DrawLayer::CreateOverlayCamera() {
    return QX::MakeShared<DrawLayerLocal::FixedCamera>();
}

DrawLayer& GetDrawLayer() {
    return Utility::Service<DrawLayer>::Get();
}
void SetDrawLayer(DrawLayer* layer) {
    Utility::Service<DrawLayer>::Bind(layer);
}

} // namespace QXFramework
