// The graphics device over OpenGL 4.3+ core, on the SDL window's context: creation, states,
// drawing and the frame end.
#include "kernel/platform/GLGraphics.h"

#include "kernel/app/ErrorReport.h"
#include "kernel/platform/GLHelpers.h"
#include "kernel/platform/GLShaderSources.h"
#include "kernel/platform/GraphicsShell.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Kernel::Platform {

using namespace GLHelpers;
namespace Shell = GraphicsShell;

// ---------------------------------------------------------------------------------------------
// Creation and destruction

GLGraphics::GLGraphics(void* sdlWindow) : m_window(sdlWindow) {
    // The version attributes must be set before the context is created, as SDL reads them then.
    // 4.5 core is tried first; if that fails, only the minor version changes to 3 and the same
    // window is tried again.
    SDL_Window* window = static_cast<SDL_Window*>(m_window);
    if (window == nullptr) KERNEL_FATAL("SDL_GL_CreateContext() error.\n");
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
    {
        // The device calls OpenGL 4.5's direct state access and clip control. Without them the first
        // calls would fail and their errors be reported under later calls' names: the player is told
        // what the driver lacks instead.
        GLint major = 0, minor = 0, extensions = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
        const std::string missing = MissingExtensions(major, minor, [extensions](const char* name) {
            for (GLint i = 0; i < extensions; ++i) {
                const auto* offered = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
                if (offered && std::strcmp(offered, name) == 0) return true;
            }
            return false;
        });
        if (!missing.empty())
            KERNEL_FATAL(
                "OpenGL 4.5 is needed, or 4.3 with GL_ARB_direct_state_access and GL_ARB_clip_control: "
                "the driver offers OpenGL %d.%d without %s.\n",
                int(major), int(minor), missing.c_str());
    }
    SDL_GL_SetSwapInterval(0); // frames are paced by the pacing thread, never by the display

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    m_maxTextureSize = std::min<std::uint32_t>(16384, static_cast<std::uint32_t>(std::max(maxSize, 1)));
    GLint maxLayers = 0;
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers);
    m_maxArrayLayers = static_cast<std::uint32_t>(std::max(maxLayers, 1));
    GLint alignment = 256;
    // Ranges bound with glBindBufferRange must start at a multiple of this value. The variable
    // starts at 256, which stands if the driver writes nothing, and results under 16 are raised to
    // 16.
    glGetIntegerv(GL_SHADER_STORAGE_BUFFER_OFFSET_ALIGNMENT, &alignment);
    m_storageAlignment = static_cast<std::uint32_t>(std::max(alignment, 16));

    // Depth runs 0..1 and row 0 of every texture and target is the top row.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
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
    glCreateProgramPipelines(1, &m_pipeline);
    glBindProgramPipeline(m_pipeline);
    // The vertex arrays are picked by index: DrawIndexed takes 0, 1 or 3, and Flip takes 2.
    // Entries 2 and 3 have the same four elements but stay apart, since Flip attaches buffers to
    // its array without recording that in m_bound.
    m_vertexArrays[0] = MakeVertexArray(kLayoutA, std::size(kLayoutA));
    m_vertexArrays[1] = MakeVertexArray(kLayoutB, std::size(kLayoutB));
    m_vertexArrays[2] = MakeVertexArray(kLayoutA, 4);
    m_vertexArrays[3] = MakeVertexArray(kLayoutA, 4);
    glCreateBuffers(1, &m_zeroBuffer);
    const std::uint8_t zeros[64] = {};
    glNamedBufferStorage(m_zeroBuffer, sizeof zeros, zeros, 0);

    m_blitVertexShader = CreateShader(ShaderStage::Vertex, GLShaderSources::BlitVertex,
                                      static_cast<std::uint32_t>(std::strlen(GLShaderSources::BlitVertex)));
    m_blitPixelShader = CreateShader(ShaderStage::Pixel, GLShaderSources::BlitPixel,
                                     static_cast<std::uint32_t>(std::strlen(GLShaderSources::BlitPixel)));

    m_screenTarget = CreateScreenRenderTarget(FormatFlag::Rgba8);
    m_screenDepth = CreateScreenDepthBuffer();

    // Holds 0, 1, 2 up to 65535, the full range of a 16-bit index. DrawIndexed falls back on it
    // when no index buffer is bound, and its count limits such draws to the first 65536 vertices.
    m_sequentialIndices = CreateBuffer(4, 65536);
    auto* indices = static_cast<std::uint16_t*>(LockBufferAddress(m_sequentialIndices));
    for (std::uint32_t i = 0; i < 65536; ++i)
        indices[i] = static_cast<std::uint16_t>(i);
    UnlockBufferAddress(m_sequentialIndices);

    m_blitQuad = CreateBuffer(0, 4);
    UpdateBlitQuad();
    m_targets[0] = m_screenTarget;
    m_depthTarget = m_screenDepth;

    m_fullscreenQuad = CreateBuffer(0, 4);
    auto* quad = static_cast<BlitVertex*>(LockBufferAddress(m_fullscreenQuad));
    // Each row is x, y, u, v in strip order: top left, bottom left, top right, bottom right.
    // Corners at -1 and 1 cover the whole viewport, and v is 0 at the top because row 0 is the top
    // row.
    const float corners[4][4] = {{-1, 1, 0, 0}, {-1, -1, 0, 1}, {1, 1, 1, 0}, {1, -1, 1, 1}};
    for (int i = 0; i < 4; ++i)
        quad[i] = BlitVertex{
            {corners[i][0], corners[i][1], 0}, {0, 0, 0}, 0xFFFFFFFFu, {corners[i][2], corners[i][3]}};
    UnlockBufferAddress(m_fullscreenQuad);

    // The order matters: a Conversion's program number is the index into this array, 0 for the
    // opaque shader and 1 for the keyed one.
    m_conversionShaders[0] =
        CreateShader(ShaderStage::Pixel, GLShaderSources::ConvertOpaque,
                     static_cast<std::uint32_t>(std::strlen(GLShaderSources::ConvertOpaque)));
    m_conversionShaders[1] =
        CreateShader(ShaderStage::Pixel, GLShaderSources::ConvertKeyed,
                     static_cast<std::uint32_t>(std::strlen(GLShaderSources::ConvertKeyed)));
}

// Releases objects while the context is still current, as glDelete calls need one, and deletes the
// context last. Textures and buffers go through the deferred release lists, which are flushed
// before framebuffers, samplers and vertex arrays are deleted directly.
GLGraphics::~GLGraphics() {
    ScopedLock lock(*this);
    for (ShaderHandle*& s : m_conversionShaders) {
        ReleaseShader(s);
        s = nullptr;
    }
    ReleaseBufferLater(m_sequentialIndices);
    m_sequentialIndices = nullptr;
    FlushReleaseLists();
    FlushReleaseLists();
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
// Targets, states and drawing

void GLGraphics::SetRenderState(std::uint32_t number, std::int32_t v1, std::int32_t v2, std::int32_t v3,
                               std::int32_t v4, std::int32_t v5) {
    // Only the wanted state is recorded here. Nothing reaches OpenGL until a draw compares it with
    // what was last applied, in ApplyStates, or looks up a sampler, in SamplerFor. Unknown numbers
    // and targets or slots out of range are ignored.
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
        m_callbackBlock = {v1 != 0, u(v2), u(v3)};
        break;
    // Bits 0 to 3 are red, green, blue and alpha. With v1 7 and v2 -1, targets 0..2 write colour
    // and keep their alpha, and targets 3..7 stay as they were.
    case 4:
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
    // A value outside 0..2 leaves the mode as it is. 0 culls nothing, 1 front faces and 2 back
    // faces, as ApplyStates reads them.
    case 10:
        if (v1 >= 0 && v1 <= 2) m_cullMode = u(v1);
        break;
    case 11:
        if (v3 >= 0 && v3 < 4) {
            m_samplers[static_cast<std::size_t>(v3)].addressU = u(v1);
            m_samplers[static_cast<std::size_t>(v3)].addressV = u(v2);
        }
        break;
    // Only 1 means linear; any other value means nearest. The mip filter follows the minifying
    // one, so v1 1 ends up as GL_LINEAR_MIPMAP_LINEAR and v1 0 as GL_NEAREST_MIPMAP_NEAREST.
    case 12:
        if (v3 >= 0 && v3 < 4) {
            SamplerDesc& s = m_samplers[static_cast<std::size_t>(v3)];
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

// Sends target changes outside a draw. Bit 0 asks for the render targets; bit 1 or bit 2 asks for
// viewport and scissor together, so flags 4 checks both. Values equal to those in m_bound are not
// sent again.
void GLGraphics::ApplyTargets(std::uint32_t flags) {
    ScopedLock lock(*this);
    if (flags & 1) ApplyRenderTargets();
    if (flags & 6) ApplyViewportScissor();
}

// Drops the record of what OpenGL holds, for use after calls that went round it. With m_stateKnown
// false, the next ApplyStates sends every blend, depth, stencil and cull setting.
void GLGraphics::ForgetBindings() {
    m_bound = Bindings{};
    // A stride of 0 is a real value, used with the zero buffer, so it can't mark a stream as
    // unknown; ~0 does, and the next draw attaches its buffers again.
    for (auto& layout : m_bound.streams)
        for (auto& stream : layout)
            stream[0] = stream[1] = ~0u;
    m_stateKnown = false;
}

void GLGraphics::ApplyViewportScissor() {
    if (std::memcmp(m_bound.viewport, m_viewport, sizeof m_viewport) != 0) {
        glViewportIndexedf(0, m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
        glDepthRangeIndexed(0, 0.0, 1.0);
        std::memcpy(m_bound.viewport, m_viewport, sizeof m_viewport);
    }
    if (std::memcmp(m_bound.scissor, m_scissor, sizeof m_scissor) != 0) {
        // The scissor is kept as left, top, right, bottom, but OpenGL takes a size: 10, 20, 110,
        // 70 becomes a 100 by 50 box at 10, 20. A reversed box is held at size 0, as OpenGL
        // rejects negative sizes.
        glScissorIndexed(0, m_scissor[0], m_scissor[1], std::max(0, m_scissor[2] - m_scissor[0]),
                         std::max(0, m_scissor[3] - m_scissor[1]));
        std::memcpy(m_bound.scissor, m_scissor, sizeof m_scissor);
    }
}

// Turns the wanted targets into a framebuffer object and binds it. Framebuffers are cached by the
// texture names they hold, colour in key 0..2 and depth in key 3, so a set of targets seen before
// costs a search and at most one bind.
void GLGraphics::ApplyRenderTargets() {
    // Targets are bound from index 0 without gaps, as they are collected.
    Framebuffer wanted;
    std::uint32_t count = 0;
    std::array<TextureHandle*, 3> colour{};
    // With targets A, none, B the attachments are 0 for A and 1 for B. ClearTargets numbers its
    // clears by the same rule, so a change here must be made there too. The texture name is read
    // only after ServeTexture.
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
    if (count == 0 && depth == nullptr) {
        if (m_bound.framebuffer != 0) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        m_bound.framebuffer = 0;
        return;
    }
    auto it = std::find_if(m_framebuffers.begin(), m_framebuffers.end(),
                           [&](const Framebuffer& f) { return f.key == wanted.key; });
    if (it == m_framebuffers.end()) {
        glCreateFramebuffers(1, &wanted.name);
        GLenum buffers[3] = {GL_NONE, GL_NONE, GL_NONE};
        for (std::uint32_t i = 0; i < count; ++i) {
            // An array texture is attached by its layer 0 alone; attaching it whole would make the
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

// Searches the samplers made so far and creates one on a miss. The key is the adjusted copy, so
// descriptions for integer textures that differ only in their filters share one sampler.
std::uint32_t GLGraphics::SamplerFor(const SamplerDesc& desc, bool integerTexture) {
    SamplerDesc key = desc;
    if (integerTexture)
        key.minFilter = key.magFilter = key.mipFilter = 0; // integer texels are never filtered
    for (auto& entry : m_samplerObjects)
        if (entry.first == key) return entry.second;
    GLuint sampler = 0;
    glCreateSamplers(1, &sampler);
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

// Brings blend, depth, stencil and cull state in line with the wanted values. A group equal to the
// last one applied is skipped, unless m_stateKnown is false; then all are sent. The flag goes back
// to true only at the end, once no group can still be out of step.
void GLGraphics::ApplyStates() {
    if (!m_stateKnown || !(m_blend == m_appliedBlend)) {
        for (GLuint i = 0; i < 8; ++i) {
            const BlendTargetDesc& t = m_blend.targets[i];
            const BlendTargetDesc& a = m_appliedBlend.targets[i];
            if (m_stateKnown && t == a) continue;
            if (t.enable)
                glEnablei(GL_BLEND, i);
            else
                glDisablei(GL_BLEND, i);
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

void GLGraphics::Draw(std::uint32_t type, std::uint32_t count, std::uint32_t first) {
    DrawIndexed(type, count, first, true, !SkipsThisDraw());
}

// Does one draw in a fixed order: callback, streams taken, targets and states applied, shaders,
// views, vertex and index buffers, then the draw call. With rasterise false all but the final call
// still happens, so bindings are consumed and textures served as for a visible draw. A call from
// another thread returns at once and consumes nothing.
void GLGraphics::DrawIndexed(std::uint32_t type, std::uint32_t count, std::uint32_t first, bool callback,
                             bool rasterise) {
    if (!OnDeviceThread()) return;
    ServePending();
    // Runs before the bindings are copied and the states applied, so what it sets counts for this
    // draw.
    if (callback && m_drawCallback != nullptr) m_drawCallback(m_drawCallbackData, &m_callbackBlock);

    // The vertex streams and the index buffer are consumed by this draw.
    std::array<BufferHandle*, 8> buffers = m_boundBuffers;
    GLuint vao = 0;
    std::uint32_t firstKind = 0, streams = 0;
    std::uint32_t layout = 0;
    // Slot 0 decides the layout: with it, slots 0..3 are the streams; without it, slot 5 starts a
    // set of three in slots 5..7. If both are bound, slot 0 wins and slots 5..7 stay bound for a
    // later draw.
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
    // The chosen slots are emptied before the returns below, so a draw that is given up later
    // can't leave its streams to the next one.
    for (std::uint32_t k = firstKind; k < firstKind + streams; ++k)
        m_boundBuffers[k] = nullptr;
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
    if (m_vertexShader == nullptr) return;

    for (GLuint i = 0; i < 2; ++i) {
        const ShaderView& v = m_vertexViews[i];
        if (v.buffer != nullptr)
            glBindBufferRange(GL_SHADER_STORAGE_BUFFER, i, v.buffer->buffer, v.offset, v.size);
    }
    for (GLuint i = 0; i < 4; ++i) {
        const ShaderView& v = m_pixelViews[i];
        TextureHandle* stage = m_stageTextures[i];
        if (v.buffer != nullptr) {
            // Structured data of pixel slot 3 sits at binding 3; other slots use the bindings after it.
            glBindBufferRange(GL_SHADER_STORAGE_BUFFER, i == 3 ? 3 : 4 + i, v.buffer->buffer, v.offset,
                              v.size);
            continue;
        }
        // A view's own texture comes before the stage texture of the same slot. With neither, view
        // 0 unbinds the unit, so the shader can't read a texture left by an earlier draw.
        const TextureHandle* texture = v.texture != nullptr ? v.texture : stage;
        if (texture != nullptr && texture->texture == 0) ServeTexture(const_cast<TextureHandle*>(texture));
        const std::uint32_t view = texture != nullptr ? texture->view : 0;
        if (m_bound.textures[i] != view) glBindTextureUnit(i, view);
        m_bound.textures[i] = view;
        // Sampling follows the stage texture and its format, even where a view supplies the
        // texels. Without a stage texture sampler 0 is bound, and OpenGL then uses the parameters
        // stored in the texture itself.
        const std::uint32_t sampler =
            stage != nullptr ? SamplerFor(m_samplers[i], IsIntegerFormat(stage->format)) : 0;
        if (m_bound.samplers[i] != sampler) glBindSampler(i, sampler);
        m_bound.samplers[i] = sampler;
    }

    for (std::uint32_t s = 0; s < streams; ++s) {
        BufferHandle* b = buffers[firstKind + s];
        if (b != nullptr) ServeBuffer(b);
        // A missing stream reads the zero buffer with stride 0, so each vertex fetches the same
        // zero bytes. The elements of such a stream must lie within the buffer's 64 bytes.
        const std::uint32_t name = b != nullptr ? b->buffer : m_zeroBuffer;
        const std::uint32_t stride = b != nullptr ? b->stride : 0;
        std::uint32_t* bound = m_bound.streams[layout][s];
        // Buffer attachments belong to the vertex array object, so they are recorded per layout
        // and still hold after another array was bound.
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
    // A range past the end of the index buffer draws nothing at all, not a shortened part. With
    // the sequential buffer, 12 indices from first 65524 end at 65536 and just fit; from 65530
    // they would end at 65542 and the draw is dropped. First counts indices, so 6 becomes byte
    // offset 12 below.
    if (indexCount == 0 || first + indexCount > indices->count || !rasterise) return;
    // Index i of the sequential buffer is vertex i: such draws go without an index buffer.
    if (indices == m_sequentialIndices)
        glDrawArrays(Topology(type), static_cast<GLint>(first), static_cast<GLsizei>(indexCount));
    else
        glDrawElements(Topology(type), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * 2));
}

// Clears the targets directly with glClearBuffer calls, without the draw path. These calls obey
// the scissor and the write masks, so both are opened first; the final ForgetBindings makes the
// next draw send the wanted masks again.
void GLGraphics::ClearTargets(std::uint32_t flags, std::uint32_t color, float depth, std::uint32_t stencil) {
    if (!OnDeviceThread() || SkipsRasterising()) return;
    ApplyRenderTargets();
    // A clear fills whole targets: no scissor, every channel.
    glDisable(GL_SCISSOR_TEST);
    if (flags & Graphics::ClearColor) {
        float rgba[4];
        ColorToFloats(color, rgba);
        GLint index = 0;
        // Index moves on only for a target that has a texture, not for each slot, to match the
        // packed attachments.
        for (TextureHandle* t : m_targets) {
            if (t == nullptr || t->texture == 0) continue;
            glColorMaski(static_cast<GLuint>(index), GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            if (IsIntegerFormat(t->format)) {
                // Integer targets take the colour bytes as integers, signed ones through their own call.
                const GLuint values[4] = {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF,
                                          color >> 24};
                if (ToGL(t->format).type == GL_BYTE || ToGL(t->format).type == GL_SHORT ||
                    ToGL(t->format).type == GL_INT) {
                    const GLint signedValues[4] = {
                        static_cast<GLint>(values[0]), static_cast<GLint>(values[1]),
                        static_cast<GLint>(values[2]), static_cast<GLint>(values[3])};
                    glClearBufferiv(GL_COLOR, index, signedValues);
                } else {
                    glClearBufferuiv(GL_COLOR, index, values);
                }
            } else {
                glClearBufferfv(GL_COLOR, index, rgba);
            }
            ++index;
        }
    }
    if ((flags & (Graphics::ClearDepth | Graphics::ClearStencil)) != 0 && m_depthTarget != nullptr) {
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
    ForgetBindings();
}

// ---------------------------------------------------------------------------------------------
// Movie conversion passes

void GLGraphics::RunConversionPasses() {
    // Draws each queued movie frame into its target as a quad over the whole viewport, then
    // empties the queue. It works through the device's ordinary members, so the first colour
    // target, the depth target and both shaders are saved here and put back at the end.
    if (m_conversions.empty()) return;
    TextureHandle* savedTarget = m_targets[0];
    TextureHandle* savedDepth = m_depthTarget;
    const ShaderHandle* savedVertex = m_vertexShader;
    const ShaderHandle* savedPixel = m_pixelShader;
    m_depthTarget = nullptr;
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
        // Bound again for each pass, since DrawIndexed takes its streams off the slots. The draw
        // leaves out the callback and passes true for rasterise, so a conversion is carried out
        // even where ordinary draws are being skipped.
        SetBuffer(m_fullscreenQuad);
        // The blit vertex shader reads layout C: the first stream of layout A.
        DrawIndexed(3, 2, 0, false, true);
        // The movie's decoder thread reads the count as it runs.
        if (c.counter != nullptr) std::atomic_ref<std::uint32_t>(*c.counter).fetch_add(1);
    }
    m_vertexShader = savedVertex;
    m_pixelShader = savedPixel;
    m_targets[0] = savedTarget;
    m_depthTarget = savedDepth;
    m_conversions.clear();
}

// ---------------------------------------------------------------------------------------------
// Window fit and the frame end

void GLGraphics::FitFullscreen() {
    // Finds the largest image with the window's proportions that fits the monitor. Width is tried
    // first: 1280 by 720 on 1920 by 1200 scales by 1.5 to 1920 by 1080. If that is too high, the
    // height decides: 1024 by 768 on 1920 by 1080 would be 1440 high at 1.875, so 1.40625 gives
    // 1440 by 1080.
    Graphics::Rect rect;
    GetMonitorRect(&rect);
    m_monitorSize = {static_cast<std::uint32_t>(rect.right - rect.left),
                     static_cast<std::uint32_t>(rect.bottom - rect.top)};
    const double w = m_windowSize.width, h = m_windowSize.height;
    // Avoids a division by zero; the monitor size is already updated, but the image size keeps its
    // earlier value.
    if (w == 0 || h == 0) return;
    double s = m_monitorSize.width / w;
    if (!(m_monitorSize.height >= std::trunc(h * s))) s = m_monitorSize.height / h;
    m_fullscreenImageSize = {static_cast<std::uint32_t>(std::trunc(w * s)),
                             static_cast<std::uint32_t>(std::trunc(h * s))};
}

bool GLGraphics::GetMonitorRect(Graphics::Rect* out) {
    if (out == nullptr) return false;
    SDL_Window* window = static_cast<SDL_Window*>(m_window);
    SDL_Rect bounds{};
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

void GLGraphics::ReadClientSize(std::uint32_t* w, std::uint32_t* h) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &width, &height);
    *w = static_cast<std::uint32_t>(std::max(width, 0));
    *h = static_cast<std::uint32_t>(std::max(height, 0));
}

// Centres the picture by shrinking the quad; x and y are its share of the area. A 1440 by 1080
// picture on a 1920 by 1080 monitor gives x 0.75 and y 1, leaving bars 240 pixels wide at each
// side. An unknown size leaves the share at 1, which fills the area. It must run again whenever
// one of these sizes changes.
void GLGraphics::UpdateBlitQuad() {
    const bool fullscreen = Shell::IsFullscreen && Shell::IsFullscreen();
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

// Ends the frame in a fixed order: a waiting resize, a waiting fullscreen switch, the blit of the
// screen target, a capture if one was asked for, and the swap. Sizes are settled first so that the
// blit uses the new quad and area.
void GLGraphics::Flip() {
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
        // A resize is acted on only in windowed mode, with no switch waiting and a size above 0.
        // Otherwise the request is dropped; a waiting switch reads the sizes itself.
        if (!fullscreen && !m_fullscreenRequest && w != 0 && h != 0) {
            FitWindow(w, h);
            const Uint32 flags = SDL_GetWindowFlags(window);
            if ((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) == 0) m_savedWindowSize = {w, h};
            UpdateBlitQuad();
            m_windowSize = m_clientSize;
            if (Shell::ResizeWindow) Shell::ResizeWindow(m_windowSize.width, m_windowSize.height);
            if (Shell::AfterResize) Shell::AfterResize();
        }
        m_resizeRequest = false;
    }
    if (m_fullscreenRequest) {
        // Fullscreen uses a fixed window size of 1280 by 720, scaled to the monitor; windowed mode
        // takes the client size. It has to be set before FitFullscreen, whose result
        // UpdateBlitQuad then reads.
        if (fullscreen) {
            m_windowSize = {1280, 720};
        } else {
            std::uint32_t w = 0, h = 0;
            ReadClientSize(&w, &h);
            m_clientSize = {w, h};
            m_windowSize = m_clientSize;
        }
        FitFullscreen();
        UpdateBlitQuad();
        if (Shell::ResizeWindow) Shell::ResizeWindow(m_windowSize.width, m_windowSize.height);
        if (Shell::AfterResize) Shell::AfterResize();
        m_fullscreenRequest = false;
    }

    // A frame drawn on demand that is not asked for shows nothing new; a capture of a picture that
    // lacks skipped draws is refused.
    if (SkipsRasterising() || RefusesCapture()) return;
    // Blit the screen target onto the window. The window's rows run bottom-up, so this one pass
    // uses the lower-left origin.
    const Graphics::Size area = fullscreen ? m_monitorSize : m_clientSize;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glViewportIndexedf(0, 0, 0, static_cast<float>(area.width), static_cast<float>(area.height));
    glScissorIndexed(0, 0, 0, static_cast<GLsizei>(area.width), static_cast<GLsizei>(area.height));
    // The clear below obeys the colour masks and the blit obeys all of these states, so leftovers
    // from the last draw must go. They are set without updating the applied records, hence the
    // ForgetBindings that follows.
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
    if (m_screenTarget != nullptr && m_screenTarget->texture != 0) {
        glUseProgramStages(m_pipeline, GL_VERTEX_SHADER_BIT,
                           m_blitVertexShader ? m_blitVertexShader->program : 0);
        glUseProgramStages(m_pipeline, GL_FRAGMENT_SHADER_BIT,
                           m_blitPixelShader ? m_blitPixelShader->program : 0);
        glBindTextureUnit(0, m_screenTarget->view);
        glBindSampler(0, SamplerFor(SamplerDesc{}, false));
        const GLuint vao = m_vertexArrays[2];
        // Attached on each blit, as m_bound doesn't track this array. The stride 36 is one
        // BlitVertex: 12 bytes of position, 12 for the second vector, 4 of colour and 8 of texture
        // coordinates.
        glVertexArrayVertexBuffer(vao, 0, m_blitQuad->buffer, 0, 36);
        glVertexArrayElementBuffer(vao, m_sequentialIndices->buffer);
        glBindVertexArray(vao);
        glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, nullptr);
    }
    // Read before the swap, because the back buffer's content is undefined after it. Both pointers
    // are cleared at the end, so one request gives one picture.
    if (m_captureOut != nullptr) {
        m_captureOut->assign(static_cast<std::size_t>(area.width) * area.height * 4, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(m_windowBuffer);
        glReadPixels(0, 0, static_cast<GLsizei>(area.width), static_cast<GLsizei>(area.height), GL_RGBA,
                     GL_UNSIGNED_BYTE, m_captureOut->data());
        // Rows come bottom-up from the window; hand them over top row first.
        const std::size_t row = static_cast<std::size_t>(area.width) * 4;
        // Swaps rows in pairs from the outside in: with height 5, rows 0 and 4, then 1 and 3,
        // while row 2 stays.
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
    // Back to the origin that the other passes draw with; left out, the next frame's targets would
    // be filled upside down.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
}

// Ends a frame on the device thread. Pending work is served before the flip, and conversions run
// after it, so a movie frame converted here can appear in the next picture at the earliest. They
// run even when Flip returns early.
void GLGraphics::Present() {
    if (!OnDeviceThread()) return;
    ServePending();
    Flip();
    RunConversionPasses();
}

} // namespace Kernel::Platform
