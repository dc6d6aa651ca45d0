#include "kernel/graphics/CGraphics.h"

#include "kernel/app/ErrorReport.h"
#include "kernel/file/LZ77.h"
#include "kernel/graphics/CDecodePNG.h"
#include "kernel/platform/GraphicsShell.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Kernel {

namespace Platform::GraphicsShell {
bool (*IsFullscreen)() = nullptr;
void (*ResizeWindow)(std::uint32_t, std::uint32_t) = nullptr;
void (*AfterResize)() = nullptr;
void (*FrameStep)() = nullptr;
void (*WaitAfterPresent)() = nullptr;
} // namespace Platform::GraphicsShell

namespace Graphics {
std::uint32_t ScreenWidth = 0;
std::uint32_t ScreenHeight = 0;
} // namespace Graphics

namespace Shell = Platform::GraphicsShell;

namespace {

// A damaged image is refused with a report on standard error; the game goes on without it.
void ReportDamagedImage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportDamagedImage(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::fputs("[Error] Kernel::CGraphics::CreateTextureFromImage: ", stderr);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

} // namespace

CGraphics::CGraphics() : m_deviceThread(std::this_thread::get_id()) {
    m_textures.reserve(8192);
    m_buffers.reserve(8192);
    m_conversions.reserve(8);
    m_clientSize = m_fittedSize = m_savedWindowSize = m_windowSize = m_projectionSize = {1280, 720};
    Graphics::ScreenWidth = 1280;
    Graphics::ScreenHeight = 720;
    if (Shell::ResizeWindow) Shell::ResizeWindow(1280, 720);
}

Graphics::DeviceCounters CGraphics::Counters() {
    ScopedLock lock(*this);
    return m_counters;
}

// ---------------------------------------------------------------------------------------------
// Targets, viewport and scissor

void CGraphics::SetRenderTarget(std::int32_t index, TextureHandle* t) {
    if (index < 0 || index >= 3) return;
    ScopedLock lock(*this);
    m_targets[static_cast<std::size_t>(index)] = t == nullptr            ? m_screenTarget
                                                 : t == Graphics::None() ? nullptr
                                                                         : t;
}

TextureHandle* CGraphics::GetRenderTarget(std::int32_t index) {
    if (index < 0 || index >= 3) return nullptr;
    ScopedLock lock(*this);
    return m_targets[static_cast<std::size_t>(index)];
}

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
    m_scissor[0] = x;
    m_scissor[1] = y;
    m_scissor[2] = x + w;
    m_scissor[3] = y + h;
}

void CGraphics::ReleaseRenderTarget(TextureHandle* t) {
    ScopedLock lock(*this);
    for (TextureHandle*& target : m_targets)
        if (target == t) target = nullptr;
    ReleaseTexture(t);
}

void CGraphics::ReleaseDepthBuffer(TextureHandle* t) {
    ScopedLock lock(*this);
    if (m_depthTarget == t) m_depthTarget = m_screenDepth == t ? nullptr : m_screenDepth;
    ReleaseTexture(t);
}

void CGraphics::ResizeScreen(std::uint32_t width, std::uint32_t height) {
    ScopedLock lock(*this);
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
    width = std::min(width, m_maxTextureSize);
    height = std::min(height, m_maxTextureSize);
    if ((flags & FormatFlag::UnorderedAccess) != 0) bindFlags |= BindFlag::UnorderedAccess;
    const PixelFormat format = FormatFromFlags(flags);
    if (IsBlockCompressed(format)) bindFlags &= ~BindFlag::UnorderedAccess;
    if (format == PixelFormat::Unknown || width == 0 || height == 0) {
        ReportError("source/kernel/graphics/CGraphics.cpp", __LINE__, "Kernel::CGraphics::_CreateTexture",
                    "glTextureStorage2D() error.\n");
        return nullptr;
    }
    auto* t = new TextureHandle;
    t->format = format;
    t->width = width;
    t->height = height;
    t->sizeCode = SizeCodeFromFlags(flags);
    t->mipLevels = std::max<std::uint32_t>(1, MipLevelsFromFlags(flags));
    // The device cannot hold more levels than the halving allows.
    std::uint32_t maxLevels = 1;
    for (std::uint32_t s = std::max(width, height); s > 1; s /= 2)
        ++maxLevels;
    t->mipLevels = std::min(t->mipLevels, maxLevels);
    t->arraySize = ArraySizeFromFlags(flags);
    t->bindFlags = bindFlags;
    return t;
}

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
    return CreateTextureRecord(width, height, flags, nullptr,
                               BindFlag::ShaderResource | BindFlag::RenderTarget);
}

TextureHandle* CGraphics::CreateScreenRenderTarget(std::uint64_t flags) {
    return CreateRenderTarget(Graphics::ScreenWidth, Graphics::ScreenHeight, flags);
}

TextureHandle* CGraphics::CreateDepthBuffer(std::uint32_t width, std::uint32_t height) {
    return CreateTextureRecord(width, height, FormatFlag::Depth, nullptr, BindFlag::DepthStencil);
}

TextureHandle* CGraphics::CreateScreenDepthBuffer() {
    return CreateDepthBuffer(Graphics::ScreenWidth, Graphics::ScreenHeight);
}

TextureHandle* CGraphics::CreateTextureFromImage(const void* descriptor, std::uint64_t byteSize) {
    if (descriptor == nullptr || byteSize < 16) {
        ReportDamagedImage("image descriptor of %llu bytes is shorter than its 16-byte head.\n",
                           static_cast<unsigned long long>(byteSize));
        return nullptr;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(descriptor);
    std::uint64_t flags = 0;
    std::uint32_t dataSize = 0;
    std::uint16_t width = 0, height = 0;
    std::memcpy(&flags, bytes, 8);
    std::memcpy(&dataSize, bytes + 8, 4);
    std::memcpy(&width, bytes + 12, 2);
    std::memcpy(&height, bytes + 14, 2);
    const std::uint8_t* data = bytes + 16;
    const std::uint64_t available = byteSize - 16;
    const std::uint32_t sizeCode = SizeCodeFromFlags(flags);
    const std::uint32_t levels = std::max<std::uint32_t>(1, MipLevelsFromFlags(flags));
    const std::uint64_t needed = TextureBytes(sizeCode, width, height, levels);

    if ((flags & FormatFlag::Png) != 0) {
        if (dataSize > available) {
            ReportDamagedImage("PNG data of %u bytes at offset 16 runs past the %llu-byte image.\n", dataSize,
                               static_cast<unsigned long long>(byteSize));
            return nullptr;
        }
        Utility::CDecodePNG png(data, dataSize);
        png.Wait();
        const std::uint32_t decodedBytesPerPixel = png.IsColour() ? 4 : 1;
        if (png.GetPixels() == nullptr || png.GetWidth() != width || png.GetHeight() != height ||
            static_cast<std::uint64_t>(width) * height * decodedBytesPerPixel < needed) {
            ReportDamagedImage("PNG image does not decode to the %ux%u pixels it declares.\n", width, height);
            return nullptr;
        }
        return CreateTextureRecord(width, height, flags, png.GetPixels(), BindFlag::ShaderResource);
    }
    if (Utility::IsLZ77(data, available)) {
        auto expanded = Utility::DecompressLZ77(data, available);
        if (expanded.first == nullptr || expanded.second < needed) {
            ReportDamagedImage("LZ77 block at offset 16 does not expand to the %llu pixel bytes.\n",
                               static_cast<unsigned long long>(needed));
            return nullptr;
        }
        return CreateTextureRecord(width, height, flags, expanded.first.get(), BindFlag::ShaderResource);
    }
    if (available < needed) {
        ReportDamagedImage("raw pixels at offset 16 need %llu bytes, the image has %llu.\n",
                           static_cast<unsigned long long>(needed),
                           static_cast<unsigned long long>(available));
        return nullptr;
    }
    return CreateTextureRecord(width, height, flags, data, BindFlag::ShaderResource);
}

void CGraphics::GetTextureSize(Graphics::Size* out, TextureHandle* t) {
    if (out) *out = {GetTextureWidth(t), GetTextureHeight(t)};
}

// ---------------------------------------------------------------------------------------------
// Shaders

void CGraphics::SetShaders(const ShaderHandle* vertexShader, const ShaderHandle* pixelShader) {
    ScopedLock lock(*this);
    m_vertexShader = vertexShader;
    m_pixelShader = pixelShader;
}

void CGraphics::SetShaderSlot(std::uint32_t index, const ShaderView& view) {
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
    Draw(type, count, first);
}

void CGraphics::Clear(std::uint32_t flags, std::uint32_t color, float depth, std::uint32_t stencil) {
    ScopedLock lock(*this);
    ++m_counters.clears;
    ClearTargets(flags, color, depth, stencil);
}

void CGraphics::EndFrame() {
    Lock();
    ++m_counters.presents;
    Present();
    ResetStates();
    Unlock();
    if (Shell::FrameStep) Shell::FrameStep();
    if (Shell::WaitAfterPresent) Shell::WaitAfterPresent();
}

void CGraphics::ResetStates() {
    ScopedLock lock(*this);
    SetRenderState(4, 15, -1, 0, 0, 0);
    SetRenderState(10, 2, 0, 0, 0, 0);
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
    if (h / w >= 0.5625f)
        m_fittedSize = {width, static_cast<std::uint32_t>(w * 0.5625f)};
    else
        m_fittedSize = {static_cast<std::uint32_t>(h * 1.7777778f), height};
}

bool CGraphics::UpdateWindowFit() {
    m_screenFits = m_screenFits2 = true;
    return true;
}

void CGraphics::CaptureNextPresent(std::vector<std::uint8_t>* out, Graphics::Size* size) {
    ScopedLock lock(*this);
    m_captureOut = out;
    m_captureSize = size;
}

} // namespace Kernel
