// The joining member's record: its plate, its saved player's statistics and four zero bytes, and the
// records the host refuses whole.
#include "title/SetupRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace ChildEnterRecordTestLocal {

using Bytes = std::vector<std::uint8_t>;

// The two-byte ids hold different bytes, and the marks at terminalId[15] and trs[24] sit deep in
// their arrays, so a wrong byte order or a copy cut short shows in the image.
Title::ChildEnter Sample() {
    Title::ChildEnter enter;
    enter.plate.SetName("Joiner");
    enter.plate.character = 2;
    enter.plate.number = 6;
    enter.plate.padSlot = 4;
    enter.plate.padKind = 77;
    enter.plate.memberId = 0x0102;
    enter.plate.accountId = 0x0304;
    enter.plate.terminalId[15] = 0xEE;
    std::strcpy(enter.record.name, "Joiner");
    enter.record.nCrime = 3;
    enter.record.trs[24] = 1;
    return enter;
}

// Built by hand, not through Encode, so an error shared by Encode and Decode cannot hide. Numbers
// are little-endian: memberId 0x0102 gives 02 at byte 48 and 01 at byte 49. The saved player
// starts at byte 88.
Bytes SampleImage() {
    Bytes bytes(568);
    std::memcpy(bytes.data(), "Joiner", 6);
    bytes[32] = 2;
    bytes[36] = 6;
    bytes[40] = 4;
    bytes[44] = 77;
    bytes[48] = 0x02;
    bytes[49] = 0x01;
    bytes[56] = 0x04;
    bytes[57] = 0x03;
    bytes[79] = 0xEE;
    std::memcpy(bytes.data() + 88, "Joiner", 6);
    bytes[88 + 72] = 3;       // nCrime
    bytes[88 + 448 + 24] = 1; // trs[24]
    return bytes;
}

TEST(ChildEnterRecord, EncodesToItsHandMadeImageAndDecodesBack) {
    // The 0xCC fill exposes any byte Encode leaves unwritten, since the image has zeros there.
    Bytes bytes(Title::ChildEnter::kSize, 0xCC);
    Title::Encode(Sample(), std::span<std::uint8_t, Title::ChildEnter::kSize>(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, SampleImage());
    Title::ChildEnter read;
    ASSERT_TRUE(Title::Decode(SampleImage(), read));
    EXPECT_EQ(read.plate, Sample().plate);
    const Title::ChildEnter sample = Sample();
    // trs[24] is at offset 448 + 24 = 472, so 473 bytes reach exactly through it.
    EXPECT_EQ(std::memcmp(&read.record, &sample.record, 473), 0);
}

TEST(ChildEnterRecord, ARecordOfAnotherSizeOrWithAValueOutOfRangeChangesNothing) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases = {{"shorter", SampleImage()}, {"longer", SampleImage()}, {"a computer player", SampleImage()},
                               {"character 8", SampleImage()}, {"pad slot 9", SampleImage()}};
    // Each case spoils the valid image in one way only: 567 bytes, 569 bytes, or a single field
    // out of range.
    cases[0].bytes.pop_back();
    cases[1].bytes.push_back(0);
    cases[2].bytes[36] = 16;
    cases[3].bytes[32] = 8;
    cases[4].bytes[40] = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Title::ChildEnter record = Sample();
        // The name differs from the image's "Joiner", so a plate written before the refusal would
        // be noticed.
        record.plate.SetName("kept");
        EXPECT_FALSE(Title::Decode(c.bytes, record));
        EXPECT_EQ(record.plate.Name(), "kept");
        EXPECT_EQ(record.record.nCrime, 3);
    }
}

} // namespace ChildEnterRecordTestLocal
