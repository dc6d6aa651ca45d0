// The device-independent half of the graphics object: texture and buffer bindings and the
// double-buffered release lists that destroy device objects at the end of the following frame.
#pragma once

#include "kernel/graphics/BufferHandle.h"
#include "kernel/thread/CSemaphoreSuper.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/TextureHandle.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Kernel {

class CGraphicsBase : public CSemaphoreSuper {
public:
    CGraphicsBase();
    ~CGraphicsBase() override = default;

    virtual void SetTexture(std::uint32_t stage, TextureHandle* texture, std::uint32_t addressU,
                            std::uint32_t minFilter, std::uint32_t addressV, std::uint32_t magFilter);
    virtual void SetBuffers(const std::vector<BufferHandle*>& buffers);
    virtual void SetBuffer(BufferHandle* buffer);
    virtual BufferHandle* GetBuffer(std::uint32_t kind);
    virtual void SetRenderState(std::uint32_t number, std::int32_t v1, std::int32_t v2, std::int32_t v3,
                                std::int32_t v4, std::int32_t v5) = 0;
    virtual void ApplyTargets(std::uint32_t flags) {}
    virtual void OnShutdown() {}
    virtual bool UpdateWindowFit() = 0;

    virtual void ReleaseRenderTarget(TextureHandle* texture) = 0;
    virtual void ReleaseDepthBuffer(TextureHandle* texture) = 0;
    virtual void ReleaseTexture(TextureHandle* texture) = 0;
    virtual void ReleaseBuffer(BufferHandle* buffer) = 0;

    // Whether the object was made by this device and is still alive.
    virtual bool Owns(const TextureHandle* texture) const { return texture != nullptr; }
    virtual bool Owns(const BufferHandle* buffer) const { return buffer != nullptr; }

    // Queue an object for destruction at the end of the following frame. An object this device
    // does not hold (released before, or made by a device that has since been destroyed with
    // everything it made) is left alone and reported: its holder kept it too long, and its freed
    // address may already name a new object of this device, which the release would destroy under
    // its owner.
    void ReleaseRenderTargetLater(TextureHandle* texture);
    void ReleaseDepthBufferLater(TextureHandle* texture);
    void ReleaseTextureLater(TextureHandle* texture);
    void ReleaseBufferLater(BufferHandle* buffer);

    void SetDrawCallback(Graphics::DrawCallback function, void* data);

protected:
    // A release of an object this device does not hold (see above); method names the call.
    virtual void NoteForeignRelease(const char* method, const void* object) {}

    // Toggles the frame parity, then destroys the lists of the new parity: what was handed over
    // during the frame before the one that just ended.
    void FlushReleaseLists();

    Graphics::DrawCallback m_drawCallback = nullptr;
    void* m_drawCallbackData = nullptr;
    std::array<TextureHandle*, 4> m_stageTextures{};
    std::array<BufferHandle*, 8> m_boundBuffers{};
    BufferHandle* m_sequentialIndices = nullptr;

    struct ReleaseLists {
        std::vector<TextureHandle*> renderTargets;
        std::vector<TextureHandle*> depthBuffers;
        std::vector<TextureHandle*> textures;
        std::vector<BufferHandle*> buffers;
    };
    std::array<ReleaseLists, 2> m_releaseLists;
    std::uint32_t m_frameParity = 0;

    // Window-fit values.
    Graphics::Size m_windowSize;
    bool m_screenFits = false;
    bool m_screenFits2 = false;
    Graphics::Size m_projectionSize;
};

} // namespace Kernel
