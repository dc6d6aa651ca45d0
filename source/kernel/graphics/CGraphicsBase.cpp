/*
 * Records the texture and buffer bindings and puts off the destruction of device objects. Work on
 * the shared state happens under the object's own lock. A queued object goes into the list chosen
 * by m_frameParity, and FlushReleaseLists switches that index before it destroys anything, so an
 * object outlives the first flush after its release and goes at the second.
 */
#include "kernel/graphics/CGraphicsBase.h"

namespace Kernel {

CGraphicsBase::CGraphicsBase() {
    // The reserved sizes are not limits: a longer list still grows, at the price of a
    // reallocation.
    for (ReleaseLists& lists : m_releaseLists) {
        lists.renderTargets.reserve(8);
        lists.depthBuffers.reserve(8);
        lists.textures.reserve(8192);
        lists.buffers.reserve(8192);
    }
}

// A stage outside m_stageTextures is ignored. The sampler settings go to the device as states 11
// (addressing) and 12 (filters), with the stage as third value.
void CGraphicsBase::SetTexture(std::uint32_t stage, TextureHandle* texture, std::uint32_t addressU,
                               std::uint32_t minFilter, std::uint32_t addressV, std::uint32_t magFilter) {
    if (stage >= m_stageTextures.size()) return;
    ScopedLock lock(*this);
    m_stageTextures[stage] = texture == Graphics::None() ? nullptr : texture;
    // An addressV of 4 means the same as addressU: 1 and 4 are sent as 1 and 1. A magFilter of 2
    // follows minFilter likewise.
    SetRenderState(11, static_cast<std::int32_t>(addressU),
                   static_cast<std::int32_t>(addressV == 4 ? addressU : addressV),
                   static_cast<std::int32_t>(stage), 0, 0);
    SetRenderState(12, static_cast<std::int32_t>(minFilter),
                   static_cast<std::int32_t>(magFilter == 2 ? minFilter : magFilter),
                   static_cast<std::int32_t>(stage), 0, 0);
}

void CGraphicsBase::SetBuffers(const std::vector<BufferHandle*>& buffers) {
    // SetBuffer takes this lock again, so it must be re-entrant. Holding it here keeps other
    // threads from seeing half of the set bound.
    ScopedLock lock(*this);
    for (BufferHandle* buffer : buffers)
        SetBuffer(buffer);
}

// The buffer's own kind picks its slot. Null is ignored, so this call cannot unbind a slot.
void CGraphicsBase::SetBuffer(BufferHandle* buffer) {
    if (buffer == nullptr || buffer->kind >= m_boundBuffers.size()) return;
    ScopedLock lock(*this);
    m_boundBuffers[buffer->kind] = buffer;
}

BufferHandle* CGraphicsBase::GetBuffer(std::uint32_t kind) {
    if (kind >= m_boundBuffers.size()) return nullptr;
    ScopedLock lock(*this);
    return m_boundBuffers[kind];
}

void CGraphicsBase::ReleaseRenderTargetLater(TextureHandle* texture) {
    ScopedLock lock(*this);
    // The ownership test and the push share one lock, so the answer still holds when the object is
    // queued. Null is dropped without a report.
    if (!Owns(texture)) {
        if (texture) NoteForeignRelease("Kernel::CGraphics::ReleaseRenderTargetLater", texture);
        return;
    }
    m_releaseLists[m_frameParity].renderTargets.push_back(texture);
}

void CGraphicsBase::ReleaseDepthBufferLater(TextureHandle* texture) {
    ScopedLock lock(*this);
    if (!Owns(texture)) {
        if (texture) NoteForeignRelease("Kernel::CGraphics::ReleaseDepthBufferLater", texture);
        return;
    }
    m_releaseLists[m_frameParity].depthBuffers.push_back(texture);
}

void CGraphicsBase::ReleaseTextureLater(TextureHandle* texture) {
    ScopedLock lock(*this);
    if (!Owns(texture)) {
        if (texture) NoteForeignRelease("Kernel::CGraphics::ReleaseTextureLater", texture);
        return;
    }
    m_releaseLists[m_frameParity].textures.push_back(texture);
}

void CGraphicsBase::ReleaseBufferLater(BufferHandle* buffer) {
    ScopedLock lock(*this);
    if (!Owns(buffer)) {
        if (buffer) NoteForeignRelease("Kernel::CGraphics::ReleaseBufferLater", buffer);
        return;
    }
    m_releaseLists[m_frameParity].buffers.push_back(buffer);
}

void CGraphicsBase::SetDrawCallback(Graphics::DrawCallback function, void* data) {
    ScopedLock lock(*this);
    m_drawCallback = function;
    m_drawCallbackData = data;
}

void CGraphicsBase::FlushReleaseLists() {
    ScopedLock lock(*this);
    // With parity 0, releases fill list 0. This flush turns to 1 and empties list 1; the next one
    // returns to 0 and empties list 0.
    m_frameParity ^= 1;
    ReleaseLists& lists = m_releaseLists[m_frameParity];
    for (TextureHandle* t : lists.renderTargets)
        if (t) ReleaseRenderTarget(t);
    // Clearing keeps the capacity, and stops these handles from being released again two flushes
    // later.
    lists.renderTargets.clear();
    for (TextureHandle* t : lists.depthBuffers)
        if (t) ReleaseDepthBuffer(t);
    lists.depthBuffers.clear();
    for (TextureHandle* t : lists.textures)
        if (t) ReleaseTexture(t);
    lists.textures.clear();
    for (BufferHandle* b : lists.buffers)
        if (b) ReleaseBuffer(b);
    lists.buffers.clear();
}

} // namespace Kernel
