/*
 * Builds chunk lists in memory, by hand or with the DataGen writer, and checks how CChunk walks
 * them. A chunk is a 24-byte header (a name of 20 characters and a length that counts the header
 * too) followed by its payload, and the next chunk starts at that length rounded up to eight. Find
 * is tried on sound and on damaged lists, while Validate must also name the byte offset at which a
 * list breaks.
 */
#include "graphics_core/resource/CChunk.h"

#include "datagen/ChunkWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ChunkTestLocal {

using DataGen::Bytes;

// One chunk with an exact length field (the writer pads payloads; these cases need odd lengths).
void RawChunk(Bytes& out, const char* name, std::uint32_t length, std::uint8_t fill) {
    char header[20];
    std::memset(header, ' ', 20);
    std::memcpy(header, name, std::min<std::size_t>(20, std::strlen(name)));
    out.insert(out.end(), header, header + 20);
    DataGen::Append(out, length);
    // The length must be at least 24, because the unsigned subtraction would wrap below that; 25
    // leaves one payload byte.
    out.insert(out.end(), length - 24, fill);
    // The padding goes by the size of the whole list, which equals rounding the chunk's own length
    // only because each chunk starts at a multiple of eight: 24 + 25 = 49 grows to 56.
    while (out.size() % 8 != 0)
        out.push_back(0xCC); // padding, never read
}

TEST(ChunkTest, ChunksFollowAtTheirLengthRoundedUpToEight) {
    Bytes list;
    RawChunk(list, "Empty", 24, 0);
    RawChunk(list, "Odd", 25, 0x11);
    RawChunk(list, "After", 28, 0x22);
    // A single zero byte is enough to end the list.
    list.push_back(0);
    const CChunk chunk(list.data(), list.size());
    const CChunk::Result empty = chunk.Find("Empty");
    ASSERT_TRUE(empty.found);
    EXPECT_EQ(empty.size, 0u);
    const CChunk::Result odd = chunk.Find("Odd");
    ASSERT_TRUE(odd.found);
    EXPECT_EQ(odd.data - list.data(), 24 + 24);
    EXPECT_EQ(odd.size, 1u);
    const CChunk::Result after = chunk.Find("After");
    ASSERT_TRUE(after.found);
    EXPECT_EQ(after.data - list.data(), 24 + 32 + 24); // 25 rounds up to 32
    EXPECT_EQ(after.data[0], 0x22);
    EXPECT_TRUE(CChunk::Validate(list.data(), list.size(), nullptr));
}

TEST(ChunkTest, LookupRules) {
    const Bytes inner = DataGen::ChunkList().Add("Texture", Bytes{1}).End();
    const Bytes list = DataGen::ChunkList()
                           .Add("TextureParts", inner)
                           .Add("Twice", Bytes{1})
                           .Add("Twice", Bytes{2})
                           .Add("ExactlyTwentyChars__", Bytes{3})
                           .End();
    const CChunk chunk(list.data(), list.size());
    EXPECT_FALSE(chunk.Find("Texture").found); // only in the payload of "TextureParts"
    const CChunk::Result parts = chunk.Find("TextureParts");
    ASSERT_TRUE(parts.found);
    EXPECT_TRUE(CChunk::Find(parts.data, parts.size, "Texture").found);
    EXPECT_EQ(chunk.Find("Twice").data[0], 1); // the first of two
    EXPECT_EQ(chunk.Find("ExactlyTwentyChars__").data[0], 3);
    EXPECT_EQ(chunk.Find("ExactlyTwentyChars__ and more").data[0], 3); // names are cut to 20
    // The whole name has to match, so a prefix finds nothing.
    EXPECT_FALSE(chunk.Find("Twic").found);
    EXPECT_FALSE(chunk.Find("").found);

    const Bytes emptyList(8, 0);
    EXPECT_FALSE(CChunk(emptyList.data(), emptyList.size()).Find("Twice").found);
}

TEST(ChunkTest, DamagedListsAreRefusedWithTheirPosition) {
    // "First" takes 24 + 8 = 32 bytes, so "Second" starts at byte 32 and the end marker at byte
    // 64.
    const Bytes good = DataGen::ChunkList().Add("First", Bytes(8, 1)).Add("Second", Bytes(4, 2)).End();
    struct Case {
        const char* name;
        Bytes list;
        const char* where;
    };
    Bytes shortLength = good;
    shortLength[20] = 10; // first chunk's length below 24
    Bytes zeroLength = good;
    std::memset(&zeroLength[20], 0, 4);
    Bytes pastEnd = good;
    // The low length byte becomes 240, and 240 bytes from offset 32 reach beyond the 72 bytes of
    // the list.
    pastEnd[32 + 20] = 0xF0; // second chunk's length runs past the end
    Bytes noMarker(good.begin(), good.end() - 8);
    Bytes cutHeader(good.begin(), good.begin() + 32 + 10);
    const Case cases[] = {
        {"length below 24", shortLength, "at byte 0"}, {"zero length", zeroLength, "at byte 0"},
        {"chunk past the end", pastEnd, "at byte 32"}, {"no end marker", noMarker, "at byte 64"},
        {"header cut short", cutHeader, "at byte 32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(CChunk::Validate(c.list.data(), c.list.size(), &error));
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        // A lookup on the damaged list stays inside it and finds nothing past the damage.
        EXPECT_FALSE(CChunk(c.list.data(), c.list.size()).Find("Missing").found);
    }
}

} // namespace ChunkTestLocal
