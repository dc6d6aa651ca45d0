/*
 * Keeps three vertex buffers in file-level pointers, each made when its getter is first called and
 * handed out again afterwards. A null pointer means not made yet, so release followed by another
 * call makes a new buffer.
 */
#include "graphics_core/draw/SharedBuffers.h"

#include "kernel/graphics/Graphics.h"

#include <cstring>

namespace QX2D {
namespace SharedBuffersLocal {

Kernel::BufferHandle* g_sprite = nullptr;
Kernel::BufferHandle* g_batch = nullptr;
Kernel::BufferHandle* g_line = nullptr;

// Takes the pointer by reference so that the new buffer stays in the global. Without a device, or
// when creation fails, it returns null with the slot still null, and the next call tries again.
Kernel::BufferHandle* Make(Kernel::BufferHandle*& slot, std::uint32_t count) {
    if (slot == nullptr) {
        if (Kernel::Graphics::GetObject() == nullptr) return nullptr;
        slot = Kernel::Graphics::CreateBuffer(0, count);
        if (slot == nullptr) return nullptr;
        // z and the normal are never written by the 2D draws: zero them once.
        void* p = Kernel::Graphics::LockBufferAddress(slot);
        if (p) std::memset(p, 0, static_cast<std::size_t>(count) * sizeof(SpriteVertex));
        Kernel::Graphics::UnlockBufferAddress(slot);
    }
    return slot;
}

// The slot is cleared even without a device, so no later draw gets the old pointer.
void Release(Kernel::BufferHandle*& slot) {
    if (slot && Kernel::Graphics::GetObject()) Kernel::Graphics::ReleaseBufferLater(slot);
    slot = nullptr;
}

} // namespace SharedBuffersLocal

Kernel::BufferHandle* SpriteVertexBuffer() {
    return SharedBuffersLocal::Make(SharedBuffersLocal::g_sprite, 4);
}
Kernel::BufferHandle* BatchVertexBuffer() {
    return SharedBuffersLocal::Make(SharedBuffersLocal::g_batch, kBatchVertices);
}
Kernel::BufferHandle* LineVertexBuffer() {
    return SharedBuffersLocal::Make(SharedBuffersLocal::g_line, 2);
}

void ReleaseSharedBuffers() {
    SharedBuffersLocal::Release(SharedBuffersLocal::g_sprite);
    SharedBuffersLocal::Release(SharedBuffersLocal::g_batch);
    SharedBuffersLocal::Release(SharedBuffersLocal::g_line);
}

} // namespace QX2D
