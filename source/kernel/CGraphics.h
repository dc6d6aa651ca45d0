// The graphics device: the program's only door to the platform's 3D API. It owns the screen render
// target into which the whole game draws, every texture and buffer, and presents the screen target
// letterboxed into the window at the frame end. Device objects are made and used on the thread
// that created the device (the game thread); other threads prepare CPU copies that the game thread
// turns into device objects at its next use of them.
#pragma once

#include "kernel/CGraphicsBase.h"
#include "kernel/ShaderHandle.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Kernel {

// Wanted and applied state are kept apart: m_blend, m_depthStencil and m_cullMode hold what is
// asked for, while the m_applied members and m_bound hold what the device has. Code that changes
// the device past these copies must make them unknown again, or a later draw will leave out a
// change it needs.
class CGraphics : public CGraphicsBase {
public:
    // The window comes as void*, which keeps the window library out of this header. Since any
    // object pointer converts to void*, explicit stops one from silently becoming a device.
    explicit CGraphics(void* sdlWindow);
    ~CGraphics() override;
    // The handles are held as plain pointers, so two copies would refer to the same device objects
    // and both would release them.
    CGraphics(const CGraphics&) = delete;
    CGraphics& operator=(const CGraphics&) = delete;

    virtual void ResizeScreen(std::uint32_t width, std::uint32_t height);
    virtual TextureHandle* CreateRenderTarget(std::uint32_t width, std::uint32_t height, std::uint64_t flags);
    virtual TextureHandle* CreateScreenRenderTarget(std::uint64_t flags);
    // Goes through the virtual GetTextureWidth, so a target is measured like any other texture and
    // null gives 0.
    virtual std::uint32_t GetRenderTargetWidth(TextureHandle* t) { return GetTextureWidth(t); }
    virtual std::uint32_t GetRenderTargetHeight(TextureHandle* t) { return GetTextureHeight(t); }
    virtual void GetTextureSize(Graphics::Size* out, TextureHandle* t);
    // Slot 0 counts as the current target. m_targets has three slots, so the valid indexes are 0
    // to 2.
    virtual TextureHandle* GetCurrentRenderTarget() { return GetRenderTarget(0); }
    // A handle already stands for the texture, so the argument comes back unchanged, null
    // included.
    virtual TextureHandle* GetTextureHandle(TextureHandle* t) { return t; }
    virtual void SetRenderTarget(std::int32_t index, TextureHandle* t);
    virtual TextureHandle* GetRenderTarget(std::int32_t index);
    virtual TextureHandle* GetScreenRenderTarget() { return m_screenTarget; }
    virtual TextureHandle* CreateDepthBuffer(std::uint32_t width, std::uint32_t height);
    virtual TextureHandle* CreateScreenDepthBuffer();
    virtual void SetDepthBuffer(TextureHandle* t);
    virtual TextureHandle* GetDepthBuffer();
    virtual TextureHandle* CreateTexture(std::uint32_t width, std::uint32_t height, const void* pixels,
                                         std::uint64_t flags);
    // Makes a texture from an image descriptor. A damaged image is refused (null) with what is wrong
    // in error, or reported on standard error when no error string is given.
    virtual TextureHandle* CreateTextureFromImage(const void* descriptor, std::uint64_t byteSize,
                                                  std::string* error = nullptr);
    virtual std::uint32_t GetTextureWidth(TextureHandle* t) { return t ? t->width : 0; }
    virtual std::uint32_t GetTextureHeight(TextureHandle* t) { return t ? t->height : 0; }
    virtual std::uint32_t GetTextureMipLevels(TextureHandle* t) { return t ? t->mipLevels : 0; }
    virtual void* LockTextureAddress(TextureHandle* t, bool readOnly, bool readBack);
    // Every lock needs this call: it is the point where a texture changed off the device thread is
    // queued for its upload, so pixels written without it may never arrive.
    virtual void UnlockTextureAddress(TextureHandle* t);
    virtual void CopyTexture(TextureHandle* destination, TextureHandle* source);
    virtual BufferHandle* CreateBuffer(std::uint32_t kind, std::uint32_t count);
    virtual void* LockBufferAddress(BufferHandle* b);
    virtual void UnlockBufferAddress(BufferHandle* b);
    void SetRenderState(std::uint32_t number, std::int32_t v1, std::int32_t v2, std::int32_t v3,
                        std::int32_t v4, std::int32_t v5) override;
    // The third and fourth arguments have no names, so their values cannot affect the draw.
    virtual void DrawPrimitive(std::uint32_t type, std::uint32_t count, std::uint32_t, std::uint32_t,
                               std::uint32_t first);
    virtual void Clear(std::uint32_t flags, std::uint32_t color, float depth, std::uint32_t stencil);
    virtual void SetViewport(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                             bool useTargetSize);
    virtual void SetScissor(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                            bool useTargetSize);
    void ApplyTargets(std::uint32_t flags) override;
    virtual void EndFrame();
    virtual void ResetStates();
    virtual void EmptyOperation() {}
    virtual std::array<std::uint32_t, 3> GetEmptyTriple() { return {0, 0, 0}; }
    // The argument is dropped, and GetStateFlag answers true whatever was passed here.
    virtual void SetStateFlag(bool) {}
    virtual bool GetStateFlag() { return true; }
    virtual void EmptyOperation2() {}
    // Always 0, so a caller cannot use it to measure how busy a frame is.
    virtual double GetFrameLoad() { return 0.0; }
    bool UpdateWindowFit() override;
    void OnShutdown() override {}
    void ReleaseRenderTarget(TextureHandle* t) override;
    void ReleaseDepthBuffer(TextureHandle* t) override;
    void ReleaseTexture(TextureHandle* t) override;
    void ReleaseBuffer(BufferHandle* b) override;

    // Shaders and structured buffers of the draw layer (game thread only).
    ShaderHandle* CreateShader(ShaderStage stage, const char* code, std::uint32_t size);
    void ReleaseShader(ShaderHandle* shader);
    // The chosen shaders are remembered by pointer and not kept alive, so a shader must not be
    // released while a draw may still use it.
    void SetShaders(const ShaderHandle* vertexShader, const ShaderHandle* pixelShader);
    void SetShaderSlot(std::uint32_t index, const ShaderView& view);
    void SetShaderSlot2(std::uint32_t index, const ShaderView& view);
    StructuredBuffer* CreateStructuredBuffer(std::uint32_t bytes);
    void ReleaseStructuredBuffer(StructuredBuffer* buffer);
    // Blocks placed in one structured buffer start at multiples of this value: with 256, a
    // 300-byte block is followed by the next one at 512.
    std::uint32_t GetStructuredBufferAlignment() const { return m_storageAlignment; }
    void* InsertFence();
    void WaitFence(void* fence);

    // Movie conversion passes.
    void QueueConversion(TextureHandle* target, TextureHandle* const planes[3], std::uint32_t width,
                         std::uint32_t height, std::uint32_t* counter);
    // Takes the same target and planes as QueueConversion, since those identify the queued pass. A
    // pass holds plain pointers, so it has to be cancelled before its textures go away.
    void CancelConversion(TextureHandle* target, TextureHandle* const planes[3]);
    // Every index other than 0 counts as 1, so the selector stays within the two entries of
    // m_conversionShaders.
    void SelectConversionShader(std::uint32_t index) { m_conversionSelector = index != 0; }

    // Window fit.
    void RequestResize() { m_resizeRequest = true; }
    // Only raises a flag and returns before anything has changed; IsFullscreenSwitchPending tells
    // whether the request is still open.
    void RequestFullscreenSwitch() { m_fullscreenRequest = true; }
    bool IsFullscreenSwitchPending() const { return m_fullscreenRequest; }
    // Returns the member itself and not a copy, so a caller that writes through the reference
    // changes the device's own record.
    Graphics::Size& WindowSize() { return m_windowSize; }
    Graphics::Size& SavedWindowSize() { return m_savedWindowSize; }
    Graphics::Size FullscreenImageSize() const { return m_fullscreenImageSize; }
    Graphics::Size ProjectionSize() const { return m_projectionSize; }
    bool IsScreenFitted() const { return m_screenFits; }
    void FitWindow(std::uint32_t width, std::uint32_t height);
    bool GetMonitorRect(Graphics::Rect* out);
    Graphics::Size FittedSize() const { return m_fittedSize; }

    std::vector<std::uint8_t> ReadPixels(TextureHandle* t);
    // Both pointers are stored and filled at a later present, so the vector and the size must stay
    // alive until then.
    void CaptureNextPresent(std::vector<std::uint8_t>* out, Graphics::Size* size);
    std::size_t LiveTextureCount() const { return m_textures.size(); }
    std::size_t LiveBufferCount() const { return m_buffers.size(); }

private:
    // A full description of one sampler, compared as a whole so that equal settings can share one
    // device object in m_samplerObjects.
    struct SamplerDesc {
        std::uint32_t minFilter = 1, magFilter = 1, mipFilter = 1; // 0 point, 1 linear
        std::uint32_t addressU = 2, addressV = 2, addressW = 2;    // program addressing codes
        // A negative bias picks a sharper mip level than the computed one: level 2.0 becomes 0.5.
        float mipLodBias = -1.5f;
        std::uint32_t maxAnisotropy = 16;
        float border[4] = {0, 0, 0, 0};
        // The lowest and highest finite float values leave the mip level without a limit on either
        // side.
        float minLod = -3.402823466e+38f, maxLod = 3.402823466e+38f;
        bool operator==(const SamplerDesc&) const = default;
    };
    struct BlendTargetDesc {
        bool enable = false;
        std::uint32_t srcColor = 1, dstColor = 0, colorOp = 0; // program codes
        std::uint32_t srcAlpha = 1, dstAlpha = 0, alphaOp = 0;
        // 15 sets the four lowest bits, one for each colour channel, so all of them are written by
        // default.
        std::uint32_t writeMask = 15;
        bool operator==(const BlendTargetDesc&) const = default;
    };
    struct BlendDesc {
        // There are eight entries although m_targets has three slots. The comparison covers all
        // eight, so a change in an unused entry still makes two descriptions differ.
        std::array<BlendTargetDesc, 8> targets{};
        float factor[4] = {0, 0, 0, 0};
        bool operator==(const BlendDesc&) const = default;
    };
    struct DepthStencilDesc {
        // The write flag has no effect while depthEnable is false, because a disabled depth test
        // also stops depth writes.
        bool depthEnable = false, depthWrite = true;
        std::uint32_t depthFunc = 4; // program comparison codes
        bool stencilEnable = false;
        std::uint32_t readMask = 0xFF, writeMask = 0xFF;
        std::uint32_t failOp = 0, depthFailOp = 0, passOp = 0, stencilFunc = 1;
        std::uint32_t reference = 0;
        bool operator==(const DepthStencilDesc&) const = default;
    };
    // One queued pass. The target, the planes and the counter are borrowed, so their owners must
    // keep them until the pass has run or was cancelled.
    struct Conversion {
        std::uint32_t program = 0;
        TextureHandle* target = nullptr;
        std::array<TextureHandle*, 3> planes{};
        std::uint32_t width = 0, height = 0;
        std::uint32_t* counter = nullptr;
    };
    struct Framebuffer {
        // Four values identify a framebuffer, as many as the three colour targets and the depth
        // target together.
        std::array<std::uint32_t, 4> key{};
        std::uint32_t name = 0;
    };

    // m_deviceThread is compared with the calling thread. When this is false, device objects must
    // not be touched and the work has to be queued for the device thread.
    bool OnDeviceThread() const { return std::this_thread::get_id() == m_deviceThread; }
    TextureHandle* CreateTextureRecord(std::uint32_t width, std::uint32_t height, std::uint64_t flags,
                                       const void* pixels, std::uint32_t bindFlags);
    bool MakeDeviceTexture(TextureHandle* t);
    void UploadTexture(TextureHandle* t);
    void DownloadTexture(TextureHandle* t);
    void ServeTexture(TextureHandle* t); // device object and pending pixels, on the device thread
    void ServeBuffer(BufferHandle* b);
    void ServePending();
    void ApplyRenderTargets();
    void ApplyViewportScissor();
    void ApplyStates();
    void DrawIndexed(std::uint32_t type, std::uint32_t count, std::uint32_t first, bool callback);
    void RunConversionPasses();
    void Flip();
    void FitFullscreen();
    void UpdateBlitQuad();
    void ReadClientSize(std::uint32_t* w, std::uint32_t* h);
    // Cached framebuffers are found by texture names. Once a texture is deleted its name may be
    // given out again, and an entry left behind would then match the wrong texture.
    void DeleteFramebuffersUsing(std::uint32_t texture);
    // Integer textures cannot be filtered linearly, so the description alone does not settle which
    // sampler fits and the caller has to say which sort it is.
    std::uint32_t SamplerFor(const SamplerDesc& desc, bool integerTexture);
    std::uint32_t CompileProgram(std::uint32_t stage, const char* code, std::uint32_t size,
                                 const char* method);

    void* m_window = nullptr;
    void* m_context = nullptr;
    std::thread::id m_deviceThread;

    std::vector<TextureHandle*> m_textures;
    std::vector<BufferHandle*> m_buffers;
    // The pending and read-back lists do not own their entries, so a handle must be taken out of
    // them before it is freed.
    std::vector<TextureHandle*> m_pendingTextures; // made or unlocked off the device thread
    std::vector<BufferHandle*> m_pendingBuffers;
    std::vector<TextureHandle*> m_readBackRequests;
    // The _any form can wait with any lock type, not just a unique_lock on std::mutex. Wake-ups
    // may be spurious, so a waiter has to test its condition again.
    std::condition_variable_any m_readBackDone;

    std::array<SamplerDesc, 4> m_samplers{};
    BlendDesc m_blend;
    DepthStencilDesc m_depthStencil;
    std::uint32_t m_cullMode = 0;
    Graphics::CallbackBlock m_callbackBlock;
    float m_viewport[4] = {0, 0, 0, 0};
    std::int32_t m_scissor[4] = {0, 0, 0, 0};
    std::array<TextureHandle*, 3> m_targets{};
    TextureHandle* m_depthTarget = nullptr;
    const ShaderHandle* m_vertexShader = nullptr;
    const ShaderHandle* m_pixelShader = nullptr;
    std::array<ShaderView, 2> m_vertexViews{};
    std::array<ShaderView, 4> m_pixelViews{};

    // What the device currently has, so that a draw sends only what changed.
    BlendDesc m_appliedBlend;
    DepthStencilDesc m_appliedDepthStencil;
    // Differs from the starting m_cullMode of 0, so the first comparison finds a change and the
    // mode gets sent.
    std::uint32_t m_appliedCull = ~0u;
    // The wanted and applied descriptions start out equal although the device was told nothing, so
    // comparing them is not enough; this flag says whether the applied copies mean anything yet.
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
        // For example, streams[2][1][0] is the buffer bound to stream 1 of vertex array 2, and
        // streams[2][1][1] its stride. These start at 0 and not at the unknown value used by the
        // other names.
        std::uint32_t streams[4][4][2] = {}; // per vertex array and stream: buffer, stride
        std::uint32_t elements[4] = {~0u, ~0u, ~0u, ~0u};
    };
    Bindings m_bound;
    // Needed after anything that binds objects without going through m_bound, since the comparison
    // at the next draw would otherwise trust outdated names.
    void ForgetBindings();
    // Pairs each description with the name of the sampler made for it, so that a repeated setting
    // needs no new device object.
    std::vector<std::pair<SamplerDesc, std::uint32_t>> m_samplerObjects;
    std::vector<Framebuffer> m_framebuffers;

    std::uint32_t m_pipeline = 0;
    std::array<std::uint32_t, 4> m_vertexArrays{}; // layouts A, B, C, and A with its first stream only
    std::uint32_t m_zeroBuffer = 0;                // stands in for unbound vertex streams
    ShaderHandle* m_blitVertexShader = nullptr;
    ShaderHandle* m_blitPixelShader = nullptr;
    std::array<ShaderHandle*, 2> m_conversionShaders{};
    bool m_conversionSelector = false;
    std::vector<Conversion> m_conversions;
    BufferHandle* m_blitQuad = nullptr;
    BufferHandle* m_fullscreenQuad = nullptr;
    TextureHandle* m_screenTarget = nullptr;
    TextureHandle* m_screenDepth = nullptr;
    std::uint32_t m_maxTextureSize = 16384;
    std::uint32_t m_maxArrayLayers = 256;
    std::uint32_t m_storageAlignment = 256;
    std::uint32_t m_windowBuffer = 0; // the window's colour buffer: back, or front when single-buffered

    Graphics::Size m_clientSize;
    Graphics::Size m_fittedSize;
    Graphics::Size m_savedWindowSize;
    Graphics::Size m_monitorSize;
    Graphics::Size m_fullscreenImageSize;
    // Starts as true, so one resize is already pending before any caller asks for it.
    bool m_resizeRequest = true;
    bool m_fullscreenRequest = false;
    // Null while no capture is requested; otherwise it points at the vector of the caller of
    // CaptureNextPresent, which this class does not own.
    std::vector<std::uint8_t>* m_captureOut = nullptr;
    Graphics::Size* m_captureSize = nullptr;
};

} // namespace Kernel
