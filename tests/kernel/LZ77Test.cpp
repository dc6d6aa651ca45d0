/*
 * Runs data through the LZ77 writer and reader and checks the exact bytes in both directions. A
 * block is a 16-byte header (magic, expanded size, token count, token offset), then one flag bit
 * per token, then the tokens: one byte for a literal, or distance and length minus 3 for a copy.
 * Compress and Expand wrap the library calls and release their heap blocks, Header and Concat
 * build blocks by hand, and ReferenceBlock is a slow second writer whose output must match byte
 * for byte.
 */
#include "kernel/file/LZ77.h"
#include "kernel/memory/GlobalHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using Kernel::Utility::CompressLZ77;
using Kernel::Utility::CompressLZ77ToBuffer;
using Kernel::Utility::DecompressLZ77;
using Kernel::Utility::ExpandLZ77;
using Kernel::Utility::IsLZ77;

namespace LZ77TestLocal {

using Bytes = std::vector<std::uint8_t>;

// Copies the block into a vector before freeing it, so callers own plain bytes and have nothing to
// release.
Bytes Compress(const Bytes& data) {
    void* block = nullptr;
    std::size_t size = 0;
    EXPECT_TRUE(CompressLZ77(block, size, data.data(), data.size()));
    Bytes out(static_cast<std::uint8_t*>(block), static_cast<std::uint8_t*>(block) + size);
    QX::HeapFree(block);
    return out;
}

// Expands through both entry points and checks that they agree; false when the block is refused.
bool Expand(const Bytes& block, Bytes& out, std::kstring* error = nullptr) {
    // Both outputs start with values other than null and zero, so the checks after a refusal pass
    // only if ExpandLZ77 resets them itself.
    void* bytes = reinterpret_cast<void*>(1);
    std::size_t size = 1;
    const bool ok = ExpandLZ77(bytes, size, block.data(), block.size(), error);
    auto shared = DecompressLZ77(block.data(), block.size());
    // This holds for empty data too: a valid block that expands to 0 bytes must still give a
    // non-null shared pointer.
    EXPECT_EQ(ok, shared.first != nullptr);
    if (!ok) {
        EXPECT_EQ(bytes, nullptr);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(shared.second, 0u);
        return false;
    }
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % 16, 0u);
    out.assign(static_cast<std::uint8_t*>(bytes), static_cast<std::uint8_t*>(bytes) + size);
    QX::HeapFree(bytes);
    EXPECT_EQ(shared.second, size);
    // With size 0 the vector's data pointer may be null, which memcmp must not be given.
    if (size) {
        EXPECT_EQ(std::memcmp(shared.first.get(), out.data(), size), 0);
    }
    return true;
}

Bytes FromText(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Writes the 16 header bytes, each number with its low byte first: 300 becomes 2C 01 00 00.
Bytes Header(std::uint32_t expanded, std::uint32_t count, std::uint32_t offset) {
    Bytes b = {'L', 'Z', '7', '7'};
    for (std::uint32_t v : {expanded, count, offset})
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(v >> (8 * i)));
    return b;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The writer's rules written out plainly: every distance from the farthest down, a candidate wins
// only when strictly longer, the cap shrinks to the distance.
Bytes ReferenceBlock(const Bytes& in) {
    // Flags and tokens grow separately because the token offset is known only once the flag bytes
    // have been counted.
    Bytes flags, tokens;
    std::uint32_t count = 0;
    for (std::size_t pos = 0; pos < in.size();) {
        // A distance has to fit in one byte, so the search goes back at most 255 bytes and, near
        // the start, no further than the output so far.
        const std::size_t window = std::min<std::size_t>(pos, 255);
        // 258 is the longest copy a length byte can hold, 255 + 3.
        std::size_t cap = std::min<std::size_t>({in.size() - pos, window, 258});
        std::size_t best = 0, bestDistance = 0;
        for (std::size_t d = window; d >= 1; --d) {
            // Limiting the length to the distance keeps the source wholly inside bytes already
            // produced. In "aaaaaa" at position 2 the longest match is therefore 2, too short for
            // a copy, and the first copy comes at position 3.
            cap = std::min(cap, d);
            std::size_t k = 0;
            while (k < cap && in[pos - d + k] == in[pos + k])
                ++k;
            if (k > best) {
                best = k;
                bestDistance = d;
                // Nearer distances can only lower the cap, so none of them could give a strictly
                // longer match.
                if (best == cap) break;
            }
        }
        // A new flag byte starts at every eighth token, and the first token of a byte uses its
        // highest bit. Tokens 3 and 4 being copies gives 0x10 | 0x08 = 0x18.
        if (count % 8 == 0) flags.push_back(0);
        // A copy takes two token bytes, so matches of 1 or 2 bytes are written as literals.
        // Lengths 3 to 258 are stored as 0 to 255.
        if (best >= 3) {
            flags.back() |= std::uint8_t(0x80 >> (count % 8));
            tokens.push_back(std::uint8_t(bestDistance));
            tokens.push_back(std::uint8_t(best - 3));
            pos += best;
        } else {
            tokens.push_back(in[pos++]);
        }
        ++count;
    }
    Bytes block = Header(std::uint32_t(in.size()), count, std::uint32_t(16 + flags.size()));
    block.insert(block.end(), flags.begin(), flags.end());
    block.insert(block.end(), tokens.begin(), tokens.end());
    return block;
}

TEST(LZ77, WriterProducesExactBlocks) {
    struct Case {
        std::string input;
        Bytes block;
    } cases[] = {
        {"", Header(0, 0, 16)},
        {"aaaaaa", Concat(Header(6, 4, 17), {0x10, 0x61, 0x61, 0x61, 0x03, 0x00})},
        // The second copy takes the farthest of the equally long matches.
        {"abcabcabc", Concat(Header(9, 5, 17), {0x18, 0x61, 0x62, 0x63, 0x03, 0x00, 0x06, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const Bytes block = Compress(FromText(c.input));
        EXPECT_EQ(block, c.block);
        Bytes back;
        ASSERT_TRUE(Expand(block, back));
        EXPECT_EQ(back, FromText(c.input));
    }
}

TEST(LZ77, RunOfEqualBytesNeverCopiesOverItsOwnOutput) {
    // The first three tokens are literals, because a copy of 3 needs 3 bytes behind it. The copies
    // then double with the window: 3, 6, 12, 24, 48, 96, and a last one of 108 reaches 300.
    const Bytes data(300, 0x5A);
    const Bytes block = Compress(data);
    // Two of the four bytes are enough here, since the count and the offset are both far below
    // 65536.
    const std::uint32_t count = block[8] | block[9] << 8;
    const std::uint32_t offset = block[12] | block[13] << 8;
    std::size_t t = offset, produced = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const bool copy = (block[16 + i / 8] >> (7 - i % 8)) & 1;
        EXPECT_EQ(copy, i >= 3) << "token " << i;
        if (copy) {
            const std::size_t distance = block[t], length = block[t + 1] + 3u;
            EXPECT_LE(length, distance) << "token " << i;
            produced += length;
            t += 2;
        } else {
            ++produced;
            ++t;
        }
    }
    // Ending exactly on the block's last byte shows that the count, the flags and the token bytes
    // agree.
    EXPECT_EQ(t, block.size());
    EXPECT_EQ(produced, data.size());
}

TEST(LZ77, ReaderRepeatsBytesOfAnOverlappingCopy) {
    // Literals a, b, then a copy of 5 bytes from distance 1: flags 0 0 1.
    const Bytes block = Concat(Header(7, 3, 17), {0x20, 'a', 'b', 0x01, 0x02});
    Bytes out;
    ASSERT_TRUE(Expand(block, out));
    EXPECT_EQ(out, FromText("abbbbbb"));
}

TEST(LZ77, RoundTripsRandomAndStructuredData) {
    // The fixed seed gives the same inputs on every run. The braced list below is evaluated in
    // order, so adding or moving a random entry changes the data of those after it.
    std::mt19937 rng(12345);
    auto random = [&](std::size_t n, int alphabet) {
        Bytes b(n);
        for (auto& x : b)
            x = std::uint8_t(rng() % alphabet);
        return b;
    };
    Bytes text;
    while (text.size() < 50000) {
        const std::string word = "word" + std::to_string(rng() % 97) + (rng() % 3 ? " " : ",\n");
        text.insert(text.end(), word.begin(), word.end());
    }
    // The period of 300 is longer than the largest distance, 255, so the same place in the
    // previous period is out of reach. Only the first 44 bytes of a later period match, at
    // distance 44, because the values repeat after 256 steps.
    Bytes period300(5000);
    for (std::size_t i = 0; i < period300.size(); ++i)
        period300[i] = std::uint8_t(i % 300 * 7);

    const std::vector<Bytes> inputs = {
        random(1, 256), random(7, 256),      random(8, 256),    random(9, 256), random(255, 256),
        random(256, 2), random(100000, 256), random(100000, 4), text,           Bytes(70000, 0),
        period300,      random(20000, 3),    random(20000, 16)};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE("input " + std::to_string(i));
        const Bytes& data = inputs[i];
        const Bytes block = Compress(data);
        // The block fits the writer's reserve and its token offset follows the flag bytes.
        const std::size_t n = data.size();
        // Tokens take at most n bytes, since a copy spends two on three or more, and there is at
        // most one flag bit per input byte. For n = 1 the block has 18 bytes and the limit is 16 +
        // 4 + 4 = 24.
        EXPECT_LE(block.size(), 16 + (n + 31) / 8 + (n + 3) / 4 * 4);
        const std::uint32_t count = block[8] | block[9] << 8 | block[10] << 16;
        EXPECT_EQ(block[12] | block[13] << 8 | block[14] << 16, 16 + (count + 7) / 8);
        EXPECT_EQ(block, ReferenceBlock(data));
        Bytes back;
        ASSERT_TRUE(Expand(block, back));
        EXPECT_EQ(back, data);

        auto shared = CompressLZ77ToBuffer(data.data(), data.size());
        ASSERT_EQ(shared.second, block.size());
        EXPECT_EQ(std::memcmp(shared.first.get(), block.data(), block.size()), 0);
    }
}

TEST(LZ77, ReaderRefusesDamagedBlocks) {
    // "abcabcabc": tokens a b c {3,0} {6,0} at bytes 17-23.
    const Bytes good = Compress(FromText("abcabcabc"));
    // Both helpers return a changed copy, so the good block stays intact for the other cases and
    // for the final check.
    auto with = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    auto u32At = [&](Bytes b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = std::uint8_t(v >> (8 * i));
        return b;
    };
    // Each case alters one thing in the 24-byte good block, and why is part of the expected
    // message, which pins down the check that refuses it. Distance 7 at byte 22 fails because only
    // 6 bytes have been produced. A sixth token has a zero flag bit, so it is a literal at byte
    // 24, just past the end. Flags 0x98 make the first token a copy while the output is still
    // empty.
    struct Case {
        const char* name;
        Bytes block;
        const char* why;
    } cases[] = {
        {"empty", {}, "header cut short at byte 0"},
        {"header cut short", Bytes(good.begin(), good.begin() + 15), "header cut short"},
        {"wrong magic", with(3, '8'), "no LZ77 magic"},
        {"distance zero", with(20, 0), "before the start of the output at byte 20"},
        {"distance before the start", with(22, 7), "before the start of the output at byte 22"},
        {"copy past the expanded size", with(23, 1), "copy token past the expanded size"},
        {"literal past the expanded size", u32At(good, 4, 2), "literal token past the expanded size"},
        {"tokens short of the expanded size", u32At(good, 4, 10), "tokens end before the expanded size"},
        {"huge expanded size", u32At(good, 4, 0xFFFFFFFFu), "larger than the tokens can give"},
        {"truncated last token", Bytes(good.begin(), good.end() - 1), "copy token cut short at byte 22"},
        {"truncated to the flags", Bytes(good.begin(), good.begin() + 17), "more tokens than bytes"},
        {"token count too high", u32At(good, 8, 6), "literal token cut short at byte 24"},
        {"token count far too high", u32At(good, 8, 0xFFFFFFF0u), "token offset inside the flag bytes"},
        {"token count too low", u32At(good, 8, 4), "tokens end before the expanded size"},
        {"token offset past the end", u32At(good, 12, 25), "token offset past the end"},
        {"token offset inside the flags", u32At(good, 12, 16), "token offset inside the flag bytes"},
        {"flags turn a literal into a copy", with(16, 0x98), "before the start of the output at byte 17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out;
        std::kstring error;
        EXPECT_FALSE(Expand(c.block, out, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error.str();
    }
    Bytes out;
    EXPECT_TRUE(Expand(good, out));
    // Bytes after the last token (a padded file) are not part of the block and do no harm.
    EXPECT_TRUE(Expand(Concat(good, {0, 0, 0}), out));
    EXPECT_EQ(out, FromText("abcabcabc"));
}

TEST(LZ77, MagicTest) {
    // The array runs one byte past the magic, and the call without a length reads the magic alone.
    const std::uint8_t lz[] = {'L', 'Z', '7', '7', 0};
    const std::uint8_t png[] = {0x89, 'P', 'N', 'G'};
    EXPECT_TRUE(IsLZ77(lz, 4));
    EXPECT_TRUE(IsLZ77(lz));
    // The fourth byte exists, but the stated length is too short to hold the magic.
    EXPECT_FALSE(IsLZ77(lz, 3));
    EXPECT_FALSE(IsLZ77(png, 4));
    EXPECT_FALSE(IsLZ77(nullptr, 0));
}

} // namespace LZ77TestLocal
