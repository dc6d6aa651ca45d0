/*
 * Computes an MD5 digest in one call. Whole 64-byte blocks are read straight from the input, then
 * the remainder is padded in a local buffer and processed the same way. Four 32-bit words carry
 * the result from block to block, so blocks must be processed in order. Bytes are assembled and
 * split by shifts, which gives the same digest on any byte order.
 */
#include "foundation/save/Md5Digest.h"

#include <array>
#include <cstring>

namespace Md5DigestLocal {

// Per-round shift amounts and the sine-derived constants of RFC 1321.
constexpr std::array<std::uint32_t, 64> kShift = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// One constant per step, indexed by the step number like the shift table.
constexpr std::array<std::uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// n must be 1 to 31, because 0 would shift by 32, which is undefined. The table holds 4 to 23.
std::uint32_t RotateLeft(std::uint32_t x, std::uint32_t n) {
    return (x << n) | (x >> (32 - n));
}

void ProcessBlock(std::uint32_t* state, const std::uint8_t* block) {
    std::uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        // Little-endian: the bytes 01 02 03 04 give 0x04030201.
        m[i] = std::uint32_t(block[i * 4]) | std::uint32_t(block[i * 4 + 1]) << 8 |
               std::uint32_t(block[i * 4 + 2]) << 16 | std::uint32_t(block[i * 4 + 3]) << 24;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (std::uint32_t i = 0; i < 64; ++i) {
        std::uint32_t f, g;
        // Each group of 16 steps has its own mixing function and its own order of reading the
        // words: step 16 takes word 1, step 17 word 6, step 32 word 5 and step 48 word 0.
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The old d is kept because the shuffle overwrites it before it becomes a; b is updated
        // last, while a still holds its old value.
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
        a = next;
    }
    // The block's result is added to the earlier state, wrapping at 32 bits, which chains the
    // blocks.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace Md5DigestLocal

void Md5Digest(std::uint8_t* out, const void* data, std::uint64_t length) {
    std::uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint64_t done = 0;
    for (; length - done >= 64; done += 64)
        Md5DigestLocal::ProcessBlock(state, bytes + done);

    // The tail, the 0x80 marker, zero fill and the bit length fill one or two last blocks.
    std::uint8_t tail[128] = {};
    const std::size_t rest = std::size_t(length - done);
    // Skipped for an empty remainder, so null data with length 0 never reaches memcpy.
    if (rest) std::memcpy(tail, bytes + done, rest);
    tail[rest] = 0x80;
    // The marker and the 8 length bytes need 9 bytes: a remainder of 55 just fits in 64, while 56
    // needs a second block.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = length * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 8 + i] = std::uint8_t(bits >> (8 * i));
    Md5DigestLocal::ProcessBlock(state, tail);
    if (tailSize == 128) Md5DigestLocal::ProcessBlock(state, tail + 64);

    for (int i = 0; i < 4; ++i) {
        // Low byte first: a word 0x67452301 is written as 01 23 45 67.
        for (int j = 0; j < 4; ++j)
            out[i * 4 + j] = std::uint8_t(state[i] >> (8 * j));
    }
}
