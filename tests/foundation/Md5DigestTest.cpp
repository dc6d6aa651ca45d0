/*
 * Compares Md5Digest with known results, first for short texts and then for generated data around
 * the block size. Both tests go through Hex, which writes the 16 raw digest bytes as 32 lower-case
 * digits.
 */
#include "foundation/save/Md5Digest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Md5DigestTestLocal {

std::string Hex(const void* data, std::uint64_t size) {
    std::uint8_t digest[16];
    Md5Digest(digest, data, size);
    std::string text;
    // Two digits and the terminator. The zero padding matters: byte 0x0c must give "0c", or the
    // text comes out short.
    char buf[3];
    for (auto b : digest) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        text += buf;
    }
    return text;
}

// The test suite of RFC 1321.
TEST(Md5Digest, MatchesTheReferenceSuite) {
    const struct {
        const char* input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(c.input, std::string(c.input).size()), c.digest) << c.input;
}

// Lengths around the block size and the length field, where the padding needs one or two blocks.
TEST(Md5Digest, PadsAroundTheBlockBoundaries) {
    // 55 bytes, the 0x80 marker and the 8-byte length fill 64 exactly; 56 bytes spill into a
    // second block. 1000000 is 15625 whole blocks, so its padding fills a block of its own.
    const struct {
        std::size_t size;
        const char* digest;
    } cases[] = {
        {55, "8d24280288a696559fd8d5aa1b6d8c6e"}, {56, "ef2c72b7254c92459e498eddd4ace573"},
        {63, "c4c8c6d513f4e1604eb18508a1769364"}, {64, "a2fcb39a253b9b785b1f97518fa37683"},
        {65, "e49fe82d0bb12967a196c85de313e446"}, {1000000, "41697ced185dbe7e42144045a1ff4dc2"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> data(c.size);
        // The cast wraps at 256, so i = 37 gives 259 - 256 = 3.
        for (std::size_t i = 0; i < c.size; ++i)
            data[i] = std::uint8_t(i * 7);
        EXPECT_EQ(Hex(data.data(), data.size()), c.digest) << c.size;
    }
}

} // namespace Md5DigestTestLocal
