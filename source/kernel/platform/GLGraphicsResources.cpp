// The graphics device over OpenGL: textures, buffers, shaders and structured buffers.
#include "kernel/platform/GLGraphics.h"

#include "kernel/app/ErrorReport.h"
#include "kernel/platform/GLHelpers.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace Kernel::Platform {

using namespace GLHelpers;

// ---------------------------------------------------------------------------------------------
// Textures

TextureHandle* GLGraphics::CreateTextureRecord(std::uint32_t width, std::uint32_t height, std::uint64_t flags,
                                              const void* pixels, std::uint32_t bindFlags) {
    ScopedLock lock(*this);
    TextureHandle* t = NewTextureRecord(width, height, flags, bindFlags);
    if (t == nullptr) return nullptr;
    if (pixels != nullptr) {
        const std::uint64_t bytes = TextureBytes(t->sizeCode, t->width, t->height, t->mipLevels);
        t->cpuCopy = static_cast<std::uint8_t*>(std::malloc(std::max<std::uint64_t>(bytes, 1)));
        std::memcpy(t->cpuCopy, pixels, bytes);
        t->pendingUpload = true;
    }
    m_textures.push_back(t);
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

bool GLGraphics::MakeDeviceTexture(TextureHandle* t) {
    const GLFormat format = ToGL(t->format);
    const GLenum target = t->arraySize != 0 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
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
    t->view = t->texture;
    if (t->arraySize != 0 && (t->bindFlags & BindFlag::ShaderResource) != 0) {
        // Shaders read an array texture through a 2D view of its first slice.
        glGenTextures(1, &t->view);
        glTextureView(t->view, GL_TEXTURE_2D, t->texture, format.internal, 0, t->mipLevels, 0, 1);
        if (glGetError() != GL_NO_ERROR) {
            ReportError(kSource, __LINE__, "Kernel::CGraphics::_CreateTexture", "glTextureView() error.\n");
            glDeleteTextures(1, &t->view);
            t->view = t->texture;
        }
    }
    return true;
}

void GLGraphics::UploadTexture(TextureHandle* t) {
    const GLFormat format = ToGL(t->format);
    const std::uint8_t* source = t->cpuCopy;
    std::uint32_t w = t->width, h = t->height;
    for (std::uint32_t level = 0; level < t->mipLevels; ++level) {
        const std::uint64_t bytes = MipLevelBytes(t->sizeCode, t->width, t->height, level);
        const GLsizei gw = static_cast<GLsizei>(std::max(w, 1u)), gh = static_cast<GLsizei>(std::max(h, 1u));
        if (bytes != 0) {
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
        source += bytes;
        w /= 2;
        h /= 2;
    }
}

void GLGraphics::DownloadTexture(TextureHandle* t) {
    const GLFormat format = ToGL(t->format);
    std::uint8_t* out = t->cpuCopy;
    std::uint32_t w = t->width, h = t->height;
    for (std::uint32_t level = 0; level < t->mipLevels; ++level) {
        const std::uint64_t bytes = MipLevelBytes(t->sizeCode, t->width, t->height, level);
        const GLsizei gw = static_cast<GLsizei>(std::max(w, 1u)), gh = static_cast<GLsizei>(std::max(h, 1u));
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

void GLGraphics::ServeTexture(TextureHandle* t) {
    if (t->texture == 0 && !MakeDeviceTexture(t)) return;
    if (t->pendingUpload && !t->locked) {
        UploadTexture(t);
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
        t->readBackRequested = false;
    }
}

void GLGraphics::ServeBuffer(BufferHandle* b) {
    if (b->buffer == 0) {
        glCreateBuffers(1, &b->buffer);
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

void GLGraphics::ServePending() {
    if (m_pendingTextures.empty() && m_pendingBuffers.empty()) return;
    for (TextureHandle* t : m_pendingTextures)
        ServeTexture(t);
    m_pendingTextures.clear();
    for (BufferHandle* b : m_pendingBuffers)
        ServeBuffer(b);
    m_pendingBuffers.clear();
}

void* GLGraphics::LockTextureAddress(TextureHandle* t, bool readOnly, bool readBack) {
    if (t == nullptr) return nullptr;
    if (readBack && !OnDeviceThread()) {
        {
            ScopedLock lock(*this);
            t->readOnlyLock = readOnly;
            if (t->cpuCopy != nullptr) {
                t->locked = true;
                return t->cpuCopy;
            }
            if (t->texture == 0 && !t->pendingUpload)
                readBack = false;
            else {
                t->readBackRequested = true;
                m_pendingTextures.push_back(t);
            }
        }
        // The game thread reads the device pixels at its next draw or frame end.
        while (readBack) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ScopedLock lock(*this);
            if (!t->readBackRequested) break;
        }
    }
    ScopedLock lock(*this);
    t->readOnlyLock = readOnly;
    if (t->cpuCopy != nullptr) {
        t->locked = true;
        return t->cpuCopy;
    }
    const std::uint64_t bytes = TextureBytes(t->sizeCode, t->width, t->height, t->mipLevels);
    t->cpuCopy = static_cast<std::uint8_t*>(std::calloc(std::max<std::uint64_t>(bytes, 1), 1));
    t->locked = true;
    if (readBack && OnDeviceThread()) {
        ServeTexture(t);
        if (t->texture != 0) DownloadTexture(t);
    }
    return t->cpuCopy;
}

void GLGraphics::UnlockTextureAddress(TextureHandle* t) {
    if (t == nullptr) return;
    ScopedLock lock(*this);
    if (t->cpuCopy == nullptr || !t->locked) return;
    t->locked = false;
    if (!t->readOnlyLock) t->pendingUpload = true;
    if (OnDeviceThread()) {
        ServeTexture(t);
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

void GLGraphics::CopyTexture(TextureHandle* destination, TextureHandle* source) {
    if (destination == nullptr || source == nullptr || !OnDeviceThread()) return;
    ScopedLock lock(*this);
    ServeTexture(destination);
    ServeTexture(source);
    if (destination->texture == 0 || source->texture == 0) return;
    if (destination->width != source->width || destination->height != source->height ||
        destination->format != source->format)
        return;
    destination->incomplete = source->incomplete;
    std::uint32_t w = source->width, h = source->height;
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

std::vector<std::uint8_t> GLGraphics::ReadPixels(TextureHandle* t) {
    ScopedLock lock(*this);
    if (RefusesRead(t)) return {};
    return ReadDevicePixels(t);
}

bool GLGraphics::ReadPixelsInto(TextureHandle* t, void* out, std::size_t bytes) {
    const std::vector<std::uint8_t> pixels = ReadDevicePixels(t);
    if (out == nullptr || pixels.size() < bytes) return false;
    std::memcpy(out, pixels.data(), bytes);
    return true;
}

std::vector<std::uint8_t> GLGraphics::ReadDevicePixels(TextureHandle* t) {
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

void GLGraphics::DeleteFramebuffersUsing(std::uint32_t texture) {
    for (auto it = m_framebuffers.begin(); it != m_framebuffers.end();) {
        if (std::find(it->key.begin(), it->key.end(), texture) != it->key.end()) {
            if (m_bound.framebuffer == it->name) m_bound.framebuffer = ~0u;
            glDeleteFramebuffers(1, &it->name);
            it = m_framebuffers.erase(it);
        } else {
            ++it;
        }
    }
}

void GLGraphics::ReleaseTexture(TextureHandle* t) {
    if (t == nullptr) return;
    ScopedLock lock(*this);
    ForgetTexture(t);
    std::erase(m_pendingTextures, t);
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

BufferHandle* GLGraphics::CreateBuffer(std::uint32_t kind, std::uint32_t count) {
    ScopedLock lock(*this);
    const std::uint32_t stride = BufferStride(kind);
    if (stride == 0 || count == 0) {
        ReportError(kSource, __LINE__, "Kernel::CGraphics::CreateBuffer", "glNamedBufferData() error.\n");
        return nullptr;
    }
    auto* b = new BufferHandle;
    b->kind = kind;
    b->stride = stride;
    b->count = count;
    b->cpuCopy = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(stride) * count, 1));
    m_buffers.push_back(b);
    if (OnDeviceThread())
        ServeBuffer(b);
    else
        m_pendingBuffers.push_back(b);
    return b;
}

void* GLGraphics::LockBufferAddress(BufferHandle* b) {
    if (b == nullptr) return nullptr;
    ScopedLock lock(*this);
    return b->cpuCopy;
}

void GLGraphics::UnlockBufferAddress(BufferHandle* b) {
    if (b == nullptr) return;
    ScopedLock lock(*this);
    b->dirty = true;
    if (OnDeviceThread())
        ServeBuffer(b);
    else
        m_pendingBuffers.push_back(b);
}

void GLGraphics::ReleaseBuffer(BufferHandle* b) {
    if (b == nullptr) return;
    ScopedLock lock(*this);
    ForgetBuffer(b);
    std::erase(m_pendingBuffers, b);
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

std::uint32_t GLGraphics::CompileProgram(std::uint32_t stage, const char* code, std::uint32_t size,
                                        const char* method) {
    const std::string source(code, size);
    const char* text = source.c_str();
    const GLuint program = glCreateShaderProgramv(stage, 1, &text);
    GLint linked = 0;
    if (program != 0) glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        char log[2048] = {};
        if (program != 0) glGetProgramInfoLog(program, sizeof log, nullptr, log);
        ReportError(kSource, __LINE__, method, "glCreateShaderProgramv() error.\n%s", log);
        if (program != 0) glDeleteProgram(program);
        return 0;
    }
    return program;
}

ShaderHandle* GLGraphics::CreateShader(ShaderStage stage, const char* code, std::uint32_t size) {
    ScopedLock lock(*this);
    const bool vertex = stage == ShaderStage::Vertex;
    const std::uint32_t program = CompileProgram(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, code, size,
                                                 vertex ? "Kernel::CGraphics::CreateVertexShader"
                                                        : "Kernel::CGraphics::CreatePixelShader");
    if (program == 0) return nullptr;
    return new ShaderHandle{stage, program};
}

void GLGraphics::ReleaseShader(ShaderHandle* shader) {
    if (shader == nullptr) return;
    ScopedLock lock(*this);
    if (m_vertexShader == shader) m_vertexShader = nullptr;
    if (m_pixelShader == shader) m_pixelShader = nullptr;
    for (std::uint32_t& p : m_bound.programs)
        if (p == shader->program) p = ~0u;
    glDeleteProgram(shader->program);
    delete shader;
}

StructuredBuffer* GLGraphics::CreateStructuredBuffer(std::uint32_t bytes) {
    ScopedLock lock(*this);
    auto* s = new StructuredBuffer;
    s->size = bytes;
    glCreateBuffers(1, &s->buffer);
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

void GLGraphics::ReleaseStructuredBuffer(StructuredBuffer* buffer) {
    if (buffer == nullptr) return;
    ScopedLock lock(*this);
    for (ShaderView& v : m_vertexViews)
        if (v.buffer == buffer) v = {};
    for (ShaderView& v : m_pixelViews)
        if (v.buffer == buffer) v = {};
    glUnmapNamedBuffer(buffer->buffer);
    glDeleteBuffers(1, &buffer->buffer);
    delete buffer;
}

void* GLGraphics::InsertFence() {
    return glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GLGraphics::WaitFence(void* fence) {
    if (fence == nullptr) return;
    GLsync sync = static_cast<GLsync>(fence);
    while (true) {
        const GLenum result = glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        if (result != GL_TIMEOUT_EXPIRED) break;
    }
    glDeleteSync(sync);
}

} // namespace Kernel::Platform
