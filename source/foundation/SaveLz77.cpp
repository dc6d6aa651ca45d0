/*
 * Packs bytes into a block and unpacks them. A block is a 16-byte header ("LZ77", unpacked length,
 * token count, token offset), then one flag bit per token, then the tokens: a plain byte for flag
 * 0, a distance and length pair for flag 1. "abcabc" becomes three plain bytes and the pair 3, 0,
 * with the flag byte 0x10, 22 bytes in all.
 */
#include "foundation/SaveLz77.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace SaveData {

namespace {

// Lowest byte first whatever the machine's own order: 0x0102 is stored as 02 01 00 00.
void PutU32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(v >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

constexpr std::uint32_t kHeaderSize = 16;

} // namespace

std::pair<std::shared_ptr<std::uint8_t[]>, std::uint32_t> CompressBlock(const std::uint8_t* data,
                                                                        std::uint32_t length) {
    std::vector<std::uint8_t> flags;
    std::vector<std::uint8_t> tokens;
    std::uint32_t tokenCount = 0;
    std::uint8_t flagByte = 0;
    std::uint32_t pos = 0;
    while (pos < length) {
        const std::uint32_t remaining = length - pos;
        // A distance has to fit in one byte, so matches reach back at most 255 bytes.
        const std::uint32_t window = std::min<std::uint32_t>(pos, 255);
        std::uint32_t cap = std::min({remaining, window, 258u});
        std::uint32_t bestLength = 0;
        std::uint32_t bestDistance = 0;
        for (std::uint32_t d = window; d >= 1; --d) {
            // A match is never longer than its distance, so it does not run into the bytes being
            // packed. As the cap only shrinks with d, a match that reaches it cannot be beaten and
            // the search stops.
            cap = std::min(cap, d);
            std::uint32_t n = 0;
            while (n < cap && data[pos - d + n] == data[pos + n])
                ++n;
            if (n > bestLength) {
                bestLength = n;
                bestDistance = d;
                if (n == cap) break;
            }
        }
        flagByte = std::uint8_t(flagByte << 1);
        // The length byte holds the length minus 3, so shorter matches cannot be written as a pair
        // and go out as plain bytes.
        if (bestLength >= 3) {
            flagByte |= 1;
            tokens.push_back(std::uint8_t(bestDistance));
            tokens.push_back(std::uint8_t(bestLength - 3));
            pos += bestLength;
        } else {
            tokens.push_back(data[pos]);
            ++pos;
        }
        if (++tokenCount % 8 == 0) {
            flags.push_back(flagByte);
            flagByte = 0;
        }
    }
    // Shifts a partly filled last byte up so that its first token sits in the top bit, where
    // ExpandBlock looks for it.
    if (tokenCount % 8) flags.push_back(std::uint8_t(flagByte << (8 - tokenCount % 8)));

    const std::uint32_t tokenOffset = kHeaderSize + std::uint32_t(flags.size());
    const std::uint32_t size = tokenOffset + std::uint32_t(tokens.size());
    std::shared_ptr<std::uint8_t[]> block(new std::uint8_t[size]);
    std::memcpy(block.get(), "LZ77", 4);
    PutU32(block.get() + 4, length);
    PutU32(block.get() + 8, tokenCount);
    PutU32(block.get() + 12, tokenOffset);
    if (!flags.empty()) std::memcpy(block.get() + kHeaderSize, flags.data(), flags.size());
    if (!tokens.empty()) std::memcpy(block.get() + tokenOffset, tokens.data(), tokens.size());
    return {block, size};
}

std::pair<std::shared_ptr<std::uint8_t[]>, std::uint32_t> ExpandBlock(const std::uint8_t* block,
                                                                      std::uint32_t blockSize) {
    if (blockSize < kHeaderSize || std::memcmp(block, "LZ77", 4) != 0) return {};
    const std::uint32_t size = GetU32(block + 4);
    const std::uint32_t tokenCount = GetU32(block + 8);
    const std::uint32_t tokenOffset = GetU32(block + 12);
    // Computed in 64 bits, so a huge token count cannot wrap round and pass the check below.
    const std::uint64_t flagBytes = (std::uint64_t(tokenCount) + 7) / 8;
    if (tokenOffset < kHeaderSize + flagBytes || tokenOffset > blockSize) return {};
    // At least one byte is allocated, so an empty block gives a non-null pointer with size 0,
    // distinct from the null pointer of a failure.
    std::shared_ptr<std::uint8_t[]> out(new std::uint8_t[std::max<std::uint32_t>(size, 1)]);
    std::uint32_t written = 0;
    std::uint32_t at = tokenOffset;
    for (std::uint32_t t = 0; t < tokenCount; ++t) {
        // Flags are read from the top bit down: token 9 is bit 6 of the second flag byte.
        const bool copy = (block[kHeaderSize + t / 8] >> (7 - t % 8)) & 1;
        if (copy) {
            if (blockSize - at < 2) return {};
            const std::uint32_t distance = block[at];
            const std::uint32_t count = block[at + 1] + 3u;
            at += 2;
            // The source must lie within the output written so far, and the copy must fit in what
            // is left of it.
            if (distance == 0 || distance > written || count > size - written) return {};
            // Copying byte by byte lets a pair repeat its own output: distance 1 with count 4
            // writes the last byte four more times.
            for (std::uint32_t i = 0; i < count; ++i, ++written)
                out[written] = out[written - distance];
        } else {
            if (at >= blockSize || written >= size) return {};
            out[written++] = block[at++];
        }
    }
    // Tokens that yield fewer bytes than the header promises count as a failure.
    if (written != size) return {};
    return {out, size};
}

} // namespace SaveData
