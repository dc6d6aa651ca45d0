// Pack archives: lookups, both readers over the same files, and damaged packs.
#include "foundation/sound/CPack.h"
#include "foundation/sound/CPackOffMemory.h"

#include "datagen/PackWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace PackTestLocal {

using Entries = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::shared_ptr<const std::vector<std::uint8_t>> Shared(std::vector<std::uint8_t> bytes) {
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// The stream is a temporary, so it is flushed and closed at the end of its statement, before a
// reader gets the path. Writing to an existing name replaces its content.
std::string WriteFile(const TestSupport::TempDir& dir, const std::string& name,
                      const std::vector<std::uint8_t>& bytes) {
    const std::string path = (dir.Path() / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string Text(const PackBuffer& b) {
    return b.data ? std::string(reinterpret_cast<const char*>(b.data.get()), b.size) : std::string("<none>");
}

TEST(Pack, SortedSearchProbesAndFallsBackToAScan) {
    const Entries entries = {{"a", Bytes("1")}, {"ab", Bytes("22")}, {"b", Bytes("333")}};
    // Find returns whether the name was found and its index. A miss also carries index 0, so the
    // index means something only when the first value is true.
    CPack sorted(Shared(DataGen::BuildPack(entries)), "sorted");
    EXPECT_EQ(sorted.Find("ab", true), std::make_pair(true, 1u));
    EXPECT_EQ(sorted.Find("b", true), std::make_pair(true, 2u));
    EXPECT_EQ(sorted.Find("c", true), std::make_pair(false, 0u));
    EXPECT_EQ(sorted.Find("a\xff", true), std::make_pair(false, 0u)); // bytes compare unsigned
    EXPECT_EQ(Text(sorted.GetData("ab", true)), "22");
    EXPECT_EQ(sorted.GetSize("b", true), 3u);
    EXPECT_EQ(sorted.GetName(2), "b");

    const Entries reversed = {{"b", Bytes("333")}, {"ab", Bytes("22")}, {"a", Bytes("1")}};
    // The entries stay in the order given, so "a" sits at index 2. A search trusting the order
    // would go from "ab" towards index 0 and miss it; the right answer here depends on the scan.
    CPack unsorted(Shared(DataGen::BuildPack(reversed, false)), "unsorted");
    EXPECT_EQ(unsorted.Find("ab", true), std::make_pair(true, 1u));
    EXPECT_EQ(unsorted.Find("a", false), std::make_pair(true, 2u));
    EXPECT_EQ(Text(unsorted.GetData("a", true)), "1");

    CPack empty(Shared(DataGen::BuildPack({})), "empty");
    EXPECT_EQ(empty.Count(), 0u);
    EXPECT_EQ(empty.Find("a", true), std::make_pair(false, 0u));
    EXPECT_EQ(empty.GetData("a", true).size, 0u);
}

TEST(Pack, BothReadersSkipOddChunksAndAgree) {
    // An unrelated chunk of odd length comes first; the next chunk starts at the next multiple of 8.
    std::vector<std::uint8_t> file;
    std::vector<std::uint8_t> odd(5, 'x');
    DataGen::PackDetail::AppendChunk(file, "Other", odd); // length 29, padded to 32
    const Entries entries = {{"one.se", Bytes("first")}, {"two.se", Bytes("second entry")}};
    const auto pack = DataGen::BuildPack(entries);
    // Shift the pack's own offsets by the prefix.
    std::vector<std::uint8_t> shifted = pack;
    // After the 24-byte chunk header and the 4-byte count, each table row holds a 4-byte
    // little-endian offset and a 4-byte size. Offsets count from the start of the file, so the 32
    // bytes put in front must be added to both rows; row 1 starts at 24 + 4 + 8 = 36.
    for (std::uint32_t i = 0; i < 2; ++i) {
        std::uint8_t* p = shifted.data() + 24 + 4 + 8 * i;
        const std::uint32_t offset = p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24;
        const std::uint32_t moved = offset + static_cast<std::uint32_t>(file.size());
        for (int k = 0; k < 4; ++k)
            p[k] = static_cast<std::uint8_t>(moved >> (8 * k));
    }
    file.insert(file.end(), shifted.begin(), shifted.end());

    TestSupport::TempDir dir;
    const std::string path = WriteFile(dir, "odd.pck", file);
    CPack memory(path);
    CPackOffMemory disk(path);
    // Both readers are used through a CPack pointer, so the same checks run against the copy in
    // memory and the one on disk.
    for (CPack* p : {static_cast<CPack*>(&memory), static_cast<CPack*>(&disk)}) {
        ASSERT_EQ(p->Count(), 2u);
        EXPECT_EQ(Text(p->GetData("one.se", true)), "first");
        EXPECT_EQ(Text(p->GetData("two.se", true)), "second entry");
        EXPECT_EQ(Text(p->GetData("three.se", true)), "<none>");
    }
    EXPECT_NE(disk.File(), nullptr);
}

TEST(Pack, DamagedPacksAreReadWithoutRunningPastTheFile) {
    const Entries entries = {{"a", Bytes("aaaa")}, {"b", Bytes("bbbb")}};
    const auto good = DataGen::BuildPack(entries);
    // bReadable speaks of entry "b" alone; entry "a" is checked separately wherever two entries
    // are indexed.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint32_t count; // entries indexed
        bool bReadable;
    };
    std::vector<Case> cases;
    cases.push_back({"missing file content", {}, 0, false});
    // 30 bytes are the 24-byte header, the 4-byte count and 2 bytes of the first row, so not even
    // one row is whole.
    cases.push_back(
        {"cut inside the table", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), 0, false});
    cases.push_back(
        {"cut inside the last entry", std::vector<std::uint8_t>(good.end() - 16, good.end()), 0, false});
    {
        auto b = good;
        b.resize(b.size() - 8); // the last entry's bytes are gone (and the data chunk is cut)
        cases.push_back({"entry past the end", b, 2, false});
    }
    {
        auto b = good;
        b[20] = 0; // "Pack" chunk length 0: no endless walk
        b[21] = b[22] = b[23] = 0;
        cases.push_back({"zero chunk length", b, 0, false});
    }
    {
        auto b = good;
        // The low byte of the count turns 2 into 255. The table has room for two rows, and those
        // two must still be indexed and readable.
        b[24] = 0xFF; // count far beyond the table
        cases.push_back({"count beyond the table", b, 2, true});
    }
    {
        // Entry b points past the file; entry a stays readable.
        auto b = good;
        // Skips the header, the count, row "a" and the offset of "b", which lands on the low byte
        // of its size: 4 becomes 255.
        b[24 + 4 + 8 + 4] = 0xFF;
        cases.push_back({"one bad range", b, 2, false});
    }
    TestSupport::TempDir dir;
    // Every case overwrites the same file; the readers of the previous round are gone by then, as
    // they live inside the loop body.
    for (const Case& c : cases) {
        const std::string path = WriteFile(dir, "bad.pck", c.bytes);
        CPack memory(path);
        CPackOffMemory disk(path);
        for (CPack* p : {static_cast<CPack*>(&memory), static_cast<CPack*>(&disk)}) {
            EXPECT_EQ(p->Count(), c.count) << c.what;
            EXPECT_EQ(p->GetData("b", true).size != 0, c.bReadable) << c.what;
        }
        // Damage that hits "b" or the count must not cost the intact entry "a".
        if (c.count == 2) {
            EXPECT_EQ(Text(memory.GetData("a", true)), "aaaa") << c.what;
            EXPECT_EQ(Text(disk.GetData("a", true)), "aaaa") << c.what;
        }
    }
    CPack missing((dir.Path() / "none.pck").string());
    EXPECT_EQ(missing.Count(), 0u);
}

} // namespace PackTestLocal
