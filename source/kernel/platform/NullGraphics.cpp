/*
 * Keeps the contents of textures and buffers in ordinary memory and carries out the side effects
 * of drawing without drawing. A texture's pixels sit in m_sharedPixels while it only borrows a
 * picture and move to m_pixels at the first write; PixelsOf and ReadablePixels hide the
 * difference. A texture lock hands out a separate CPU copy, which the unlock writes back and may
 * keep for the next lock. Methods take the device lock themselves and the destructor calls some
 * while holding it, so that lock has to be re-entrant.
 */
#include "kernel/platform/NullGraphics.h"

#include "kernel/app/ErrorReport.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace Kernel::Platform {

namespace NullGraphicsLocal {
constexpr const char* kSource = "source/kernel/platform/NullGraphics.cpp";
} // namespace NullGraphicsLocal

NullGraphics::NullGraphics() {
    m_screenTarget = CreateScreenRenderTarget(FormatFlag::Rgba8);
    m_screenDepth = CreateScreenDepthBuffer();
    m_targets[0] = m_screenTarget;
    m_depthTarget = m_screenDepth;
}

NullGraphics::~NullGraphics() {
    ScopedLock lock(*this);
    FlushReleaseLists();
    FlushReleaseLists();
    // Walks a copy of the list, so the loop stays valid when releasing a texture changes the list
    // itself. The buffers below are handled the same way.
    for (TextureHandle* t : std::vector<TextureHandle*>(m_textures))
        ReleaseTexture(t);
    for (BufferHandle* b : std::vector<BufferHandle*>(m_buffers))
        ReleaseBuffer(b);
    std::free(m_spareCopy);
}

// ---------------------------------------------------------------------------------------------
// Textures

std::vector<std::uint8_t>& NullGraphics::PixelsOf(const TextureHandle* t) {
    // Looking up a texture without an entry creates an empty vector, and empty means that the
    // pixels are not made yet.
    std::vector<std::uint8_t>& pixels = m_pixels[t];
    if (pixels.empty()) {
        const std::size_t bytes = TextureBytes(t->sizeCode, t->width, t->height, t->mipLevels);
        const auto shared = m_sharedPixels.find(t);
        if (shared != m_sharedPixels.end()) {
            // The shared picture has to hold every mip level, as the full texture size is copied
            // from it. Once copied, the reference is dropped and later reads see the texture's own
            // pixels.
            pixels.assign(shared->second.get(), shared->second.get() + bytes);
            m_sharedPixels.erase(shared);
        }
        // Zero-fills a texture that had no picture. The minimum of one byte keeps a zero-sized
        // texture from looking unmade at each call.
        pixels.resize(std::max<std::size_t>(bytes, 1));
    }
    return pixels;
}

// The pointer goes stale once the texture is released or takes its own pixels, so use it only
// under the device lock.
const std::uint8_t* NullGraphics::ReadablePixels(const TextureHandle* t) {
    const auto shared = m_sharedPixels.find(t);
    return shared != m_sharedPixels.end() ? shared->second.get() : PixelsOf(t).data();
}

TextureHandle* NullGraphics::CreateTextureRecord(std::uint32_t width, std::uint32_t height,
                                                 std::uint64_t flags, const void* pixels,
                                                 std::uint32_t bindFlags) {
    ScopedLock lock(*this);
    TextureHandle* t = NewTextureRecord(width, height, flags, bindFlags);
    // Without initial pixels nothing is stored here; PixelsOf makes the zeros when they are first
    // needed.
    if (t == nullptr) return nullptr;
    if (pixels != nullptr) {
        // Copied straight in, without zero-filling the storage first.
        const auto* from = static_cast<const std::uint8_t*>(pixels);
        std::vector<std::uint8_t>& stored = m_pixels[t];
        stored.assign(from, from + TextureBytes(t->sizeCode, t->width, t->height, t->mipLevels));
        // One byte at least, because PixelsOf takes an empty vector as not yet made.
        if (stored.empty()) stored.resize(1);
    }
    m_textures.push_back(t);
    return t;
}

TextureHandle* NullGraphics::CreateTextureRecordShared(std::uint32_t width, std::uint32_t height,
                                                       std::uint64_t flags,
                                                       std::shared_ptr<const std::uint8_t> pixels) {
    // With no picture to share, this becomes an ordinary texture that reads as zeros.
    if (pixels == nullptr)
        return CreateTextureRecord(width, height, flags, nullptr, BindFlag::ShaderResource);
    ScopedLock lock(*this);
    TextureHandle* t = NewTextureRecord(width, height, flags, BindFlag::ShaderResource);
    if (t == nullptr) return nullptr;
    m_sharedPixels[t] = std::move(pixels);
    m_textures.push_back(t);
    return t;
}

void* NullGraphics::LockTextureAddress(TextureHandle* t, bool readOnly, bool readBack) {
    if (t == nullptr) return nullptr;
    ScopedLock lock(*this);
    t->readOnlyLock = readOnly;
    t->locked = true;
    // A texture that still has its copy returns the same address again. The copy is neither
    // cleared nor read back anew, but the newest readOnly value now governs the unlock.
    if (t->cpuCopy != nullptr) return t->cpuCopy;
    // The lock may write: the texture takes its own pixels.
    const std::vector<std::uint8_t>& pixels = PixelsOf(t);
    // As on the renderer: the copy holds the texture's pixels when they are read back, else zeros.
    std::size_t capacity = pixels.size();
    // The kept copy passes to this texture, so two locked textures can't share it. Only the part
    // the texture covers is cleared, and not even that when the read-back below overwrites it.
    if (m_spareCopy != nullptr && m_spareBytes >= pixels.size()) {
        t->cpuCopy = m_spareCopy;
        capacity = m_spareBytes;
        m_spareCopy = nullptr;
        m_spareBytes = 0;
        if (!readBack) std::memset(t->cpuCopy, 0, pixels.size());
    } else {
        t->cpuCopy = static_cast<std::uint8_t*>(std::calloc(pixels.size(), 1));
    }
    // Records the real size of the buffer, not the texture's: a kept 8 MiB copy lent to a 1 MiB
    // texture goes back as 8 MiB.
    m_copyBytes[t] = capacity;
    if (readBack) std::memcpy(t->cpuCopy, pixels.data(), pixels.size());
    return t->cpuCopy;
}

void NullGraphics::UnlockTextureAddress(TextureHandle* t) {
    if (t == nullptr) return;
    ScopedLock lock(*this);
    // An unlock without a matching lock does nothing.
    if (t->cpuCopy == nullptr || !t->locked) return;
    t->locked = false;
    // The whole texture is written back. After a lock without read-back, whatever the caller left
    // untouched therefore becomes zero. Changes made under a read-only lock are dropped.
    if (!t->readOnlyLock) {
        std::vector<std::uint8_t>& pixels = PixelsOf(t);
        std::memcpy(pixels.data(), t->cpuCopy, pixels.size());
    }
    // The larger of this copy and the kept one is kept.
    const auto size = m_copyBytes.find(t);
    const std::size_t bytes = size != m_copyBytes.end() ? size->second : PixelsOf(t).size();
    if (size != m_copyBytes.end()) m_copyBytes.erase(size);
    // With 4 MiB kept, a 1 MiB copy is freed and a 6 MiB one takes its place. Either way the
    // locked address is dead for the caller: it is freed or waits for another texture's lock.
    if (bytes >= m_spareBytes) {
        std::free(m_spareCopy);
        m_spareCopy = t->cpuCopy;
        m_spareBytes = bytes;
    } else {
        std::free(t->cpuCopy);
    }
    t->cpuCopy = nullptr;
}

// Textures that differ in width, height or format are left alone without a report. Only the mip
// levels both have are copied: from ten levels to one, just the first.
void NullGraphics::CopyTexture(TextureHandle* destination, TextureHandle* source) {
    if (destination == nullptr || source == nullptr || destination == source) return;
    ScopedLock lock(*this);
    if (destination->width != source->width || destination->height != source->height ||
        destination->format != source->format)
        return;
    const std::uint32_t levels = std::min(source->mipLevels, destination->mipLevels);
    const std::uint8_t* from = ReadablePixels(source);
    // `from` stays good although PixelsOf may add a map entry here: a rehash of an unordered_map
    // doesn't move its elements.
    std::memcpy(PixelsOf(destination).data(), from,
                TextureBytes(source->sizeCode, source->width, source->height, levels));
}

// Returns the top mip level only, or an empty vector for a null texture.
std::vector<std::uint8_t> NullGraphics::ReadPixels(TextureHandle* t) {
    std::vector<std::uint8_t> pixels;
    if (t == nullptr) return pixels;
    ScopedLock lock(*this);
    const std::uint8_t* stored = ReadablePixels(t);
    pixels.assign(stored, stored + MipLevelBytes(t->sizeCode, t->width, t->height, 0));
    return pixels;
}

bool NullGraphics::ReadPixelsInto(TextureHandle* t, void* out, std::size_t bytes) {
    if (t == nullptr || out == nullptr) return false;
    ScopedLock lock(*this);
    // Asking for less than the top level is fine and copies its first bytes; asking for more fails
    // and leaves `out` untouched.
    if (MipLevelBytes(t->sizeCode, t->width, t->height, 0) < bytes) return false;
    std::memcpy(out, ReadablePixels(t), bytes);
    return true;
}

// The maps are keyed by address, so each entry has to go before the record is deleted: a later
// texture at the same address would otherwise inherit the old pixels. A copy that is still locked
// is freed without being written back.
void NullGraphics::ReleaseTexture(TextureHandle* t) {
    if (t == nullptr) return;
    ScopedLock lock(*this);
    ForgetTexture(t);
    m_pixels.erase(t);
    m_sharedPixels.erase(t);
    m_copyBytes.erase(t);
    std::free(t->cpuCopy);
    delete t;
}

// ---------------------------------------------------------------------------------------------
// Buffers

BufferHandle* NullGraphics::CreateBuffer(std::uint32_t kind, std::uint32_t count) {
    ScopedLock lock(*this);
    const std::uint32_t stride = BufferStride(kind);
    // A stride of 0 is refused along with a count of 0, so no buffer record exists without storage
    // size.
    if (stride == 0 || count == 0) {
        ReportError(NullGraphicsLocal::kSource, __LINE__, "Kernel::CGraphics::CreateBuffer",
                    "glNamedBufferData() error.\n");
        return nullptr;
    }
    auto* b = new BufferHandle;
    b->kind = kind;
    b->stride = stride;
    b->count = count;
    // Widened before the multiplication: 36 bytes times 120 million vertices is 4.32 billion, more
    // than 32 bits hold.
    b->cpuCopy = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(stride) * count, 1));
    m_buffers.push_back(b);
    return b;
}

// Gives out the storage itself, not a copy as for textures. Writes take effect at once, which is
// why unlocking a buffer has nothing to do, and the address lasts until the release.
void* NullGraphics::LockBufferAddress(BufferHandle* b) {
    if (b == nullptr) return nullptr;
    ScopedLock lock(*this);
    return b->cpuCopy;
}

void NullGraphics::ReleaseBuffer(BufferHandle* b) {
    if (b == nullptr) return;
    ScopedLock lock(*this);
    ForgetBuffer(b);
    std::free(b->cpuCopy);
    delete b;
}

// ---------------------------------------------------------------------------------------------
// Shaders and structured buffers

ShaderHandle* NullGraphics::CreateShader(ShaderStage stage, const char* code, std::uint32_t size) {
    ScopedLock lock(*this);
    if (code == nullptr || size == 0) {
        ReportError(NullGraphicsLocal::kSource, __LINE__,
                    stage == ShaderStage::Vertex ? "Kernel::CGraphics::CreateVertexShader"
                                                 : "Kernel::CGraphics::CreatePixelShader",
                    "glCreateShaderProgramv() error.\nno shader code\n");
        return nullptr;
    }
    // The code is not compiled, only checked for being there. The counter is raised first, so the
    // first shader gets number 1.
    return new ShaderHandle{stage, ++m_nextProgram};
}

void NullGraphics::ReleaseShader(ShaderHandle* shader) {
    if (shader == nullptr) return;
    ScopedLock lock(*this);
    // The current shaders are plain pointers and would dangle after the delete.
    if (m_vertexShader == shader) m_vertexShader = nullptr;
    if (m_pixelShader == shader) m_pixelShader = nullptr;
    delete shader;
}

StructuredBuffer* NullGraphics::CreateStructuredBuffer(std::uint32_t bytes) {
    ScopedLock lock(*this);
    if (bytes == 0) {
        ReportError(NullGraphicsLocal::kSource, __LINE__, "Kernel::CGraphics::CreateStructuredBuffer",
                    "glMapNamedBufferRange() error.\n");
        return nullptr;
    }
    auto* s = new StructuredBuffer;
    s->size = bytes;
    // Zeroed memory stands in for the mapped GPU buffer and keeps its address until the release.
    s->mapped = static_cast<std::uint8_t*>(std::calloc(bytes, 1));
    return s;
}

void NullGraphics::ReleaseStructuredBuffer(StructuredBuffer* buffer) {
    if (buffer == nullptr) return;
    ScopedLock lock(*this);
    // Resets the views of both stages that refer to this buffer, since a buffer may be bound in
    // several slots at once.
    for (ShaderView& v : m_vertexViews)
        if (v.buffer == buffer) v = {};
    for (ShaderView& v : m_pixelViews)
        if (v.buffer == buffer) v = {};
    std::free(buffer->mapped);
    delete buffer;
}

// ---------------------------------------------------------------------------------------------
// States, drawing and the frame end

void NullGraphics::SetRenderState(std::uint32_t number, std::int32_t v1, std::int32_t v2, std::int32_t v3,
                                  std::int32_t, std::int32_t) {
    // Only the callback block has an effect without a picture: the draw callback receives it.
    if (number != 3) return;
    ScopedLock lock(*this);
    // Kept until state 3 is set again, so all draws in between pass the same block. Any non-zero
    // v1 counts as true.
    m_callbackBlock = {v1 != 0, static_cast<std::uint32_t>(v2), static_cast<std::uint32_t>(v3)};
}

void NullGraphics::Draw(std::uint32_t, std::uint32_t, std::uint32_t) {
    if (!OnDeviceThread()) return;
    // Runs before the bindings are cleared below. If slot 0 is bound, slots 0 to 3 are emptied and
    // 5 to 7 survive; otherwise 5 to 7 go if slot 5 is bound.
    if (m_drawCallback != nullptr) m_drawCallback(m_drawCallbackData, &m_callbackBlock);
    // The vertex streams and the index buffer are consumed by a draw, as on the renderer.
    if (m_boundBuffers[0] != nullptr)
        std::fill(m_boundBuffers.begin(), m_boundBuffers.begin() + 4, nullptr);
    else if (m_boundBuffers[5] != nullptr)
        std::fill(m_boundBuffers.begin() + 5, m_boundBuffers.begin() + 8, nullptr);
    // Slot 4 is emptied after each draw, whichever streams were used, so an indexed draw has to
    // bind it anew.
    m_boundBuffers[4] = nullptr;
}

bool NullGraphics::GetMonitorRect(Graphics::Rect* out) {
    if (out == nullptr) return false;
    // No monitor: the logical screen stands in for it.
    *out = {0, 0, Graphics::kScreenWidth, Graphics::kScreenHeight};
    return true;
}

void NullGraphics::Present() {
    if (!OnDeviceThread()) return;
    // There is no window to fit: requests are answered at once.
    m_resizeRequest = false;
    m_fullscreenRequest = false;
    // A waiting capture is answered with an empty result. Dropping both pointers afterwards keeps
    // later frames from writing to the caller's variables again.
    if (m_captureOut != nullptr) {
        // No picture is made.
        m_captureOut->clear();
        if (m_captureSize) *m_captureSize = {};
        m_captureOut = nullptr;
        m_captureSize = nullptr;
    }
    // Movie frames are not converted, but their passes count as done so the player moves on; the
    // movie's decoder thread reads the count as it runs.
    for (const Conversion& c : m_conversions)
        if (c.counter != nullptr) std::atomic_ref<std::uint32_t>(*c.counter).fetch_add(1);
    // Emptied so that the next frame doesn't count the same passes a second time.
    m_conversions.clear();
}

} // namespace Kernel::Platform
