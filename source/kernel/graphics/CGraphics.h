// The graphics device: the program's only door to the platform's 3D API. It owns the screen render
// target into which the whole game draws, every texture and buffer, and presents the screen target
// letterboxed into the window at the frame end. Device objects are made and used on the thread
// that created the device (the game thread); other threads prepare CPU copies that the game thread
// turns into device objects at its next use of them.
//
// This class keeps what every device shares: the texture and buffer records, the bound targets,
// viewport, scissor and shaders, the queued movie conversions, the window fit and the counters.
// Two devices implement the rest: the OpenGL renderer, and the null device, which makes and
// measures every resource but rasterises nothing and needs no window.
#pragma once

#include "kernel/graphics/CGraphicsBase.h"
#include "kernel/graphics/ShaderHandle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Kernel {

class CGraphics : public CGraphicsBase {
public:
    ~CGraphics() override = default;
    CGraphics(const CGraphics&) = delete;
    CGraphics& operator=(const CGraphics&) = delete;

    virtual Graphics::DeviceKind Kind() const = 0;
    Graphics::DeviceCounters Counters();
    // A number no other device of this process has had: objects made on one device tell by it that
    // the device has changed (a new device may take the address of an old one).
    std::uint64_t Serial() const { return m_serial; }

    virtual void ResizeScreen(std::uint32_t width, std::uint32_t height);
    virtual TextureHandle* CreateRenderTarget(std::uint32_t width, std::uint32_t height, std::uint64_t flags);
    virtual TextureHandle* CreateScreenRenderTarget(std::uint64_t flags);
    virtual std::uint32_t GetRenderTargetWidth(TextureHandle* t) { return GetTextureWidth(t); }
    virtual std::uint32_t GetRenderTargetHeight(TextureHandle* t) { return GetTextureHeight(t); }
    virtual void GetTextureSize(Graphics::Size* out, TextureHandle* t);
    virtual TextureHandle* GetCurrentRenderTarget() { return GetRenderTarget(0); }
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
    virtual void* LockTextureAddress(TextureHandle* t, bool readOnly, bool readBack) = 0;
    virtual void UnlockTextureAddress(TextureHandle* t) = 0;
    virtual void CopyTexture(TextureHandle* destination, TextureHandle* source) = 0;
    virtual BufferHandle* CreateBuffer(std::uint32_t kind, std::uint32_t count) = 0;
    virtual void* LockBufferAddress(BufferHandle* b) = 0;
    virtual void UnlockBufferAddress(BufferHandle* b) = 0;
    // Draws, clears and frame ends are counted here and carried out by the device.
    void DrawPrimitive(std::uint32_t type, std::uint32_t count, std::uint32_t, std::uint32_t,
                       std::uint32_t first);
    void Clear(std::uint32_t flags, std::uint32_t color, float depth, std::uint32_t stencil);
    virtual void SetViewport(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                             bool useTargetSize);
    virtual void SetScissor(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                            bool useTargetSize);
    // The frame end: presents the picture, then runs the shell's per-frame step and frame wait.
    void EndFrame();
    virtual void ResetStates();
    virtual void EmptyOperation() {}
    virtual std::array<std::uint32_t, 3> GetEmptyTriple() { return {0, 0, 0}; }
    virtual void SetStateFlag(bool) {}
    virtual bool GetStateFlag() { return true; }
    virtual void EmptyOperation2() {}
    virtual double GetFrameLoad() { return 0.0; }
    bool UpdateWindowFit() override;
    void OnShutdown() override {}
    void ReleaseRenderTarget(TextureHandle* t) override;
    void ReleaseDepthBuffer(TextureHandle* t) override;

    // Shaders and structured buffers of the draw layer (game thread only).
    virtual ShaderHandle* CreateShader(ShaderStage stage, const char* code, std::uint32_t size) = 0;
    virtual void ReleaseShader(ShaderHandle* shader) = 0;
    void SetShaders(const ShaderHandle* vertexShader, const ShaderHandle* pixelShader);
    void SetShaderSlot(std::uint32_t index, const ShaderView& view);
    void SetShaderSlot2(std::uint32_t index, const ShaderView& view);
    virtual StructuredBuffer* CreateStructuredBuffer(std::uint32_t bytes) = 0;
    virtual void ReleaseStructuredBuffer(StructuredBuffer* buffer) = 0;
    std::uint32_t GetStructuredBufferAlignment() const { return m_storageAlignment; }
    virtual void* InsertFence() = 0;
    virtual void WaitFence(void* fence) = 0;

    // Movie conversion passes, run after the next present; each done pass counts in `counter`.
    void QueueConversion(TextureHandle* target, TextureHandle* const planes[3], std::uint32_t width,
                         std::uint32_t height, std::uint32_t* counter);
    void CancelConversion(TextureHandle* target, TextureHandle* const planes[3]);
    void SelectConversionShader(std::uint32_t index) { m_conversionSelector = index != 0; }

    // Window fit.
    void RequestResize() { m_resizeRequest = true; }
    void RequestFullscreenSwitch() { m_fullscreenRequest = true; }
    bool IsFullscreenSwitchPending() const { return m_fullscreenRequest; }
    Graphics::Size& WindowSize() { return m_windowSize; }
    Graphics::Size& SavedWindowSize() { return m_savedWindowSize; }
    Graphics::Size FullscreenImageSize() const { return m_fullscreenImageSize; }
    Graphics::Size ProjectionSize() const { return m_projectionSize; }
    bool IsScreenFitted() const { return m_screenFits; }
    void FitWindow(std::uint32_t width, std::uint32_t height);
    virtual bool GetMonitorRect(Graphics::Rect* out) = 0;
    Graphics::Size FittedSize() const { return m_fittedSize; }

    // The pixels of level 0 of a texture (top row first, rows packed).
    virtual std::vector<std::uint8_t> ReadPixels(TextureHandle* t) = 0;
    // The same into bytes bytes of the caller's memory; false, with nothing written, when level 0
    // holds fewer. A device that keeps the pixels itself copies them once, into memory the caller
    // can keep from one read to the next.
    virtual bool ReadPixelsInto(TextureHandle* t, void* out, std::size_t bytes);
    void CaptureNextPresent(std::vector<std::uint8_t>* out, Graphics::Size* size);
    // Drawing on demand (Graphics::SetDrawOnDemand): the frames rasterised, and the bookkeeping of
    // which targets lack skipped draws (TextureHandle::incomplete), kept once the mode has been on.
    void SetDrawOnDemand(bool on);
    bool DrawsOnDemand() const { return m_drawOnDemand; }
    void DrawNextFrame();
    void NoteFullCover();
    bool IsIncomplete(const TextureHandle* t);
    void SetIncomplete(TextureHandle* t, bool incomplete);
    std::size_t LiveTextureCount() const { return m_textures.size(); }
    bool Owns(const TextureHandle* texture) const override;
    bool Owns(const BufferHandle* buffer) const override;
    std::size_t LiveBufferCount() const { return m_buffers.size(); }

protected:
    void NoteForeignRelease(const char* method, const void* object) override;
    struct Conversion {
        std::uint32_t program = 0;
        TextureHandle* target = nullptr;
        std::array<TextureHandle*, 3> planes{};
        std::uint32_t width = 0, height = 0;
        std::uint32_t* counter = nullptr;
    };

    // Starts the window fit at 1280 x 720 and makes the calling thread the device thread.
    CGraphics();

    bool OnDeviceThread() const { return std::this_thread::get_id() == m_deviceThread; }
    // Makes the device's texture of a record: a new texture, target or depth buffer of the given
    // size, format flags and binding, with its first pixels when `pixels` is not null.
    virtual TextureHandle* CreateTextureRecord(std::uint32_t width, std::uint32_t height, std::uint64_t flags,
                                               const void* pixels, std::uint32_t bindFlags) = 0;
    // The same for a shader texture whose first pixels are a decoded picture that stays unchanged
    // while it is shared: a device that keeps the pixels in memory may hold them instead of copying.
    virtual TextureHandle* CreateTextureRecordShared(std::uint32_t width, std::uint32_t height,
                                                     std::uint64_t flags,
                                                     std::shared_ptr<const std::uint8_t> pixels) {
        return CreateTextureRecord(width, height, flags, pixels.get(), BindFlag::ShaderResource);
    }
    // The checked record of a new texture, without device objects: the size is clamped to the
    // device's largest, the mip levels to what the halving allows; null (with an error report)
    // for an unknown format or an empty size.
    TextureHandle* NewTextureRecord(std::uint32_t width, std::uint32_t height, std::uint64_t flags,
                                    std::uint32_t bindFlags) const;
    // Forgets a texture that is about to be destroyed: its registry entry and every binding of it.
    void ForgetTexture(TextureHandle* t);
    void ForgetBuffer(BufferHandle* b);

    // Whether this frame's clears, and its draws into targets it has cleared, are only counted: the
    // device draws on demand and this frame is neither captured nor asked for. Present then shows
    // nothing new either. A draw into a target the frame did not clear (a picture kept from frame
    // to frame) is carried out all the same.
    bool SkipsRasterising() const { return m_drawOnDemand && m_captureOut == nullptr && !m_drawNextFrame; }
    // Whether the draw under way is one of those only counted.
    bool SkipsThisDraw() const { return m_skipsDraw; }
    // Whether a capture of the screen target would show a picture that lacks skipped draws; such a
    // capture is handed back empty and counted (the lock is held).
    bool RefusesCapture();
    // Whether a read-back of the texture is refused (and counted) for the same reason.
    bool RefusesRead(const TextureHandle* t);

    // Whether the draws of the current states test, and write, the depth and stencil buffer.
    virtual bool ReadsDepth() const { return true; }
    virtual bool WritesDepth() const { return true; }

    virtual void Draw(std::uint32_t type, std::uint32_t count, std::uint32_t first) = 0;
    virtual void ClearTargets(std::uint32_t flags, std::uint32_t color, float depth,
                              std::uint32_t stencil) = 0;
    // Shows the screen target and runs the queued conversion passes (the device lock is held).
    virtual void Present() = 0;

    std::thread::id m_deviceThread;
    std::uint64_t m_serial = 0;
    std::vector<TextureHandle*> m_textures;
    std::vector<BufferHandle*> m_buffers;

    Graphics::CallbackBlock m_callbackBlock;
    float m_viewport[4] = {0, 0, 0, 0};
    std::int32_t m_scissor[4] = {0, 0, 0, 0};
    std::array<TextureHandle*, 3> m_targets{};
    TextureHandle* m_depthTarget = nullptr;
    TextureHandle* m_screenTarget = nullptr;
    TextureHandle* m_screenDepth = nullptr;
    const ShaderHandle* m_vertexShader = nullptr;
    const ShaderHandle* m_pixelShader = nullptr;
    std::array<ShaderView, 2> m_vertexViews{};
    std::array<ShaderView, 4> m_pixelViews{};

    bool m_conversionSelector = false;
    std::vector<Conversion> m_conversions;
    std::uint32_t m_maxTextureSize = 16384;
    std::uint32_t m_maxArrayLayers = 256;
    std::uint32_t m_storageAlignment = 256;

    Graphics::Size m_clientSize;
    Graphics::Size m_fittedSize;
    Graphics::Size m_savedWindowSize;
    Graphics::Size m_monitorSize;
    Graphics::Size m_fullscreenImageSize;
    bool m_resizeRequest = true;
    bool m_fullscreenRequest = false;
    std::vector<std::uint8_t>* m_captureOut = nullptr;
    Graphics::Size* m_captureSize = nullptr;

private:
    // Whether the draw about to be made may be skipped in this frame, and the completeness of the
    // bound targets after it (skipped or rasterised) and after a clear.
    bool MaySkipDraw() const;
    void NoteDraw(bool skipped);
    void NoteClear(std::uint32_t flags, bool skipped);

    Graphics::DeviceCounters m_counters;
    bool m_drawOnDemand = false;
    bool m_drawNextFrame = false;
    bool m_fullCover = false;
    bool m_skipsDraw = false;
    std::uint64_t m_frameSerial = 1;
    // Set once drawing on demand has been on: targets may lack skipped draws from then on.
    bool m_tracksCompleteness = false;
};

} // namespace Kernel
