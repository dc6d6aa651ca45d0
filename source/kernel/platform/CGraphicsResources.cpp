// The graphics device over OpenGL: textures, buffers, shaders and structured buffers.
#include "kernel/CGraphics.h"

#include "kernel/CDecodePNG.h"
#include "kernel/ErrorReport.h"
#include "kernel/LZ77.h"
#include "kernel/platform/GLHelpers.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace Kernel {

using namespace GLHelpers;

// ---------------------------------------------------------------------------------------------
// Textures

TextureHandle* CGraphics::CreateTextureRecord(std::uint32_t width, std::uint32_t height, std::uint64_t flags,
                                              const void* pixels, std::uint32_t bindFlags) {
    // ReleaseTexture takes this lock again while it is held here, so the lock has to be re-entrant
    // on one thread.
    ScopedLock lock(*this);
    // Sides are clamped to the device limit. CreateTextureFromImage refuses larger images
    // beforehand, so its pixel rows still match the width used here.
    width = std::min(width, m_maxTextureSize);
    height = std::min(height, m_maxTextureSize);
    if ((flags & FormatFlag::UnorderedAccess) != 0) bindFlags |= BindFlag::UnorderedAccess;
    const PixelFormat format = FormatFromFlags(flags);
    // Block-compressed formats lose the unordered-access bind even when the flags ask for it.
    if (IsBlockCompressed(format)) bindFlags &= ~BindFlag::UnorderedAccess;
    if (format == PixelFormat::Unknown || width == 0 || height == 0) {
        ReportError(kSource, __LINE__, "Kernel::CGraphics::_CreateTexture", "glTextureStorage2D() error.\n");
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
    // Each halving of the longer side adds one level: 256 x 64 halves 8 times from 256 down to 1,
    // so at most 9 levels are kept, whatever the flags ask.
    for (std::uint32_t s = std::max(width, height); s > 1; s /= 2)
        ++maxLevels;
    t->mipLevels = std::min(t->mipLevels, maxLevels);
    t->arraySize = ArraySizeFromFlags(flags);
    t->bindFlags = bindFlags;
    // The pixels are copied, so the caller may free its own as soon as this returns. The source
    // must hold TextureBytes for all the kept levels, packed one after another with the largest
    // first.
    if (pixels != nullptr) {
        const std::uint64_t bytes = TextureBytes(t->sizeCode, width, height, t->mipLevels);
        // At least one byte is requested, because malloc(0) may return null and a null cpuCopy
        // means that there is no copy.
        t->cpuCopy = static_cast<std::uint8_t*>(std::malloc(std::max<std::uint64_t>(bytes, 1)));
        std::memcpy(t->cpuCopy, pixels, bytes);
        t->pendingUpload = true;
    }
    m_textures.push_back(t);
    // On the device thread the texture is made at once and a failure comes back as null. Any other
    // thread gets a handle whose texture is still 0, and ServePending makes it later, so a failure
    // there is not seen by this caller.
    if (OnDeviceThread()) {
        ServeTexture(t);
        if (t->texture == 0) {
            ReleaseTexture(t);
            return nullptr;
        }
    } else {
        m_pendingTextures.push_back(t);
    }
    return t;
}

// Makes immutable storage for every level and, for an array, the view that shaders read. On
// failure texture goes back to 0, which lets a later ServeTexture try again.
bool CGraphics::MakeDeviceTexture(TextureHandle* t) {
    const GLFormat format = ToGL(t->format);
    const GLenum target = t->arraySize != 0 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    // Errors left by earlier calls are drained first, so that the check after the storage call
    // reports this texture alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glCreateTextures(target, 1, &t->texture);
    if (t->arraySize != 0)
        glTextureStorage3D(t->texture, static_cast<GLsizei>(t->mipLevels), format.internal,
                           static_cast<GLsizei>(t->width), static_cast<GLsizei>(t->height),
                           static_cast<GLsizei>(t->arraySize));
    else
        glTextureStorage2D(t->texture, static_cast<GLsizei>(t->mipLevels), format.internal,
                           static_cast<GLsizei>(t->width), static_cast<GLsizei>(t->height));
    if (glGetError() != GL_NO_ERROR) {
        ReportError(kSource, __LINE__, "Kernel::CGraphics::_CreateTexture", "glTextureStorage2D() error.\n");
        glDeleteTextures(1, &t->texture);
        t->texture = 0;
        return false;
    }
    // For a plain texture view and texture are the same name. ReleaseTexture compares the two to
    // learn whether there is a second name to delete.
    t->view = t->texture;
    if (t->arraySize != 0 && (t->bindFlags & BindFlag::ShaderResource) != 0) {
        // Shaders read an array texture through a 2D view of its first slice.
        glGenTextures(1, &t->view);
        // The target name must come from glGenTextures, because glTextureView refuses one that
        // already has a target, as glCreateTextures would give it. The view spans all levels and
        // one layer, starting at layer 0.
        glTextureView(t->view, GL_TEXTURE_2D, t->texture, format.internal, 0, t->mipLevels, 0, 1);
        // A failed view is not fatal: the handle falls back to the array texture itself and
        // creation still succeeds.
        if (glGetError() != GL_NO_ERROR) {
            ReportError(kSource, __LINE__, "Kernel::CGraphics::_CreateTexture", "glTextureView() error.\n");
            glDeleteTextures(1, &t->view);
            t->view = t->texture;
        }
    }
    return true;
}

// Sends cpuCopy to the device level by level. It needs a device texture and a filled copy. For an
// array, the depth of 1 at offset 0 means that the first layer is the one written.
void CGraphics::UploadTexture(TextureHandle* t) {
    const GLFormat format = ToGL(t->format);
    const std::uint8_t* source = t->cpuCopy;
    std::uint32_t w = t->width, h = t->height;
    for (std::uint32_t level = 0; level < t->mipLevels; ++level) {
        const std::uint64_t bytes = MipLevelBytes(t->sizeCode, t->width, t->height, level);
        // Halving can bring the shorter side to 0 while levels remain, and GL wants at least 1. An
        // 8 x 2 texture goes 8 x 2, 4 x 1, 2 x 0, 1 x 0, and the last two are sent as 2 x 1 and 1
        // x 1.
        const GLsizei gw = static_cast<GLsizei>(std::max(w, 1u)), gh = static_cast<GLsizei>(std::max(h, 1u));
        if (bytes != 0) {
            // Compressed levels are described by internal format and byte count, the others by
            // format and type. Combined depth-stencil data matches neither branch and is not sent.
            if (format.compressed) {
                if (t->arraySize != 0)
                    glCompressedTextureSubImage3D(t->texture, static_cast<GLint>(level), 0, 0, 0, gw, gh, 1,
                                                  format.internal, static_cast<GLsizei>(bytes), source);
                else
                    glCompressedTextureSubImage2D(t->texture, static_cast<GLint>(level), 0, 0, gw, gh,
                                                  format.internal, static_cast<GLsizei>(bytes), source);
            } else if (t->format != PixelFormat::D24_UNORM_S8_UINT) {
                if (t->arraySize != 0)
                    glTextureSubImage3D(t->texture, static_cast<GLint>(level), 0, 0, 0, gw, gh, 1,
                                        format.format, format.type, source);
                else
                    glTextureSubImage2D(t->texture, static_cast<GLint>(level), 0, 0, gw, gh, format.format,
                                        format.type, source);
            }
        }
        // The pointer moves on even for a level that was not sent, so that the next level is still
        // read from its own offset.
        source += bytes;
        w /= 2;
        h /= 2;
    }
}

// Mirrors UploadTexture: it fills cpuCopy with the same packed layout, so what is read back can be
// edited and uploaded again. The caller must have allocated TextureBytes for all levels. An array
// gives its first layer.
void CGraphics::DownloadTexture(TextureHandle* t) {
    const GLFormat format = ToGL(t->format);
    std::uint8_t* out = t->cpuCopy;
    std::uint32_t w = t->width, h = t->height;
    for (std::uint32_t level = 0; level < t->mipLevels; ++level) {
        const std::uint64_t bytes = MipLevelBytes(t->sizeCode, t->width, t->height, level);
        const GLsizei gw = static_cast<GLsizei>(std::max(w, 1u)), gh = static_cast<GLsizei>(std::max(h, 1u));
        // Depth-stencil levels are skipped, which leaves their part of the buffer as it was: zeros
        // when the copy was freshly allocated.
        if (bytes != 0 && t->format != PixelFormat::D24_UNORM_S8_UINT) {
            if (format.compressed)
                glGetCompressedTextureSubImage(t->texture, static_cast<GLint>(level), 0, 0, 0, gw, gh, 1,
                                               static_cast<GLsizei>(bytes), out);
            else
                glGetTextureSubImage(t->texture, static_cast<GLint>(level), 0, 0, 0, gw, gh, 1, format.format,
                                     format.type, static_cast<GLsizei>(bytes), out);
        }
        out += bytes;
        w /= 2;
        h /= 2;
    }
}

// Brings the device side up to date in a fixed order: create, upload, read back. Uploading first
// means that a read-back sees pixels that were still waiting. It makes GL calls, so it belongs on
// the device thread.
void CGraphics::ServeTexture(TextureHandle* t) {
    if (t->texture == 0 && !MakeDeviceTexture(t)) return;
    // While the texture is locked its owner may still be writing to the copy, so the upload waits
    // until UnlockTextureAddress clears the flag.
    if (t->pendingUpload && !t->locked) {
        UploadTexture(t);
        // The copy is dropped once the device has the pixels. A copy that exists therefore means
        // that pixels are waiting or that somebody has locked or asked for them.
        std::free(t->cpuCopy);
        t->cpuCopy = nullptr;
        t->pendingUpload = false;
    }
    if (t->readBackRequested) {
        if (t->cpuCopy == nullptr) {
            const std::uint64_t bytes = TextureBytes(t->sizeCode, t->width, t->height, t->mipLevels);
            t->cpuCopy = static_cast<std::uint8_t*>(std::calloc(std::max<std::uint64_t>(bytes, 1), 1));
        }
        DownloadTexture(t);
        // Clearing the flag comes last, since a thread polling in LockTextureAddress takes it as
        // the sign that the copy is filled.
        t->readBackRequested = false;
    }
}

// The first call creates the buffer and sends the copy, later calls resend it if it is dirty.
// Unlike a texture's, this copy is kept, because LockBufferAddress hands it out again and again.
void CGraphics::ServeBuffer(BufferHandle* b) {
    if (b->buffer == 0) {
        glCreateBuffers(1, &b->buffer);
        // The stride is widened before the multiplication, so that a large buffer does not wrap in
        // 32 bits.
        glNamedBufferData(b->buffer, static_cast<GLsizeiptr>(b->stride) * b->count, b->cpuCopy,
                          GL_STREAM_DRAW);
        b->dirty = false;
        if (glGetError() != GL_NO_ERROR)
            ReportError(kSource, __LINE__, "Kernel::CGraphics::CreateBuffer", "glNamedBufferData() error.\n");
    } else if (b->dirty) {
        // Orphaning the old storage lets draws that still read it finish undisturbed.
        glNamedBufferData(b->buffer, static_cast<GLsizeiptr>(b->stride) * b->count, b->cpuCopy,
                          GL_STREAM_DRAW);
        b->dirty = false;
    }
}

// Takes no lock and makes GL calls, so it has to run on the device thread with the lock held. A
// handle may be queued several times: the first visit does the work and later ones find nothing
// left to do.
void CGraphics::ServePending() {
    if (m_pendingTextures.empty() && m_pendingBuffers.empty()) return;
    for (TextureHandle* t : m_pendingTextures)
        ServeTexture(t);
    m_pendingTextures.clear();
    for (BufferHandle* b : m_pendingBuffers)
        ServeBuffer(b);
    m_pendingBuffers.clear();
}

TextureHandle* CGraphics::CreateTexture(std::uint32_t width, std::uint32_t height, const void* pixels,
                                        std::uint64_t flags) {
    return CreateTextureRecord(width, height, flags, pixels, BindFlag::ShaderResource);
}

// No pixels are passed, so the contents are undefined until something is drawn or cleared into the
// target.
TextureHandle* CGraphics::CreateRenderTarget(std::uint32_t width, std::uint32_t height, std::uint64_t flags) {
    return CreateTextureRecord(width, height, flags, nullptr,
                               BindFlag::ShaderResource | BindFlag::RenderTarget);
}

TextureHandle* CGraphics::CreateScreenRenderTarget(std::uint64_t flags) {
    return CreateRenderTarget(Graphics::ScreenWidth, Graphics::ScreenHeight, flags);
}

// Bound as depth-stencil without the shader-resource flag.
TextureHandle* CGraphics::CreateDepthBuffer(std::uint32_t width, std::uint32_t height) {
    return CreateTextureRecord(width, height, FormatFlag::Depth, nullptr, BindFlag::DepthStencil);
}

TextureHandle* CGraphics::CreateScreenDepthBuffer() {
    return CreateDepthBuffer(Graphics::ScreenWidth, Graphics::ScreenHeight);
}

namespace {

// Width and height from the head of a PNG file (signature, then the IHDR chunk), read before any
// decoding so that a PNG of another size is refused without its pixels being made.
bool PngSize(const std::uint8_t* data, std::uint64_t size, std::uint32_t* width, std::uint32_t* height) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach just past the two sizes: 8 of signature, 4 of chunk length, 4 of chunk type
    // at offset 12, then width at 16 and height at 20.
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores numbers with the high byte first: 00 00 01 00 gives 256. The casts keep the shift
    // by 24 out of signed arithmetic.
    const auto be32 = [](const std::uint8_t* p) {
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    };
    *width = be32(data + 16);
    *height = be32(data + 20);
    return true;
}

} // namespace

// Reads a 16-byte head (flags 8, data size 4, width 2, height 2) and then the pixels as PNG, as an
// LZ77 block or raw. Whichever it is, the source must supply the bytes that the format needs
// before CreateTextureRecord copies them.
TextureHandle* CGraphics::CreateTextureFromImage(const void* descriptor, std::uint64_t byteSize,
                                                 std::string* error) {
    char why[256];
    // With an error string the caller gets the reason and nothing is reported here; without one it
    // is reported as a damaged image. Longer texts are cut to fit the buffer.
    const auto refuse = [&](const char* format, auto... values) -> TextureHandle* {
        std::snprintf(why, sizeof why, format, values...);
        if (error)
            *error = why;
        else
            ReportDamagedImage("%s\n", why);
        return nullptr;
    };
    if (descriptor == nullptr || byteSize < 16)
        return refuse("the image is %llu bytes, shorter than its 16-byte head",
                      static_cast<unsigned long long>(descriptor ? byteSize : 0));
    const auto* bytes = static_cast<const std::uint8_t*>(descriptor);
    std::uint64_t flags = 0;
    std::uint32_t dataSize = 0;
    std::uint16_t width = 0, height = 0;
    // The fields are copied out rather than read through a cast pointer, so the descriptor needs
    // no alignment.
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
    // Refused rather than left to the clamp in CreateTextureRecord, which would change the row
    // length while the data kept the old one.
    if (width > m_maxTextureSize)
        return refuse("width %u is larger than the device's largest texture side %u", width, m_maxTextureSize);
    if (height > m_maxTextureSize)
        return refuse("height %u is larger than the device's largest texture side %u", height, m_maxTextureSize);
    const std::uint32_t arraySize = ArraySizeFromFlags(flags);
    if (arraySize > m_maxArrayLayers)
        return refuse("array count %u is larger than the device's %u layers", arraySize, m_maxArrayLayers);
    const std::uint32_t levels = std::max<std::uint32_t>(1, MipLevelsFromFlags(flags));
    // This is the amount that each of the three paths below must reach. It counts the levels named
    // in the flags, before CreateTextureRecord cuts them to what the size allows.
    const std::uint64_t needed = TextureBytes(sizeCode, width, height, levels);
    if (needed == 0) return refuse("width %u x height %u holds no whole pixel block", width, height);

    if ((flags & FormatFlag::Png) != 0) {
        // The data size from the head is used for PNG alone; the other two paths work from the
        // bytes that are really there.
        if (dataSize > available)
            return refuse("data size %u runs past the %llu bytes after the head", dataSize,
                          static_cast<unsigned long long>(available));
        std::uint32_t pngWidth = 0, pngHeight = 0;
        if (!PngSize(data, dataSize, &pngWidth, &pngHeight)) return refuse("%s", "the data is no PNG file");
        if (pngWidth != width || pngHeight != height)
            return refuse("the PNG is %u x %u pixels, the head declares width %u x height %u", pngWidth,
                          pngHeight, width, height);
        Utility::CDecodePNG png(data, dataSize);
        // Decoding has to finish before the pixels, the size or the colour kind are asked for.
        png.Wait();
        const std::uint32_t decodedBytesPerPixel = png.IsColour() ? 4 : 1;
        if (png.GetPixels() == nullptr || png.GetWidth() != width || png.GetHeight() != height)
            return refuse("the PNG data does not decode to the width %u x height %u it declares", width, height);
        // A 64 x 64 grey PNG gives 4096 bytes, so a format of 4 bytes per pixel, needing 16384, is
        // refused. A PNG holds one level, so a colour one with a second level is refused too:
        // 20480 needed, 16384 there.
        if (static_cast<std::uint64_t>(width) * height * decodedBytesPerPixel < needed)
            return refuse("the PNG decodes to %u bytes per pixel, the format needs %llu bytes",
                          decodedBytesPerPixel, static_cast<unsigned long long>(needed));
        // The decoder still owns its pixels and goes away on return, which is fine because the
        // record takes a copy.
        return CreateTextureRecord(width, height, flags, png.GetPixels(), BindFlag::ShaderResource);
    }
    if (Utility::IsLZ77(data, available)) {
        std::uint32_t expandedSize = 0;
        // The expanded size stands at offset 4 of the block. A block too short to hold it leaves
        // 0, which the next check refuses, as needed is above 0 here. The check comes before any
        // expanding is done.
        if (available >= 8) std::memcpy(&expandedSize, data + 4, 4);
        if (expandedSize < needed)
            return refuse("the LZ77 block expands to %u bytes, the pixels need %llu", expandedSize,
                          static_cast<unsigned long long>(needed));
        std::kstring damage;
        auto expanded = Utility::DecompressLZ77(data, available, &damage);
        if (expanded.first == nullptr) return refuse("damaged LZ77 block: %s", damage.c_str());
        return CreateTextureRecord(width, height, flags, expanded.first.get(), BindFlag::ShaderResource);
    }
    // Extra bytes after the pixels are accepted and ignored.
    if (available < needed)
        return refuse("the raw pixels need %llu bytes, the image holds %llu", static_cast<unsigned long long>(needed),
                      static_cast<unsigned long long>(available));
    return CreateTextureRecord(width, height, flags, data, BindFlag::ShaderResource);
}

void CGraphics::GetTextureSize(Graphics::Size* out, TextureHandle* t) {
    if (out) *out = {GetTextureWidth(t), GetTextureHeight(t)};
}

// Returns a CPU address for all levels, valid until UnlockTextureAddress. Without read-back a new
// copy is zeroed and does not show the device contents. With read-back, the device thread
// downloads directly, while another thread queues a request and blocks until it is served.
void* CGraphics::LockTextureAddress(TextureHandle* t, bool readOnly, bool readBack) {
    if (t == nullptr) return nullptr;
    if (readBack && !OnDeviceThread()) {
        {
            ScopedLock lock(*this);
            t->readOnlyLock = readOnly;
            // An existing copy is handed out as it is: it may hold pixels that the device has not
            // received yet.
            if (t->cpuCopy != nullptr) {
                t->locked = true;
                return t->cpuCopy;
            }
            // With no device texture and nothing waiting there is nothing to read, so the wait is
            // skipped and the caller gets zeros.
            if (t->texture == 0 && !t->pendingUpload)
                readBack = false;
            else {
                t->readBackRequested = true;
                m_pendingTextures.push_back(t);
            }
        }
        // The game thread reads the device pixels at its next draw or frame end.
        while (readBack) {
            // The sleep happens outside the lock and the lock is dropped on every turn, because
            // the device thread needs it to serve the request. Holding it here would block both.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ScopedLock lock(*this);
            if (!t->readBackRequested) break;
        }
    }
    ScopedLock lock(*this);
    t->readOnlyLock = readOnly;
    // After a served read-back this is the branch taken: ServeTexture has allocated and filled the
    // copy.
    if (t->cpuCopy != nullptr) {
        t->locked = true;
        return t->cpuCopy;
    }
    const std::uint64_t bytes = TextureBytes(t->sizeCode, t->width, t->height, t->mipLevels);
    t->cpuCopy = static_cast<std::uint8_t*>(std::calloc(std::max<std::uint64_t>(bytes, 1), 1));
    t->locked = true;
    if (readBack && OnDeviceThread()) {
        // Makes sure that the device texture exists before the download. If it cannot be made, the
        // caller gets the zeroed buffer.
        ServeTexture(t);
        if (t->texture != 0) DownloadTexture(t);
    }
    return t->cpuCopy;
}

// Ends a lock and decides what becomes of the copy: a written one is uploaded now or queued, a
// read-only one with nothing waiting is freed. An unlock without a matching lock does nothing.
void CGraphics::UnlockTextureAddress(TextureHandle* t) {
    if (t == nullptr) return;
    ScopedLock lock(*this);
    if (t->cpuCopy == nullptr || !t->locked) return;
    // Must come before ServeTexture, which does not upload a locked texture.
    t->locked = false;
    // A read-only lock adds no upload but does not cancel one either, so pixels already waiting
    // from creation still reach the device.
    if (!t->readOnlyLock) t->pendingUpload = true;
    if (OnDeviceThread()) {
        ServeTexture(t);
        // An upload has already freed the copy, so this frees what a read-only lock leaves. If the
        // device texture could not be made, the upload is still pending and the copy is kept.
        if (t->cpuCopy != nullptr && !t->pendingUpload) {
            std::free(t->cpuCopy);
            t->cpuCopy = nullptr;
        }
    } else if (t->pendingUpload) {
        m_pendingTextures.push_back(t);
    } else {
        std::free(t->cpuCopy);
        t->cpuCopy = nullptr;
    }
}

void CGraphics::CopyTexture(TextureHandle* destination, TextureHandle* source) {
    if (destination == nullptr || source == nullptr || !OnDeviceThread()) return;
    ScopedLock lock(*this);
    // Both are served first, so that pixels still waiting on the CPU side take part in the copy.
    ServeTexture(destination);
    ServeTexture(source);
    if (destination->texture == 0 || source->texture == 0) return;
    // The copy does no scaling or conversion: a different size or format leaves the destination
    // untouched.
    if (destination->width != source->width || destination->height != source->height ||
        destination->format != source->format)
        return;
    std::uint32_t w = source->width, h = source->height;
    // Copies the levels that both have; with 9 and 4 levels, the first 4. One layer is copied per
    // level.
    for (std::uint32_t level = 0; level < std::min(source->mipLevels, destination->mipLevels); ++level) {
        glCopyImageSubData(source->texture, source->arraySize ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D,
                           static_cast<GLint>(level), 0, 0, 0, destination->texture,
                           destination->arraySize ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D,
                           static_cast<GLint>(level), 0, 0, 0, static_cast<GLsizei>(std::max(w, 1u)),
                           static_cast<GLsizei>(std::max(h, 1u)), 1);
        w /= 2;
        h /= 2;
    }
}

// Returns the largest level of the first layer, packed. The result is empty for null, off the
// device thread, or when there is no device texture.
std::vector<std::uint8_t> CGraphics::ReadPixels(TextureHandle* t) {
    std::vector<std::uint8_t> pixels;
    if (t == nullptr || !OnDeviceThread()) return pixels;
    ScopedLock lock(*this);
    ServeTexture(t);
    if (t->texture == 0) return pixels;
    const GLFormat format = ToGL(t->format);
    pixels.resize(MipLevelBytes(t->sizeCode, t->width, t->height, 0));
    glGetTextureSubImage(t->texture, 0, 0, 0, 0, static_cast<GLsizei>(t->width),
                         static_cast<GLsizei>(t->height), 1, format.format, format.type,
                         static_cast<GLsizei>(pixels.size()), pixels.data());
    return pixels;
}

// Must run before the texture name is deleted: GL may give the name to a later texture, and a
// cached framebuffer with that name in its key would then match wrongly.
void CGraphics::DeleteFramebuffersUsing(std::uint32_t texture) {
    for (auto it = m_framebuffers.begin(); it != m_framebuffers.end();) {
        if (std::find(it->key.begin(), it->key.end(), texture) != it->key.end()) {
            // ~0u stands for an unknown binding, so a new framebuffer that gets the same name is
            // not taken for the one already bound.
            if (m_bound.framebuffer == it->name) m_bound.framebuffer = ~0u;
            glDeleteFramebuffers(1, &it->name);
            it = m_framebuffers.erase(it);
        } else {
            ++it;
        }
    }
}

void CGraphics::ReleaseRenderTarget(TextureHandle* t) {
    ScopedLock lock(*this);
    for (TextureHandle*& target : m_targets)
        if (target == t) target = nullptr;
    ReleaseTexture(t);
}

void CGraphics::ReleaseDepthBuffer(TextureHandle* t) {
    ScopedLock lock(*this);
    // Falls back to the screen depth buffer, or to none if that is the one being released. This
    // comes before ReleaseTexture, which would just clear the pointer.
    if (m_depthTarget == t) m_depthTarget = m_screenDepth == t ? nullptr : m_screenDepth;
    ReleaseTexture(t);
}

// Removes every reference this class keeps to the handle before freeing it, so the handle must not
// be used afterwards. For a texture that exists on the device it makes GL calls, which need the
// device thread.
void CGraphics::ReleaseTexture(TextureHandle* t) {
    if (t == nullptr) return;
    ScopedLock lock(*this);
    auto it = std::find(m_textures.begin(), m_textures.end(), t);
    if (it != m_textures.end()) m_textures.erase(it);
    // Removes all its queue entries, since ServePending would otherwise reach a freed handle.
    std::erase(m_pendingTextures, t);
    for (TextureHandle*& stage : m_stageTextures)
        if (stage == t) stage = nullptr;
    for (TextureHandle*& target : m_targets)
        if (target == t) target = nullptr;
    if (m_depthTarget == t) m_depthTarget = nullptr;
    if (m_screenTarget == t) m_screenTarget = nullptr;
    if (m_screenDepth == t) m_screenDepth = nullptr;
    std::free(t->cpuCopy);
    if (t->texture != 0) {
        DeleteFramebuffersUsing(t->texture);
        for (std::uint32_t& bound : m_bound.textures)
            if (bound == t->view || bound == t->texture) bound = ~0u;
        if (t->view != t->texture) glDeleteTextures(1, &t->view);
        glDeleteTextures(1, &t->texture);
    }
    delete t;
}

// ---------------------------------------------------------------------------------------------
// Buffers

BufferHandle* CGraphics::CreateBuffer(std::uint32_t kind, std::uint32_t count) {
    ScopedLock lock(*this);
    const std::uint32_t stride = BufferStride(kind);
    // A stride of 0 means that the kind has no known element size.
    if (stride == 0 || count == 0) {
        ReportError(kSource, __LINE__, "Kernel::CGraphics::CreateBuffer", "glNamedBufferData() error.\n");
        return nullptr;
    }
    auto* b = new BufferHandle;
    b->kind = kind;
    b->stride = stride;
    b->count = count;
    // Zeroed, so elements that the caller does not write are uploaded as zeros.
    b->cpuCopy = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(stride) * count, 1));
    m_buffers.push_back(b);
    if (OnDeviceThread())
        ServeBuffer(b);
    else
        m_pendingBuffers.push_back(b);
    return b;
}

// Gives the same address for the whole life of the buffer. The lock covers just the lookup, not
// the writing that follows, and changes reach the device after UnlockBufferAddress.
void* CGraphics::LockBufferAddress(BufferHandle* b) {
    if (b == nullptr) return nullptr;
    ScopedLock lock(*this);
    return b->cpuCopy;
}

void CGraphics::UnlockBufferAddress(BufferHandle* b) {
    if (b == nullptr) return;
    ScopedLock lock(*this);
    // There is no record of which part changed, so the whole buffer is sent again.
    b->dirty = true;
    if (OnDeviceThread())
        ServeBuffer(b);
    else
        m_pendingBuffers.push_back(b);
}

void CGraphics::ReleaseBuffer(BufferHandle* b) {
    if (b == nullptr) return;
    ScopedLock lock(*this);
    auto it = std::find(m_buffers.begin(), m_buffers.end(), b);
    if (it != m_buffers.end()) m_buffers.erase(it);
    std::erase(m_pendingBuffers, b);
    for (BufferHandle*& bound : m_boundBuffers)
        if (bound == b) bound = nullptr;
    std::free(b->cpuCopy);
    if (b->buffer != 0) {
        // A later buffer may get the same name: forget where this one was bound.
        for (auto& layout : m_bound.streams)
            for (auto& stream : layout)
                if (stream[0] == b->buffer) stream[0] = ~0u;
        for (std::uint32_t& e : m_bound.elements)
            if (e == b->buffer) e = ~0u;
        glDeleteBuffers(1, &b->buffer);
    }
    delete b;
}

// ---------------------------------------------------------------------------------------------
// Shaders and structured buffers

std::uint32_t CGraphics::CompileProgram(std::uint32_t stage, const char* code, std::uint32_t size,
                                        const char* method) {
    // The code comes with a length and need not end in a zero, which the GL call expects; the
    // string adds it.
    const std::string source(code, size);
    const char* text = source.c_str();
    const GLuint program = glCreateShaderProgramv(stage, 1, &text);
    GLint linked = 0;
    if (program != 0) glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A program name can be returned even when compiling or linking failed, so the link status
    // decides. The log is read before the program is deleted, and 0 tells CreateShader that it
    // failed.
    if (linked == 0) {
        char log[2048] = {};
        if (program != 0) glGetProgramInfoLog(program, sizeof log, nullptr, log);
        ReportError(kSource, __LINE__, method, "glCreateShaderProgramv() error.\n%s", log);
        if (program != 0) glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Any stage other than Vertex is compiled as a fragment shader. Compiling happens at once with no
// queue, so this needs the device thread.
ShaderHandle* CGraphics::CreateShader(ShaderStage stage, const char* code, std::uint32_t size) {
    ScopedLock lock(*this);
    const bool vertex = stage == ShaderStage::Vertex;
    const std::uint32_t program = CompileProgram(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, code, size,
                                                 vertex ? "Kernel::CGraphics::CreateVertexShader"
                                                        : "Kernel::CGraphics::CreatePixelShader");
    if (program == 0) return nullptr;
    return new ShaderHandle{stage, program};
}

void CGraphics::ReleaseShader(ShaderHandle* shader) {
    if (shader == nullptr) return;
    ScopedLock lock(*this);
    if (m_vertexShader == shader) m_vertexShader = nullptr;
    if (m_pixelShader == shader) m_pixelShader = nullptr;
    // The name may be reused by a later program, so the record of it being bound is reset along
    // with the current shaders.
    for (std::uint32_t& p : m_bound.programs)
        if (p == shader->program) p = ~0u;
    glDeleteProgram(shader->program);
    delete shader;
}

// Stores the pointers without taking ownership or calling GL. Null is allowed here, and
// ReleaseShader clears a pointer whose shader goes away.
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

StructuredBuffer* CGraphics::CreateStructuredBuffer(std::uint32_t bytes) {
    ScopedLock lock(*this);
    auto* s = new StructuredBuffer;
    s->size = bytes;
    glCreateBuffers(1, &s->buffer);
    // The buffer stays mapped for its whole life and coherent writes need no flush. Nothing stops
    // the CPU from overwriting data that the GPU still reads; InsertFence and WaitFence give the
    // means to wait for it.
    const GLbitfield flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
    glNamedBufferStorage(s->buffer, bytes, nullptr, flags);
    s->mapped = static_cast<std::uint8_t*>(glMapNamedBufferRange(s->buffer, 0, bytes, flags));
    if (s->mapped == nullptr) {
        ReportError(kSource, __LINE__, "Kernel::CGraphics::CreateStructuredBuffer",
                    "glMapNamedBufferRange() error.\n");
        glDeleteBuffers(1, &s->buffer);
        delete s;
        return nullptr;
    }
    return s;
}

void CGraphics::ReleaseStructuredBuffer(StructuredBuffer* buffer) {
    if (buffer == nullptr) return;
    ScopedLock lock(*this);
    // Slots that show this buffer are emptied, so that no view keeps a freed pointer. The mapped
    // address ends with the unmap below.
    for (ShaderView& v : m_vertexViews)
        if (v.buffer == buffer) v = {};
    for (ShaderView& v : m_pixelViews)
        if (v.buffer == buffer) v = {};
    glUnmapNamedBuffer(buffer->buffer);
    glDeleteBuffers(1, &buffer->buffer);
    delete buffer;
}

// The fence signals once the GPU has finished the commands issued before it. WaitFence deletes it,
// so each fence can be waited on once.
void* CGraphics::InsertFence() {
    return glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void CGraphics::WaitFence(void* fence) {
    if (fence == nullptr) return;
    GLsync sync = static_cast<GLsync>(fence);
    while (true) {
        // Waits in steps of one second (1000000000 ns). The flush bit makes sure that the fence
        // itself has been sent, without which the wait might not end.
        const GLenum result = glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        // Only a timeout repeats the wait; a failed wait leaves the loop just as a signalled fence
        // does.
        if (result != GL_TIMEOUT_EXPIRED) break;
    }
    glDeleteSync(sync);
}

} // namespace Kernel
