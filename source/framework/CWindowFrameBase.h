#pragma once

namespace Window {

// The base of every window; the window registry of the scheduler uses only these operations.
class CWindowFrameBase {
public:
    virtual ~CWindowFrameBase() = default;
    // Once per exec pass; the result is not used by the registry.
    virtual bool Update() = 0;
    // Once per draw pass.
    virtual void Draw(float x, float y) = 0;
    virtual void DrawFrame(float dx, float dy) = 0;
};

} // namespace Window
