/*
 * Checks the byte layout, accepted ranges and comparison rules of the setup records against bytes
 * placed by hand. The Sample functions fill a record and their image counterparts place the bytes
 * it must encode to, so a changed field or offset has to be changed in both. Put and PutText write
 * into zero-filled images, Encoded turns a record into bytes, and ExpectRefused spoils a valid
 * image and looks for an untouched record. Later tests cover buffer sizes, name cutting, the taste
 * settings, and the version and data digest of a group.
 */
#include "title/SetupRecords.h"

#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace SetupRecordsTestLocal {

using Bytes = std::vector<std::uint8_t>;

// Writes a little-endian value into a hand-made image.
void Put(Bytes& bytes, std::size_t offset, const std::vector<std::uint8_t>& values) {
    // The caller lists the bytes in stored order, lowest first, and must leave room for them:
    // nothing here checks the end of the image.
    for (std::uint8_t value : values)
        bytes[offset++] = value;
}

void PutText(Bytes& bytes, std::size_t offset, std::string_view text) {
    // No NUL is written; the zeros already in the image end the text.
    std::memcpy(bytes.data() + offset, text.data(), text.size());
}

template <class Record> Bytes Encoded(const Record& record) {
    // The buffer starts as zeros and has exactly the record's size, which the fixed-extent span
    // demands.
    Bytes bytes(Record::kSize);
    Title::Encode(record, std::span<std::uint8_t, Record::kSize>(bytes.data(), Record::kSize));
    return bytes;
}

// Does the work of Encoded for the personal record, whose size comes from Title::kPersonalBytes
// instead of a kSize member.
Bytes EncodedPersonal(const SaveData::PSN& record) {
    Bytes bytes(Title::kPersonalBytes);
    Title::Encode(record, std::span<std::uint8_t, Title::kPersonalBytes>(bytes.data(), bytes.size()));
    return bytes;
}

Title::PlayerPlate SamplePlate() {
    Title::PlayerPlate plate;
    plate.SetName("Ann");
    plate.character = 3;
    plate.number = 17;
    plate.padSlot = -1;
    plate.padKind = 71;
    // Each byte of the two long ids differs from its neighbours, so a wrong byte order or a
    // shifted offset shows in the comparison.
    plate.memberId = 0x0102030405060708;
    plate.accountId = 0x1122334455667788;
    for (std::uint8_t i = 0; i < 16; ++i)
        plate.terminalId[i] = static_cast<std::uint8_t>(0xA0 + i);
    plate.guest = 1;
    plate.present = 1;
    return plate;
}

// The image of SamplePlate at offset, worked out from the plate's layout.
void PutSamplePlate(Bytes& bytes, std::size_t offset) {
    // The name has bytes 0 to 31, and the numbers follow it from byte 32.
    PutText(bytes, offset, "Ann");
    Put(bytes, offset + 32, {3, 0, 0, 0});
    Put(bytes, offset + 36, {17, 0, 0, 0});
    // Pad slot -1 is stored as a signed 32-bit value, hence four 0xFF bytes.
    Put(bytes, offset + 40, {0xFF, 0xFF, 0xFF, 0xFF});
    Put(bytes, offset + 44, {71, 0, 0, 0});
    // The lowest byte goes first: 0x0102030405060708 starts with 8 and ends with 1.
    Put(bytes, offset + 48, {8, 7, 6, 5, 4, 3, 2, 1});
    Put(bytes, offset + 56, {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11});
    for (std::uint8_t i = 0; i < 16; ++i)
        bytes[offset + 64 + i] = static_cast<std::uint8_t>(0xA0 + i);
    Put(bytes, offset + 80, {1, 0, 0, 0});
    Put(bytes, offset + 84, {1, 0, 0, 0});
}

// Fills a few entries away from the start of their arrays, so that a wrong stride or index moves
// them. All that is not set here must encode as zero, since the image has nothing else there.
Title::ParentMember SampleParentMember() {
    Title::ParentMember member;
    member.gameLevel = 2;
    member.compositionIndex = 5;
    member.humans = 3;
    member.players = 4;
    member.localHumans = 1;
    member.guests = 0;
    member.filledCount = 2;
    member.plates[1] = SamplePlate();
    std::strcpy(member.seatRecords[2].name, "Cy");
    member.seatRecords[2].nPlay[1] = 7;
    // 0x0100 puts its 1 in the second byte, which tells little-endian order from big-endian where
    // a small number might not.
    member.seatRecords[2].nRank[1][3] = 0x0100;
    member.seatRecords[2].nKill_p[1][0] = 5;
    member.seatRecords[2].nAtk_b[1] = 6;
    member.seatRecords[2].trs[24] = 9;
    member.listRecords[7].prize = -2;
    member.listRecords[7].robMny[15] = 0x01020304;
    return member;
}

Bytes SampleParentMemberImage() {
    // 32 bytes of counts, 4 plates of 88, 4 seat records of 476 and 8 computer characters of 476:
    // 32 + 352 + 1904 + 3808 = 6096.
    Bytes bytes(6096);
    Put(bytes, 0, {2, 0, 0, 0});
    Put(bytes, 4, {5, 0, 0, 0});
    Put(bytes, 8, {3, 0, 0, 0});
    Put(bytes, 12, {4, 0, 0, 0});
    Put(bytes, 16, {1, 0, 0, 0});
    // Bytes 20 to 23 are skipped because the sample has no guests, and zero is already there.
    Put(bytes, 24, {2, 0, 0, 0});
    // The plates start at 32, so plate 1 is one plate of 88 bytes further on, at 120.
    PutSamplePlate(bytes, 32 + 88);
    // Seat record 2 starts at 384 + 2 * 476 = 1336.
    PutText(bytes, 1336, "Cy");
    Put(bytes, 1336 + 68, {7, 0, 0, 0});  // nPlay[1]
    Put(bytes, 1336 + 104, {0, 1, 0, 0}); // nRank[1][3]
    Put(bytes, 1336 + 236, {5, 0, 0, 0}); // nKill_p[1][0]
    Put(bytes, 1336 + 376, {6, 0, 0, 0}); // nAtk_b[1]
    bytes[1336 + 472] = 9;                // trs[24]
    // Computer character 7 starts at 2288 + 7 * 476 = 5620.
    Put(bytes, 5620 + 380, {0xFE, 0xFF, 0xFF, 0xFF}); // prize
    Put(bytes, 5620 + 444, {4, 3, 2, 1});             // robMny[15]
    return bytes;
}

// The values are spread so that each field leaves a mark in the image; the six digest bytes are
// all different because they are stored in two places.
Title::GroupInfo SampleGroupInfo() {
    Title::GroupInfo info;
    info.SetName("Host");
    info.versionPatch = 3;
    info.versionMinor = 1;
    info.versionMajor = 1;
    info.accountIds[1] = 0x0A0B;
    info.language = 1;
    info.compositionIndex = 7;
    info.playWeek = 30;
    info.online = 1;
    info.level = 2;
    info.friendsOnly = 1;
    for (std::uint8_t i = 0; i < 16; ++i)
        info.gameId[i] = static_cast<std::uint8_t>(i + 1);
    info.dataDigest = {0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6};
    return info;
}

Bytes SampleGroupInfoImage() {
    Bytes bytes(104);
    PutText(bytes, 0, "Host");
    // Patch, minor and major take one byte each, directly behind the 29 bytes of the name.
    Put(bytes, 29, {3, 1, 1});
    // The account ids start at 32 with 8 bytes each, which puts id 1 at 40; its low byte 0x0B
    // comes first.
    Put(bytes, 40, {0x0B, 0x0A});
    Put(bytes, 64, {1, 0, 0, 0});
    Put(bytes, 68, {7, 0, 0, 0});
    Put(bytes, 72, {30, 0, 0, 0});
    bytes[76] = 1;
    Put(bytes, 80, {2, 0, 0, 0});
    bytes[84] = 1;
    for (std::uint8_t i = 0; i < 16; ++i)
        bytes[85 + i] = static_cast<std::uint8_t>(i + 1);
    // The digest fills the gaps around other fields: three bytes between online (76) and level
    // (80), and three behind the game id, which ends at 100.
    Put(bytes, 77, {0xD1, 0xD2, 0xD3});
    Put(bytes, 101, {0xD4, 0xD5, 0xD6});
    return bytes;
}

// Both directions are compared with the hand-made bytes, since a mistake shared by Encode and
// Decode would cancel out in a plain round trip.
TEST(SetupRecordsTest, RecordsEncodeToTheirHandMadeImagesAndDecodeBack) {
    Bytes plateImage(88);
    PutSamplePlate(plateImage, 0);
    EXPECT_EQ(Encoded(SamplePlate()), plateImage);
    Title::PlayerPlate plate;
    ASSERT_TRUE(Title::Decode(plateImage, plate));
    EXPECT_EQ(plate, SamplePlate());

    const Bytes memberImage = SampleParentMemberImage();
    EXPECT_EQ(Encoded(SampleParentMember()), memberImage);
    Title::ParentMember member;
    ASSERT_TRUE(Title::Decode(memberImage, member));
    // Encoding the decoded record again covers all its stored fields at once; the checks after it
    // name a few of them directly.
    EXPECT_EQ(Encoded(member), memberImage);
    EXPECT_EQ(member.plates[1], SamplePlate());
    EXPECT_EQ(member.seatRecords[2].nKill_p[1][0], 5);
    EXPECT_EQ(member.listRecords[7].prize, -2);

    Title::ContinueMember seats;
    seats.count = 2;
    seats.plates[1] = SamplePlate();
    // A count in the first 8 bytes, then four plates: 8 + 4 * 88 = 360.
    Bytes seatsImage(360);
    Put(seatsImage, 0, {2, 0, 0, 0});
    PutSamplePlate(seatsImage, 8 + 88);
    EXPECT_EQ(Encoded(seats), seatsImage);
    Title::ContinueMember seatsRead;
    ASSERT_TRUE(Title::Decode(seatsImage, seatsRead));
    EXPECT_EQ(seatsRead, seats);

    Title::StartSync start;
    for (std::uint8_t i = 0; i < 16; ++i)
        start.gameId[i] = static_cast<std::uint8_t>(0xF0 | i);
    const Bytes startImage = Encoded(start);
    // The record is the bare game id, with no header around its 16 bytes.
    EXPECT_EQ(startImage, Bytes(start.gameId.begin(), start.gameId.end()));
    Title::StartSync startRead;
    ASSERT_TRUE(Title::Decode(startImage, startRead));
    EXPECT_EQ(startRead, start);

    const Bytes infoImage = SampleGroupInfoImage();
    EXPECT_EQ(Encoded(SampleGroupInfo()), infoImage);
    Title::GroupInfo info;
    ASSERT_TRUE(Title::Decode(infoImage, info));
    EXPECT_EQ(info, SampleGroupInfo());
}

// A count of 1 means that plates 1 to 3 are neither checked nor copied, so whatever lies there
// cannot spoil the record.
TEST(SetupRecordsTest, ContinueMemberReadsOnlyThePlatesItCounts) {
    Bytes image(360);
    Put(image, 0, {1, 0, 0, 0});
    PutSamplePlate(image, 8);
    // A plate past the count, out of range besides: it is not read.
    Put(image, 8 + 3 * 88 + 36, {99, 0, 0, 0});
    Title::ContinueMember seats;
    ASSERT_TRUE(Title::Decode(image, seats));
    EXPECT_EQ(seats.count, 1);
    EXPECT_EQ(seats.plates[0], SamplePlate());
    // The plate that was passed over stays at its default.
    EXPECT_EQ(seats.plates[3], Title::PlayerPlate{});
}

// Each decoder, given a valid image and a change to it, must refuse the result and leave its
// record as it was.
template <class Record>
void ExpectRefused(const Bytes& valid, std::size_t offset, const std::vector<std::uint8_t>& values,
                   const Record& before) {
    // The change is made on a copy, so one valid image serves a whole table of changes.
    Bytes bytes = valid;
    Put(bytes, offset, values);
    Record record = before;
    EXPECT_FALSE(Title::Decode(bytes, record)) << "offset " << offset;
    // Comparing the encoded bytes finds a change in any stored field, such as one written before
    // the bad value was reached.
    EXPECT_EQ(Encoded(record), Encoded(before)) << "offset " << offset;
}

// One edit of a valid image: the bytes to write and where they start.
struct Change {
    std::size_t offset;
    std::vector<std::uint8_t> values;
};

// One bad value is enough to refuse a record, even when it sits deep inside a plate and everything
// before it is valid.
TEST(SetupRecordsTest, RecordsWithAValueOutOfRangeAreRefusedWhole) {
    const Title::ParentMember memberBefore = SampleParentMember();
    const Bytes member = SampleParentMemberImage();
    const std::size_t plate = 32 + 88;
    // Each row breaks one rule while the rest of the image stays valid. The values lie just
    // outside what is accepted or against another count: level 2 passes but 3 does not, pad slot
    // -1 passes but -2 and 8 do not, and 4 local humans are more than the 3 humans.
    const Change memberChanges[] = {
        {0, {3, 0, 0, 0}},           {0, {0xFF, 0xFF, 0xFF, 0xFF}}, // level
        {4, {8, 0, 0, 0}},                                          // composition
        {12, {5, 0, 0, 0}},          {12, {0, 0, 0, 0}},            // players
        {8, {5, 0, 0, 0}},                                          // humans above players
        {16, {0, 0, 0, 0}},          {16, {4, 0, 0, 0}},            // local humans
        {20, {1, 0, 0, 0}},                                         // guests, none beside the one human
        {24, {5, 0, 0, 0}},                                         // filled count
        {plate + 32, {8, 0, 0, 0}},                                 // character
        {plate + 36, {24, 0, 0, 0}}, {plate + 36, {0xFF, 0xFF, 0xFF, 0xFF}}, // number
        {plate + 40, {8, 0, 0, 0}},  {plate + 40, {0xFE, 0xFF, 0xFF, 0xFF}}, // pad slot
        {plate + 44, {69, 0, 0, 0}}, {plate + 44, {78, 0, 0, 0}},            // pad kind
    };
    // Two starting records catch different mistakes: with an empty one, any field copied from the
    // image shows; with a filled one, so does a record cleared on refusal.
    Title::ParentMember empty;
    for (const Change& change : memberChanges)
        ExpectRefused(member, change.offset, change.values, empty);
    for (const Change& change : memberChanges)
        ExpectRefused(member, change.offset, change.values, memberBefore);

    Bytes plateImage(88);
    PutSamplePlate(plateImage, 0);
    ExpectRefused(plateImage, 36, {24, 0, 0, 0}, Title::PlayerPlate{});

    Bytes seats(360);
    PutSamplePlate(seats, 8);
    ExpectRefused(seats, 0, {5, 0, 0, 0}, Title::ContinueMember{});
    ExpectRefused(seats, 0, {0xFF, 0xFF, 0xFF, 0xFF}, Title::ContinueMember{});
    // With a count of 1 the first plate is read, so its pad slot of 9 now matters.
    Put(seats, 0, {1, 0, 0, 0});
    ExpectRefused(seats, 8 + 40, {9, 0, 0, 0}, Title::ContinueMember{});

    const Bytes info = SampleGroupInfoImage();
    // The flags at 76 and 84 accept 0 or 1, so 2 is refused like an unknown language or level.
    const Change infoChanges[] = {
        {64, {5, 0, 0, 0}}, {64, {0xFF, 0xFF, 0xFF, 0xFF}}, {68, {8, 0, 0, 0}}, {80, {3, 0, 0, 0}}, {76, {2}},
        {84, {2}},
    };
    for (const Change& change : infoChanges)
        ExpectRefused(info, change.offset, change.values, Title::GroupInfo{});
}

// A buffer must have the exact size: one byte more is refused just as one byte less.
TEST(SetupRecordsTest, BuffersOfAnotherSizeAreRefusedWithoutReadingPastTheirEnd) {
    // Each buffer is its own allocation, so that a read past its end is caught by the sanitizer build.
    const auto check = [](std::size_t size, auto record) {
        for (std::size_t length : {std::size_t{0}, size - 1, size + 1}) {
            const Bytes bytes(length, 0);
            // The record passed in is kept for comparison, and the filled samples make sure a
            // refusal does not clear them.
            const auto before = record;
            EXPECT_FALSE(Title::Decode(bytes, record)) << "size " << size << ", length " << length;
            EXPECT_EQ(Encoded(record), Encoded(before));
        }
    };
    check(88, SamplePlate());
    check(6096, SampleParentMember());
    check(76, Title::ParentTaste{});
    check(360, Title::ContinueMember{});
    check(16, Title::StartSync{});
    check(104, SampleGroupInfo());
    SaveData::PSN personal;
    // The personal record has 476 bytes; these are its two neighbours.
    EXPECT_FALSE(Title::Decode(Bytes(475), personal));
    EXPECT_FALSE(Title::Decode(Bytes(477), personal));
}

// A name is cut to its field less one byte for the NUL, then further back if the cut would split a
// UTF-8 character. The limits are 28 bytes for a group, 31 for a plate and 63 for a personal
// record.
TEST(SetupRecordsTest, NamesAreCutAtACharacterBoundaryAndAlwaysEndInNul) {
    // "é" is two bytes: 27 letters and it make 29 bytes, one more than a group name holds.
    const std::string accented = std::string(27, 'a') + "\xC3\xA9";
    // A name that just fits, one that is too long, and one whose last character would be split:
    // keeping 28 bytes of the third would leave half of it, so 27 remain.
    const std::pair<std::string, std::string> groupNames[] = {
        {std::string(28, 'h'), std::string(28, 'h')},
        {std::string(30, 'h'), std::string(28, 'h')},
        {accented, std::string(27, 'a')},
    };
    for (const auto& [given, kept] : groupNames) {
        Title::GroupInfo info = SampleGroupInfo();
        info.SetName(given);
        EXPECT_EQ(info.Name(), kept);
        const Bytes image = Encoded(info);
        // Byte 28 is the last of the name field, and the patch number follows at once, so a name
        // one byte too long would overwrite it.
        EXPECT_EQ(image[28], 0) << given;
        EXPECT_EQ(image[29], 3) << "the version byte stays after a long name";
    }

    Title::PlayerPlate plate;
    // 30 letters and 3 bytes make 33; byte 31 would be the first of the three, so the whole
    // character goes.
    plate.SetName(std::string(30, 'p') + "\xE3\x81\x82"); // a three-byte character across the cut
    EXPECT_EQ(plate.Name(), std::string(30, 'p'));

    // Another machine's names without their NUL are read cut like ours.
    Bytes plateImage(88, 0);
    // Fills the whole name field, leaving no room for a NUL; the last x must give way to one.
    std::memset(plateImage.data(), 'x', 32);
    ASSERT_TRUE(Title::Decode(plateImage, plate));
    EXPECT_EQ(plate.Name(), std::string(31, 'x'));

    Bytes infoImage = SampleGroupInfoImage();
    // Covers the 29 name bytes including the NUL but stops before the patch number, which must
    // still read as 3.
    std::memset(infoImage.data(), 'y', 29);
    Title::GroupInfo info;
    ASSERT_TRUE(Title::Decode(infoImage, info));
    EXPECT_EQ(info.Name(), std::string(28, 'y'));
    EXPECT_EQ(info.versionPatch, 3);

    Bytes personalImage(476, 0);
    std::memset(personalImage.data(), 'z', 64);
    SaveData::PSN personal;
    ASSERT_TRUE(Title::Decode(personalImage, personal));
    EXPECT_EQ(std::string(personal.name), std::string(63, 'z'));
    EXPECT_EQ(EncodedPersonal(personal)[63], 0);
}

// Values are checked on both sides: the sender replaces what is out of range, and the receiver
// does not rely on that but tests each setting again.
TEST(SetupRecordsTest, TasteIsSentNormalisedAndTakenOnlyWhereInRange) {
    GameWork::Est est;
    GameWork::Pev pev;
    // The casts force numbers that the settings do not define, to see what is sent in their place.
    // Play week 30 and devil day 15 are valid and go unchanged.
    est.m_moveSpeed = GameWork::Est::Speed(5);
    est.m_msgSpeed = GameWork::Est::SpeedFast;
    est.m_bt_help = true;
    pev.m_online = GameWork::Pev::SW(3);
    pev.m_WeekEvent = GameWork::Pev::WeekEvent(5);
    pev.m_DeathRate = GameWork::Pev::DeathRate(7);
    pev.m_LvUpBonus = GameWork::Pev::LvUpBonus(-1);
    pev.m_TreasureHanded = GameWork::Pev::TreasureHanded(2);
    pev.m_AMagicCount = GameWork::Pev::AMagicCount(1);
    pev.m_PlayWeek = 30;
    pev.m_DevilDay = 15;

    // Est defaults: double speed 0, help 0 (on); Pev defaults: land 1, bother 1, count 1,
    // alliance 1, convention 0, darkness 2.
    Bytes image(76);
    Put(image, 4, {2, 0, 0, 0});  // msgSpeed
    Put(image, 16, {1, 0, 0, 0}); // battle help
    Put(image, 24, {1, 0, 0, 0}); // week event 5 goes as 1
    Put(image, 28, {1, 0, 0, 0});
    Put(image, 32, {1, 0, 0, 0});
    Put(image, 36, {2, 0, 0, 0}); // death rate 7 goes as 2
    Put(image, 40, {1, 0, 0, 0});
    Put(image, 44, {1, 0, 0, 0});
    Put(image, 52, {1, 0, 0, 0}); // magic count
    Put(image, 56, {2, 0, 0, 0}); // level-up bonus -1 goes as 2
    Put(image, 60, {2, 0, 0, 0});
    Put(image, 64, {30, 0, 0, 0});
    Put(image, 72, {15, 0, 0, 0});
    const Title::ParentTaste taste = Title::MakeParentTaste(est, pev);
    EXPECT_EQ(Encoded(taste), image);
    Title::ParentTaste read;
    ASSERT_TRUE(Title::Decode(image, read));
    EXPECT_EQ(read, taste);

    // A member takes the values of each setting's set and keeps its own for any other.
    GameWork::Est memberEst;
    GameWork::Pev memberPev;
    // Set away from the received value, so that keeping the member's own speed can be told from
    // taking the sent one.
    memberEst.m_moveSpeed = GameWork::Est::SpeedFast;
    Title::ParentTaste received = taste;
    // Speed 3, convention 2 and devil day 1000 are out of range and must be passed over, while
    // week event 0 and play week 12 are valid and must arrive.
    received.moveSpeed = 3;
    received.weekEvent = 0;
    received.battleConvention = 2;
    received.battleHelp = 5;
    received.devilDay = 1000;
    received.playWeek = 12;
    Title::ApplyParentTaste(received, memberEst, memberPev);
    EXPECT_EQ(memberEst.m_moveSpeed, GameWork::Est::SpeedFast);
    EXPECT_EQ(memberEst.m_msgSpeed, GameWork::Est::SpeedFast);
    EXPECT_TRUE(memberEst.m_bt_help);
    EXPECT_EQ(memberPev.m_WeekEvent, 0);
    // The sender had turned 7 into 2 before this, so the member receives a valid rate.
    EXPECT_EQ(memberPev.m_DeathRate, 2);
    EXPECT_EQ(memberPev.m_BattleConvention, 0);
    EXPECT_EQ(memberPev.m_AMagicCount, 1);
    EXPECT_EQ(memberPev.m_PlayWeek, 12);
    // 1000 was received, so this 15 is the member's own value.
    EXPECT_EQ(memberPev.m_DevilDay, 15);
}

TEST(SetupRecordsTest, GroupInfoKeepsTheVersionAndTellsRoomsOfTheSameGame) {
    Title::GroupInfo info;
    // The packed form has major, minor and patch from the high byte down, while the image stores
    // the patch first.
    info.SetVersion(0x010103); // 1.1.3
    const Bytes written = Encoded(info);
    EXPECT_EQ(written[29], 3);
    EXPECT_EQ(written[30], 1);
    EXPECT_EQ(written[31], 1);
    EXPECT_EQ(info.Version(), 0x010103);
    // Bytes from another machine are signed: 0xFF counts as -1.
    Bytes image = SampleGroupInfoImage();
    Put(image, 29, {0xFF, 2, 1});
    ASSERT_TRUE(Title::Decode(image, info));
    // Here -1 + 512 + 65536 = 66047; reading the patch as unsigned would give 256 more.
    EXPECT_EQ(info.Version(), -1 + 2 * 256 + 65536);

    const Title::GroupInfo base = SampleGroupInfo();
    // Name, version, language and the friends-only flag may differ between two rooms of one saved
    // game.
    Title::GroupInfo other = base;
    other.SetName("Someone else");
    other.SetVersion(0x020000);
    other.language = 3;
    other.friendsOnly = 0;
    EXPECT_TRUE(base.IsSameGame(other));
    // Each change starts from a fresh copy of base, so a single field has to decide the answer.
    const auto differs = [&base](auto change) {
        Title::GroupInfo changed = base;
        change(changed);
        return !base.IsSameGame(changed);
    };
    EXPECT_TRUE(differs([](Title::GroupInfo& g) { g.accountIds[3] = 1; }));
    EXPECT_TRUE(differs([](Title::GroupInfo& g) { g.compositionIndex = 6; }));
    EXPECT_TRUE(differs([](Title::GroupInfo& g) { g.playWeek = 31; }));
    EXPECT_TRUE(differs([](Title::GroupInfo& g) { g.online = 0; }));
    EXPECT_TRUE(differs([](Title::GroupInfo& g) { g.level = 1; }));
    EXPECT_TRUE(differs([](Title::GroupInfo& g) { g.gameId[15] = 0; }));
}

// Only a machine of the same version and the same data may join a group: other data counts as
// another version.
TEST(SetupRecordsTest, GroupInfoCarriesTheDataDigestAndTellsTheSameProgram) {
    const DataDigest digest = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80,
                               0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0, 0xFF};
    Title::GroupInfo info = SampleGroupInfo();
    info.SetProgram(0x010203, digest);
    const Bytes image = Encoded(info);
    // Just the first six of the sixteen digest bytes travel with the room, split over its two
    // places in the image.
    EXPECT_EQ(Bytes(image.begin() + 77, image.begin() + 80), Bytes({0x10, 0x20, 0x30}));
    EXPECT_EQ(Bytes(image.begin() + 101, image.end()), Bytes({0x40, 0x50, 0x60}));
    // A room read from another machine's bytes.
    Title::GroupInfo read;
    ASSERT_TRUE(Title::Decode(image, read));
    EXPECT_TRUE(read.IsSameProgram(0x010203, digest));

    // Copies the digest with one byte replaced, leaving the original for the other cases.
    const auto with = [&digest](std::size_t index, std::uint8_t value) {
        DataDigest changed = digest;
        changed[index] = value;
        return changed;
    };
    struct Case {
        const char* what;
        std::int32_t version;
        DataDigest digest;
        bool sameData;
        bool sameProgram;
    };
    // The same program needs an equal version and equal data. A change in byte 5, the last one
    // carried, is noticed; a change in byte 6 cannot be, so that machine still counts as the same.
    const std::vector<Case> cases = {
        {"another patch", 0x010204, digest, true, false},
        {"another major", 0x020203, digest, true, false},
        {"first digest byte differs", 0x010203, with(0, 0x11), false, false},
        {"sixth digest byte differs", 0x010203, with(5, 0x61), false, false},
        {"a digest byte the room does not carry", 0x010203, with(6, 0), true, true},
        {"no digest on this machine", 0x010203, DataDigest{}, false, false},
    };
    for (const Case& c : cases) {
        // The two answers are tested apart because another version with equal data must fail just
        // the second.
        EXPECT_EQ(read.IsSameData(c.digest), c.sameData) << c.what;
        EXPECT_EQ(read.IsSameProgram(c.version, c.digest), c.sameProgram) << c.what;
    }
    // The digest is not part of the saved game a continued room stands for.
    Title::GroupInfo otherData = info;
    otherData.SetDataDigest(DataDigest{});
    EXPECT_TRUE(info.IsSameGame(otherData));
}

} // namespace SetupRecordsTestLocal
