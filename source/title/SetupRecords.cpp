/*
 * Turns the set-up records into fixed-size byte blocks and back, and carries the host's settings
 * between the game's work areas and ParentTaste. Each Encode writes a field at the offset from
 * which its Decode reads it, so the two must change together. A Decode returns false for a block
 * of the wrong size or, where it checks values, for one out of range, and then leaves the caller's
 * record as it was. Larger records reuse the plate and saved-player codecs for their parts.
 * MakeParentTaste fills the settings record before it is encoded, and ApplyParentTaste takes it
 * over after decoding.
 */
#include "title/SetupRecords.h"

#include "foundation/core/Utf8.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace Title {

namespace SetupRecordsLocal {

// Little-endian stores and loads at fixed offsets of a record, so that each codec reads like the
// record's layout table.
void PutU32(std::span<std::uint8_t> out, std::size_t offset, std::uint32_t value) {
    // Shifting the value rather than copying its memory gives the same bytes on any host:
    // 0x01020304 is stored as 04 03 02 01.
    for (std::size_t i = 0; i < 4; ++i)
        out[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The cast to unsigned keeps the bit pattern, so a negative value survives the trip: -1 is stored
// as four FF bytes and GetI32 reads it back as -1.
void PutI32(std::span<std::uint8_t> out, std::size_t offset, std::int32_t value) {
    PutU32(out, offset, static_cast<std::uint32_t>(value));
}

void PutU64(std::span<std::uint8_t> out, std::size_t offset, std::uint64_t value) {
    for (std::size_t i = 0; i < 8; ++i)
        out[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The caller must have checked that four bytes follow offset; the span's index does not check it.
// Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more does not run
// into the sign bit of an int.
std::uint32_t GetU32(std::span<const std::uint8_t> in, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t{in[offset + i]} << (8 * i);
    return value;
}

std::int32_t GetI32(std::span<const std::uint8_t> in, std::size_t offset) {
    return static_cast<std::int32_t>(GetU32(in, offset));
}

// The widening to 64 bits must come before the shift, since the last byte moves by 56, more than
// an int can hold.
std::uint64_t GetU64(std::span<const std::uint8_t> in, std::size_t offset) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value |= std::uint64_t{in[offset + i]} << (8 * i);
    return value;
}

// A name field: its text cut to leave room for the NUL, the rest zero.
void SetText(std::span<char> field, std::string_view text) {
    Utility::CopyUtf8Field(field, text);
}

// The search for the NUL is bounded by the field, so a field filled to its last byte yields its
// full length. The view points into the field and lives no longer than it does.
std::string_view TextOf(std::span<const char> field) {
    return std::string_view(field.data(), strnlen(field.data(), field.size()));
}

// Writes the whole field, its zero tail included, so the block's bytes depend on the field's full
// contents. Callers pass a freshly zeroed buffer for that reason.
void PutText(std::span<std::uint8_t> out, std::size_t offset, std::span<const char> field) {
    for (std::size_t i = 0; i < field.size(); ++i)
        out[offset + i] = static_cast<std::uint8_t>(field[i]);
}

// Reads a name field of another machine: up to its NUL, or cut like SetText when it has none.
void GetText(std::span<const std::uint8_t> in, std::size_t offset, std::span<char> field) {
    // The view spans the full field width, because the other machine's bytes need not hold a NUL;
    // SetText decides where the text ends.
    const std::string_view raw(reinterpret_cast<const char*>(in.data() + offset), field.size());
    SetText(field, raw);
}

// Moves the caller's offset past what it wrote, so successive calls pack arrays without gaps: two
// ints from offset 32 go to 32 and 36 and leave the offset at 40. The order of the calls is
// therefore the layout.
template <std::size_t N>
void PutIntArray(std::span<std::uint8_t> out, std::size_t& offset, const int (&values)[N]) {
    for (int value : values) {
        PutI32(out, offset, value);
        offset += 4;
    }
}

// Counterpart of PutIntArray: the length comes from the array's type, and the offset advances by
// the same four bytes an element.
template <std::size_t N>
void GetIntArray(std::span<const std::uint8_t> in, std::size_t& offset, int (&values)[N]) {
    for (int& value : values) {
        value = GetI32(in, offset);
        offset += 4;
    }
}

// Both ends count as inside. When high is below low nothing passes.
bool InRange(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

bool IsValid(const PlayerPlate& plate) {
    // Pad kinds -1 and 0 are accepted beside the first-to-last range, so they need tests of their
    // own.
    const bool padKindKnown = plate.padKind == -1 || plate.padKind == 0 ||
                              InRange(plate.padKind, PlayerPlate::kFirstPadKind, PlayerPlate::kLastPadKind);
    // Character and number start at 0, while the pad slot may also be -1.
    return InRange(plate.character, 0, PlayerPlate::kCharacters - 1) &&
           InRange(plate.number, 0, PlayerPlate::kLastNumber) &&
           InRange(plate.padSlot, -1, PlayerPlate::kLastPadSlot) && padKindKnown;
}

// Plates and saved players are read without checks here; the decoders check what they read before
// they hand it over.
PlayerPlate ReadPlate(std::span<const std::uint8_t> in) {
    // Needs a full 88-byte plate. The offsets are those of the plate's Encode: name from 0, four
    // ints from 32, two 64-bit ids from 48, the terminal id at 64-79 and two ints from 80.
    PlayerPlate plate;
    GetText(in, 0, plate.name);
    plate.character = GetI32(in, 32);
    plate.number = GetI32(in, 36);
    plate.padSlot = GetI32(in, 40);
    plate.padKind = GetI32(in, 44);
    plate.memberId = GetU64(in, 48);
    plate.accountId = GetU64(in, 56);
    std::copy_n(in.begin() + 64, 16, plate.terminalId.begin());
    plate.guest = GetI32(in, 80);
    plate.present = GetI32(in, 84);
    return plate;
}

// Must read the fields in exactly the order in which the saved player's Encode writes them: there
// are no tags or lengths, so one field out of place shifts the meaning of those after it.
SaveData::PSN ReadPersonal(std::span<const std::uint8_t> in) {
    SaveData::PSN record;
    GetText(in, 0, record.name);
    // The name is read at a fixed place; from here a running offset leads through the rest.
    std::size_t offset = sizeof record.name;
    GetIntArray(in, offset, record.nPlay);
    record.nCrime = GetI32(in, offset);
    offset += 4;
    // GetIntArray takes one row of ints, so a two-dimensional array goes row by row.
    GetIntArray(in, offset, record.nRank[0]);
    GetIntArray(in, offset, record.nRank[1]);
    GetIntArray(in, offset, record.nWin);
    GetIntArray(in, offset, record.nUse);
    GetIntArray(in, offset, record.nKill_p[0]);
    GetIntArray(in, offset, record.nKill_p[1]);
    // These ten pairs have the same shape, so pointers to them are walked in layout order.
    // Reordering the list changes the format.
    for (int(*pair)[2] : {&record.nKill_z, &record.nDie_z, &record.nKill_m, &record.nDie_m, &record.nKill_e,
                          &record.nDie_e, &record.nAtk, &record.nAtk_v, &record.nAtk_s, &record.nAtk_b})
        GetIntArray(in, offset, *pair);
    record.prize = GetI32(in, offset);
    offset += 4;
    GetIntArray(in, offset, record.robMny);
    // The last field is copied as plain bytes, with no byte order to settle, and the offset is not
    // needed after it.
    std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(offset), sizeof record.trs, record.trs);
    return record;
}

} // namespace SetupRecordsLocal

void PlayerPlate::SetName(std::string_view text) {
    SetupRecordsLocal::SetText(name, text);
}
std::string_view PlayerPlate::Name() const {
    return SetupRecordsLocal::TextOf(name);
}
void GroupInfo::SetName(std::string_view text) {
    SetupRecordsLocal::SetText(name, text);
}
std::string_view GroupInfo::Name() const {
    return SetupRecordsLocal::TextOf(name);
}

// Splits a code into its three low bytes and ignores the bits above them: 0x010203 (66051) gives
// patch 3, minor 2 and major 1.
void GroupInfo::SetVersion(std::int32_t code) {
    versionPatch = static_cast<std::int8_t>(code & 0xFF);
    versionMinor = static_cast<std::int8_t>((code >> 8) & 0xFF);
    versionMajor = static_cast<std::int8_t>((code >> 16) & 0xFF);
}

// Puts the parts together again: 3 + 2 x 256 + 1 x 65536 = 66051. The parts are signed bytes, so
// those from 0 to 127 come back as SetVersion took them.
std::int32_t GroupInfo::Version() const {
    return versionPatch + versionMinor * 256 + versionMajor * 65536;
}

// Keeps just the first kDigestBytes of the digest, which is what fits into the gaps of the encoded
// group.
void GroupInfo::SetDataDigest(const DataDigest& digest) {
    std::copy_n(digest.begin(), kDigestBytes, dataDigest.begin());
}

// Compares the kept leading bytes alone, so two digests that differ only after them count as the
// same data.
bool GroupInfo::IsSameData(const DataDigest& digest) const {
    return std::equal(dataDigest.begin(), dataDigest.end(), digest.begin());
}

// The account ids are compared place by place, so the same accounts in another order make a
// different game. Name, version, language, friendsOnly and data digest take no part.
bool GroupInfo::IsSameGame(const GroupInfo& other) const {
    return accountIds == other.accountIds && compositionIndex == other.compositionIndex &&
           playWeek == other.playWeek && level == other.level && online == other.online &&
           gameId == other.gameId;
}

void Encode(const SaveData::PSN& record, std::span<std::uint8_t, kPersonalBytes> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    // The saved name may fill its array without a NUL, so the view is bounded by the array's size.
    // It is cut into a zeroed copy, and the record itself stays unchanged.
    std::array<char, sizeof record.name> name{};
    SetupRecordsLocal::SetText(name, std::string_view(record.name, sizeof record.name));
    SetupRecordsLocal::PutText(out, 0, name);
    std::size_t offset = sizeof record.name;
    SetupRecordsLocal::PutIntArray(out, offset, record.nPlay);
    SetupRecordsLocal::PutI32(out, offset, record.nCrime);
    offset += 4;
    SetupRecordsLocal::PutIntArray(out, offset, record.nRank[0]);
    SetupRecordsLocal::PutIntArray(out, offset, record.nRank[1]);
    SetupRecordsLocal::PutIntArray(out, offset, record.nWin);
    SetupRecordsLocal::PutIntArray(out, offset, record.nUse);
    SetupRecordsLocal::PutIntArray(out, offset, record.nKill_p[0]);
    SetupRecordsLocal::PutIntArray(out, offset, record.nKill_p[1]);
    // The same ten pairs in the same order as in ReadPersonal.
    for (const int(*pair)[2] :
         {&record.nKill_z, &record.nDie_z, &record.nKill_m, &record.nDie_m, &record.nKill_e, &record.nDie_e,
          &record.nAtk, &record.nAtk_v, &record.nAtk_s, &record.nAtk_b})
        SetupRecordsLocal::PutIntArray(out, offset, *pair);
    SetupRecordsLocal::PutI32(out, offset, record.prize);
    offset += 4;
    SetupRecordsLocal::PutIntArray(out, offset, record.robMny);
    std::copy_n(record.trs, sizeof record.trs, out.begin() + static_cast<std::ptrdiff_t>(offset));
}

void Encode(const PlayerPlate& record, std::span<std::uint8_t, PlayerPlate::kSize> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    // Name() ends at the first NUL and the buffer starts as zeros, so leftovers behind a shorter
    // name in the plate do not reach the block.
    std::array<char, PlayerPlate::kNameBytes> name{};
    SetupRecordsLocal::SetText(name, record.Name());
    SetupRecordsLocal::PutText(out, 0, name);
    SetupRecordsLocal::PutI32(out, 32, record.character);
    SetupRecordsLocal::PutI32(out, 36, record.number);
    SetupRecordsLocal::PutI32(out, 40, record.padSlot);
    SetupRecordsLocal::PutI32(out, 44, record.padKind);
    SetupRecordsLocal::PutU64(out, 48, record.memberId);
    SetupRecordsLocal::PutU64(out, 56, record.accountId);
    std::copy(record.terminalId.begin(), record.terminalId.end(), out.begin() + 64);
    SetupRecordsLocal::PutI32(out, 80, record.guest);
    SetupRecordsLocal::PutI32(out, 84, record.present);
}

// Seven ints take bytes 0-27 and the fill leaves 28-31 zero. The plates start at 32, and the saved
// players follow them directly at 384.
void Encode(const ParentMember& record, std::span<std::uint8_t, ParentMember::kSize> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    SetupRecordsLocal::PutI32(out, 0, record.gameLevel);
    SetupRecordsLocal::PutI32(out, 4, record.compositionIndex);
    SetupRecordsLocal::PutI32(out, 8, record.humans);
    SetupRecordsLocal::PutI32(out, 12, record.players);
    SetupRecordsLocal::PutI32(out, 16, record.localHumans);
    SetupRecordsLocal::PutI32(out, 20, record.guests);
    SetupRecordsLocal::PutI32(out, 24, record.filledCount);
    for (std::size_t i = 0; i < record.plates.size(); ++i)
        Encode(record.plates[i], out.subspan(32 + i * PlayerPlate::kSize).first<PlayerPlate::kSize>());
    // The nested Encode takes a span of fixed extent, hence first<> after subspan; it clears and
    // writes only its own slice.
    for (std::size_t i = 0; i < record.seatRecords.size(); ++i)
        Encode(record.seatRecords[i], out.subspan(384 + i * kPersonalBytes).first<kPersonalBytes>());
    for (std::size_t i = 0; i < record.listRecords.size(); ++i)
        Encode(record.listRecords[i], out.subspan(2288 + i * kPersonalBytes).first<kPersonalBytes>());
}

// The values fill the block completely, so no clearing is needed first. Their order here is the
// format, and the table in Decode must list the same fields in the same order.
void Encode(const ParentTaste& record, std::span<std::uint8_t, ParentTaste::kSize> out) {
    const std::int32_t values[] = {
        record.moveSpeed,        record.msgSpeed,       record.doubleSpeed, record.help,
        record.battleHelp,       record.online,         record.weekEvent,   record.landEvent,
        record.warusaBother,     record.deathRate,      record.warusaCount, record.alliancePeriod,
        record.battleConvention, record.aMagicCount,    record.lvUpBonus,   record.darkness,
        record.playWeek,         record.treasureHanded, record.devilDay};
    // Nineteen ints of 4 bytes make 76; a setting added here without a new kSize stops the build.
    static_assert(sizeof values == ParentTaste::kSize);
    for (std::size_t i = 0; i < std::size(values); ++i)
        SetupRecordsLocal::PutI32(out, 4 * i, values[i]);
}

// The plate comes first and the saved player right behind it; the last four bytes stay zero from
// the fill.
void Encode(const ChildEnter& record, std::span<std::uint8_t, ChildEnter::kSize> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    Encode(record.plate, out.first<PlayerPlate::kSize>());
    Encode(record.record, out.subspan<PlayerPlate::kSize, kPersonalBytes>());
}

// The count takes bytes 0-3, and 4-7 stay zero. Plates beyond the count are written too, though
// the reader skips them.
void Encode(const ContinueMember& record, std::span<std::uint8_t, ContinueMember::kSize> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    SetupRecordsLocal::PutI32(out, 0, record.count);
    for (std::size_t i = 0; i < record.plates.size(); ++i)
        Encode(record.plates[i], out.subspan(8 + i * PlayerPlate::kSize).first<PlayerPlate::kSize>());
}

// The record is its game id alone, so there are no gaps to clear.
void Encode(const StartSync& record, std::span<std::uint8_t, StartSync::kSize> out) {
    std::copy(record.gameId.begin(), record.gameId.end(), out.begin());
}

void Encode(const GroupInfo& record, std::span<std::uint8_t, GroupInfo::kSize> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    std::array<char, GroupInfo::kNameBytes> name{};
    SetupRecordsLocal::SetText(name, record.Name());
    SetupRecordsLocal::PutText(out, 0, name);
    // The three version bytes close the gap between the 29-byte name and the account ids at 32.
    out[29] = static_cast<std::uint8_t>(record.versionPatch);
    out[30] = static_cast<std::uint8_t>(record.versionMinor);
    out[31] = static_cast<std::uint8_t>(record.versionMajor);
    for (std::size_t i = 0; i < record.accountIds.size(); ++i)
        SetupRecordsLocal::PutU64(out, 32 + 8 * i, record.accountIds[i]);
    SetupRecordsLocal::PutI32(out, 64, record.language);
    SetupRecordsLocal::PutI32(out, 68, record.compositionIndex);
    SetupRecordsLocal::PutI32(out, 72, record.playWeek);
    out[76] = record.online;
    // The digest's six bytes fill the record's two three-byte gaps.
    std::copy_n(record.dataDigest.begin(), 3, out.begin() + 77);
    SetupRecordsLocal::PutI32(out, 80, record.level);
    out[84] = record.friendsOnly;
    // The game id starts at the odd offset 85 and ends at 100, which leaves 101-103 for the second
    // half of the digest.
    std::copy(record.gameId.begin(), record.gameId.end(), out.begin() + 85);
    std::copy_n(record.dataDigest.begin() + 3, 3, out.begin() + 101);
}

// Only the size can fail: the counts of a saved player are taken at whatever value they hold.
bool Decode(std::span<const std::uint8_t> bytes, SaveData::PSN& record) {
    if (bytes.size() != kPersonalBytes) return false;
    record = SetupRecordsLocal::ReadPersonal(bytes);
    return true;
}

bool Decode(std::span<const std::uint8_t> bytes, PlayerPlate& record) {
    if (bytes.size() != PlayerPlate::kSize) return false;
    // Read into a local first, so that a refused plate never reaches the caller's record.
    const PlayerPlate plate = SetupRecordsLocal::ReadPlate(bytes);
    if (!SetupRecordsLocal::IsValid(plate)) return false;
    record = plate;
    return true;
}

bool Decode(std::span<const std::uint8_t> bytes, ParentMember& record) {
    if (bytes.size() != ParentMember::kSize) return false;
    ParentMember read;
    read.gameLevel = SetupRecordsLocal::GetI32(bytes, 0);
    read.compositionIndex = SetupRecordsLocal::GetI32(bytes, 4);
    read.humans = SetupRecordsLocal::GetI32(bytes, 8);
    read.players = SetupRecordsLocal::GetI32(bytes, 12);
    read.localHumans = SetupRecordsLocal::GetI32(bytes, 16);
    read.guests = SetupRecordsLocal::GetI32(bytes, 20);
    read.filledCount = SetupRecordsLocal::GetI32(bytes, 24);
    // Each bound rests on a value checked before it, so the order matters: players, then humans,
    // local humans and guests. With 3 players, 2 humans and 1 local human, guests must be 0 and
    // filledCount may be 0 to 3. At least one local human is not a guest.
    const bool countsValid =
        SetupRecordsLocal::InRange(read.gameLevel, 0, ParentMember::kLevels - 1) &&
        SetupRecordsLocal::InRange(read.compositionIndex, 0, ParentMember::kCompositions - 1) && SetupRecordsLocal::InRange(read.players, 1, 4) &&
        SetupRecordsLocal::InRange(read.humans, 1, read.players) && SetupRecordsLocal::InRange(read.localHumans, 1, read.humans) &&
        SetupRecordsLocal::InRange(read.guests, 0, read.localHumans - 1) && SetupRecordsLocal::InRange(read.filledCount, 0, read.players);
    if (!countsValid) return false;
    // Each plate must pass, also those beyond the player count, so a sender has to leave in-range
    // values in unused places.
    for (std::size_t i = 0; i < read.plates.size(); ++i) {
        read.plates[i] = SetupRecordsLocal::ReadPlate(bytes.subspan(32 + i * PlayerPlate::kSize, PlayerPlate::kSize));
        if (!SetupRecordsLocal::IsValid(read.plates[i])) return false;
    }
    for (std::size_t i = 0; i < read.seatRecords.size(); ++i)
        read.seatRecords[i] = SetupRecordsLocal::ReadPersonal(bytes.subspan(384 + i * kPersonalBytes, kPersonalBytes));
    for (std::size_t i = 0; i < read.listRecords.size(); ++i)
        read.listRecords[i] = SetupRecordsLocal::ReadPersonal(bytes.subspan(2288 + i * kPersonalBytes, kPersonalBytes));
    record = read;
    return true;
}

// Once the size fits nothing can fail, so the fields are written straight into the caller's
// record. Ranges are not tested here; ApplyParentTaste tests those of the pev settings when it
// takes them over.
bool Decode(std::span<const std::uint8_t> bytes, ParentTaste& record) {
    if (bytes.size() != ParentTaste::kSize) return false;
    // Field i is read from byte 4 x i, so this order must match Encode's list. A swap of two
    // entries would still compile.
    std::int32_t* const fields[] = {
        &record.moveSpeed,        &record.msgSpeed,       &record.doubleSpeed, &record.help,
        &record.battleHelp,       &record.online,         &record.weekEvent,   &record.landEvent,
        &record.warusaBother,     &record.deathRate,      &record.warusaCount, &record.alliancePeriod,
        &record.battleConvention, &record.aMagicCount,    &record.lvUpBonus,   &record.darkness,
        &record.playWeek,         &record.treasureHanded, &record.devilDay};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = SetupRecordsLocal::GetI32(bytes, 4 * i);
    return true;
}

bool Decode(std::span<const std::uint8_t> bytes, ChildEnter& record) {
    if (bytes.size() != ChildEnter::kSize) return false;
    ChildEnter read;
    read.plate = SetupRecordsLocal::ReadPlate(bytes.first(PlayerPlate::kSize));
    // A joining member brings one of its own saved players.
    if (!SetupRecordsLocal::IsValid(read.plate) || read.plate.IsComputer()) return false;
    read.record = SetupRecordsLocal::ReadPersonal(bytes.subspan(PlayerPlate::kSize, kPersonalBytes));
    record = read;
    return true;
}

// Plates past the count keep their default state and their bytes are not looked at: with a count
// of 2, the plates at 8 and 96 are read and checked.
bool Decode(std::span<const std::uint8_t> bytes, ContinueMember& record) {
    if (bytes.size() != ContinueMember::kSize) return false;
    ContinueMember read;
    read.count = SetupRecordsLocal::GetI32(bytes, 0);
    // Tested before the loop casts the count to unsigned, where a negative one would become a huge
    // bound.
    if (!SetupRecordsLocal::InRange(read.count, 0, static_cast<std::int32_t>(read.plates.size()))) return false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(read.count); ++i) {
        read.plates[i] = SetupRecordsLocal::ReadPlate(bytes.subspan(8 + i * PlayerPlate::kSize, PlayerPlate::kSize));
        if (!SetupRecordsLocal::IsValid(read.plates[i])) return false;
    }
    record = read;
    return true;
}

bool Decode(std::span<const std::uint8_t> bytes, StartSync& record) {
    if (bytes.size() != StartSync::kSize) return false;
    std::copy(bytes.begin(), bytes.end(), record.gameId.begin());
    return true;
}

bool Decode(std::span<const std::uint8_t> bytes, GroupInfo& record) {
    if (bytes.size() != GroupInfo::kSize) return false;
    GroupInfo read;
    SetupRecordsLocal::GetText(bytes, 0, read.name);
    read.versionPatch = static_cast<std::int8_t>(bytes[29]);
    read.versionMinor = static_cast<std::int8_t>(bytes[30]);
    read.versionMajor = static_cast<std::int8_t>(bytes[31]);
    for (std::size_t i = 0; i < read.accountIds.size(); ++i)
        read.accountIds[i] = SetupRecordsLocal::GetU64(bytes, 32 + 8 * i);
    read.language = SetupRecordsLocal::GetI32(bytes, 64);
    read.compositionIndex = SetupRecordsLocal::GetI32(bytes, 68);
    read.playWeek = SetupRecordsLocal::GetI32(bytes, 72);
    read.online = bytes[76];
    std::copy_n(bytes.begin() + 77, 3, read.dataDigest.begin());
    read.level = SetupRecordsLocal::GetI32(bytes, 80);
    read.friendsOnly = bytes[84];
    std::copy_n(bytes.begin() + 85, 16, read.gameId.begin());
    std::copy_n(bytes.begin() + 101, 3, read.dataDigest.begin() + 3);
    // The two flags are unsigned bytes, so an upper bound of 1 is enough. The play week, version
    // and ids are passed on as read.
    const bool valid = SetupRecordsLocal::InRange(read.language, 0, GroupInfo::kLanguages - 1) &&
                       SetupRecordsLocal::InRange(read.compositionIndex, 0, ParentMember::kCompositions - 1) &&
                       SetupRecordsLocal::InRange(read.level, 0, ParentMember::kLevels - 1) && read.online <= 1 &&
                       read.friendsOnly <= 1;
    if (!valid) return false;
    record = read;
    return true;
}

namespace SetupRecordsLocal {

// A value of the set 0..last as it is, anything else as the fallback.
std::int32_t Normalise(std::int32_t value, std::int32_t last, std::int32_t fallback) {
    return InRange(value, 0, last) ? value : fallback;
}

// The week limit and the transformation limit go as they are; a member takes 0-999 (0 no limit).
constexpr std::int32_t kLastLimit = 999;

} // namespace SetupRecordsLocal

// Brings this machine's settings into the sets the receiver accepts. The fallback is not always 0:
// a move speed of 7 becomes 0, but a week event of 7 becomes 1 and a death rate of 7 becomes 2.
ParentTaste MakeParentTaste(const GameWork::Est& est, const GameWork::Pev& pev) {
    ParentTaste taste;
    taste.moveSpeed = SetupRecordsLocal::Normalise(est.m_moveSpeed, 2, 0);
    taste.msgSpeed = SetupRecordsLocal::Normalise(est.m_msgSpeed, 2, 0);
    taste.doubleSpeed = SetupRecordsLocal::Normalise(est.m_doublespd, 1, 0);
    taste.help = SetupRecordsLocal::Normalise(est.m_help, 1, 0);
    taste.battleHelp = est.m_bt_help ? 1 : 0;
    taste.online = SetupRecordsLocal::Normalise(pev.m_online, 1, 0);
    taste.weekEvent = SetupRecordsLocal::Normalise(pev.m_WeekEvent, 2, 1);
    taste.landEvent = SetupRecordsLocal::Normalise(pev.m_LandEvent, 2, 0);
    taste.warusaBother = SetupRecordsLocal::Normalise(pev.m_WarusaBother, 2, 0);
    taste.deathRate = SetupRecordsLocal::Normalise(pev.m_DeathRate, 2, 2);
    taste.warusaCount = SetupRecordsLocal::Normalise(pev.m_WarusaCount, 2, 0);
    taste.alliancePeriod = SetupRecordsLocal::Normalise(pev.m_AlliancePeriod, 2, 0);
    taste.battleConvention = SetupRecordsLocal::Normalise(pev.m_BattleConvention, 1, 0);
    taste.aMagicCount = SetupRecordsLocal::Normalise(pev.m_AMagicCount, 1, 0);
    taste.lvUpBonus = SetupRecordsLocal::Normalise(pev.m_LvUpBonus, 2, 2);
    taste.darkness = SetupRecordsLocal::Normalise(pev.m_Darkness, 2, 2);
    // Sent unchecked, as is the devil day: a value above 999 still goes out, and the receiver then
    // keeps its own limit.
    taste.playWeek = pev.m_PlayWeek;
    taste.treasureHanded = SetupRecordsLocal::Normalise(pev.m_TreasureHanded, 1, 0);
    taste.devilDay = pev.m_DevilDay;
    return taste;
}

// Unlike MakeParentTaste, this has no fallbacks: a pev value out of range leaves the setting as it
// was, so one bad value does not disturb the others.
void ApplyParentTaste(const ParentTaste& taste, GameWork::Est& est, GameWork::Pev& pev) {
    // Writes the value into the setting when it lies in 0..last.
    const auto take = [](auto& setting, std::int32_t value, std::int32_t last) {
        // The cast goes to the setting's own type, whatever its width, and follows the range test,
        // so it only meets small non-negative values. decltype names a reference here, which has
        // to be stripped before the cast.
        if (SetupRecordsLocal::InRange(value, 0, last)) setting = std::remove_reference_t<decltype(setting)>(value);
    };
    // The est settings go through their own setters instead of take; battle help becomes a bool,
    // with any value but 0 as true.
    est.SetMoveSpeed(taste.moveSpeed);
    est.SetMsgSpeed(taste.msgSpeed);
    est.SetDoubleSpeed(taste.doubleSpeed);
    est.SetHelp(taste.help);
    est.SetBattleHelp(taste.battleHelp != 0);
    take(pev.m_online, taste.online, 1);
    take(pev.m_WeekEvent, taste.weekEvent, 2);
    take(pev.m_LandEvent, taste.landEvent, 2);
    take(pev.m_WarusaBother, taste.warusaBother, 2);
    take(pev.m_DeathRate, taste.deathRate, 2);
    take(pev.m_WarusaCount, taste.warusaCount, 2);
    take(pev.m_AlliancePeriod, taste.alliancePeriod, 2);
    take(pev.m_BattleConvention, taste.battleConvention, 1);
    take(pev.m_AMagicCount, taste.aMagicCount, 1);
    take(pev.m_LvUpBonus, taste.lvUpBonus, 2);
    take(pev.m_Darkness, taste.darkness, 2);
    take(pev.m_PlayWeek, taste.playWeek, SetupRecordsLocal::kLastLimit);
    take(pev.m_TreasureHanded, taste.treasureHanded, 1);
    take(pev.m_DevilDay, taste.devilDay, SetupRecordsLocal::kLastLimit);
}

// Every byte of each record is accounted for by its layout.
static_assert(sizeof(SaveData::PSN) == kPersonalBytes);
// The four plates take 352 bytes, which carries ParentMember from 32 to 384, the literal offset
// used for its seat records.
static_assert(PlayerPlate::kSize == 88 && 4 * PlayerPlate::kSize == 352);
// Seat and list records together make twelve saved players after the plates. A change in any size
// here also calls for new literal offsets 384 and 2288.
static_assert(ParentMember::kSize == 32 + 4 * PlayerPlate::kSize + 12 * kPersonalBytes);
// The extra 4 are the zero bytes at the end of ChildEnter.
static_assert(ChildEnter::kSize == PlayerPlate::kSize + kPersonalBytes + 4);
static_assert(ContinueMember::kSize == 8 + 4 * PlayerPlate::kSize);
// The first half ties the name and version bytes to the account ids at 32; the second ends the
// block at 85 + 16 + 3 = 104.
static_assert(GroupInfo::kNameBytes + 3 == 32 && 85 + 16 + 3 == GroupInfo::kSize);

} // namespace Title
