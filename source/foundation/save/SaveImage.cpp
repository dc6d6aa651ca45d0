/*
 * Builds and reads the byte image of a save. A body is a 16-byte MD5 digest followed by an LZ77
 * block that holds each text behind its four-byte length; a game save puts a fixed-size header
 * with its own digest in front. Packing joins the texts, compresses them and digests the result,
 * and unpacking checks and undoes these steps in reverse order. The header can be checked and read
 * alone, so a slot summary needs no decompression. Byte offsets written by MakeHeader and read by
 * ReadHeader must change together.
 */
#include "foundation/save/SaveImage.h"

#include "foundation/core/Service.h"
#include "foundation/records/IGameTables.h"
#include "foundation/text/GameText.h"
#include "foundation/save/Md5Digest.h"
#include "foundation/core/Utf8.h"
#include "foundation/records/WorldRecord.h"
#include "kernel/file/LZ77.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace SaveData {

namespace SaveImageLocal {

// The substitution of the scramble key: each capital letter and each digit becomes another one.
// These tables are part of the file format: changing them makes every existing save unreadable.
constexpr char kLetterTable[27] = "JXQDMTRAKWZPGLCVHYOBFSIUNE";
constexpr char kDigitTable[11] = "7302851946";

// Also the size of the buffer in Scramble, which cuts longer keys to this length before it
// substitutes them.
constexpr std::size_t kMaxKeyBytes = 32;
// No save body comes near this; a larger expanded size can only come from a damaged writer.
constexpr std::uint32_t kMaxExpandedBytes = 64u << 20;
// ReadHeader reports this version word and lower ones as version 0.
constexpr std::uint32_t kOldestVersionWord = 0x20230609;

// Indexed by language, so the order of the entries matters.
constexpr std::uint32_t kVersionWords[5] = {0x20241200, 0x20241201, 0x20250502, 0x20250503, 0x20250504};

// Lowest byte first whatever the machine's byte order: 0x20241200 is stored as 00 12 24 20.
void PutU32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(v >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

// Gives back negative values stored through PutU32: FF FF FF FF reads as -1.
int GetI32(const std::uint8_t* at) {
    return int(GetU32(at));
}

} // namespace SaveImageLocal

// The number restarts in each group: slot 25 is "Online_5" and slot 41 is "Local_1". A slot
// outside 0 to 60 gives an empty name.
std::string SlotName(Slot slot) {
    if (slot == 0) return "Auto";
    if (slot >= 1 && slot <= 20) return "No_" + std::to_string(slot);
    if (slot >= 21 && slot <= 40) return "Online_" + std::to_string(slot - 20);
    if (slot >= 41 && slot <= 60) return "Local_" + std::to_string(slot - 40);
    return {};
}

std::string SlotFileName(Slot slot) {
    return SlotName(slot) + "_GameData";
}

// A language outside the table takes the nearest end: -1 gives the first word, 9 the fifth.
std::uint32_t VersionWord(int language) {
    return SaveImageLocal::kVersionWords[std::clamp(language, 0, int(std::size(SaveImageLocal::kVersionWords)) - 1)];
}

// XORs the bytes with the MD5 digest of the substituted key, repeated every 16 bytes, so a second
// call with the same key restores the input. The key "a1" is digested as "j3"; characters other
// than ASCII letters and digits stay as they are.
void Scramble(std::uint8_t* destination, const std::uint8_t* source, std::size_t length,
              std::string_view key) {
    key = key.substr(0, SaveImageLocal::kMaxKeyBytes);
    std::uint8_t substituted[SaveImageLocal::kMaxKeyBytes];
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        std::uint8_t b = std::uint8_t(c);
        if (c >= 'A' && c <= 'Z') b = std::uint8_t(SaveImageLocal::kLetterTable[c - 'A']);
        if (c >= 'a' && c <= 'z') b = std::uint8_t(SaveImageLocal::kLetterTable[c - 'a'] + 0x20);
        if (c >= '0' && c <= '9') b = std::uint8_t(SaveImageLocal::kDigitTable[c - '0']);
        substituted[i] = b;
    }
    std::uint8_t digest[16];
    Md5Digest(digest, substituted, key.size());
    // Going from the last byte down lets the destination be the source itself or overlap it at a
    // higher address, since each source byte is read before it is overwritten.
    for (std::size_t i = length; i-- > 0;)
        destination[i] = source[i] ^ digest[i % 16];
}

// Fills all but the leading digest, which Pack computes in the image. It reads the live game
// records, so it must run where those may be read.
void MakeHeader(SlotHeader& header) {
    using namespace GameWork;
    std::uint8_t* h = header.bytes.data();
    std::memset(h + SlotHeader::kDigestSize, 0, SlotHeader::kSize - SlotHeader::kDigestSize);
    const WorldRecord& world = World();
    const auto& players = PlayerVector();
    // The header has room for four players; further ones are left out.
    const int count = int(std::min<std::size_t>(players.size(), 4));
    SaveImageLocal::PutU32(h + 16, VersionWord(::CurrentLanguage));
    SaveImageLocal::PutU32(h + 20, std::uint32_t(world.turn.week));
    SaveImageLocal::PutU32(h + 24, std::uint32_t(world.turn.day));
    SaveImageLocal::PutU32(h + 28, std::uint32_t(count));
    SaveImageLocal::PutU32(h + 32, std::uint32_t(world.currentPlayer));
    for (int i = 0; i < count; ++i) {
        const PlayerParam& pp = players[std::size_t(i)].m_param;
        const Param& p = pp.p;
        SaveImageLocal::PutU32(h + 36 + 4 * i, pp.rank);
        // A devil under a status shows its own look.
        const bool anyStatus = std::any_of(p.status.begin(), p.status.end(), [](int s) { return s != 0; });
        h[52 + 4 * i] = std::uint8_t((pp.flg & 0x4) && anyStatus ? pp.w_type : p.type);
        h[52 + 4 * i + 1] = std::uint8_t(pp.paletteIndex);
        // No terminator is copied: the zeros from the memset above remain behind a shorter name.
        const std::string_view name = Utility::Utf8Prefix(p.name, SlotHeader::kNameBytes);
        std::memcpy(h + 68 + 32 * i, name.data(), name.size());
        // The last byte of each 32-byte name entry is a flag, not text: for player 1 the name
        // starts at 100 and the flag is at 131.
        h[68 + 32 * i + 31] = p.trick ? 1 : 0;
        SaveImageLocal::PutU32(h + 196 + 4 * i, p.lv);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    h[217] = std::uint8_t(local.tm_sec);
    h[218] = std::uint8_t(local.tm_min);
    h[219] = std::uint8_t(local.tm_hour);
    h[220] = std::uint8_t(local.tm_mday);
    h[221] = std::uint8_t(local.tm_mon + 1);
    const int year = local.tm_year + 1900;
    // The year takes two bytes, low one first: 2025 is stored as E9 07.
    h[222] = std::uint8_t(year);
    h[223] = std::uint8_t(year >> 8);
}

// Needs a full header of SlotHeader::kSize bytes. ReadHeader does not check the digest itself, so
// this test belongs before it.
bool HeaderDigestHolds(const std::uint8_t* header) {
    std::uint8_t digest[16];
    Md5Digest(digest, header + SlotHeader::kDigestSize, SlotHeader::kSize - SlotHeader::kDigestSize);
    return std::memcmp(digest, header, sizeof digest) == 0;
}

void ReadHeader(const std::uint8_t* h, SlotSummary& summary) {
    summary = SlotSummary{};
    const std::uint32_t version = SaveImageLocal::GetU32(h + 16);
    summary.version = version <= SaveImageLocal::kOldestVersionWord ? 0 : version;
    summary.week = SaveImageLocal::GetI32(h + 20);
    summary.day = SaveImageLocal::GetI32(h + 24);
    // Keeps the loop below within the four stored entries: a count of 7 becomes 4, and -1 becomes
    // 0.
    summary.playerCount = std::clamp(SaveImageLocal::GetI32(h + 28), 0, 4);
    summary.currentPlayer = SaveImageLocal::GetI32(h + 32);
    for (int i = 0; i < summary.playerCount; ++i) {
        SlotSummary::PlayerEntry& entry = summary.players[std::size_t(i)];
        entry.rank = SaveImageLocal::GetI32(h + 36 + 4 * i);
        entry.type = h[52 + 4 * i];
        entry.palette = h[52 + 4 * i + 1];
        const char* name = reinterpret_cast<const char*>(h + 68 + 32 * i);
        entry.name.assign(
            Utility::Utf8Prefix(std::string_view(name, SlotHeader::kNameBytes), SlotHeader::kNameBytes));
        // A flagged name is translated on reading, so the summary follows the reader's game tables
        // rather than the stored text.
        if (h[68 + 32 * i + 31])
            entry.name = Utility::Service<GameWork::IGameTables>::Get().LocalizeTrickName(entry.name);
        entry.level = SaveImageLocal::GetI32(h + 196 + 4 * i);
    }
    std::memcpy(summary.date.data(), h + 216, summary.date.size());
}

namespace SaveImageLocal {

// The image of the texts, behind the header when there is one.
std::vector<std::uint8_t> Pack(const TextList& texts, const SlotHeader* header) {
    // Texts "ab" and "" take 4 + 2 + 4 + 0 = 10 bytes; an empty text still has its length.
    std::size_t packedSize = 0;
    for (const auto& text : texts)
        packedSize += 4 + text.size();
    std::vector<std::uint8_t> packed(packedSize);
    std::size_t at = 0;
    for (const auto& text : texts) {
        SaveImageLocal::PutU32(packed.data() + at, std::uint32_t(text.size()));
        std::memcpy(packed.data() + at + 4, text.data(), text.size());
        at += 4 + text.size();
    }
    const auto [block, blockSize] = Kernel::Utility::CompressLZ77ToBuffer(packed.data(), packed.size());
    // An empty image is the sign of failed compression, so callers must test for it.
    if (!block) return {};
    const std::size_t bodyAt = header ? SlotHeader::kSize : 0;
    std::vector<std::uint8_t> image(bodyAt + 16 + blockSize);
    if (header) {
        std::memcpy(image.data(), header->bytes.data(), SlotHeader::kSize);
        // The digest goes into the image, after the header bytes are in place; the caller's header
        // stays unchanged.
        Md5Digest(image.data(), image.data() + SlotHeader::kDigestSize, SlotHeader::kSize - SlotHeader::kDigestSize);
    }
    std::memcpy(image.data() + bodyAt + 16, block.get(), blockSize);
    // Covering the compressed bytes lets UnpackImage detect damage before it decompresses
    // anything.
    Md5Digest(image.data() + bodyAt, image.data() + bodyAt + 16, blockSize);
    return image;
}

} // namespace SaveImageLocal

// With a header this reads the live game; the overload below takes a finished header and touches
// no game records, which suits packing away from the game thread.
std::vector<std::uint8_t> PackImage(const TextList& texts, bool withHeader) {
    if (!withHeader) return SaveImageLocal::Pack(texts, nullptr);
    SlotHeader header;
    MakeHeader(header);
    return SaveImageLocal::Pack(texts, &header);
}

std::vector<std::uint8_t> PackImage(const TextList& texts, const SlotHeader& header) {
    return SaveImageLocal::Pack(texts, &header);
}

// withHeader must match the way the image was packed. On failure texts is empty and problem, if
// given, holds the reason; on success problem is left alone. Only the body digest is checked here.
bool UnpackImage(const std::uint8_t* bytes, std::size_t size, bool withHeader, TextList& texts,
                 std::string* problem) {
    texts.clear();
    const auto fail = [&](std::string what) {
        if (problem) *problem = std::move(what);
        texts.clear();
        return false;
    };
    const std::size_t bodyAt = withHeader ? SlotHeader::kSize : 0;
    // Must come before blockSize is computed, as the unsigned subtraction would wrap on a shorter
    // image.
    if (size < bodyAt + 16)
        return fail(std::to_string(size) + " bytes, too short for an image of at least " +
                    std::to_string(bodyAt + 16));
    const std::uint8_t* body = bytes + bodyAt;
    const std::size_t blockSize = size - bodyAt - 16;
    std::uint8_t digest[16];
    Md5Digest(digest, body + 16, blockSize);
    if (std::memcmp(digest, body, sizeof digest) != 0)
        return fail("body digest at byte " + std::to_string(bodyAt) + " does not match");
    if (!Kernel::Utility::IsLZ77(body + 16, blockSize) || blockSize < Kernel::Utility::LZ77HeaderSize)
        return fail("no LZ77 block at byte " + std::to_string(bodyAt + 16));
    // Tests the expanded size stated in the block before decompression starts, so an absurd one is
    // refused early.
    if (SaveImageLocal::GetU32(body + 16 + 4) > SaveImageLocal::kMaxExpandedBytes)
        return fail("LZ77 block at byte " + std::to_string(bodyAt + 16) + " expands past the limit");

    std::kstring error;
    const auto [expanded, expandedSize] = Kernel::Utility::DecompressLZ77(body + 16, blockSize, &error);
    if (!expanded) return fail("LZ77 block at byte " + std::to_string(bodyAt + 16) + ": " + error.str());
    const auto* data = static_cast<const std::uint8_t*>(expanded.get());
    std::size_t at = 0;
    while (at < expandedSize) {
        if (expandedSize - at < 4)
            return fail("text length cut short at expanded byte " + std::to_string(at));
        const std::uint32_t length = SaveImageLocal::GetU32(data + at);
        // Subtracting from what is left avoids a sum that could overflow. With 10 expanded bytes
        // and a length read at byte 6, nothing remains behind it, so a length of 1 fails and 0
        // passes.
        if (length > expandedSize - at - 4)
            return fail("text of " + std::to_string(length) + " bytes at expanded byte " +
                        std::to_string(at) + " runs past the end");
        texts.emplace_back(reinterpret_cast<const char*>(data + at + 4), length);
        at += 4 + length;
    }
    // One empty text is enough to pass, since its length alone takes four bytes.
    if (texts.empty()) return fail("no texts");
    return true;
}

} // namespace SaveData
