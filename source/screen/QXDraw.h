// QXDraw: gives every frame an off-screen colour target of screen size and a depth buffer, switches
// between 2D and 3D drawing state, and at the end of the mode's drawing puts the finished picture on
// the screen target as one full-screen quad. The last picture stays in its target, so frozen and
// held frames show it again without drawing anything.
#pragma once

#include "foundation/core/Singleton.h"

#include <cstdint>
#include <memory>

namespace Kernel {
struct BufferHandle;
struct TextureHandle;
struct CMatrix;
} // namespace Kernel

class QXDraw : public Utility::Singleton<QXDraw> {
public:
    // What 3D drawing needs of a camera: its view and projection matrices.
    class Camera {
    public:
        virtual ~Camera() = default;
        virtual const Kernel::CMatrix& ViewMatrix() const = 0;
        virtual const Kernel::CMatrix& ProjectionMatrix() const = 0;
    };

    QXDraw();
    ~QXDraw() override;

    void BeginFrame();
    void EndFrame();
    void Begin3D(std::shared_ptr<Camera> camera);
    void End3D();
    bool Is3D() const { return m_3d != 0; }

    // The colour target of parity bit 0 (drawn this frame) and of bit 1 (the last picture).
    Kernel::TextureHandle* DrawTarget() const { return m_targets[m_parity & 1]; }
    Kernel::TextureHandle* PictureTarget() const { return m_targets[(m_parity >> 1) & 1]; }
    std::uint32_t m_parity = 0;
    std::int32_t m_holdCounter = 0;

private:
    Kernel::TextureHandle* m_targets[2] = {};
    Kernel::TextureHandle* m_depth = nullptr;
    Kernel::BufferHandle* m_quad = nullptr;
    std::int32_t m_3d = 0;
    std::shared_ptr<Camera> m_camera;
};

// Packed colours: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
constexpr std::uint32_t PackColor(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16) | ((a & 0xFF) << 24);
}

// Writes a quad as a triangle strip (uv 0..1 over it) into a 4-vertex buffer of kind 0.
void FillQuad(Kernel::BufferHandle* buffer, float x, float y, float w, float h, std::uint32_t color, float z);
// The same over the whole logical screen.
void FillFullScreenQuad(Kernel::BufferHandle* buffer, std::uint32_t color, float z);
