/*
 * Keeps the graphics device's shared state: bound targets, textures, buffers and shaders, the
 * checks in front of image textures, and the marks that tell which targets lack a skipped draw.
 * The drawing itself goes on to Draw, ClearTargets and Present. Draws and clears update the marks,
 * later reads and captures are refused by them, and EndFrame presents, moves the frame serial on
 * and resets the bindings. Methods call one another with the device lock held, so that lock must
 * be one a thread can take again.
 */
#include "kernel/graphics/CGraphics.h"

#include "kernel/app/ErrorReport.h"
#include "kernel/file/LZ77.h"
#include "kernel/graphics/CDecodePNG.h"
#include "kernel/graphics/DecodedImages.h"
#include "kernel/platform/GraphicsShell.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

namespace Kernel {

namespace Platform::GraphicsShell {
// These hooks start out null, and the calls below test for that first, so the device also runs
// with none of them set.
bool (*IsFullscreen)() = nullptr;
void (*ResizeWindow)(std::uint32_t, std::uint32_t) = nullptr;
void (*AfterResize)() = nullptr;
void (*FrameStep)() = nullptr;
void (*WaitAfterPresent)() = nullptr;
} // namespace Platform::GraphicsShell

namespace Graphics {
// Screen targets are created in this size, and SetViewport and SetScissor fall back on it when
// target slot 0 is empty.
std::uint32_t ScreenWidth = 0;
std::uint32_t ScreenHeight = 0;
} // namespace Graphics

namespace Shell = Platform::GraphicsShell;

namespace CGraphicsLocal {

// A damaged image is refused with a report on standard error; the game goes on without it.
void ReportDamagedImage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportDamagedImage(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::fputs("[Error] Kernel::CGraphics::CreateTextureFromImage: ", stderr);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

} // namespace CGraphicsLocal

// The constructing thread is remembered as the device thread. The serial comes from an atomic
// counter shared by all devices, so two devices made on different threads still get different
// numbers, starting at 1.
CGraphics::CGraphics() : m_deviceThread(std::this_thread::get_id()) {
    static std::atomic<std::uint64_t> s_serials{0};
    m_serial = ++s_serials;
    m_textures.reserve(8192);
    m_buffers.reserve(8192);
    m_conversions.reserve(8);
    m_clientSize = m_fittedSize = m_savedWindowSize = m_windowSize = m_projectionSize = {1280, 720};
    Graphics::ScreenWidth = 1280;
    Graphics::ScreenHeight = 720;
    if (Shell::ResizeWindow) Shell::ResizeWindow(1280, 720);
}

// Hands out a copy taken under the lock, so the numbers belong to one moment and do not change in
// the caller's hands.
Graphics::DeviceCounters CGraphics::Counters() {
    ScopedLock lock(*this);
    return m_counters;
}

// ---------------------------------------------------------------------------------------------
// Targets, viewport and scissor

void CGraphics::SetRenderTarget(std::int32_t index, TextureHandle* t) {
    if (index < 0 || index >= 3) return;
    ScopedLock lock(*this);
    // Null and Graphics::None() mean different things here: null selects the screen's own target,
    // None() leaves the slot empty.
    m_targets[static_cast<std::size_t>(index)] = t == nullptr            ? m_screenTarget
                                                 : t == Graphics::None() ? nullptr
                                                                         : t;
}

// Null stands for an empty slot as well as for an index outside 0-2.
TextureHandle* CGraphics::GetRenderTarget(std::int32_t index) {
    if (index < 0 || index >= 3) return nullptr;
    ScopedLock lock(*this);
    return m_targets[static_cast<std::size_t>(index)];
}

// Follows SetRenderTarget's convention: null brings the screen's depth buffer back, None() leaves
// no depth buffer bound.
void CGraphics::SetDepthBuffer(TextureHandle* t) {
    ScopedLock lock(*this);
    m_depthTarget = t == nullptr ? m_screenDepth : t == Graphics::None() ? nullptr : t;
}

TextureHandle* CGraphics::GetDepthBuffer() {
    ScopedLock lock(*this);
    return m_depthTarget;
}

void CGraphics::SetViewport(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                            bool useTargetSize) {
    ScopedLock lock(*this);
    // The caller's w and h are replaced, while x and y still apply. The size is taken once, so
    // binding another target later does not change the viewport.
    if (useTargetSize) {
        const TextureHandle* target = m_targets[0];
        w = static_cast<std::int32_t>(target ? target->width : Graphics::ScreenWidth);
        h = static_cast<std::int32_t>(target ? target->height : Graphics::ScreenHeight);
    }
    m_viewport[0] = static_cast<float>(x);
    m_viewport[1] = static_cast<float>(y);
    m_viewport[2] = static_cast<float>(w);
    m_viewport[3] = static_cast<float>(h);
}

void CGraphics::SetScissor(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                           bool useTargetSize) {
    ScopedLock lock(*this);
    if (useTargetSize) {
        const TextureHandle* target = m_targets[0];
        w = static_cast<std::int32_t>(target ? target->width : Graphics::ScreenWidth);
        h = static_cast<std::int32_t>(target ? target->height : Graphics::ScreenHeight);
    }
    // The scissor is stored as edges, unlike the viewport, which keeps its width and height. For x
    // 10, y 20, w 100, h 50 the four values are 10, 20, 110, 70.
    m_scissor[0] = x;
    m_scissor[1] = y;
    m_scissor[2] = x + w;
    m_scissor[3] = y + h;
}

void CGraphics::ReleaseRenderTarget(TextureHandle* t) {
    ScopedLock lock(*this);
    // One target may sit in several slots, so the loop does not stop at the first match; no slot
    // may point to the record once it is released.
    for (TextureHandle*& target : m_targets)
        if (target == t) target = nullptr;
    ReleaseTexture(t);
}

void CGraphics::ReleaseDepthBuffer(TextureHandle* t) {
    ScopedLock lock(*this);
    // Releasing the bound depth buffer brings the screen's one back, unless that is the very one
    // being released.
    if (m_depthTarget == t) m_depthTarget = m_screenDepth == t ? nullptr : m_screenDepth;
    ReleaseTexture(t);
}

void CGraphics::ResizeScreen(std::uint32_t width, std::uint32_t height) {
    ScopedLock lock(*this);
    // The new size must be stored first, because both creation calls below take their width and
    // height from these globals.
    Graphics::ScreenWidth = width;
    Graphics::ScreenHeight = height;
    ReleaseRenderTargetLater(m_screenTarget);
    m_screenTarget = CreateScreenRenderTarget(FormatFlag::Rgba8);
    ReleaseDepthBufferLater(m_screenDepth);
    m_screenDepth = CreateScreenDepthBuffer();
}

// ---------------------------------------------------------------------------------------------
// Texture records

TextureHandle* CGraphics::NewTextureRecord(std::uint32_t width, std::uint32_t height, std::uint64_t flags,
                                           std::uint32_t bindFlags) const {
    // Sizes beyond the device's limit are cut, not refused: with a limit of 8192, a width of 10000
    // becomes 8192. CreateTextureFromImage refuses such images itself.
    width = std::min(width, m_maxTextureSize);
    height = std::min(height, m_maxTextureSize);
    if ((flags & FormatFlag::UnorderedAccess) != 0) bindFlags |= BindFlag::UnorderedAccess;
    const PixelFormat format = FormatFromFlags(flags);
    // Block-compressed pixels cannot be written through unordered access, so the flag is taken
    // away again even when the caller asked for it.
    if (IsBlockCompressed(format)) bindFlags &= ~BindFlag::UnorderedAccess;
    // Tested before the record is allocated, so this way out has nothing to free.
    if (format == PixelFormat::Unknown || width == 0 || height == 0) {
        ReportError("source/kernel/graphics/CGraphics.cpp", __LINE__, "Kernel::CGraphics::_CreateTexture",
                    "glTextureStorage2D() error.\n");
        return nullptr;
    }
    auto* t = new TextureHandle;
    t->format = format;
    t->width = width;
    t->height = height;
    // The pixels are laid out, copied and uploaded by what the format really takes per pixel.
    t->sizeCode = FormatSizeCode(format);
    t->mipLevels = std::max<std::uint32_t>(1, MipLevelsFromFlags(flags));
    // The device cannot hold more levels than the halving allows.
    std::uint32_t maxLevels = 1;
    // Counts the halvings of the longer side down to 1. A 256 x 64 texture allows 9 levels (256,
    // 128, ... 2, 1), so a request for 12 is cut to 9.
    for (std::uint32_t s = std::max(width, height); s > 1; s /= 2)
        ++maxLevels;
    t->mipLevels = std::min(t->mipLevels, maxLevels);
    t->arraySize = ArraySizeFromFlags(flags);
    t->bindFlags = bindFlags;
    // The record is not entered in m_textures here; Owns answers false for it until that is done.
    return t;
}

// Looks up the address without reading through it, so a pointer whose record is already gone can
// be asked about. The search is linear in the number of textures.
bool CGraphics::Owns(const TextureHandle* texture) const {
    return texture && std::find(m_textures.begin(), m_textures.end(), texture) != m_textures.end();
}

bool CGraphics::Owns(const BufferHandle* buffer) const {
    return buffer && std::find(m_buffers.begin(), m_buffers.end(), buffer) != m_buffers.end();
}

// The object is printed as an address and never read, since it may no longer exist. No lock is
// taken here, so the caller should hold it while the counter changes.
void CGraphics::NoteForeignRelease(const char* method, const void* object) {
    ++m_counters.foreignReleases;
    std::fprintf(
        stderr,
        "%s: %p is no object of this device (released before, or made by an earlier device); left alone\n",
        method, object);
}

// Takes the record out of the list and out of the stage, target and screen slots below. It does
// not free the record. A record that is not listed is accepted and only its bindings are cleared.
void CGraphics::ForgetTexture(TextureHandle* t) {
    auto it = std::find(m_textures.begin(), m_textures.end(), t);
    if (it != m_textures.end()) m_textures.erase(it);
    for (TextureHandle*& stage : m_stageTextures)
        if (stage == t) stage = nullptr;
    for (TextureHandle*& target : m_targets)
        if (target == t) target = nullptr;
    if (m_depthTarget == t) m_depthTarget = nullptr;
    if (m_screenTarget == t) m_screenTarget = nullptr;
    if (m_screenDepth == t) m_screenDepth = nullptr;
}

// The counterpart of ForgetTexture for buffers; here too the record itself is not freed.
void CGraphics::ForgetBuffer(BufferHandle* b) {
    auto it = std::find(m_buffers.begin(), m_buffers.end(), b);
    if (it != m_buffers.end()) m_buffers.erase(it);
    for (BufferHandle*& bound : m_boundBuffers)
        if (bound == b) bound = nullptr;
}

TextureHandle* CGraphics::CreateTexture(std::uint32_t width, std::uint32_t height, const void* pixels,
                                        std::uint64_t flags) {
    return CreateTextureRecord(width, height, flags, pixels, BindFlag::ShaderResource);
}

TextureHandle* CGraphics::CreateRenderTarget(std::uint32_t width, std::uint32_t height, std::uint64_t flags) {
    // The shader resource flag lets a later pass sample what was drawn into the target. No pixels
    // are passed, so a target starts without contents from the caller.
    return CreateTextureRecord(width, height, flags, nullptr,
                               BindFlag::ShaderResource | BindFlag::RenderTarget);
}

TextureHandle* CGraphics::CreateScreenRenderTarget(std::uint64_t flags) {
    return CreateRenderTarget(Graphics::ScreenWidth, Graphics::ScreenHeight, flags);
}

TextureHandle* CGraphics::CreateDepthBuffer(std::uint32_t width, std::uint32_t height) {
    // A depth buffer gets the depth-stencil flag alone and, unlike a render target, is not made
    // for sampling.
    return CreateTextureRecord(width, height, FormatFlag::Depth, nullptr, BindFlag::DepthStencil);
}

TextureHandle* CGraphics::CreateScreenDepthBuffer() {
    return CreateDepthBuffer(Graphics::ScreenWidth, Graphics::ScreenHeight);
}

namespace CGraphicsLocal {

// Width and height from the head of a PNG file (signature, then the IHDR chunk), read before any
// decoding so that a PNG of another size is refused without its pixels being made.
bool PngSize(const std::uint8_t* data, std::uint64_t size, std::uint32_t* width, std::uint32_t* height) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach exactly to the end of the height: signature at 0, chunk length at 8, "IHDR"
    // at 12, width at 16, height at 20. The size test must come first, as the comparisons read up
    // to byte 16.
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores its numbers with the highest byte first, so the bytes 00 00 05 00 give 1280.
    const auto be32 = [](const std::uint8_t* p) {
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    };
    *width = be32(data + 16);
    *height = be32(data + 20);
    return true;
}

} // namespace CGraphicsLocal

TextureHandle* CGraphics::CreateTextureFromImage(const void* descriptor, std::uint64_t byteSize,
                                                 std::string* error) {
    char why[256];
    // The message goes to the caller's string or to standard error, never to both, and is cut at
    // 255 characters. Returning null from here lets each check below end the method in one
    // statement.
    const auto refuse = [&](const char* format, auto... values) -> TextureHandle* {
        std::snprintf(why, sizeof why, format, values...);
        if (error)
            *error = why;
        else
            CGraphicsLocal::ReportDamagedImage("%s\n", why);
        return nullptr;
    };
    if (descriptor == nullptr || byteSize < 16)
        return refuse("the image is %llu bytes, shorter than its 16-byte head",
                      static_cast<unsigned long long>(descriptor ? byteSize : 0));
    const auto* bytes = static_cast<const std::uint8_t*>(descriptor);
    std::uint64_t flags = 0;
    std::uint32_t dataSize = 0;
    std::uint16_t width = 0, height = 0;
    // The fields are copied out because the descriptor need not be aligned for a 64-bit read. They
    // are taken in the machine's own byte order.
    std::memcpy(&flags, bytes, 8);
    std::memcpy(&dataSize, bytes + 8, 4);
    std::memcpy(&width, bytes + 12, 2);
    std::memcpy(&height, bytes + 14, 2);
    const std::uint8_t* data = bytes + 16;
    const std::uint64_t available = byteSize - 16;

    // Every field is checked against the format and the device before anything is allocated: the
    // byte count comes from the format, never from the size code written in the file.
    const PixelFormat format = FormatFromFlags(flags);
    if (format == PixelFormat::Unknown)
        return refuse("format flags 0x%016llx name no pixel format", static_cast<unsigned long long>(flags));
    const std::uint32_t sizeCode = FormatSizeCode(format);
    if (SizeCodeFromFlags(flags) != sizeCode)
        return refuse("size code %u does not match its format, whose pixels take size code %u",
                      SizeCodeFromFlags(flags), sizeCode);
    if (width == 0 || height == 0) return refuse("width %u x height %u holds no pixels", width, height);
    if (width > m_maxTextureSize)
        return refuse("width %u is larger than the device's largest texture side %u", width,
                      m_maxTextureSize);
    if (height > m_maxTextureSize)
        return refuse("height %u is larger than the device's largest texture side %u", height,
                      m_maxTextureSize);
    const std::uint32_t arraySize = ArraySizeFromFlags(flags);
    if (arraySize > m_maxArrayLayers)
        return refuse("array count %u is larger than the device's %u layers", arraySize, m_maxArrayLayers);
    // A level count of 0 in the flags means one level, the same reading as in NewTextureRecord.
    const std::uint32_t levels = std::max<std::uint32_t>(1, MipLevelsFromFlags(flags));
    const std::uint64_t needed = TextureBytes(sizeCode, width, height, levels);
    if (needed == 0) return refuse("width %u x height %u holds no whole pixel block", width, height);

    if ((flags & FormatFlag::Png) != 0) {
        // Only the PNG form uses the data size from the head; the LZ77 and raw forms go by the
        // bytes that really follow it.
        if (dataSize > available)
            return refuse("data size %u runs past the %llu bytes after the head", dataSize,
                          static_cast<unsigned long long>(available));
        std::uint32_t pngWidth = 0, pngHeight = 0;
        if (!CGraphicsLocal::PngSize(data, dataSize, &pngWidth, &pngHeight))
            return refuse("%s", "the data is no PNG file");
        if (pngWidth != width || pngHeight != height)
            return refuse("the PNG is %u x %u pixels, the head declares width %u x height %u", pngWidth,
                          pngHeight, width, height);
        // A picture that a loader thread decoded ahead is taken as it is; any other is decoded here.
        std::optional<Utility::CDecodePNG> decodedHere;
        // decoded may point into decodedHere, which is therefore declared outside the test and
        // lives until the pixels have been handed on.
        const Utility::CDecodePNG* decoded = Utility::DecodedImages::FindInUse(descriptor, byteSize);
        if (decoded == nullptr) decoded = &decodedHere.emplace(data, dataSize);
        const Utility::CDecodePNG& png = *decoded;
        const std::uint32_t decodedBytesPerPixel = png.IsColour() ? 4 : 1;
        if (png.GetPixels() == nullptr || png.GetWidth() != width || png.GetHeight() != height)
            return refuse("the PNG data does not decode to the width %u x height %u it declares", width,
                          height);
        // Plain grey decodes to one byte per pixel: 64 x 64 gives 4096 bytes, too few for a
        // four-byte format, which needs 16384. The cast keeps the product of two large sides from
        // overflowing.
        if (static_cast<std::uint64_t>(width) * height * decodedBytesPerPixel < needed)
            return refuse("the PNG decodes to %u bytes per pixel, the format needs %llu bytes",
                          decodedBytesPerPixel, static_cast<unsigned long long>(needed));
        // The pixels are passed as a share, so a texture that keeps it can still use them after
        // decodedHere is destroyed.
        return CreateTextureRecordShared(width, height, flags, png.SharePixels());
    }
    if (Utility::IsLZ77(data, available)) {
        std::uint32_t expandedSize = 0;
        // With fewer than 8 bytes the expanded size stays 0 and is refused below, because needed
        // is at least 1 here. A block that is too small is thus turned away before any expansion.
        if (available >= 8) std::memcpy(&expandedSize, data + 4, 4);
        if (expandedSize < needed)
            return refuse("the LZ77 block expands to %u bytes, the pixels need %llu", expandedSize,
                          static_cast<unsigned long long>(needed));
        std::kstring damage;
        auto expanded = Utility::DecompressLZ77(data, available, &damage);
        if (expanded.first == nullptr) return refuse("damaged LZ77 block: %s", damage.c_str());
        // The expanded buffer is freed when this block ends, so CreateTextureRecord must be
        // finished with the pixels when it returns.
        return CreateTextureRecord(width, height, flags, expanded.first.get(), BindFlag::ShaderResource);
    }
    if (available < needed)
        return refuse("the raw pixels need %llu bytes, the image holds %llu",
                      static_cast<unsigned long long>(needed), static_cast<unsigned long long>(available));
    // Pixels a loader thread kept by a share of its file's bytes are held as they are where the
    // device can.
    if (std::shared_ptr<const std::uint8_t> shared =
            Utility::DecodedImages::FindSharedInUse(descriptor, byteSize))
        return CreateTextureRecordShared(width, height, flags, std::move(shared));
    return CreateTextureRecord(width, height, flags, data, BindFlag::ShaderResource);
}

bool CGraphics::ReadPixelsInto(TextureHandle* t, void* out, std::size_t bytes) {
    const std::vector<std::uint8_t> pixels = ReadPixels(t);
    // The output is filled completely or not touched at all. Pixels beyond the requested byte
    // count are left out without an error.
    if (out == nullptr || pixels.size() < bytes) return false;
    std::memcpy(out, pixels.data(), bytes);
    return true;
}

void CGraphics::GetTextureSize(Graphics::Size* out, TextureHandle* t) {
    if (out) *out = {GetTextureWidth(t), GetTextureHeight(t)};
}

// ---------------------------------------------------------------------------------------------
// Shaders

void CGraphics::SetShaders(const ShaderHandle* vertexShader, const ShaderHandle* pixelShader) {
    ScopedLock lock(*this);
    // The handles are kept by pointer and must stay alive while they are bound.
    m_vertexShader = vertexShader;
    m_pixelShader = pixelShader;
}

void CGraphics::SetShaderSlot(std::uint32_t index, const ShaderView& view) {
    // An index past the end of the table is ignored. This method fills the vertex views,
    // SetShaderSlot2 the pixel views.
    if (index >= m_vertexViews.size()) return;
    ScopedLock lock(*this);
    m_vertexViews[index] = view;
}

void CGraphics::SetShaderSlot2(std::uint32_t index, const ShaderView& view) {
    if (index >= m_pixelViews.size()) return;
    ScopedLock lock(*this);
    m_pixelViews[index] = view;
}

// ---------------------------------------------------------------------------------------------
// Drawing and the frame end

void CGraphics::DrawPrimitive(std::uint32_t type, std::uint32_t count, std::uint32_t, std::uint32_t,
                              std::uint32_t first) {
    ScopedLock lock(*this);
    ++m_counters.draws;
    if (m_tracksCompleteness) {
        // The decision must come before NoteDraw, which uses up the full-cover mark that
        // MaySkipDraw reads. Draw is called in either case, with m_skipsDraw set for the length of
        // that one call.
        m_skipsDraw = MaySkipDraw();
        m_counters.skippedDraws += m_skipsDraw ? 1 : 0;
        NoteDraw(m_skipsDraw);
    }
    Draw(type, count, first);
    m_skipsDraw = false;
}

void CGraphics::Clear(std::uint32_t flags, std::uint32_t color, float depth, std::uint32_t stencil) {
    ScopedLock lock(*this);
    ++m_counters.clears;
    if (m_tracksCompleteness) {
        // A clear does not depend on what its targets held before, so it needs none of the target
        // checks a draw goes through in MaySkipDraw.
        const bool skipped = SkipsRasterising();
        m_counters.skippedDraws += skipped ? 1 : 0;
        NoteClear(flags, skipped);
    }
    ClearTargets(flags, color, depth, stencil);
}

void CGraphics::EndFrame() {
    // Locked by hand instead of by scope, so that the lock is released before the two hooks run
    // and a waiting hook does not hold up other threads.
    Lock();
    ++m_counters.presents;
    Present();
    // A request from DrawNextFrame lasts until the frame has been presented. Moving the serial on
    // then makes all earlier clear stamps out of date.
    m_drawNextFrame = false;
    ++m_frameSerial;
    ResetStates();
    Unlock();
    if (Shell::FrameStep) Shell::FrameStep();
    if (Shell::WaitAfterPresent) Shell::WaitAfterPresent();
}

void CGraphics::ResetStates() {
    ScopedLock lock(*this);
    SetRenderState(4, 15, -1, 0, 0, 0);
    SetRenderState(10, 2, 0, 0, 0, 0);
    // The bindings are emptied before the release lists are flushed, so these slots no longer
    // point to anything on the lists.
    m_stageTextures.fill(nullptr);
    m_boundBuffers.fill(nullptr);
    FlushReleaseLists();
}

// ---------------------------------------------------------------------------------------------
// Movie conversion passes

void CGraphics::QueueConversion(TextureHandle* target, TextureHandle* const planes[3], std::uint32_t width,
                                std::uint32_t height, std::uint32_t* counter) {
    ScopedLock lock(*this);
    Conversion c;
    // The program is fixed when the pass is queued; changing the selector later does not affect
    // it. Textures and counter are kept by pointer and must outlive the queued pass.
    c.program = m_conversionSelector ? 1 : 0;
    c.target = target;
    for (int i = 0; i < 3; ++i)
        c.planes[static_cast<std::size_t>(i)] = planes[i];
    c.width = width;
    c.height = height;
    c.counter = counter;
    m_conversions.push_back(c);
}

void CGraphics::CancelConversion(TextureHandle* target, TextureHandle* const planes[3]) {
    ScopedLock lock(*this);
    // Target and all three planes must match. Only the first match is removed, so a pass queued
    // twice has to be cancelled twice.
    auto it = std::find_if(m_conversions.begin(), m_conversions.end(), [&](const Conversion& c) {
        return c.target == target && c.planes[0] == planes[0] && c.planes[1] == planes[1] &&
               c.planes[2] == planes[2];
    });
    if (it != m_conversions.end()) m_conversions.erase(it);
}

// ---------------------------------------------------------------------------------------------
// Window fit

void CGraphics::FitWindow(std::uint32_t width, std::uint32_t height) {
    m_clientSize = {width, height};
    if (width == 0 || height == 0) return; // a minimised window keeps its last fit
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Fits a 16:9 area into the window, cutting off fractions. A taller window keeps its width:
    // 1280 x 1024 gives 1280 x 720. A wider one keeps its height: 2560 x 1080 gives 1920 x 1080.
    if (h / w >= 0.5625f)
        m_fittedSize = {width, static_cast<std::uint32_t>(w * 0.5625f)};
    else
        m_fittedSize = {static_cast<std::uint32_t>(h * 1.7777778f), height};
}

bool CGraphics::UpdateWindowFit() {
    // Nothing is measured here: both flags are set and the answer is always true.
    m_screenFits = m_screenFits2 = true;
    return true;
}

void CGraphics::CaptureNextPresent(std::vector<std::uint8_t>* out, Graphics::Size* size) {
    ScopedLock lock(*this);
    // Only the pointers are stored, so both objects must live until the capture is made or
    // refused. A second request before that replaces the first.
    m_captureOut = out;
    m_captureSize = size;
}

// ---------------------------------------------------------------------------------------------
// Drawing on demand

void CGraphics::SetDrawOnDemand(bool on) {
    ScopedLock lock(*this);
    m_drawOnDemand = on && Kind() != Graphics::DeviceKind::Null;
    // Tracking is never switched off again, so targets left incomplete by skipped draws keep
    // correct marks after drawing on demand has ended.
    m_tracksCompleteness = m_tracksCompleteness || m_drawOnDemand;
}

void CGraphics::DrawNextFrame() {
    ScopedLock lock(*this);
    m_drawNextFrame = true;
}

void CGraphics::NoteFullCover() {
    ScopedLock lock(*this);
    // The mark holds for one tracked draw, as NoteDraw takes it back; set it again before each
    // draw that covers its targets completely.
    m_fullCover = true;
}

bool CGraphics::IsIncomplete(const TextureHandle* t) {
    ScopedLock lock(*this);
    return t != nullptr && t->incomplete;
}

void CGraphics::SetIncomplete(TextureHandle* t, bool incomplete) {
    ScopedLock lock(*this);
    // Ownership is checked before the record is written, so a texture this device does not list is
    // left alone.
    if (t != nullptr && Owns(t)) t->incomplete = incomplete;
}

bool CGraphics::MaySkipDraw() const {
    if (!SkipsRasterising()) return false;
    bool any = false;
    for (const TextureHandle* target : m_targets) {
        if (target == nullptr) continue;
        // A target not cleared in this frame still carries older pixels, and a draw left out would
        // be missing from them for good. Cleared in frame 41 and drawn to in frame 42, it forces
        // the draw unless the draw covers everything.
        if (!m_fullCover && target->clearedInFrame != m_frameSerial) return false;
        any = true;
    }
    // Without a colour target the answer is false, so a draw that writes only depth is not
    // skipped.
    return any;
}

void CGraphics::NoteDraw(bool skipped) {
    // Reads the mark and lowers it in one step, so it cannot leak into the next draw.
    const bool cover = std::exchange(m_fullCover, false);
    // A rasterised draw passes on what it reads: the textures it samples and the depth it tests.
    bool lacking = skipped || (m_depthTarget != nullptr && m_depthTarget->incomplete && ReadsDepth());
    for (std::size_t i = 0; i < m_stageTextures.size() && !lacking; ++i) {
        // A texture in the pixel view hides the stage texture of the same index. One index serves
        // both tables, so m_pixelViews must have at least as many entries.
        const TextureHandle* sampled = m_pixelViews[i].texture ? m_pixelViews[i].texture : m_stageTextures[i];
        lacking = sampled != nullptr && sampled->incomplete;
    }
    // Missing input marks the target in any case. With complete input, a full cover makes an
    // incomplete target complete again, while a partial draw leaves the old mark, since old pixels
    // remain.
    for (TextureHandle* target : m_targets)
        if (target != nullptr) target->incomplete = lacking || (!cover && target->incomplete);
    // A draw that is carried out does not lift the depth mark, because it may touch only part of
    // the buffer; a depth clear does.
    if (m_depthTarget != nullptr && skipped && WritesDepth()) m_depthTarget->incomplete = true;
}

void CGraphics::NoteClear(std::uint32_t flags, bool skipped) {
    if ((flags & Graphics::ClearColor) != 0)
        for (TextureHandle* target : m_targets)
            if (target != nullptr) {
                // The clear replaces what was there, so the mark is overwritten and not combined
                // with the old one. The stamp is set for a skipped clear too, which lets the draws
                // after it be skipped as well.
                target->incomplete = skipped;
                target->clearedInFrame = m_frameSerial;
            }
    if ((flags & Graphics::ClearDepth) != 0 && m_depthTarget != nullptr) m_depthTarget->incomplete = skipped;
}

bool CGraphics::RefusesRead(const TextureHandle* t) {
    // Null is not refused here and does not count as a refusal; the caller has to deal with it.
    if (t == nullptr || !t->incomplete) return false;
    ++m_counters.refusedReads;
    return true;
}

bool CGraphics::RefusesCapture() {
    if (m_captureOut == nullptr || m_screenTarget == nullptr || !m_screenTarget->incomplete) return false;
    // A refused capture is ended, not put off: the caller finds an empty vector, and dropping both
    // pointers keeps a later present from writing to them.
    m_captureOut->clear();
    if (m_captureSize) *m_captureSize = {};
    m_captureOut = nullptr;
    m_captureSize = nullptr;
    ++m_counters.refusedReads;
    return true;
}

} // namespace Kernel
