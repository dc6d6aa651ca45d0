/*
 * Serves blocks out of one heap area while tracking its free bytes and a hint to a block with a
 * large gap. Allocate and Free take no lock; the Locked variants wrap them in Lock and Unlock,
 * which do nothing unless the object was made locked.
 */
#include "kernel/memory/CAlloc.h"

#include "kernel/memory/GlobalHeap.h"

namespace Kernel {

CAlloc::CAlloc(std::uint64_t areaSize, std::uint64_t alignment, bool /*firstFit*/, bool locked,
               const char* name)
    : m_alignment(alignment < 16 ? 16 : alignment), m_locked(locked),
      m_name(std::string_view(name ? name : "")) {
    void* area = QX::HeapAllocAligned(16, areaSize);
    if (area) {
        m_area.Init(area, areaSize);
        // The area's opening header-only block takes 64 bytes.
        m_freeTotal = areaSize - 64;
        m_largest = m_area.First();
    }
}

CAlloc::~CAlloc() {
    if (m_ownsArea && m_area.Base()) QX::HeapFree(m_area.Base());
}

void CAlloc::Lock() {
    if (m_locked) m_lock.Enter();
}

void CAlloc::Unlock() {
    if (m_locked) m_lock.Leave();
}

void* CAlloc::Allocate(std::uint64_t alignment, std::uint64_t size) {
    if (!m_area.Base()) return nullptr;
    if (alignment < 16) alignment = 16;
    BestFitArea<64>::Header* h = nullptr;
    void* p = m_area.Allocate(alignment, size, &h);
    if (!p) return nullptr;
    // Counts header and rounding: 100 bytes at alignment 16 take 176. Padding before the block
    // stays counted as free.
    m_freeTotal -= h->used;
    if (h->gap > m_largest->gap) m_largest = h;
    return p;
}

void CAlloc::Free(void* pointer) {
    if (!pointer || !m_area.Contains(pointer)) return;
    const std::uint64_t used = BestFitArea<64>::HeaderOf(pointer)->used;
    const std::uint64_t oldLargest = m_largest->gap;
    // The freed header dissolves into its predecessor's gap, so a hint pointing at it must move to
    // the absorbing block.
    const bool largestGoes = m_largest == BestFitArea<64>::HeaderOf(pointer);
    BestFitArea<64>::Header* b = m_area.Free(pointer);
    m_freeTotal += used;
    if (largestGoes || b->gap > oldLargest) m_largest = b;
}

void* CAlloc::AllocateLocked(std::uint64_t size) {
    Lock();
    void* p = Allocate(m_alignment, size);
    Unlock();
    return p;
}

void CAlloc::FreeLocked(void* pointer) {
    Lock();
    Free(pointer);
    Unlock();
}

std::uint64_t CAlloc::LargestGap() {
    Lock();
    const std::uint64_t gap = LargestGapUnlocked();
    Unlock();
    return gap;
}

} // namespace Kernel
