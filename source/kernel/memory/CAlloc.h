// Kernel::CAlloc: a best-fit allocator over one block taken from the global heap, with 64-byte
// block headers. Its lock is a recursive lock of its own (a locked allocator), taken for nothing
// but its own lists, so that allocations never wait for the scheduler's passes.
#pragma once

#include "kernel/memory/BestFitArea.h"
#include "kernel/thread/CSemaphoreSuper.h"
#include "kernel/memory/kstring.h"
#include "kernel/platform/OsCriticalSection.h"

#include <cstdint>

namespace Kernel {

class CAlloc : public CSemaphoreSuper {
public:
    // Both instances search best fit; first-fit mode is never asked for, so firstFit is not kept.
    CAlloc(std::uint64_t areaSize, std::uint64_t alignment, bool firstFit, bool locked, const char* name);
    ~CAlloc() override;
    CAlloc(const CAlloc&) = delete;
    CAlloc& operator=(const CAlloc&) = delete;

    void Lock() override;
    void Unlock() override;

    // The caller holds the lock.
    void* Allocate(std::uint64_t alignment, std::uint64_t size);
    void Free(void* pointer);
    void* AllocateLocked(std::uint64_t size);
    void FreeLocked(void* pointer);

    // The gap of the block the largest-gap hint points at, read under the lock.
    std::uint64_t LargestGap();
    // The same without taking the lock (the caller holds it).
    std::uint64_t LargestGapUnlocked() const { return m_largest ? m_largest->gap : 0; }
    std::uint64_t FreeTotal() const { return m_freeTotal; }
    bool Contains(const void* pointer) const { return m_area.Contains(pointer); }
    bool IsValid() const { return m_area.Base() != nullptr; }
    const BestFitArea<64>& Area() const { return m_area; }

private:
    std::uint64_t m_alignment;
    BestFitArea<64> m_area;
    std::uint64_t m_freeTotal = 0;
    BestFitArea<64>::Header* m_largest = nullptr;
    bool m_ownsArea = true;
    bool m_locked;
    Platform::OsCriticalSection m_lock;
    std::kstring m_name;
};

} // namespace Kernel
