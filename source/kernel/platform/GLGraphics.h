// The graphics device over OpenGL 4.3+ core, on an SDL window's context.
#pragma once

#include "kernel/graphics/CGraphics.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <utility>
#include <vector>

namespace Kernel::Platform {

class GLGraphics final : public CGraphics {
public:
    explicit GLGraphics(void* sdlWindow);
    ~GLGraphics() override;

    Graphics::DeviceKind Kind() const override { return Graphics::DeviceKind::OpenGL; }
    void* LockTextureAddress(TextureHandle* t, bool readOnly, bool readBack) override;
    void UnlockTextureAddress(TextureHandle* t) override;
    void CopyTexture(TextureHandle* destination, TextureHandle* source) override;
    BufferHandle* CreateBuffer(std::uint32_t kind, std::uint32_t count) override;
    void* LockBufferAddress(BufferHandle* b) override;
    void UnlockBufferAddress(BufferHandle* b) override;
    void SetRenderState(std::uint32_t number, std::int32_t v1, std::int32_t v2, std::int32_t v3,
                        std::int32_t v4, std::int32_t v5) override;
    void ApplyTargets(std::uint32_t flags) override;
    void ReleaseTexture(TextureHandle* t) override;
    void ReleaseBuffer(BufferHandle* b) override;
    ShaderHandle* CreateShader(ShaderStage stage, const char* code, std::uint32_t size) override;
    void ReleaseShader(ShaderHandle* shader) override;
    StructuredBuffer* CreateStructuredBuffer(std::uint32_t bytes) override;
    void ReleaseStructuredBuffer(StructuredBuffer* buffer) override;
    void* InsertFence() override;
    void WaitFence(void* fence) override;
    bool GetMonitorRect(Graphics::Rect* out) override;
    std::vector<std::uint8_t> ReadPixels(TextureHandle* t) override;
    bool ReadPixelsInto(TextureHandle* t, void* out, std::size_t bytes) override;

protected:
    TextureHandle* CreateTextureRecord(std::uint32_t width, std::uint32_t height, std::uint64_t flags,
                                       const void* pixels, std::uint32_t bindFlags) override;
    void Draw(std::uint32_t type, std::uint32_t count, std::uint32_t first) override;
    bool ReadsDepth() const override { return m_depthStencil.depthEnable || m_depthStencil.stencilEnable; }
    bool WritesDepth() const override {
        return (m_depthStencil.depthEnable && m_depthStencil.depthWrite) ||
               (m_depthStencil.stencilEnable && m_depthStencil.writeMask != 0);
    }
    void ClearTargets(std::uint32_t flags, std::uint32_t color, float depth, std::uint32_t stencil) override;
    void Present() override;

private:
    struct SamplerDesc {
        std::uint32_t minFilter = 1, magFilter = 1, mipFilter = 1; // 0 point, 1 linear
        std::uint32_t addressU = 2, addressV = 2, addressW = 2;    // program addressing codes
        float mipLodBias = -1.5f;
        std::uint32_t maxAnisotropy = 16;
        float border[4] = {0, 0, 0, 0};
        float minLod = -3.402823466e+38f, maxLod = 3.402823466e+38f;
        bool operator==(const SamplerDesc&) const = default;
    };
    struct BlendTargetDesc {
        bool enable = false;
        std::uint32_t srcColor = 1, dstColor = 0, colorOp = 0; // program codes
        std::uint32_t srcAlpha = 1, dstAlpha = 0, alphaOp = 0;
        std::uint32_t writeMask = 15;
        bool operator==(const BlendTargetDesc&) const = default;
    };
    struct BlendDesc {
        std::array<BlendTargetDesc, 8> targets{};
        float factor[4] = {0, 0, 0, 0};
        bool operator==(const BlendDesc&) const = default;
    };
    struct DepthStencilDesc {
        bool depthEnable = false, depthWrite = true;
        std::uint32_t depthFunc = 4; // program comparison codes
        bool stencilEnable = false;
        std::uint32_t readMask = 0xFF, writeMask = 0xFF;
        std::uint32_t failOp = 0, depthFailOp = 0, passOp = 0, stencilFunc = 1;
        std::uint32_t reference = 0;
        bool operator==(const DepthStencilDesc&) const = default;
    };
    struct Framebuffer {
        std::array<std::uint32_t, 4> key{};
        std::uint32_t name = 0;
    };

    bool MakeDeviceTexture(TextureHandle* t);
    void UploadTexture(TextureHandle* t);
    void DownloadTexture(TextureHandle* t);
    // The pixels of level 0 as the device holds them, complete or not.
    std::vector<std::uint8_t> ReadDevicePixels(TextureHandle* t);
    void ServeTexture(TextureHandle* t); // device object and pending pixels, on the device thread
    void ServeBuffer(BufferHandle* b);
    void ServePending();
    void ApplyRenderTargets();
    void ApplyViewportScissor();
    void ApplyStates();
    // A draw with its bindings; a frame that skips rasterising (drawing on demand) binds and
    // uploads what it draws with all the same and leaves out only the draw call itself.
    void DrawIndexed(std::uint32_t type, std::uint32_t count, std::uint32_t first, bool callback,
                     bool rasterise);
    void RunConversionPasses();
    void Flip();
    void FitFullscreen();
    void UpdateBlitQuad();
    void ReadClientSize(std::uint32_t* w, std::uint32_t* h);
    void DeleteFramebuffersUsing(std::uint32_t texture);
    std::uint32_t SamplerFor(const SamplerDesc& desc, bool integerTexture);
    std::uint32_t CompileProgram(std::uint32_t stage, const char* code, std::uint32_t size,
                                 const char* method);

    void* m_window = nullptr;
    void* m_context = nullptr;

    std::vector<TextureHandle*> m_pendingTextures; // made or unlocked off the device thread
    std::vector<BufferHandle*> m_pendingBuffers;
    std::vector<TextureHandle*> m_readBackRequests;
    std::condition_variable_any m_readBackDone;

    std::array<SamplerDesc, 4> m_samplers{};
    BlendDesc m_blend;
    DepthStencilDesc m_depthStencil;
    std::uint32_t m_cullMode = 0;

    // What the device currently has, so that a draw sends only what changed.
    BlendDesc m_appliedBlend;
    DepthStencilDesc m_appliedDepthStencil;
    std::uint32_t m_appliedCull = ~0u;
    bool m_stateKnown = false;
    // Names the device has bound, so that a draw rebinds only what changed (0xFFFFFFFF: unknown).
    struct Bindings {
        std::uint32_t framebuffer = ~0u;
        float viewport[4] = {-1, -1, -1, -1};
        std::int32_t scissor[4] = {-1, -1, -1, -1};
        std::uint32_t programs[2] = {~0u, ~0u};
        std::uint32_t textures[4] = {~0u, ~0u, ~0u, ~0u};
        std::uint32_t samplers[4] = {~0u, ~0u, ~0u, ~0u};
        std::uint32_t vertexArray = ~0u;
        std::uint32_t streams[4][4][2] = {}; // per vertex array and stream: buffer, stride
        std::uint32_t elements[4] = {~0u, ~0u, ~0u, ~0u};
    };
    Bindings m_bound;
    void ForgetBindings();
    std::vector<std::pair<SamplerDesc, std::uint32_t>> m_samplerObjects;
    std::vector<Framebuffer> m_framebuffers;

    std::uint32_t m_pipeline = 0;
    std::array<std::uint32_t, 4> m_vertexArrays{}; // layouts A, B, C, and A with its first stream only
    std::uint32_t m_zeroBuffer = 0;                // stands in for unbound vertex streams
    ShaderHandle* m_blitVertexShader = nullptr;
    ShaderHandle* m_blitPixelShader = nullptr;
    std::array<ShaderHandle*, 2> m_conversionShaders{};
    BufferHandle* m_blitQuad = nullptr;
    BufferHandle* m_fullscreenQuad = nullptr;
    std::uint32_t m_windowBuffer = 0; // the window's colour buffer: back, or front when single-buffered
};

} // namespace Kernel::Platform
