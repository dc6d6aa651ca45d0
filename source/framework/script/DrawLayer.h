#pragma once

#include "foundation/core/Service.h"
#include "framework/object/SceneCamera.h"

#include <cstdint>
#include <memory>

namespace QXFramework {

// The draw services the scheduler calls during a draw pass. The program installs the real draw
// layer; without one, a layer that draws nothing is used, so scenes run frame by frame without a
// GPU. Tests install a fake that records the calls.
class DrawLayer {
public:
    virtual ~DrawLayer();

    // Main's cameras: the main camera (far plane 50000) and the overlay camera (eye at the origin
    // looking along +z, field of view for distance 500, updated once).
    virtual std::shared_ptr<SceneCamera> CreateMainCamera();
    virtual std::shared_ptr<SceneCamera> CreateOverlayCamera();

    virtual void BeginFrame() {}
    virtual void EndFrame() {}
    virtual void Begin3D(const std::shared_ptr<SceneCamera>& camera) { m_in3D = true; }
    virtual void End3D() { m_in3D = false; }
    virtual bool Is3D() const { return m_in3D; }
    virtual void ClearDepth(float depth) {}
    // The shared outline layer: bind the outline targets, then compose them onto the remembered target.
    virtual void BeginOutlinePass() {}
    virtual void ResolveOutlinePass() {}
    // The model-outline switch of the options.
    virtual bool IsModelOutlineOn() const { return false; }
    // The overlay-window switch: the message window is drawn above the screen fade instead.
    virtual bool IsOverlayWindowOn() const { return false; }
    // A full-screen quad of one colour, added to (additive) or subtracted from the picture.
    virtual void DrawScreenFade(uint32_t color, bool additive) {}

private:
    bool m_in3D = false;
};

// The installed draw layer (never null): Utility::Service<DrawLayer>.
DrawLayer& GetDrawLayer();
// Installs a draw layer; null puts the layer that draws nothing back.
void SetDrawLayer(DrawLayer* layer);
// Installs a draw layer for the life of the scope and puts the one before it back at the end.
using DrawLayerScope = Utility::Service<DrawLayer>::Scope;

} // namespace QXFramework
