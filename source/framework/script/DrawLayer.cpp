#include "framework/script/DrawLayer.h"

#include "kernel/memory/QXAllocator.h"

namespace QXFramework {

namespace {

// A camera that stays where it was put; the cameras of the layer that draws nothing.
class FixedCamera final : public SceneCamera {
public:
    void Update() override {}
    std::array<float, 3> GetEye() const override { return {0.0f, 0.0f, 0.0f}; }
};

DrawLayer g_nullLayer;
DrawLayer* g_layer = &g_nullLayer;

} // namespace

DrawLayer::~DrawLayer() = default;

std::shared_ptr<SceneCamera> DrawLayer::CreateMainCamera() {
    return QX::MakeShared<FixedCamera>();
}
std::shared_ptr<SceneCamera> DrawLayer::CreateOverlayCamera() {
    return QX::MakeShared<FixedCamera>();
}

DrawLayer& GetDrawLayer() {
    return *g_layer;
}
void SetDrawLayer(DrawLayer* layer) {
    g_layer = layer ? layer : &g_nullLayer;
}

} // namespace QXFramework
