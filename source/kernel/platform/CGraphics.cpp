// The graphics device over OpenGL 4.3+ core, on the SDL window's context.
#include "kernel/CGraphics.h"

#include "kernel/CDecodePNG.h"
#include "kernel/ErrorReport.h"
#include "kernel/LZ77.h"
#include "kernel/platform/GLShaderSources.h"
#include "kernel/platform/GraphicsShell.h"

// Must come before glcorearb.h: the header declares the GL entry points as ordinary functions only
// when this is set, and otherwise gives just their pointer types.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Kernel {

namespace Platform::GraphicsShell {
// Hooks for the window shell to fill in. Each may stay null, and the callers here test them first;
// without IsFullscreen the device behaves as windowed.
bool (*IsFullscreen)() = nullptr;
void (*ResizeWindow)(std::uint32_t, std::uint32_t) = nullptr;
void (*AfterResize)() = nullptr;
void (*FrameStep)() = nullptr;
void (*WaitAfterPresent)() = nullptr;
} // namespace Platform::GraphicsShell

namespace Graphics {
// Size of the game's own picture, not of the window: screen targets are created at this size, and
// Flip scales the result. The constructor sets 1280 x 720 before it makes the first targets.
std::uint32_t ScreenWidth = 0;
std::uint32_t ScreenHeight = 0;
} // namespace Graphics

namespace {

namespace Shell = Platform::GraphicsShell;

// Internal formats from the S3TC extension rather than core OpenGL; a driver without it refuses
// the storage call, and MakeDeviceTexture then reports the failure.
constexpr GLenum kCompressedDxt1 = 0x83F1;
constexpr GLenum kCompressedDxt5 = 0x83F3;

// One pixel format in GL's terms: the storage format, plus the client layout and component type
// for uploads and read-backs. Compressed formats leave the last two at 0, because their transfers
// name the internal format instead.
struct GLFormat {
    GLenum internal = 0, format = 0, type = 0;
    bool compressed = false;
};

// Integer formats need the _INTEGER client layouts, since GL refuses transfers that mix integer
// and normalised data. An unlisted format comes back as zeros, which makes the storage call in
// MakeDeviceTexture fail.
GLFormat ToGL(PixelFormat f) {
    switch (f) {
    case PixelFormat::BC1_UNORM:
        return {kCompressedDxt1, 0, 0, true};
    case PixelFormat::BC3_UNORM:
        return {kCompressedDxt5, 0, 0, true};
    case PixelFormat::R32_FLOAT:
        return {GL_R32F, GL_RED, GL_FLOAT};
    case PixelFormat::R32_UINT:
        return {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT};
    case PixelFormat::R32_SINT:
        return {GL_R32I, GL_RED_INTEGER, GL_INT};
    case PixelFormat::R8_UNORM:
        return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case PixelFormat::R8_UINT:
        return {GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE};
    case PixelFormat::R8_SINT:
        return {GL_R8I, GL_RED_INTEGER, GL_BYTE};
    case PixelFormat::R8G8_UNORM:
        return {GL_RG8, GL_RG, GL_UNSIGNED_BYTE};
    case PixelFormat::R8G8_UINT:
        return {GL_RG8UI, GL_RG_INTEGER, GL_UNSIGNED_BYTE};
    case PixelFormat::R8G8_SINT:
        return {GL_RG8I, GL_RG_INTEGER, GL_BYTE};
    case PixelFormat::R16G16B16A16_UNORM:
        return {GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT};
    case PixelFormat::R16G16B16A16_UINT:
        return {GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT};
    case PixelFormat::R16G16B16A16_SINT:
        return {GL_RGBA16I, GL_RGBA_INTEGER, GL_SHORT};
    case PixelFormat::R16G16B16A16_FLOAT:
        return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case PixelFormat::R8G8B8A8_UNORM:
        return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case PixelFormat::R8G8B8A8_UINT:
        return {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE};
    case PixelFormat::R8G8B8A8_SINT:
        return {GL_RGBA8I, GL_RGBA_INTEGER, GL_BYTE};
    case PixelFormat::R32G32_FLOAT:
        return {GL_RG32F, GL_RG, GL_FLOAT};
    case PixelFormat::R32G32_UINT:
        return {GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT};
    case PixelFormat::R32G32_SINT:
        return {GL_RG32I, GL_RG_INTEGER, GL_INT};
    case PixelFormat::R10G10B10A2_UNORM:
        // The _REV type puts the first component in the lowest bits: red in bits 0 to 9, green in
        // 10 to 19, blue in 20 to 29 and alpha in 30 and 31.
        return {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV};
    case PixelFormat::R10G10B10A2_UINT:
        return {GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV};
    case PixelFormat::R32G32B32A32_FLOAT:
        return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
    case PixelFormat::R32G32B32A32_UINT:
        return {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT};
    case PixelFormat::R32G32B32A32_SINT:
        return {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT};
    case PixelFormat::R16G16_FLOAT:
        return {GL_RG16F, GL_RG, GL_HALF_FLOAT};
    case PixelFormat::D24_UNORM_S8_UINT:
        return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
    default:
        return {};
    }
}

// State codes index a small table. A code past its end falls back to a plain default instead of
// reading outside the array: BlendOp(7) gives GL_FUNC_ADD.
GLenum BlendOp(std::uint32_t code) {
    constexpr GLenum ops[] = {GL_FUNC_ADD, GL_MIN, GL_MAX, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT};
    return code < 5 ? ops[code] : GL_FUNC_ADD;
}

// Codes 10 and 11 use the constant colour that render state 2 sets. An unknown code gives GL_ZERO,
// so its term drops out of the sum.
GLenum BlendFactor(std::uint32_t code) {
    constexpr GLenum factors[] = {GL_ZERO,           GL_ONE,
                                  GL_SRC_COLOR,      GL_ONE_MINUS_SRC_COLOR,
                                  GL_DST_COLOR,      GL_ONE_MINUS_DST_COLOR,
                                  GL_SRC_ALPHA,      GL_ONE_MINUS_SRC_ALPHA,
                                  GL_DST_ALPHA,      GL_ONE_MINUS_DST_ALPHA,
                                  GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR};
    return code < 12 ? factors[code] : GL_ZERO;
}

// The order differs from GL's own numbering, so a code must go through this table: 1 is always, 5
// is less or equal. An unknown code lets everything pass.
GLenum Comparison(std::uint32_t code) {
    constexpr GLenum funcs[] = {GL_NEVER, GL_ALWAYS, GL_EQUAL,   GL_NOTEQUAL,
                                GL_LESS,  GL_LEQUAL, GL_GREATER, GL_GEQUAL};
    return code < 8 ? funcs[code] : GL_ALWAYS;
}

GLenum StencilOp(std::uint32_t code) {
    constexpr GLenum ops[] = {GL_KEEP, GL_ZERO,      GL_REPLACE,   GL_INCR,
                              GL_DECR, GL_INCR_WRAP, GL_DECR_WRAP, GL_INVERT};
    return code < 8 ? ops[code] : GL_KEEP;
}

GLenum Addressing(std::uint32_t code) {
    constexpr GLenum modes[] = {GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};
    return code < 4 ? modes[code] : GL_REPEAT;
}

// Type 2 is the plain triangle list and shares the default with unknown types. IndexCount must
// agree with this mapping: one picks the mode, the other how many indices that mode consumes.
GLenum Topology(std::uint32_t type) {
    switch (type) {
    case 0:
        return GL_LINES;
    case 1:
        return GL_LINE_STRIP;
    case 3:
        return GL_TRIANGLE_STRIP;
    default:
        return GL_TRIANGLES;
    }
}

// Turns a number of primitives into the indices they consume: 5 lines of a strip take 6, 5
// separate triangles 15, a strip of 2 triangles 4. A strip of none still yields 1 or 2, too few
// for GL to draw anything. For an unknown type n is taken as the index count itself.
std::uint32_t IndexCount(std::uint32_t type, std::uint32_t n) {
    switch (type) {
    case 0:
        return 2 * n;
    case 1:
        return n + 1;
    case 2:
        return 3 * n;
    case 3:
        return n + 2;
    default:
        return n;
    }
}

// A damaged image is refused with a report on standard error; the game goes on without it.
void ReportDamagedImage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportDamagedImage(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::fputs("[Error] Kernel::CGraphics::CreateTextureFromImage: ", stderr);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

// Red sits in the lowest byte and alpha in the highest: 0x80FF0000 gives red 0, green 0, blue 1
// and alpha 128 / 255, about 0.502.
void ColorToFloats(std::uint32_t color, float out[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<float>((color >> (8 * i)) & 0xFF) / 255.0f;
}

constexpr const char* kSource = "source/kernel/platform/CGraphics.cpp";

// The thirteen vertex elements of layout A: location, stream, components, type, normalised, offset.
struct VertexElement {
    // location is the shader input, stream the buffer binding it reads from. With integer set the
    // shader receives whole numbers and normalised is not looked at; with normalised set a byte of
    // 255 arrives as 1.0.
    GLuint location, stream;
    GLint components;
    GLenum type;
    bool normalised, integer;
    GLuint offset;
};
// Stream 0 packs 12 bytes of position, 12 of normal, 4 of colour and 8 of texture coordinates, 36
// in all, as BlitVertex does. Its four elements must stay first, because the cut-down vertex
// arrays are built from the first four entries alone.
constexpr VertexElement kLayoutA[] = {
    {0, 0, 3, GL_FLOAT, false, false, 0},         {1, 0, 3, GL_FLOAT, false, false, 12},
    {2, 0, 4, GL_UNSIGNED_BYTE, true, false, 24}, {3, 0, 2, GL_FLOAT, false, false, 28},
    {4, 1, 2, GL_FLOAT, false, false, 0},         {5, 1, 3, GL_FLOAT, false, false, 8},
    {6, 1, 3, GL_FLOAT, false, false, 20},        {7, 2, 4, GL_UNSIGNED_BYTE, false, true, 0},
    {8, 2, 4, GL_FLOAT, false, false, 4},         {9, 3, 4, GL_FLOAT, false, false, 0},
    {10, 3, 4, GL_FLOAT, false, false, 16},       {11, 3, 4, GL_FLOAT, false, false, 32},
    {12, 3, 4, GL_FLOAT, false, false, 48},
};
// Location 1 is not fed, so a shader that reads it gets the attribute's constant value and no
// buffer data. Streams 0 to 2 are filled from buffer kinds 5 to 7 in DrawIndexed.
constexpr VertexElement kLayoutB[] = {
    {0, 0, 3, GL_FLOAT, false, false, 0},
    {2, 1, 4, GL_FLOAT, false, false, 0},
    {3, 2, 2, GL_FLOAT, false, false, 0},
};

GLuint MakeVertexArray(const VertexElement* elements, std::size_t count) {
    GLuint vao = 0;
    glCreateVertexArrays(1, &vao);
    for (std::size_t i = 0; i < count; ++i) {
        const VertexElement& e = elements[i];
        glEnableVertexArrayAttrib(vao, e.location);
        if (e.integer)
            glVertexArrayAttribIFormat(vao, e.location, e.components, e.type, e.offset);
        else
            glVertexArrayAttribFormat(vao, e.location, e.components, e.type,
                                      e.normalised ? GL_TRUE : GL_FALSE, e.offset);
        glVertexArrayAttribBinding(vao, e.location, e.stream);
    }
    return vao;
}

// Has the same shape as stream 0 of layout A. The size check below matters because Flip passes 36
// as a literal stride, and because buffers of kind 0 are written through this type.
struct BlitVertex {
    float position[3];
    float normal[3];
    std::uint32_t color;
    float uv[2];
};
static_assert(sizeof(BlitVertex) == 36);

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation and destruction

CGraphics::CGraphics(void* sdlWindow) : m_window(sdlWindow), m_deviceThread(std::this_thread::get_id()) {
    // The constructing thread becomes the device thread, where the GL context is made current.
    // Texture and buffer work from other threads is only recorded in pending lists for it. The
    // reserved sizes save regrowth and are no limits.
    m_textures.reserve(8192);
    m_buffers.reserve(8192);
    m_conversions.reserve(8);

    // All sizes start out equal, so the first blit quad fills the window from edge to edge.
    m_clientSize = m_fittedSize = m_savedWindowSize = m_windowSize = m_projectionSize = {1280, 720};
    Graphics::ScreenWidth = 1280;
    Graphics::ScreenHeight = 720;
    if (Shell::ResizeWindow) Shell::ResizeWindow(1280, 720);

    SDL_Window* window = static_cast<SDL_Window*>(m_window);
    if (window == nullptr) KERNEL_FATAL("SDL_GL_CreateContext() error.\n");
    // Attributes affect only contexts created after they are set. Version 4.5 is tried first; if
    // that is refused, a second attempt lowers just the minor version to 3, and a second refusal
    // is reported as fatal.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    m_context = SDL_GL_CreateContext(window);
    if (m_context == nullptr) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        m_context = SDL_GL_CreateContext(window);
    }
    if (m_context == nullptr) KERNEL_FATAL("SDL_GL_CreateContext() error: %s\n", SDL_GetError());
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(m_context));
    SDL_GL_SetSwapInterval(0); // frames are paced by the pacing thread, never by the display

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // Caps textures at 16384 even where the device allows more; CreateTextureRecord clamps widths
    // and heights to this. The inner floor of 1 covers a query that returned nothing.
    m_maxTextureSize = std::min<std::uint32_t>(16384, static_cast<std::uint32_t>(std::max(maxSize, 1)));
    // Preset because a failed query leaves the variable untouched. The floor of 16 below applies
    // even when a device would accept a smaller step.
    GLint alignment = 256;
    glGetIntegerv(GL_SHADER_STORAGE_BUFFER_OFFSET_ALIGNMENT, &alignment);
    m_storageAlignment = static_cast<std::uint32_t>(std::max(alignment, 16));

    // Depth runs 0..1 and row 0 of every texture and target is the top row.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    // Rows are exchanged tightly packed. With GL's default alignment of 4, a one-channel row of 5
    // pixels would be taken as 8 bytes long and the picture would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Scissoring stays on for the life of the device. Clear switches it off for its own work and
    // has to switch it on again, since draws only ever update the rectangle.
    glEnable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
    glDisable(GL_DITHER);
    // A single-buffered surface (offscreen drivers) is drawn and read through its front buffer.
    GLboolean doubleBuffered = GL_TRUE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    m_windowBuffer = doubleBuffered ? GL_BACK : GL_FRONT;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDrawBuffer(m_windowBuffer);
    glReadBuffer(m_windowBuffer);

    ForgetBindings();
    // Vertex and pixel shaders are separate program objects joined in this one pipeline, so a draw
    // can exchange either stage without relinking the other.
    glCreateProgramPipelines(1, &m_pipeline);
    glBindProgramPipeline(m_pipeline);
    // Array 0 is the full layout A and 1 is layout B, while 2 and 3 hold only the first four
    // elements of A. Array 2 belongs to Flip and 3 to draws without model streams, so Flip's
    // buffer bindings do not upset the ones cached for 3.
    m_vertexArrays[0] = MakeVertexArray(kLayoutA, std::size(kLayoutA));
    m_vertexArrays[1] = MakeVertexArray(kLayoutB, std::size(kLayoutB));
    m_vertexArrays[2] = MakeVertexArray(kLayoutA, 4);
    m_vertexArrays[3] = MakeVertexArray(kLayoutA, 4);
    // Feeds any stream of a layout that has no buffer bound. Attached with stride 0, it gives each
    // vertex the same zero bytes; 64 of them cover the widest stream, the four 16-byte vectors of
    // stream 3.
    glCreateBuffers(1, &m_zeroBuffer);
    const std::uint8_t zeros[64] = {};
    glNamedBufferStorage(m_zeroBuffer, sizeof zeros, zeros, 0);

    m_blitVertexShader = CreateShader(ShaderStage::Vertex, GLShaderSources::BlitVertex,
                                      static_cast<std::uint32_t>(std::strlen(GLShaderSources::BlitVertex)));
    m_blitPixelShader = CreateShader(ShaderStage::Pixel, GLShaderSources::BlitPixel,
                                     static_cast<std::uint32_t>(std::strlen(GLShaderSources::BlitPixel)));

    m_screenTarget = CreateScreenRenderTarget(FormatFlag::Rgba8);
    m_screenDepth = CreateScreenDepthBuffer();

    // Holds the numbers 0 to 65535, all that a 16-bit index can name. Draws without an index
    // buffer of their own are bounds-checked against it, and Flip draws the window quad through
    // it.
    m_sequentialIndices = CreateBuffer(4, 65536);
    auto* indices = static_cast<std::uint16_t*>(LockBufferAddress(m_sequentialIndices));
    // The counter is 32 bits wide on purpose: a 16-bit one would wrap from 65535 to 0 and the loop
    // would not end.
    for (std::uint32_t i = 0; i < 65536; ++i)
        indices[i] = static_cast<std::uint16_t>(i);
    UnlockBufferAddress(m_sequentialIndices);

    m_blitQuad = CreateBuffer(0, 4);
    UpdateBlitQuad();
    m_targets[0] = m_screenTarget;
    m_depthTarget = m_screenDepth;

    // Covers a whole target as a strip in the order top left, bottom left, top right, bottom
    // right. Clip y = 1 is paired with texture v = 0, because row 0 is the top row. The movie
    // conversions draw with it.
    m_fullscreenQuad = CreateBuffer(0, 4);
    auto* quad = static_cast<BlitVertex*>(LockBufferAddress(m_fullscreenQuad));
    const float corners[4][4] = {{-1, 1, 0, 0}, {-1, -1, 0, 1}, {1, 1, 1, 0}, {1, -1, 1, 1}};
    for (int i = 0; i < 4; ++i)
        quad[i] = BlitVertex{
            {corners[i][0], corners[i][1], 0}, {0, 0, 0}, 0xFFFFFFFFu, {corners[i][2], corners[i][3]}};
    UnlockBufferAddress(m_fullscreenQuad);

    m_conversionShaders[0] =
        CreateShader(ShaderStage::Pixel, GLShaderSources::ConvertOpaque,
                     static_cast<std::uint32_t>(std::strlen(GLShaderSources::ConvertOpaque)));
    m_conversionShaders[1] =
        CreateShader(ShaderStage::Pixel, GLShaderSources::ConvertKeyed,
                     static_cast<std::uint32_t>(std::strlen(GLShaderSources::ConvertKeyed)));
}

// Must run on the device thread while its context is current: the GL objects go first, and only
// then is the context detached and deleted. Textures and buffers still alive at this point are
// released too, so handles held elsewhere are dead afterwards.
CGraphics::~CGraphics() {
    ScopedLock lock(*this);
    for (ShaderHandle*& s : m_conversionShaders) {
        ReleaseShader(s);
        s = nullptr;
    }
    ReleaseBufferLater(m_sequentialIndices);
    m_sequentialIndices = nullptr;
    FlushReleaseLists();
    FlushReleaseLists();
    // Loops over a copy, because ReleaseTexture erases the handle from m_textures, which would
    // invalidate a loop over the live list. The buffer loop below copies for the same reason.
    for (TextureHandle* t : std::vector<TextureHandle*>(m_textures))
        ReleaseTextureLater(t);
    for (BufferHandle* b : std::vector<BufferHandle*>(m_buffers))
        ReleaseBufferLater(b);
    FlushReleaseLists();
    FlushReleaseLists();
    for (Framebuffer& f : m_framebuffers)
        glDeleteFramebuffers(1, &f.name);
    m_framebuffers.clear();
    for (auto& entry : m_samplerObjects)
        glDeleteSamplers(1, &entry.second);
    ReleaseShader(m_blitPixelShader);
    ReleaseShader(m_blitVertexShader);
    glDeleteVertexArrays(static_cast<GLsizei>(m_vertexArrays.size()), m_vertexArrays.data());
    glDeleteBuffers(1, &m_zeroBuffer);
    glDeleteProgramPipelines(1, &m_pipeline);
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
}

// ---------------------------------------------------------------------------------------------
// Textures

TextureHandle* CGraphics::CreateTextureRecord(std::uint32_t width, std::uint32_t height, std::uint64_t flags,
                                              const void* pixels, std::uint32_t bindFlags) {
    // Common path for textures, render targets and depth buffers. On the device thread the GL
    // texture is made at once and failure returns null. On another thread the record only joins
    // the pending list, so the caller gets a handle whose GL name is still 0 and does not learn of
    // a later GL failure.
    ScopedLock lock(*this);
    width = std::min(width, m_maxTextureSize);
    height = std::min(height, m_maxTextureSize);
    if ((flags & FormatFlag::UnorderedAccess) != 0) bindFlags |= BindFlag::UnorderedAccess;
    const PixelFormat format = FormatFromFlags(flags);
    // GL offers no image writes to block-compressed formats, so the request for them is dropped
    // instead of failing the whole texture.
    if (IsBlockCompressed(format)) bindFlags &= ~BindFlag::UnorderedAccess;
    if (format == PixelFormat::Unknown || width == 0 || height == 0) {
        ReportError(kSource, __LINE__, "Kernel::CGraphics::_CreateTexture", "glTextureStorage2D() error.\n");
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
    // Counts the halvings of the longer side down to 1. For 1280 x 720 that is 1280, 640, 320,
    // 160, 80, 40, 20, 10, 5, 2, 1, so 11 levels; asking GL for a twelfth would fail the storage
    // call.
    for (std::uint32_t s = std::max(width, height); s > 1; s /= 2)
        ++maxLevels;
    t->mipLevels = std::min(t->mipLevels, maxLevels);
    t->arraySize = ArraySizeFromFlags(flags);
    t->bindFlags = bindFlags;
    // The pixels are copied, so the caller may free its own right after the call even when the
    // upload happens later on another thread. They must hold the complete chain, one level after
    // the other, largest first.
    if (pixels != nullptr) {
        const std::uint64_t bytes = TextureBytes(t->sizeCode, width, height, t->mipLevels);
        t->cpuCopy = static_cast<std::uint8_t*>(std::malloc(std::max<std::uint64_t>(bytes, 1)));
        std::memcpy(t->cpuCopy, pixels, bytes);
        t->pendingUpload = true;
    }
    m_textures.push_back(t);
    if (OnDeviceThread()) {
        // Serving leaves the GL name at 0 when the storage could not be made; the half-built
        // record is then taken out of the lists and freed. ReleaseTexture locks once more under
        // the lock held here, so the lock has to be re-entrant, and many methods here rely on
        // that.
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

// Makes storage whose size and level count are fixed from then on. On failure the name goes back
// to 0, so that a later ServeTexture tries again instead of using a dead name.
bool CGraphics::MakeDeviceTexture(TextureHandle* t) {
    const GLFormat format = ToGL(t->format);
    const GLenum target = t->arraySize != 0 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    // Empties the error queue first, so that an error found after the storage call belongs to this
    // texture and not to some earlier call.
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
    // view is what shaders bind, texture what transfers and framebuffers use. They are one and the
    // same name unless an array gets its own slice view, and ReleaseTexture deletes view
    // separately only when they differ.
    t->view = t->texture;
    if (t->arraySize != 0 && (t->bindFlags & BindFlag::ShaderResource) != 0) {
        // Shaders read an array texture through a 2D view of its first slice.
        glGenTextures(1, &t->view);
        glTextureView(t->view, GL_TEXTURE_2D, t->texture, format.internal, 0, t->mipLevels, 0, 1);
        if (glGetError() != GL_NO_ERROR) {
            ReportError(kSource, __LINE__, "Kernel::CGraphics::_CreateTexture", "glTextureView() error.\n");
            glDeleteTextures(1, &t->view);
            // Falling back to the whole texture keeps view a real name, and the texture can still
            // be uploaded to and rendered into.
            t->view = t->texture;
        }
    }
    return true;
}

// Walks the levels through one packed copy, largest first, and fills slice 0 of an array. Integer
// halving can reach 0, so the size given to GL is held at 1: 8 x 2 continues as 4 x 1, 2 x 1 and 1
// x 1. Depth textures take no pixels. cpuCopy must not be null.
void CGraphics::UploadTexture(TextureHandle* t) {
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
        // Advances for a level that was not sent as well, which keeps the later levels at their
        // right offsets.
        source += bytes;
        w /= 2;
        h /= 2;
    }
}

// Mirrors UploadTexture with the same walk and packing, so a copy read back here can be edited and
// uploaded again as it stands. For depth textures nothing is read and the copy keeps what it held,
// zeros if it was just allocated.
void CGraphics::DownloadTexture(TextureHandle* t) {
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

// Brings one texture's device side up to date: makes missing storage, sends waiting pixels, then
// answers a read-back that another thread asked for. Device thread only. While a lock is open the
// upload is put off, since the holder may still be writing; the unlock brings the texture here
// again.
void CGraphics::ServeTexture(TextureHandle* t) {
    if (t->texture == 0 && !MakeDeviceTexture(t)) return;
    if (t->pendingUpload && !t->locked) {
        UploadTexture(t);
        // The copy goes once GL has the pixels, so they are not kept in memory twice. A later lock
        // must therefore ask for a read-back or start from zeros.
        std::free(t->cpuCopy);
        t->cpuCopy = nullptr;
        t->pendingUpload = false;
    }
    // Clearing the request is the signal LockTextureAddress polls for, so it comes last, when the
    // pixels are already in place.
    if (t->readBackRequested) {
        if (t->cpuCopy == nullptr) {
            const std::uint64_t bytes = TextureBytes(t->sizeCode, t->width, t->height, t->mipLevels);
            t->cpuCopy = static_cast<std::uint8_t*>(std::calloc(std::max<std::uint64_t>(bytes, 1), 1));
        }
        DownloadTexture(t);
        t->readBackRequested = false;
    }
}

// Creates the GL buffer on first use and afterwards refills it only when dirty, both times with
// the whole CPU copy. Unlike a texture, a buffer keeps that copy for life, so locking it never
// needs a read-back. Device thread only.
void CGraphics::ServeBuffer(BufferHandle* b) {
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

// Does the work other threads have left, with the lock held by the caller. A handle may be listed
// twice; on the second visit its flags are already cleared. Handles must leave these lists before
// they are freed, which ReleaseTexture and ReleaseBuffer see to.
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
    // The 16-byte head holds flags, data size, width and height in the machine's byte order. What
    // follows is a PNG if the flags say so, otherwise an LZ77 block if it is recognised as one,
    // otherwise raw pixels. Each path compares its size with needed before the record copies that
    // many bytes; a mismatch is reported and gives null.
    if (descriptor == nullptr || byteSize < 16) {
        ReportDamagedImage("image descriptor of %llu bytes is shorter than its 16-byte head.\n",
                           static_cast<unsigned long long>(byteSize));
        return nullptr;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(descriptor);
    std::uint64_t flags = 0;
    std::uint32_t dataSize = 0;
    std::uint16_t width = 0, height = 0;
    // Copied field by field, because the descriptor may start at any address and a direct cast
    // would assume alignment.
    std::memcpy(&flags, bytes, 8);
    std::memcpy(&dataSize, bytes + 8, 4);
    std::memcpy(&width, bytes + 12, 2);
    std::memcpy(&height, bytes + 14, 2);
    const std::uint8_t* data = bytes + 16;
    // The data size from the head is used only for PNG data. The other two paths go by the bytes
    // that are really there.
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
        // A decoded image has 4 bytes per pixel in colour and 1 otherwise. A 64 x 64 image without
        // colour yields 4096 bytes and is refused when the flags describe a format that needs
        // 16384.
        const std::uint32_t decodedBytesPerPixel = png.IsColour() ? 4 : 1;
        if (png.GetPixels() == nullptr || png.GetWidth() != width || png.GetHeight() != height ||
            static_cast<std::uint64_t>(width) * height * decodedBytesPerPixel < needed) {
            ReportDamagedImage("PNG image does not decode to the %ux%u pixels it declares.\n", width, height);
            return nullptr;
        }
        // The record copies the pixels within this call, so the decoder may go out of scope right
        // after it.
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

void* CGraphics::LockTextureAddress(TextureHandle* t, bool readOnly, bool readBack) {
    // Hands out a CPU copy of the whole mip chain. An existing copy is reused; otherwise a zeroed
    // one is made, filled from the device only if readBack is set. The lock is a flag that holds
    // uploads back, not mutual exclusion between callers. Without readOnly, unlocking uploads
    // everything, so parts left unwritten go up as they are.
    if (t == nullptr) return nullptr;
    if (readBack && !OnDeviceThread()) {
        {
            ScopedLock lock(*this);
            t->readOnlyLock = readOnly;
            if (t->cpuCopy != nullptr) {
                t->locked = true;
                return t->cpuCopy;
            }
            // With no GL texture and no pixels on their way there is nothing to read, so the wait
            // is skipped and the caller gets a zeroed copy below.
            if (t->texture == 0 && !t->pendingUpload)
                readBack = false;
            else {
                t->readBackRequested = true;
                m_pendingTextures.push_back(t);
            }
        }
        // The game thread reads the device pixels at its next draw or frame end.
        while (readBack) {
            // Sleeps with the lock released, because the device thread needs it to serve the
            // request. For the same reason the caller must not hold the lock itself, or both
            // threads would wait for each other.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ScopedLock lock(*this);
            if (!t->readBackRequested) break;
        }
    }
    ScopedLock lock(*this);
    t->readOnlyLock = readOnly;
    // A finished read-back also returns here: ServeTexture has filled the copy and left it in
    // place.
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

void CGraphics::UnlockTextureAddress(TextureHandle* t) {
    // Ends a lock. After a writing lock the whole copy is marked for upload; after a read-only one
    // it is thrown away. An unlock without a lock is ignored, so it cannot free a copy that still
    // waits for its upload.
    if (t == nullptr) return;
    ScopedLock lock(*this);
    if (t->cpuCopy == nullptr || !t->locked) return;
    t->locked = false;
    if (!t->readOnlyLock) t->pendingUpload = true;
    if (OnDeviceThread()) {
        ServeTexture(t);
        // ServeTexture has already freed a copy it uploaded. What remains is either a read-only
        // copy, freed here, or one whose GL texture could not be made, which is kept for a later
        // attempt.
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
    // Copies on the GPU, first slice only. Nothing happens on a null handle, off the device
    // thread, or when size or format differ, because the GL call neither scales nor converts. Of
    // the mip levels only the shared ones are copied: 11 against 4 copies 4.
    if (destination == nullptr || source == nullptr || !OnDeviceThread()) return;
    ScopedLock lock(*this);
    ServeTexture(destination);
    ServeTexture(source);
    if (destination->texture == 0 || source->texture == 0) return;
    if (destination->width != source->width || destination->height != source->height ||
        destination->format != source->format)
        return;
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

std::vector<std::uint8_t> CGraphics::ReadPixels(TextureHandle* t) {
    std::vector<std::uint8_t> pixels;
    // Reads level 0 of the first slice directly from the device, packed without gaps. An empty
    // result means a null handle, the wrong thread or no GL texture. Meant for uncompressed
    // formats, as compressed ones have no client layout in ToGL. Serving first sends any waiting
    // pixels, so they are part of the result.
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

void CGraphics::DeleteFramebuffersUsing(std::uint32_t texture) {
    // Drops the cached framebuffers that mention this texture name. GL may give the name to a new
    // texture, and a leftover entry would then match the new one's key although its attachment is
    // gone. Must run before the texture is deleted, and not with 0, which marks unused key places.
    for (auto it = m_framebuffers.begin(); it != m_framebuffers.end();) {
        if (std::find(it->key.begin(), it->key.end(), texture) != it->key.end()) {
            // Set to a value that matches no framebuffer, so the next draw binds again even if GL
            // hands out the same number.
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
    // Releasing the bound depth buffer falls back to the screen's own, unless that is the one
    // going away. This has to happen before ReleaseTexture, which would just empty the slot.
    if (m_depthTarget == t) m_depthTarget = m_screenDepth == t ? nullptr : m_screenDepth;
    ReleaseTexture(t);
}

void CGraphics::ReleaseTexture(TextureHandle* t) {
    // Frees the texture at once and clears it from the lists, stage slots, target slots, cached
    // framebuffers and cached bindings. Once a GL name exists this belongs on the device thread.
    // Shader views and queued conversions are not searched, so the caller has to drop those
    // beforehand.
    if (t == nullptr) return;
    ScopedLock lock(*this);
    auto it = std::find(m_textures.begin(), m_textures.end(), t);
    if (it != m_textures.end()) m_textures.erase(it);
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
        // GL may reuse the deleted name right away. Left alone, the cache would take a new texture
        // of that number for already bound and skip the bind.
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
    // The kind fixes the element size: kind 0 is the 36-byte vertex, kind 4 the 16-bit index. An
    // unknown kind, with stride 0, or a count of 0 is refused with null. The zeroed CPU copy lives
    // as long as the handle.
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

void* CGraphics::LockBufferAddress(BufferHandle* b) {
    // Returns the permanent copy. The lock is held only while the pointer is fetched, not while
    // the caller writes, so each round of writing must end with UnlockBufferAddress, which marks
    // the whole buffer for upload.
    if (b == nullptr) return nullptr;
    ScopedLock lock(*this);
    return b->cpuCopy;
}

void CGraphics::UnlockBufferAddress(BufferHandle* b) {
    if (b == nullptr) return;
    ScopedLock lock(*this);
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
    // A pointer left in the pending list would make ServePending touch freed memory.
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
    // Copied into a string, because the code need not end in a zero byte and
    // glCreateShaderProgramv takes no length.
    const std::string source(code, size);
    const char* text = source.c_str();
    const GLuint program = glCreateShaderProgramv(stage, 1, &text);
    GLint linked = 0;
    if (program != 0) glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // That one call compiles and links. A result of 0 means no program at all; a compile error
    // shows up as a failed link, with the compiler's text in the program log. The half-made
    // program is deleted so that the caller only has to test for 0.
    if (linked == 0) {
        char log[2048] = {};
        if (program != 0) glGetProgramInfoLog(program, sizeof log, nullptr, log);
        ReportError(kSource, __LINE__, method, "glCreateShaderProgramv() error.\n%s", log);
        if (program != 0) glDeleteProgram(program);
        return 0;
    }
    return program;
}

ShaderHandle* CGraphics::CreateShader(ShaderStage stage, const char* code, std::uint32_t size) {
    // Shaders are not queued for the device thread as textures and buffers are: GL is called right
    // here, so the context must be current on the calling thread. Null means the source did not
    // compile.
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
    // The program's name can come back for the next shader. Forgetting it here makes sure that
    // shader is really attached at its first draw.
    for (std::uint32_t& p : m_bound.programs)
        if (p == shader->program) p = ~0u;
    glDeleteProgram(shader->program);
    delete shader;
}

void CGraphics::SetShaders(const ShaderHandle* vertexShader, const ShaderHandle* pixelShader) {
    ScopedLock lock(*this);
    // Only stored; the pipeline changes at the next draw. The handles are not owned here, and
    // ReleaseShader clears them from these slots before it frees them.
    m_vertexShader = vertexShader;
    m_pixelShader = pixelShader;
}

void CGraphics::SetShaderSlot(std::uint32_t index, const ShaderView& view) {
    // Slots of the vertex stage. A draw looks at slots 0 and 1 and binds a buffer found there as
    // storage buffer 0 or 1; an index past the array is ignored.
    if (index >= m_vertexViews.size()) return;
    ScopedLock lock(*this);
    m_vertexViews[index] = view;
}

void CGraphics::SetShaderSlot2(std::uint32_t index, const ShaderView& view) {
    // Slots of the pixel stage. A slot can carry a storage buffer or a texture, and either takes
    // precedence over the stage texture of the same index.
    if (index >= m_pixelViews.size()) return;
    ScopedLock lock(*this);
    m_pixelViews[index] = view;
}

StructuredBuffer* CGraphics::CreateStructuredBuffer(std::uint32_t bytes) {
    // The buffer stays mapped for its whole life, so writes through mapped reach the GPU without
    // an unmap or a flush. That gives no order against draws still running: before a region is
    // written again, a fence set after its last use must have been waited for.
    ScopedLock lock(*this);
    auto* s = new StructuredBuffer;
    s->size = bytes;
    glCreateBuffers(1, &s->buffer);
    // Storage and mapping get the same bits, because GL allows a persistent, coherent mapping only
    // of storage that was created for it.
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
    // Views that still name the buffer are emptied, or the next draw would bind a freed handle.
    for (ShaderView& v : m_vertexViews)
        if (v.buffer == buffer) v = {};
    for (ShaderView& v : m_pixelViews)
        if (v.buffer == buffer) v = {};
    glUnmapNamedBuffer(buffer->buffer);
    glDeleteBuffers(1, &buffer->buffer);
    delete buffer;
}

void* CGraphics::InsertFence() {
    // Marks this point in the command stream. The fence belongs to the caller, who passes it to
    // WaitFence exactly once, since waiting also deletes it.
    return glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void CGraphics::WaitFence(void* fence) {
    if (fence == nullptr) return;
    GLsync sync = static_cast<GLsync>(fence);
    // Waits in steps of one second, 10^9 ns, and goes on after each timeout. Any other answer, a
    // failed wait included, ends the loop. The flush bit pushes pending commands to the GPU;
    // without it the fence might still sit in the client's queue and not be reached.
    while (true) {
        const GLenum result = glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        if (result != GL_TIMEOUT_EXPIRED) break;
    }
    glDeleteSync(sync);
}

// ---------------------------------------------------------------------------------------------
// Targets, states and drawing

void CGraphics::SetRenderTarget(std::int32_t index, TextureHandle* t) {
    if (index < 0 || index >= 3) return;
    ScopedLock lock(*this);
    // Null selects the screen target, so a slot is emptied only with Graphics::None(). The choice
    // is stored and takes effect at the next draw, clear or ApplyTargets.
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
    // Follows the colour targets' rule: null brings back the screen's depth buffer, None() leaves
    // the pass without one.
    m_depthTarget = t == nullptr ? m_screenDepth : t == Graphics::None() ? nullptr : t;
}

TextureHandle* CGraphics::GetDepthBuffer() {
    ScopedLock lock(*this);
    return m_depthTarget;
}

void CGraphics::SetRenderState(std::uint32_t number, std::int32_t v1, std::int32_t v2, std::int32_t v3,
                               std::int32_t v4, std::int32_t v5) {
    // The number picks the state, and the v arguments mean something else for each. Apart from
    // state 3, values go into descriptions that later draws compare with what GL already has.
    // Unknown numbers and slots out of range change nothing.
    ScopedLock lock(*this);
    const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    // Targets of the blend states: one index 0..7, or -1 for targets 0..2.
    const auto forTargets = [&](std::int32_t target, auto&& apply) {
        if (target == -1) {
            for (int i = 0; i < 3; ++i)
                apply(m_blend.targets[static_cast<std::size_t>(i)]);
        } else if (target >= 0 && target < 8) {
            apply(m_blend.targets[static_cast<std::size_t>(target)]);
        }
    };
    switch (number) {
    case 0:
        // The target index sits in a different argument for each blend state: v4 here, v5 for the
        // factors of state 1 and v2 for the write mask of state 4.
        forTargets(v4, [&](BlendTargetDesc& t) {
            t.enable = v1 != 0;
            t.colorOp = u(v2);
            t.alphaOp = u(v3);
        });
        break;
    case 1:
        forTargets(v5, [&](BlendTargetDesc& t) {
            t.srcColor = u(v1);
            t.dstColor = u(v2);
            t.srcAlpha = u(v3);
            t.dstAlpha = u(v4);
        });
        break;
    case 2:
        ColorToFloats(u(v1), m_blend.factor);
        break;
    case 3:
        // Not a GL state: the block is handed to the draw callback in DrawIndexed.
        m_callbackBlock = {v1 != 0, u(v2), u(v3)};
        break;
    case 4:
        // Bits 0 to 3 let red, green, blue and alpha through: 15 writes all four, 7 keeps the
        // target's alpha.
        forTargets(v2, [&](BlendTargetDesc& t) { t.writeMask = u(v1) & 15; });
        break;
    case 5:
        m_depthStencil.depthEnable = v1 != 0;
        m_depthStencil.depthFunc = u(v2);
        break;
    case 6:
        m_depthStencil.depthWrite = v1 != 0;
        break;
    case 7:
        m_depthStencil.stencilEnable = v1 != 0;
        m_depthStencil.stencilFunc = u(v2);
        m_depthStencil.reference = u(v3);
        m_depthStencil.readMask = u(v4) & 0xFF;
        break;
    case 8:
        m_depthStencil.failOp = u(v1);
        m_depthStencil.depthFailOp = u(v2);
        m_depthStencil.passOp = u(v3);
        break;
    case 9:
        m_depthStencil.writeMask = u(v1) & 0xFF;
        break;
    case 10:
        // 0 turns culling off, 1 culls front faces and 2 back faces; another value leaves the mode
        // as it was.
        if (v1 >= 0 && v1 <= 2) m_cullMode = u(v1);
        break;
    case 11:
        if (v3 >= 0 && v3 < 4) {
            m_samplers[static_cast<std::size_t>(v3)].addressU = u(v1);
            m_samplers[static_cast<std::size_t>(v3)].addressV = u(v2);
        }
        break;
    case 12:
        if (v3 >= 0 && v3 < 4) {
            SamplerDesc& s = m_samplers[static_cast<std::size_t>(v3)];
            // Only 1 means linear, any other value nearest. The filter between mip levels follows
            // the minification filter, so v1 = 1 gives trilinear minification.
            s.minFilter = v1 == 1 ? 1 : 0;
            s.magFilter = v2 == 1 ? 1 : 0;
            s.mipFilter = s.minFilter;
        }
        break;
    case 13:
        if (v2 >= 0 && v2 < 4) ColorToFloats(u(v1), m_samplers[static_cast<std::size_t>(v2)].border);
        break;
    default:
        break;
    }
}

void CGraphics::SetViewport(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                            bool useTargetSize) {
    ScopedLock lock(*this);
    // Replaces w and h with the size of target 0, or of the screen when that slot is empty, and
    // keeps x and y. The size is taken now, so a target set afterwards does not change the
    // viewport: set the target first.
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
    // Kept as edges rather than as origin and size: x = 10 and w = 100 are stored as 10 and 110.
    // ApplyViewportScissor subtracts again and holds a negative extent at 0, which GL would
    // otherwise reject.
    m_scissor[0] = x;
    m_scissor[1] = y;
    m_scissor[2] = x + w;
    m_scissor[3] = y + h;
}

void CGraphics::ApplyTargets(std::uint32_t flags) {
    ScopedLock lock(*this);
    // Bit 0 binds the targets; bit 1 or bit 2 sends viewport and scissor, which go together.
    if (flags & 1) ApplyRenderTargets();
    if (flags & 6) ApplyViewportScissor();
}

void CGraphics::ForgetBindings() {
    // Discards what is believed about GL's state, for use after code that changed GL directly, as
    // Clear and Flip do. ~0 marks a vertex stream as matching no real buffer, and clearing
    // m_stateKnown makes ApplyStates send everything whatever its comparisons say.
    m_bound = Bindings{};
    for (auto& layout : m_bound.streams)
        for (auto& stream : layout)
            stream[0] = stream[1] = ~0u;
    m_stateKnown = false;
}

void CGraphics::ApplyViewportScissor() {
    if (std::memcmp(m_bound.viewport, m_viewport, sizeof m_viewport) != 0) {
        glViewportIndexedf(0, m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
        glDepthRangeIndexed(0, 0.0, 1.0);
        std::memcpy(m_bound.viewport, m_viewport, sizeof m_viewport);
    }
    if (std::memcmp(m_bound.scissor, m_scissor, sizeof m_scissor) != 0) {
        glScissorIndexed(0, m_scissor[0], m_scissor[1], std::max(0, m_scissor[2] - m_scissor[0]),
                         std::max(0, m_scissor[3] - m_scissor[1]));
        std::memcpy(m_bound.scissor, m_scissor, sizeof m_scissor);
    }
}

void CGraphics::ApplyRenderTargets() {
    // Targets are bound from index 0 without gaps, as they are collected.
    Framebuffer wanted;
    std::uint32_t count = 0;
    std::array<TextureHandle*, 3> colour{};
    // Empty slots close up: with textures in slots 0 and 2, the second becomes colour attachment
    // 1, so shader outputs follow the filled slots and not the slot numbers. The key lists the
    // names in that order, with the depth texture in its last place.
    for (TextureHandle* t : m_targets) {
        if (t == nullptr) continue;
        ServeTexture(t);
        if (t->texture == 0) continue;
        colour[count] = t;
        wanted.key[count++] = t->texture;
    }
    TextureHandle* depth = m_depthTarget;
    if (depth != nullptr) {
        ServeTexture(depth);
        if (depth->texture != 0)
            wanted.key[3] = depth->texture;
        else
            depth = nullptr;
    }
    // With nothing to render into, the window's own framebuffer 0 is bound.
    if (count == 0 && depth == nullptr) {
        if (m_bound.framebuffer != 0) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        m_bound.framebuffer = 0;
        return;
    }
    // One framebuffer is kept per combination of textures and made on first use. The number of
    // entries stays bounded by the textures alive, since releasing a texture removes the entries
    // that use it.
    auto it = std::find_if(m_framebuffers.begin(), m_framebuffers.end(),
                           [&](const Framebuffer& f) { return f.key == wanted.key; });
    if (it == m_framebuffers.end()) {
        glCreateFramebuffers(1, &wanted.name);
        GLenum buffers[3] = {GL_NONE, GL_NONE, GL_NONE};
        for (std::uint32_t i = 0; i < count; ++i) {
            // Attaches slice 0 explicitly; attaching a whole array texture would make the
            // framebuffer layered.
            if (colour[i]->arraySize != 0)
                glNamedFramebufferTextureLayer(wanted.name, GL_COLOR_ATTACHMENT0 + i, colour[i]->texture, 0,
                                               0);
            else
                glNamedFramebufferTexture(wanted.name, GL_COLOR_ATTACHMENT0 + i, colour[i]->texture, 0);
            buffers[i] = GL_COLOR_ATTACHMENT0 + i;
        }
        if (depth != nullptr)
            glNamedFramebufferTexture(wanted.name, GL_DEPTH_STENCIL_ATTACHMENT, depth->texture, 0);
        // A depth-only pass must switch colour output off itself, because a new framebuffer draws
        // to colour attachment 0 by default.
        if (count == 0)
            glNamedFramebufferDrawBuffer(wanted.name, GL_NONE);
        else
            glNamedFramebufferDrawBuffers(wanted.name, static_cast<GLsizei>(count), buffers);
        m_framebuffers.push_back(wanted);
        it = m_framebuffers.end() - 1;
    }
    if (m_bound.framebuffer != it->name) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, it->name);
    m_bound.framebuffer = it->name;
}

std::uint32_t CGraphics::SamplerFor(const SamplerDesc& desc, bool integerTexture) {
    // Makes one sampler per distinct description and keeps it until the destructor. The key is
    // adjusted before the search, so integer textures with different filters share a sampler; GL
    // treats an integer texture with a linear filter as incomplete.
    SamplerDesc key = desc;
    if (integerTexture)
        key.minFilter = key.magFilter = key.mipFilter = 0; // integer texels are never filtered
    for (auto& entry : m_samplerObjects)
        if (entry.first == key) return entry.second;
    GLuint sampler = 0;
    glCreateSamplers(1, &sampler);
    // GL folds two choices into one value: minFilter decides within a level, mipFilter between
    // levels. Linear with nearest mips is GL_LINEAR_MIPMAP_NEAREST.
    const GLenum minFilter = key.minFilter
                                 ? (key.mipFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                                 : (key.mipFilter ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, key.magFilter ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(Addressing(key.addressU)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(Addressing(key.addressV)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, static_cast<GLint>(Addressing(key.addressW)));
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, key.mipLodBias);
    glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, std::max(key.minLod, -1000.0f));
    glSamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, std::min(key.maxLod, 1000.0f));
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, key.border);
    m_samplerObjects.emplace_back(key, sampler);
    return sampler;
}

void CGraphics::ApplyStates() {
    // Sends a group of states only when it differs from what was last sent, or when GL's state is
    // unknown. Each group then records what it sent, so a GL call made elsewhere without
    // ForgetBindings would go unnoticed here.
    if (!m_stateKnown || !(m_blend == m_appliedBlend)) {
        for (GLuint i = 0; i < 8; ++i) {
            const BlendTargetDesc& t = m_blend.targets[i];
            const BlendTargetDesc& a = m_appliedBlend.targets[i];
            if (m_stateKnown && t == a) continue;
            if (t.enable)
                glEnablei(GL_BLEND, i);
            else
                glDisablei(GL_BLEND, i);
            // Sent even with blending off, so that the recorded copy describes the target's GL
            // state in full.
            glBlendEquationSeparatei(i, BlendOp(t.colorOp), BlendOp(t.alphaOp));
            glBlendFuncSeparatei(i, BlendFactor(t.srcColor), BlendFactor(t.dstColor), BlendFactor(t.srcAlpha),
                                 BlendFactor(t.dstAlpha));
            glColorMaski(i, t.writeMask & 1, (t.writeMask >> 1) & 1, (t.writeMask >> 2) & 1,
                         (t.writeMask >> 3) & 1);
        }
        glBlendColor(m_blend.factor[0], m_blend.factor[1], m_blend.factor[2], m_blend.factor[3]);
        m_appliedBlend = m_blend;
    }
    if (!m_stateKnown || !(m_depthStencil == m_appliedDepthStencil)) {
        const DepthStencilDesc& d = m_depthStencil;
        if (d.depthEnable)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glDepthFunc(Comparison(d.depthFunc));
        // With the depth test off GL writes no depth either, whatever this mask says.
        glDepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
        if (d.stencilEnable)
            glEnable(GL_STENCIL_TEST);
        else
            glDisable(GL_STENCIL_TEST);
        glStencilFunc(Comparison(d.stencilFunc), static_cast<GLint>(d.reference), d.readMask);
        glStencilOp(StencilOp(d.failOp), StencilOp(d.depthFailOp), StencilOp(d.passOp));
        glStencilMask(d.writeMask);
        m_appliedDepthStencil = d;
    }
    if (!m_stateKnown || m_cullMode != m_appliedCull) {
        if (m_cullMode == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(m_cullMode == 1 ? GL_FRONT : GL_BACK);
        }
        m_appliedCull = m_cullMode;
    }
    m_stateKnown = true;
}

void CGraphics::DrawPrimitive(std::uint32_t type, std::uint32_t count, std::uint32_t, std::uint32_t,
                              std::uint32_t first) {
    // The two unnamed arguments have no effect. first is a position in the index buffer, not a
    // vertex number. The draw callback is on here and off for the conversion passes, which call
    // DrawIndexed themselves.
    ScopedLock lock(*this);
    DrawIndexed(type, count, first, true);
}

void CGraphics::DrawIndexed(std::uint32_t type, std::uint32_t count, std::uint32_t first, bool callback) {
    // Every draw passes through here: serve what other threads left, run the callback, choose the
    // vertex layout, bring targets and states up to date, bind programs, textures and streams,
    // then draw. The caller holds the lock. Off the device thread nothing happens, and the bound
    // buffers stay bound.
    if (!OnDeviceThread()) return;
    ServePending();
    // Runs before the bound buffers are read, so whatever the callback sets still counts for this
    // draw.
    if (callback && m_drawCallback != nullptr) m_drawCallback(m_drawCallbackData, &m_callbackBlock);

    // The vertex streams and the index buffer are consumed by this draw.
    std::array<BufferHandle*, 8> buffers = m_boundBuffers;
    GLuint vao = 0;
    std::uint32_t firstKind = 0, streams = 0;
    std::uint32_t layout = 0;
    // A buffer of kind 0 selects layout A with kinds 0 to 3 as its streams. Only without one does
    // kind 5 select layout B, with kinds 5 to 7.
    if (buffers[0] != nullptr) {
        firstKind = 0;
        streams = 4;
        // Without the model streams only the first four elements are fetched; the others read
        // their default values.
        layout = buffers[1] == nullptr && buffers[2] == nullptr && buffers[3] == nullptr ? 3 : 0;
        vao = m_vertexArrays[layout];
        for (std::uint32_t k = 1; k < 4; ++k)
            m_boundBuffers[k] = nullptr;
        if (layout == 3) streams = 1;
    } else if (buffers[5] != nullptr) {
        vao = m_vertexArrays[1];
        firstKind = 5;
        streams = 3;
        layout = 1;
    }
    for (std::uint32_t k = firstKind; k < firstKind + streams; ++k)
        m_boundBuffers[k] = nullptr;
    // The index buffer is used up even when no vertex stream was bound, so it cannot slip into a
    // later draw.
    m_boundBuffers[4] = nullptr;
    if (vao == 0) return; // no vertex stream bound: nothing to draw

    ApplyRenderTargets();
    ApplyViewportScissor();
    ApplyStates();

    const std::uint32_t programs[2] = {m_vertexShader ? m_vertexShader->program : 0,
                                       m_pixelShader ? m_pixelShader->program : 0};
    if (programs[0] != m_bound.programs[0]) glUseProgramStages(m_pipeline, GL_VERTEX_SHADER_BIT, programs[0]);
    if (programs[1] != m_bound.programs[1])
        glUseProgramStages(m_pipeline, GL_FRAGMENT_SHADER_BIT, programs[1]);
    m_bound.programs[0] = programs[0];
    m_bound.programs[1] = programs[1];
    // Without a vertex shader nothing can be rasterised. A missing pixel shader is allowed, which
    // suits passes that write only depth. The return comes after the pipeline update, so the cache
    // already matches GL.
    if (m_vertexShader == nullptr) return;

    for (GLuint i = 0; i < 2; ++i) {
        const ShaderView& v = m_vertexViews[i];
        if (v.buffer != nullptr)
            glBindBufferRange(GL_SHADER_STORAGE_BUFFER, i, v.buffer->buffer, v.offset, v.size);
    }
    for (GLuint i = 0; i < 4; ++i) {
        const ShaderView& v = m_pixelViews[i];
        TextureHandle* stage = m_stageTextures[i];
        // A storage buffer takes the place of the texture, and texture unit i keeps its old
        // binding. Slots 0, 1 and 2 go to bindings 4, 5 and 6, clear of 0 and 1, which the vertex
        // views use.
        if (v.buffer != nullptr) {
            // Structured data of pixel slot 3 sits at binding 3; other slots use the bindings after it.
            glBindBufferRange(GL_SHADER_STORAGE_BUFFER, i == 3 ? 3 : 4 + i, v.buffer->buffer, v.offset,
                              v.size);
            continue;
        }
        // The slot's own texture wins over the stage texture, but the sampler follows the stage
        // texture alone. Without one, sampler 0 is bound and the texture's own parameters apply.
        const TextureHandle* texture = v.texture != nullptr ? v.texture : stage;
        if (texture != nullptr && texture->texture == 0) ServeTexture(const_cast<TextureHandle*>(texture));
        const std::uint32_t view = texture != nullptr ? texture->view : 0;
        if (m_bound.textures[i] != view) glBindTextureUnit(i, view);
        m_bound.textures[i] = view;
        const std::uint32_t sampler =
            stage != nullptr ? SamplerFor(m_samplers[i], IsIntegerFormat(stage->format)) : 0;
        if (m_bound.samplers[i] != sampler) glBindSampler(i, sampler);
        m_bound.samplers[i] = sampler;
    }

    for (std::uint32_t s = 0; s < streams; ++s) {
        BufferHandle* b = buffers[firstKind + s];
        if (b != nullptr) ServeBuffer(b);
        // Serving a dirty buffer refills it under the same name, so a cached binding stays right
        // when only the data changed. A missing stream reads the zero buffer at stride 0.
        const std::uint32_t name = b != nullptr ? b->buffer : m_zeroBuffer;
        const std::uint32_t stride = b != nullptr ? b->stride : 0;
        std::uint32_t* bound = m_bound.streams[layout][s];
        if (bound[0] != name || bound[1] != stride)
            glVertexArrayVertexBuffer(vao, s, name, 0, static_cast<GLsizei>(stride));
        bound[0] = name;
        bound[1] = stride;
    }
    BufferHandle* indices = buffers[4] != nullptr ? buffers[4] : m_sequentialIndices;
    ServeBuffer(indices);
    if (m_bound.elements[layout] != indices->buffer) glVertexArrayElementBuffer(vao, indices->buffer);
    m_bound.elements[layout] = indices->buffer;
    if (m_bound.vertexArray != vao) glBindVertexArray(vao);
    m_bound.vertexArray = vao;
    const std::uint32_t indexCount = IndexCount(type, count);
    // Skips a draw that would run past the index buffer: with 6 indices, one triangle from first =
    // 3 fits (3 + 3 = 6), from first = 4 it does not. Draws without an index buffer are held to
    // 65536 vertices. The bindings above are in place either way.
    if (indexCount == 0 || first + indexCount > indices->count) return;
    // Index i of the sequential buffer is vertex i: such draws go without an index buffer.
    if (indices == m_sequentialIndices)
        glDrawArrays(Topology(type), static_cast<GLint>(first), static_cast<GLsizei>(indexCount));
    else
        glDrawElements(Topology(type), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * 2));
}

void CGraphics::Clear(std::uint32_t flags, std::uint32_t color, float depth, std::uint32_t stencil) {
    ScopedLock lock(*this);
    // Clears bound targets with direct GL calls that leave the cached states behind, hence the
    // reset at the end. Does nothing off the device thread.
    if (!OnDeviceThread()) return;
    ApplyRenderTargets();
    // A clear fills whole targets: no scissor, every channel.
    glDisable(GL_SCISSOR_TEST);
    if (flags & Graphics::ClearColor) {
        float rgba[4];
        ColorToFloats(color, rgba);
        // Counts filled slots only, to match the gapless attachment order that ApplyRenderTargets
        // builds.
        GLint index = 0;
        for (TextureHandle* t : m_targets) {
            if (t == nullptr || t->texture == 0) continue;
            glColorMaski(static_cast<GLuint>(index), GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            if (IsIntegerFormat(t->format)) {
                // Integer targets receive the raw bytes: 0xFF000000 clears alpha to 255, where a
                // normalised target gets 1.0.
                const GLuint values[4] = {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF,
                                          color >> 24};
                glClearBufferuiv(GL_COLOR, index, values);
            } else {
                glClearBufferfv(GL_COLOR, index, rgba);
            }
            ++index;
        }
    }
    if ((flags & (Graphics::ClearDepth | Graphics::ClearStencil)) != 0 && m_depthTarget != nullptr) {
        // GL applies the write masks to clears too. Without opening them, a clear after a draw
        // with depth writes off would leave the depth as it was.
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        const bool d = (flags & Graphics::ClearDepth) != 0, s = (flags & Graphics::ClearStencil) != 0;
        if (d && s)
            glClearBufferfi(GL_DEPTH_STENCIL, 0, depth, static_cast<GLint>(stencil & 0xFF));
        else if (d)
            glClearBufferfv(GL_DEPTH, 0, &depth);
        else {
            const GLint value = static_cast<GLint>(stencil & 0xFF);
            glClearBufferiv(GL_STENCIL, 0, &value);
        }
    }
    glEnable(GL_SCISSOR_TEST);
    // The masks opened above no longer match what the cache recorded, so the next draw must send
    // its states in full.
    ForgetBindings();
}

// ---------------------------------------------------------------------------------------------
// Movie conversion passes

void CGraphics::QueueConversion(TextureHandle* target, TextureHandle* const planes[3], std::uint32_t width,
                                std::uint32_t height, std::uint32_t* counter) {
    // Stores the job for the end of the frame. The shader is settled now by the selector, not when
    // the pass runs. Textures and counter are kept as plain pointers and must stay alive until the
    // pass has run or CancelConversion has removed it.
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
    // Removes the oldest job with the same target and planes, without touching its counter. A job
    // that has already run is no longer found, and the call then does nothing.
    ScopedLock lock(*this);
    auto it = std::find_if(m_conversions.begin(), m_conversions.end(), [&](const Conversion& c) {
        return c.target == target && c.planes[0] == planes[0] && c.planes[1] == planes[1] &&
               c.planes[2] == planes[2];
    });
    if (it != m_conversions.end()) m_conversions.erase(it);
}

void CGraphics::RunConversionPasses() {
    // Runs the jobs in the order they were queued, each as one quad that reads its planes as
    // textures 0 to 2. Target 0, the depth target and the shaders are put back afterwards; render
    // states, viewport and scissor are not, so later drawing has to set its own.
    if (m_conversions.empty()) return;
    TextureHandle* savedTarget = m_targets[0];
    TextureHandle* savedDepth = m_depthTarget;
    const ShaderHandle* savedVertex = m_vertexShader;
    const ShaderHandle* savedPixel = m_pixelShader;
    m_depthTarget = nullptr;
    // Turns off blending on target 0, the callback block's flag, the depth and stencil tests and
    // culling, and opens all four channels, so states left by the game cannot alter the picture.
    SetRenderState(0, 0, 0, 0, 0, 0);
    SetRenderState(3, 0, 0, 0, 0, 0);
    SetRenderState(5, 0, 0, 0, 0, 0);
    SetRenderState(7, 0, 0, 0, 0, 0);
    SetRenderState(10, 0, 0, 0, 0, 0);
    SetRenderState(4, 15, 0, 0, 0, 0);
    for (const Conversion& c : m_conversions) {
        m_vertexShader = m_blitVertexShader;
        m_pixelShader = m_conversionShaders[c.program];
        m_targets[0] = c.target;
        SetViewport(0, 0, static_cast<std::int32_t>(c.width), static_cast<std::int32_t>(c.height), false);
        SetScissor(0, 0, static_cast<std::int32_t>(c.width), static_cast<std::int32_t>(c.height), false);
        for (std::uint32_t i = 0; i < 3; ++i)
            if (c.planes[i] != nullptr) SetTexture(i, c.planes[i], 2, 0, 4, 2);
        SetBuffer(m_fullscreenQuad);
        // The blit vertex shader reads layout C: the first stream of layout A.
        DrawIndexed(3, 2, 0, false);
        // Counted once the draw is issued, not once the GPU has finished. That is enough for
        // drawing the picture, as GL carries out the commands of one context in order.
        if (c.counter != nullptr) ++*c.counter;
    }
    m_vertexShader = savedVertex;
    m_pixelShader = savedPixel;
    m_targets[0] = savedTarget;
    m_depthTarget = savedDepth;
    m_conversions.clear();
}

// ---------------------------------------------------------------------------------------------
// Window fit and the frame end

void CGraphics::FitWindow(std::uint32_t width, std::uint32_t height) {
    m_clientSize = {width, height};
    if (width == 0 || height == 0) return; // a minimised window keeps its last fit
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Fits a 16:9 picture into the client area: a window at least as tall as 9/16 of its width
    // keeps the full width, a wider one the full height. 1000 x 1000 gives 1000 x 562 (562.5 cut
    // off), 2000 x 720 gives 1280 x 720.
    if (h / w >= 0.5625f)
        m_fittedSize = {width, static_cast<std::uint32_t>(w * 0.5625f)};
    else
        m_fittedSize = {static_cast<std::uint32_t>(h * 1.7777778f), height};
}

void CGraphics::FitFullscreen() {
    Graphics::Rect rect;
    GetMonitorRect(&rect);
    m_monitorSize = {static_cast<std::uint32_t>(rect.right - rect.left),
                     static_cast<std::uint32_t>(rect.bottom - rect.top)};
    const double w = m_windowSize.width, h = m_windowSize.height;
    if (w == 0 || h == 0) return;
    // Scales to the monitor's width first and switches to its height if the result would be too
    // tall. 1280 x 720 on 1920 x 1200 gives s = 1.5 and 1920 x 1080. On 2560 x 1080, s = 2 would
    // need 1440 rows, so s = 1080 / 720 = 1.5 and the picture is again 1920 x 1080.
    double s = m_monitorSize.width / w;
    if (!(m_monitorSize.height >= std::trunc(h * s))) s = m_monitorSize.height / h;
    m_fullscreenImageSize = {static_cast<std::uint32_t>(std::trunc(w * s)),
                             static_cast<std::uint32_t>(std::trunc(h * s))};
}

bool CGraphics::GetMonitorRect(Graphics::Rect* out) {
    if (out == nullptr) return false;
    SDL_Window* window = static_cast<SDL_Window*>(m_window);
    SDL_Rect bounds{};
    // SDL gives a negative index when it cannot place the window. The bounds are desktop
    // coordinates, so on a second monitor left and top need not be 0; callers that want a size
    // take the differences.
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
        *out = {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    } else {
        // No display known for the window: its client area stands in for the monitor.
        std::uint32_t w = 0, h = 0;
        ReadClientSize(&w, &h);
        *out = {0, 0, static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
    }
    return true;
}

void CGraphics::ReadClientSize(std::uint32_t* w, std::uint32_t* h) {
    // The drawable size is in pixels, which on a high-density display can exceed the window size
    // in screen units. Viewports and read-backs count pixels.
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &width, &height);
    *w = static_cast<std::uint32_t>(std::max(width, 0));
    *h = static_cast<std::uint32_t>(std::max(height, 0));
}

void CGraphics::UpdateBlitQuad() {
    const bool fullscreen = Shell::IsFullscreen && Shell::IsFullscreen();
    // Shrinks the quad in clip space so that the picture keeps its shape and the rest shows Flip's
    // black clear. A 1000 x 562 fit in a 1000 x 1000 window gives x = 1 and y = 0.562. While a
    // size is still 0 the quad fills the window, which also avoids a division by 0.
    float x = 1.0f, y = 1.0f;
    if (fullscreen) {
        if (m_monitorSize.width && m_monitorSize.height) {
            x = static_cast<float>(m_fullscreenImageSize.width) / static_cast<float>(m_monitorSize.width);
            y = static_cast<float>(m_fullscreenImageSize.height) / static_cast<float>(m_monitorSize.height);
        }
    } else if (m_clientSize.width && m_clientSize.height) {
        x = static_cast<float>(m_fittedSize.width) / static_cast<float>(m_clientSize.width);
        y = static_cast<float>(m_fittedSize.height) / static_cast<float>(m_clientSize.height);
    }
    auto* v = static_cast<BlitVertex*>(LockBufferAddress(m_blitQuad));
    v[0] = BlitVertex{{-x, y, 0}, {0, 0, 0}, 0xFFFFFFFFu, {0, 0}};
    v[1] = BlitVertex{{-x, -y, 0}, {0, 0, 0}, 0xFFFFFFFFu, {0, 1}};
    v[2] = BlitVertex{{x, y, 0}, {0, 0, 0}, 0xFFFFFFFFu, {1, 0}};
    v[3] = BlitVertex{{x, -y, 0}, {0, 0, 0}, 0xFFFFFFFFu, {1, 1}};
    UnlockBufferAddress(m_blitQuad);
}

bool CGraphics::UpdateWindowFit() {
    m_screenFits = m_screenFits2 = true;
    return true;
}

void CGraphics::Flip() {
    // Settles a pending resize or mode switch, draws the screen target onto the window, hands out
    // a requested capture and swaps. Called by EndFrame on the device thread with the lock held.
    SDL_Window* window = static_cast<SDL_Window*>(m_window);
    const bool fullscreen = Shell::IsFullscreen && Shell::IsFullscreen();
    if (m_resizeRequest) {
        std::uint32_t w = 0, h = 0;
        ReadClientSize(&w, &h);
        if (fullscreen) {
            Graphics::Rect rect;
            GetMonitorRect(&rect);
            w = static_cast<std::uint32_t>(rect.right - rect.left);
            h = static_cast<std::uint32_t>(rect.bottom - rect.top);
        }
        // A resize takes effect only for a plain window. In fullscreen, with a mode switch pending
        // or at size zero, the request is cleared without a change.
        if (!fullscreen && !m_fullscreenRequest && w != 0 && h != 0) {
            FitWindow(w, h);
            const Uint32 flags = SDL_GetWindowFlags(window);
            // Records the size only while the window is neither minimised nor maximised, so it
            // remains that of the normal window.
            if ((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) == 0) m_savedWindowSize = {w, h};
            UpdateBlitQuad();
            m_windowSize = m_clientSize;
            if (Shell::ResizeWindow) Shell::ResizeWindow(m_windowSize.width, m_windowSize.height);
            if (Shell::AfterResize) Shell::AfterResize();
        }
        m_resizeRequest = false;
    }
    if (m_fullscreenRequest) {
        // The hook reports the mode now in force. Fullscreen goes back to 1280 x 720, which the
        // fit then scales to the monitor; a window takes its client size as it is.
        if (fullscreen) {
            m_windowSize = {1280, 720};
        } else {
            std::uint32_t w = 0, h = 0;
            ReadClientSize(&w, &h);
            m_clientSize = {w, h};
            m_windowSize = m_clientSize;
        }
        // The fit has to come first, because UpdateBlitQuad divides the image size by the monitor
        // size that it works out.
        FitFullscreen();
        UpdateBlitQuad();
        if (Shell::ResizeWindow) Shell::ResizeWindow(m_windowSize.width, m_windowSize.height);
        if (Shell::AfterResize) Shell::AfterResize();
        m_fullscreenRequest = false;
    }

    // Blit the screen target onto the window. The window's rows run bottom-up, so this one pass
    // uses the lower-left origin.
    const Graphics::Size area = fullscreen ? m_monitorSize : m_clientSize;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glViewportIndexedf(0, 0, 0, static_cast<float>(area.width), static_cast<float>(area.height));
    glScissorIndexed(0, 0, 0, static_cast<GLsizei>(area.width), static_cast<GLsizei>(area.height));
    // Set directly in GL, because blending, tests and colour masks from the last draw would
    // otherwise spoil the clear and the blit.
    for (GLuint i = 0; i < 8; ++i) {
        glDisablei(GL_BLEND, i);
        glColorMaski(i, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    ForgetBindings();
    const GLfloat black[4] = {0, 0, 0, 0};
    glClearBufferfv(GL_COLOR, 0, black);
    // Without a screen target the window is simply left black.
    if (m_screenTarget != nullptr && m_screenTarget->texture != 0) {
        glUseProgramStages(m_pipeline, GL_VERTEX_SHADER_BIT,
                           m_blitVertexShader ? m_blitVertexShader->program : 0);
        glUseProgramStages(m_pipeline, GL_FRAGMENT_SHADER_BIT,
                           m_blitPixelShader ? m_blitPixelShader->program : 0);
        glBindTextureUnit(0, m_screenTarget->view);
        glBindSampler(0, SamplerFor(SamplerDesc{}, false));
        const GLuint vao = m_vertexArrays[2];
        // Vertex array 2 is used nowhere else, so its buffers can be set each frame without
        // entering them in the stream cache. 36 is the size of BlitVertex.
        glVertexArrayVertexBuffer(vao, 0, m_blitQuad->buffer, 0, 36);
        glVertexArrayElementBuffer(vao, m_sequentialIndices->buffer);
        glBindVertexArray(vao);
        glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, nullptr);
    }
    // Read before the swap, because the back buffer's contents are undefined after it. A request
    // serves one frame: both pointers are cleared, and the caller's vector must live until then.
    if (m_captureOut != nullptr) {
        m_captureOut->assign(static_cast<std::size_t>(area.width) * area.height * 4, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(m_windowBuffer);
        glReadPixels(0, 0, static_cast<GLsizei>(area.width), static_cast<GLsizei>(area.height), GL_RGBA,
                     GL_UNSIGNED_BYTE, m_captureOut->data());
        // Rows come bottom-up from the window; hand them over top row first.
        const std::size_t row = static_cast<std::size_t>(area.width) * 4;
        // Swaps each row with its partner from the other end: of 5 rows, 0 with 4 and 1 with 3,
        // while the middle one stays.
        for (std::uint32_t y = 0; y < area.height / 2; ++y)
            std::swap_ranges(m_captureOut->begin() + static_cast<std::ptrdiff_t>(y * row),
                             m_captureOut->begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                             m_captureOut->begin() +
                                 static_cast<std::ptrdiff_t>((area.height - 1 - y) * row));
        if (m_captureSize) *m_captureSize = area;
        m_captureOut = nullptr;
        m_captureSize = nullptr;
    }
    SDL_GL_SwapWindow(window);
    // Back to the upper-left origin that all other passes draw with. The movie conversions follow
    // directly after this, and without it their pictures would come out upside down.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
}

void CGraphics::CaptureNextPresent(std::vector<std::uint8_t>* out, Graphics::Size* size) {
    ScopedLock lock(*this);
    m_captureOut = out;
    m_captureSize = size;
}

void CGraphics::ResetStates() {
    ScopedLock lock(*this);
    // Opens the write mask of targets 0 to 2, selects back-face culling and empties the texture
    // and buffer slots; other states carry over into the next frame. The delayed releases are
    // flushed after that, when those slots no longer name anything.
    SetRenderState(4, 15, -1, 0, 0, 0);
    SetRenderState(10, 2, 0, 0, 0, 0);
    m_stageTextures.fill(nullptr);
    m_boundBuffers.fill(nullptr);
    FlushReleaseLists();
}

void CGraphics::EndFrame() {
    // Waiting uploads go in before the picture is shown. Conversions run after the present, so a
    // movie picture converted now can be seen in the next frame at the earliest, and the reset
    // then clears the bindings they left. Off the device thread only the reset and the hooks run.
    Lock();
    if (OnDeviceThread()) {
        ServePending();
        Flip();
        RunConversionPasses();
    }
    ResetStates();
    Unlock();
    // The hooks run without the lock, so that other threads can reach the device while this one
    // steps or waits.
    if (Shell::FrameStep) Shell::FrameStep();
    if (Shell::WaitAfterPresent) Shell::WaitAfterPresent();
}

void CGraphics::ResizeScreen(std::uint32_t width, std::uint32_t height) {
    ScopedLock lock(*this);
    // The new size must be set before the targets are made, since both creation calls read it. The
    // old targets are handed to the delayed release before their pointers are overwritten.
    Graphics::ScreenWidth = width;
    Graphics::ScreenHeight = height;
    ReleaseRenderTargetLater(m_screenTarget);
    m_screenTarget = CreateScreenRenderTarget(FormatFlag::Rgba8);
    ReleaseDepthBufferLater(m_screenDepth);
    m_screenDepth = CreateScreenDepthBuffer();
}

} // namespace Kernel
