// The best-fit block layout shared by the global heap and Kernel::CAlloc.
//
// An area starts with a header-only block. Every allocation is a block with a header in front of
// its data; free space is never a block of its own but the gap behind some block. Each block also
// links to the nearest lower-addressed block that has a gap, so a search for room walks only the
// blocks that have some, from the highest address down.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Kernel {

template <std::size_t HeaderSize>
class BestFitArea {
public:
    struct Header {
        std::uint64_t used;      // header plus data, rounded to the alignment
        std::uint64_t requested; // bytes asked for
        Header* prev;
        Header* next;
        std::uint64_t gap;       // free bytes up to the next block (or the end of the area)
        Header* prevWithGap;     // the free chain
        std::uint64_t reserved[(HeaderSize - 48) / 8];
    };
    static_assert(sizeof(Header) == HeaderSize);

    // Lays out an empty area of size bytes at base (aligned to 16).
    void Init(void* base, std::uint64_t size) {
        m_base = static_cast<std::uint8_t*>(base);
        m_size = size;
        auto* first = reinterpret_cast<Header*>(m_base);
        *first = Header{};
        first->used = HeaderSize;
        first->gap = size - HeaderSize;
        m_last = first;
    }

    // Best fit with ties going to the lower address; null when no gap fits.
    // alignment must be a power of two and at least 16. Returns the new block's header too.
    void* Allocate(std::uint64_t alignment, std::uint64_t n, Header** outHeader = nullptr) {
        const std::uint64_t u = (n + alignment - 1 + HeaderSize) & ~(alignment - 1);
        if (u < n) return nullptr; // overflow
        Header* best = nullptr;
        std::uint64_t bestPad = 0;
        std::uint64_t bestLeft = ~0ull;
        for (Header* b = m_last; b; b = b->prevWithGap) {
            if (b->gap < u) continue;
            const auto start = reinterpret_cast<std::uintptr_t>(b) + b->used;
            const std::uint64_t pad = (alignment - ((start + HeaderSize) & (alignment - 1))) & (alignment - 1);
            if (b->gap < pad + u) continue;
            const std::uint64_t left = b->gap - pad - u;
            if (left <= bestLeft) {
                best = b;
                bestPad = pad;
                bestLeft = left;
                if (left == 0) break;
            }
        }
        if (!best) return nullptr;
        auto* h = reinterpret_cast<Header*>(reinterpret_cast<std::uint8_t*>(best) + best->used + bestPad);
        *h = Header{};
        h->used = u;
        h->requested = n;
        h->prev = best;
        h->next = best->next;
        h->gap = EndOf(h->next) - (reinterpret_cast<std::uint8_t*>(h) + u);
        if (best->next) best->next->prev = h;
        best->next = h;
        best->gap = bestPad;
        h->prevWithGap = bestPad > 0 ? best : best->prevWithGap;
        Header* link = h->gap > 0 ? h : h->prevWithGap;
        for (Header* x = h->next; x; x = x->next) {
            x->prevWithGap = link;
            if (x->gap > 0) break;
        }
        if (!h->next) m_last = h;
        if (outHeader) *outHeader = h;
        return reinterpret_cast<std::uint8_t*>(h) + HeaderSize;
    }

    // Gives a block back: its previous block absorbs it. Returns the absorbing block.
    Header* Free(void* data) {
        auto* h = HeaderOf(data);
        Header* b = h->prev;
        b->next = h->next;
        b->gap = EndOf(h->next) - (reinterpret_cast<std::uint8_t*>(b) + b->used);
        if (h->next) h->next->prev = b;
        for (Header* x = b->next; x; x = x->next) {
            x->prevWithGap = b;
            if (x->gap > 0) break;
        }
        if (!b->next) m_last = b;
        return b;
    }

    static Header* HeaderOf(void* data) {
        return reinterpret_cast<Header*>(static_cast<std::uint8_t*>(data) - HeaderSize);
    }
    bool Contains(const void* p) const {
        const auto* q = static_cast<const std::uint8_t*>(p);
        return m_base && q >= m_base && q < m_base + m_size;
    }
    Header* First() const { return reinterpret_cast<Header*>(m_base); }
    Header* Last() const { return m_last; }
    std::uint8_t* Base() const { return m_base; }
    std::uint64_t Size() const { return m_size; }

private:
    std::uint8_t* EndOf(Header* next) const {
        return next ? reinterpret_cast<std::uint8_t*>(next) : m_base + m_size;
    }

    std::uint8_t* m_base = nullptr;
    std::uint64_t m_size = 0;
    Header* m_last = nullptr;
};

} // namespace Kernel
