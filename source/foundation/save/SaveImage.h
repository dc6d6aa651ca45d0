#pragma once

#include "foundation/text/GameTexts.h"
#include "foundation/save/SlotHeader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace SaveData {

// Game slots: 0 "Auto", 1-20 "No_n", 21-40 "Online_n", 41-60 "Local_n".
using Slot = int;
constexpr Slot kSlotAuto = 0;
constexpr Slot kLastSlot = 60;
constexpr Slot kNoSlot = 255;

// The slot's name ("Auto", "No_3", ...); empty for a number above 60.
std::string SlotName(Slot slot);
// The file name of a game save: the slot name, "_" and "GameData".
std::string SlotFileName(Slot slot);
constexpr std::string_view kTotalFileName = "Total";
// The key string of the online game image.
constexpr std::string_view kOnlineImageKey = "QMVRX";

// Version word of a language slot (0-4); the low four bits are the slot.
std::uint32_t VersionWord(int language);

// Scrambles or unscrambles (the same operation) length bytes with a key string of at most 32 bytes.
void Scramble(std::uint8_t* destination, const std::uint8_t* source, std::size_t length,
              std::string_view key);

// Fills bytes 16-223 of the header from the live game record and the local time.
void MakeHeader(SlotHeader& header);
// True when the header's digest matches its bytes 16-223.
bool HeaderDigestHolds(const std::uint8_t* header);
// Decodes a header into its display record.
void ReadHeader(const std::uint8_t* header, SlotSummary& summary);

// The image of a text list: [slot header,] MD5 of the LZ77 block, the block. Not yet scrambled.
// Empty when the texts cannot be compressed.
std::vector<std::uint8_t> PackImage(const TextList& texts, bool withHeader);
// The same with a header made before (MakeHeader), whose digest is filled in here.
std::vector<std::uint8_t> PackImage(const TextList& texts, const SlotHeader& header);
// Checks and splits an unscrambled image; false when it is too short, its body digest fails or
// the packed texts do not fit the expanded bytes. problem, when given, receives what is wrong and
// where.
bool UnpackImage(const std::uint8_t* bytes, std::size_t size, bool withHeader, TextList& texts,
                 std::string* problem = nullptr);

} // namespace SaveData
