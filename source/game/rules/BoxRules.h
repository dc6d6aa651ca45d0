// The rules of the treasure boxes that need no board: the weighted draw of a box's content, the
// story row a box reads, the box a computer player aims for, the special box of a square, and the
// online message that tells the other machines where the highlight stops.
#pragma once

#include "game/rules/BoxTables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Game {

// The box kinds as the CPU choice and the window name them.
enum BoxKindNumber : int { kItemBox = 0, kMagicBox = 1, kRedBox = 2, kMoneyBox = 3 };

// The row a box of the story stage reads: the stage, kept within the tables' rows 0-10.
int BoxStoryRow(int story);

// One weighted draw over w[0..n-1] with CRandom: each candidate in turn costs one draw r and wins
// when r mod (the weight left) is below its weight, so a result i costs i + 1 draws. 0 when the
// weights add up to nothing (no draw is made).
int WeightedDraw(const int* weights, std::size_t count);
int WeightedDraw(const std::int8_t* weights, std::size_t count);

// Whether a red-box entry is worth having: money, items or magic of value above 0, or a treasure of
// category above 0.
bool IsGoodRedEntry(int entry);
// The box a computer player aims for among ten contents of a box kind: the dearest item or spell,
// the largest amount (ties keep the lower box), or for the red box the last good box of 1-9, else 0.
int CpuBoxChoice(int kind, const std::array<int, 10>& contents);

// The glyph a red-box entry shows on its box: money 62, treasure 63, damage 13, an item or spell its
// own icon (a loss 55 or 56), a status by its number, a weapon by its type, an armour by its mark,
// a shield 30.
int RedEntryIcon(int entry);
// The goods category that names a red-box entry of treasure, a gained item or spell, or equipment;
// -1 for an entry named by its own text.
int RedEntryCategory(const RedBoxEntry& entry);

// The special box of square (cx, cy) on map, or null when the square has none (the search stops at
// the table's all-zero entry).
const SpecialBox* FindSpecialBox(int map, int cx, int cy);

// The payload of the box stop message (online message kind 15): 12 bytes, little-endian.
struct BoxStopMessage {
    std::int32_t stopCount = 0;
    std::int32_t randomState = 0;
    std::int32_t randomCounter = 0;

    static constexpr std::size_t kSize = 12;
    std::vector<std::uint8_t> Encode() const;
    // A shorter payload is read as if zero-filled, a longer one is cut at 12 bytes.
    static BoxStopMessage Decode(const std::uint8_t* data, std::size_t size);
};

} // namespace Game
