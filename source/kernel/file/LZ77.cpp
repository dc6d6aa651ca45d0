#include "kernel/file/LZ77.h"

#include "kernel/graphics/BufferSharedPtr.h"
#include "kernel/memory/GlobalHeap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace Kernel::Utility {

namespace LZ77Local {

constexpr std::uint8_t Magic[4] = {'L', 'Z', '7', '7'};
constexpr std::size_t MaxDistance = 255;
constexpr std::size_t MinCopy = 3;
constexpr std::size_t MaxCopy = 255 + MinCopy;

std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void WriteU32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

bool Fail(std::kstring* error, const char* what, std::uint64_t at) {
    if (error) {
        error->printf("LZ77 block: %s at byte %llu", what, static_cast<unsigned long long>(at));
    }
    return false;
}

struct HeapDeleter {
    void operator()(std::uint8_t* p) const { QX::HeapFree(p); }
};
using HeapBytes = std::unique_ptr<std::uint8_t, HeapDeleter>;

// Finds the writer's match without trying all 255 distances: positions are chained by a hash of
// their first three bytes (a copy is at least three bytes long), and only the chained positions
// inside the window are tried, farthest first, exactly as an exhaustive search would rank them.
class MatchFinder {
public:
    MatchFinder(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    void Insert(std::size_t pos) {
        if (pos + MinCopy > m_size) return;
        const std::uint32_t h = Hash(m_data + pos);
        m_prev[pos & WindowMask] = m_head[h];
        m_head[h] = std::uint32_t(pos + 1);
    }

    // The best length (0 when below MinCopy) at pos for a cap of at least MinCopy.
    std::size_t Find(std::size_t pos, std::size_t cap0, std::size_t& distance) {
        const std::uint8_t* target = m_data + pos;
        // Chained positions, nearest first. An entry of m_prev is overwritten only by the position
        // 256 bytes later, so every link followed inside the window is still the right one.
        std::size_t count = 0;
        for (std::uint32_t link = m_head[Hash(target)]; link != 0;) {
            const std::size_t from = link - 1;
            const std::size_t d = pos - from;
            if (d > MaxDistance) break;
            if (d >= MinCopy && std::memcmp(m_data + from, target, MinCopy) == 0) m_candidates[count++] = d;
            link = m_prev[from & WindowMask];
        }
        // Farthest first: a candidate must be strictly longer to win, and the cap min(cap0, d)
        // only shrinks as d falls, so the search ends once the best reaches it.
        std::size_t best = MinCopy - 1;
        distance = 0;
        while (count > 0) {
            const std::size_t d = m_candidates[--count];
            const std::size_t cap = std::min(cap0, d);
            if (best >= cap) break;
            const std::uint8_t* source = target - d;
            if (source[best] != target[best]) continue;
            std::size_t k = MinCopy;
            while (k < cap && source[k] == target[k])
                ++k;
            if (k > best) {
                best = k;
                distance = d;
                if (best == cap) break;
            }
        }
        return distance ? best : 0;
    }

private:
    static constexpr std::size_t WindowMask = 255;
    static constexpr int HashBits = 12;

    static std::uint32_t Hash(const std::uint8_t* p) {
        const std::uint32_t v = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        return (v * 2654435761u) >> (32 - HashBits);
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::array<std::uint32_t, std::size_t(1) << HashBits> m_head = {};
    std::uint32_t m_prev[WindowMask + 1] = {};
    std::size_t m_candidates[MaxDistance + 1];
};

} // namespace LZ77Local

bool CompressLZ77(void*& block, std::size_t& blockSize, const void* data, std::size_t length) {
    block = nullptr;
    blockSize = 0;
    if (length > std::numeric_limits<std::uint32_t>::max() || (length && !data)) return false;
    const auto* in = static_cast<const std::uint8_t*>(data);
    const std::size_t n = length;

    // Header, a flag reserve that always suffices, and a token area of at most one byte per input byte.
    const std::size_t flagReserve = (n + 31) / 8;
    const std::size_t tokenArea = (n + 3) / 4 * 4;
    auto* out = static_cast<std::uint8_t*>(QX::HeapCalloc(1, LZ77HeaderSize + flagReserve + tokenArea));
    if (!out) return false;
    std::uint8_t* flags = out + LZ77HeaderSize;
    std::uint8_t* tokens = flags + flagReserve;

    std::size_t flagBytes = 0;
    std::size_t tokenBytes = 0;
    std::uint32_t tokenCount = 0;
    std::uint8_t flagByte = 0;
    LZ77Local::MatchFinder finder(in, n);
    std::size_t pos = 0;
    while (pos < n) {
        // Of all distances the longest match wins, the farthest among equally long ones; the cap
        // never exceeds the distance, so a copy never reads the bytes it produces.
        const std::size_t window = std::min(pos, LZ77Local::MaxDistance);
        const std::size_t cap = std::min({n - pos, window, LZ77Local::MaxCopy});
        std::size_t best = 0;
        std::size_t bestDistance = 0;
        if (cap >= LZ77Local::MinCopy) best = finder.Find(pos, cap, bestDistance);

        int flag;
        if (best >= LZ77Local::MinCopy) {
            tokens[tokenBytes++] = std::uint8_t(bestDistance);
            tokens[tokenBytes++] = std::uint8_t(best - LZ77Local::MinCopy);
            flag = 1;
        } else {
            tokens[tokenBytes++] = in[pos];
            best = 1;
            flag = 0;
        }
        for (const std::size_t end = pos + best; pos < end; ++pos)
            finder.Insert(pos);
        flagByte = std::uint8_t(flagByte << 1 | flag);
        if (++tokenCount % 8 == 0) {
            flags[flagBytes++] = flagByte;
            flagByte = 0;
        }
    }
    if (tokenCount % 8 != 0) flags[flagBytes++] = std::uint8_t(flagByte << (8 - tokenCount % 8));

    const std::size_t tokenOffset = LZ77HeaderSize + flagBytes;
    std::memcpy(out, LZ77Local::Magic, 4);
    LZ77Local::WriteU32(out + 4, std::uint32_t(n));
    LZ77Local::WriteU32(out + 8, tokenCount);
    LZ77Local::WriteU32(out + 12, std::uint32_t(tokenOffset));
    std::memmove(out + tokenOffset, tokens, tokenBytes);

    block = out;
    blockSize = tokenOffset + tokenBytes;
    return true;
}

std::pair<std::shared_ptr<void>, std::size_t> CompressLZ77ToBuffer(const void* data, std::size_t length) {
    void* block = nullptr;
    std::size_t size = 0;
    if (!CompressLZ77(block, size, data, length)) return {};
    return {MakeBufferSharedPtr(block, true), size};
}

bool ExpandLZ77(void*& bytes, std::size_t& size, const void* block, std::size_t blockSize,
                std::kstring* error) {
    bytes = nullptr;
    size = 0;
    if (!block || blockSize < LZ77HeaderSize) return LZ77Local::Fail(error, "header cut short", blockSize);
    const auto* in = static_cast<const std::uint8_t*>(block);
    if (std::memcmp(in, LZ77Local::Magic, 4) != 0) return LZ77Local::Fail(error, "no LZ77 magic", 0);

    const std::uint64_t expanded = LZ77Local::ReadU32(in + 4);
    const std::uint64_t tokenCount = LZ77Local::ReadU32(in + 8);
    const std::uint64_t tokenOffset = LZ77Local::ReadU32(in + 12);
    const std::uint64_t flagBytes = (tokenCount + 7) / 8;
    if (tokenOffset < LZ77HeaderSize + flagBytes)
        return LZ77Local::Fail(error, "token offset inside the flag bytes", 12);
    if (tokenOffset > blockSize) return LZ77Local::Fail(error, "token offset past the end of the block", 12);
    // Every token takes at least one byte and yields at most MaxCopy bytes: this bounds the
    // allocation by the block's own size before any memory is taken.
    if (tokenCount > blockSize - tokenOffset) return LZ77Local::Fail(error, "more tokens than bytes for them", 8);
    if (expanded > tokenCount * LZ77Local::MaxCopy)
        return LZ77Local::Fail(error, "expanded size larger than the tokens can give", 4);

    LZ77Local::HeapBytes buffer(
        static_cast<std::uint8_t*>(QX::HeapAllocAligned(16, std::max<std::uint64_t>(expanded, 1))));
    if (!buffer) return LZ77Local::Fail(error, "out of memory for the expanded bytes", 4);
    std::uint8_t* out = buffer.get();

    const std::uint8_t* flags = in + LZ77HeaderSize;
    std::size_t t = tokenOffset;
    std::uint64_t o = 0;
    for (std::uint64_t i = 0; i < tokenCount; ++i) {
        const bool copy = (flags[i / 8] >> (7 - i % 8)) & 1;
        if (!copy) {
            if (t >= blockSize) return LZ77Local::Fail(error, "literal token cut short", t);
            if (o >= expanded) return LZ77Local::Fail(error, "literal token past the expanded size", t);
            out[o++] = in[t++];
            continue;
        }
        if (blockSize - t < 2) return LZ77Local::Fail(error, "copy token cut short", t);
        const std::uint64_t distance = in[t];
        const std::uint64_t length = in[t + 1] + LZ77Local::MinCopy;
        if (distance == 0 || distance > o)
            return LZ77Local::Fail(error, "copy token reaches before the start of the output", t);
        if (length > expanded - o) return LZ77Local::Fail(error, "copy token past the expanded size", t);
        // Byte by byte, so a source that overlaps the output repeats the last bytes.
        for (std::uint64_t k = 0; k < length; ++k, ++o)
            out[o] = out[o - distance];
        t += 2;
    }
    if (o != expanded) return LZ77Local::Fail(error, "tokens end before the expanded size", t);

    bytes = buffer.release();
    size = std::size_t(expanded);
    return true;
}

std::pair<std::shared_ptr<void>, std::size_t> DecompressLZ77(const void* block, std::size_t blockSize,
                                                             std::kstring* error) {
    void* bytes = nullptr;
    std::size_t size = 0;
    if (!ExpandLZ77(bytes, size, block, blockSize, error)) return {};
    return {MakeBufferSharedPtr(bytes, true), size};
}

bool IsLZ77(const void* block, std::size_t blockSize) {
    return block && blockSize >= 4 && std::memcmp(block, LZ77Local::Magic, 4) == 0;
}

bool IsLZ77(const void* block) {
    return block && std::memcmp(block, LZ77Local::Magic, 4) == 0;
}

} // namespace Kernel::Utility
