// Size-class arenas for small requests: chunks of a fixed size taken from one block, each chunk
// serving blocks of one size class. Requests go to the first class that fits (only that one is
// tried); the first chunk of the class with room serves it.
#pragma once

#include "kernel/memory/GlobalHeap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace QX {

// The interface the process allocators are held by.
class Lockable {
public:
    virtual ~Lockable() = default;
};

template <std::size_t ChunkSize, std::size_t ChunkCount, std::size_t... Classes>
class ArenaAllocator : public Lockable {
    static constexpr std::array<std::size_t, sizeof...(Classes)> kClasses{Classes...};

public:
    struct Descriptor {
        std::uint8_t* base;
        void* freeHead;
        std::uint64_t blockSize;
        std::uint64_t blocksPerChunk;
        std::uint64_t used;
        std::uint64_t peak;
        Descriptor* next;
        // Blocks never handed out yet lie behind the free list in address order; they are taken
        // from here instead of being chained when the chunk is taken.
        std::uint64_t untouched;
    };

    ArenaAllocator() {
        m_chunks = static_cast<std::uint8_t*>(HeapAllocAligned(ChunkSize, ChunkSize * ChunkCount));
        m_descriptors = static_cast<Descriptor*>(HeapAllocAligned(16, sizeof(Descriptor) * ChunkCount));
        if (!m_chunks || !m_descriptors) return;
        for (std::size_t i = 0; i < ChunkCount; ++i) {
            *reinterpret_cast<void**>(m_chunks + i * ChunkSize) =
                i + 1 < ChunkCount ? m_chunks + (i + 1) * ChunkSize : nullptr;
            m_descriptors[i].next = i + 1 < ChunkCount ? &m_descriptors[i + 1] : nullptr;
        }
        m_freeChunk = m_chunks;
        m_freeDescriptor = m_descriptors;
    }
    ~ArenaAllocator() override {
        HeapFree(m_chunks);
        HeapFree(m_descriptors);
    }
    ArenaAllocator(const ArenaAllocator&) = delete;
    ArenaAllocator& operator=(const ArenaAllocator&) = delete;

    static constexpr std::size_t MaxSize() { return kClasses.back(); }

    // Null when the request is above the largest class or the class's chunks are used up.
    void* Allocate(std::size_t n) {
        std::size_t cls = 0;
        while (cls < kClasses.size() && kClasses[cls] < n) ++cls;
        if (cls == kClasses.size() || !m_chunks) return nullptr;
        std::lock_guard guard(m_lock);
        Descriptor* d = m_classLists[cls];
        Descriptor* tail = nullptr;
        for (; d; tail = d, d = d->next)
            if (d->used < d->blocksPerChunk) break;
        if (!d) {
            if (!m_freeChunk) return nullptr;
            auto* chunk = static_cast<std::uint8_t*>(m_freeChunk);
            m_freeChunk = *reinterpret_cast<void**>(chunk);
            d = m_freeDescriptor;
            m_freeDescriptor = d->next;
            ++m_chunksUsed;
            if (m_chunksUsed > m_chunksPeak) m_chunksPeak = m_chunksUsed;
            const std::size_t size = kClasses[cls];
            *d = Descriptor{chunk, nullptr, size, ChunkSize / size, 0, 0, nullptr, 0};
            if (tail) tail->next = d;
            else m_classLists[cls] = d;
            m_byChunk[(chunk - m_chunks) / ChunkSize] = d;
        }
        void* block = d->freeHead;
        if (block) {
            d->freeHead = *static_cast<void**>(block);
        } else {
            block = d->base + d->untouched * d->blockSize;
            ++d->untouched;
        }
        if (++d->used > d->peak) d->peak = d->used;
        return block;
    }

    // False when the pointer is not one of this arena's blocks.
    bool Free(void* p) {
        auto* q = static_cast<std::uint8_t*>(p);
        if (!m_chunks || q < m_chunks || q >= m_chunks + ChunkSize * ChunkCount) return false;
        std::lock_guard guard(m_lock);
        const std::size_t index = static_cast<std::size_t>(q - m_chunks) / ChunkSize;
        Descriptor* d = m_byChunk[index];
        if (!d) return false;
        *static_cast<void**>(p) = d->freeHead;
        d->freeHead = p;
        if (--d->used == 0) {
            for (std::size_t cls = 0; cls < kClasses.size(); ++cls) {
                if (kClasses[cls] != d->blockSize) continue;
                Descriptor** link = &m_classLists[cls];
                while (*link != d) link = &(*link)->next;
                *link = d->next;
            }
            *reinterpret_cast<void**>(d->base) = m_freeChunk;
            m_freeChunk = d->base;
            d->next = m_freeDescriptor;
            m_freeDescriptor = d;
            m_byChunk[index] = nullptr;
            --m_chunksUsed;
        }
        return true;
    }

    bool Contains(const void* p) const {
        auto* q = static_cast<const std::uint8_t*>(p);
        return m_chunks && q >= m_chunks && q < m_chunks + ChunkSize * ChunkCount;
    }
    std::size_t ChunksUsed() const { return m_chunksUsed; }
    std::size_t ChunksPeak() const { return m_chunksPeak; }

private:
    // The arena's own lock: nothing is called while it is held, so it never waits for another
    // lock, and allocations of different threads do not meet at the scheduler lock.
    std::mutex m_lock;
    std::array<Descriptor*, sizeof...(Classes)> m_classLists{};
    std::uint8_t* m_chunks = nullptr;
    void* m_freeChunk = nullptr;
    Descriptor* m_descriptors = nullptr;
    Descriptor* m_freeDescriptor = nullptr;
    std::size_t m_chunksUsed = 0;
    std::size_t m_chunksPeak = 0;
    // The descriptor of each chunk in use, so a free finds its chunk without a search.
    std::array<Descriptor*, ChunkCount> m_byChunk{};
};

using SmallAllocator = ArenaAllocator<4096, 1000, 16, 32, 64, 128, 256, 512>;
using MiddleAllocator = ArenaAllocator<65536, 300, 1024, 2048, 4096, 8192, 16384>;

} // namespace QX
