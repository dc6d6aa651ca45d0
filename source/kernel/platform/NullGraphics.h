// The null graphics device: no window, no 3D API and no picture. Every resource is still made and
// checked as the renderer does it (textures keep their size, format and the pixels written to
// them, locked and read back as on the renderer; buffers keep their contents; shaders are accepted
// as given), and draws, clears and frame ends are counted, so the whole game runs with the same
// resources and draw calls at a fraction of a rendered frame's cost.
#pragma once

#include "kernel/graphics/CGraphics.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Kernel::Platform {

class NullGraphics final : public CGraphics {
public:
    NullGraphics();
    ~NullGraphics() override;

    Graphics::DeviceKind Kind() const override { return Graphics::DeviceKind::Null; }
    void* LockTextureAddress(TextureHandle* t, bool readOnly, bool readBack) override;
    void UnlockTextureAddress(TextureHandle* t) override;
    void CopyTexture(TextureHandle* destination, TextureHandle* source) override;
    BufferHandle* CreateBuffer(std::uint32_t kind, std::uint32_t count) override;
    void* LockBufferAddress(BufferHandle* b) override;
    void UnlockBufferAddress(BufferHandle*) override {}
    void SetRenderState(std::uint32_t number, std::int32_t v1, std::int32_t v2, std::int32_t v3,
                        std::int32_t v4, std::int32_t v5) override;
    void ReleaseTexture(TextureHandle* t) override;
    void ReleaseBuffer(BufferHandle* b) override;
    ShaderHandle* CreateShader(ShaderStage stage, const char* code, std::uint32_t size) override;
    void ReleaseShader(ShaderHandle* shader) override;
    StructuredBuffer* CreateStructuredBuffer(std::uint32_t bytes) override;
    void ReleaseStructuredBuffer(StructuredBuffer* buffer) override;
    // Nothing runs behind the caller's back: there is never anything to wait for.
    void* InsertFence() override { return nullptr; }
    void WaitFence(void*) override {}
    bool GetMonitorRect(Graphics::Rect* out) override;
    // The pixels last written to the texture (zeros where nothing was written: nothing is drawn).
    std::vector<std::uint8_t> ReadPixels(TextureHandle* t) override;
    bool ReadPixelsInto(TextureHandle* t, void* out, std::size_t bytes) override;

protected:
    TextureHandle* CreateTextureRecord(std::uint32_t width, std::uint32_t height, std::uint64_t flags,
                                       const void* pixels, std::uint32_t bindFlags) override;
    TextureHandle* CreateTextureRecordShared(std::uint32_t width, std::uint32_t height, std::uint64_t flags,
                                             std::shared_ptr<const std::uint8_t> pixels) override;
    void Draw(std::uint32_t type, std::uint32_t count, std::uint32_t first) override;
    void ClearTargets(std::uint32_t, std::uint32_t, float, std::uint32_t) override {}
    void Present() override;

private:
    // The texture's pixels (all mip levels), made zero-filled when first needed: what the renderer
    // keeps in its device texture. A lock works on a CPU copy, as on the renderer.
    std::vector<std::uint8_t>& PixelsOf(const TextureHandle* t);
    // The texture's pixels to read: the shared picture it was made from while nothing wrote to it,
    // else its own.
    const std::uint8_t* ReadablePixels(const TextureHandle* t);

    std::unordered_map<const TextureHandle*, std::vector<std::uint8_t>> m_pixels;
    // The pixels of textures made from a decoded picture, held without a copy (a fresh copy of a
    // large picture costs a page fault for every 4 KiB) until a write makes the texture's own.
    std::unordered_map<const TextureHandle*, std::shared_ptr<const std::uint8_t>> m_sharedPixels;
    // The CPU copy of the last unlocked texture, kept for the next lock of a texture no larger (a
    // screen capture locks one screen-sized texture per battle): fresh pages of several megabytes
    // cost more to touch than the copy itself. Guarded by the device lock.
    std::uint8_t* m_spareCopy = nullptr;
    std::size_t m_spareBytes = 0;
    // The size of each locked texture's copy buffer (a kept one may be larger than the texture).
    std::unordered_map<const TextureHandle*, std::size_t> m_copyBytes;
    std::uint32_t m_nextProgram = 0;
};

} // namespace Kernel::Platform
