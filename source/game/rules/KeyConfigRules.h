// The rules of the key configuration over its key map: which button bits each DirectInput key
// code gives (bit 0x10000000 marks a fixed second key), the twelve buttons in the order they are
// asked, the built-in and the fixed keys of the sixteen keyboard pad bits, how a pressed key takes
// the button being asked, and what the confirmed map writes back. Pure functions over the tables.
#pragma once

#include "game/rules/KeyCapTable.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Game::KeyConfigRules {

// A key map: per DirectInput key code the button bits it gives.
using KeyMap = std::array<std::uint32_t, 256>;
// Per key code: 1 once the key was assigned (or kept with Tab) in this round.
using SetFlags = std::array<std::uint8_t, 256>;

inline constexpr std::uint32_t kFixedMark = 0x10000000u;
inline constexpr int kButtons = 12;
inline constexpr int kBits = 16;

// One button of the controller picture, in the order they are asked: its bit, the glyph part of the
// key icons and its place on the picture.
struct Button {
    std::uint32_t bit;
    std::int32_t glyph;
    std::int32_t x, y;
};

inline constexpr std::array<Button, kButtons> ButtonTable = {{
    {0x1, 8, 178, 157},
    {0x2, 9, 178, 258},
    {0x4, 10, 121, 204},
    {0x8, 11, 235, 204},
    {0x20, 0, 407, 203},
    {0x10, 1, 480, 144},
    {0x80, 2, 334, 144},
    {0x40, 3, 407, 82},
    {0x100, 4, 112, 22},
    {0x200, 5, 410, 22},
    {0x4000, 6, 221, 109},
    {0x8000, 7, 299, 109},
}};

// The built-in key and the fixed second key of bit n (1 << n); 0 none.
inline constexpr std::array<std::int32_t, kBits> DefaultKeys = {17, 31, 30, 32, 18, 16, 24, 23,
                                                                44, 45, 0,  0,  0,  0,  48, 49};
inline constexpr std::array<std::int32_t, kBits> FixedKeys = {200, 208, 203, 205, 28, 14, 57, 29,
                                                              71,  73,  0,   0,   0,  0,  74, 78};

// Keys that never count as held for the release wait and are never taken: the Alt keys, Caps Lock,
// Kana and Kanji (their state can stick).
bool IsLockKey(int code);
// The first row of the key-cap table with this code, none when the table has no such key.
const KeyCapRow* FindKeyCap(int code);

// The map of a keyboard assignment: entry n's key gives bit n, then each fixed second key its bit
// with the fixed mark.
KeyMap MapFromAssignment(const std::array<std::int32_t, kBits>& keys);
// The lowest key code whose entry is exactly bits, -1 when there is none.
int FirstKeyWith(const KeyMap& map, std::uint32_t bits);
// The key codes the confirmed map writes for bits 0-15: the lowest key that gives exactly that
// bit, 0 when none does (fixed keys carry their mark and never count).
std::array<std::int32_t, kBits> AssignmentFromMap(const KeyMap& map);

// The capture of one frame over the held keys (held(k) true while key k is down): the first
// assignable key held takes the button being asked; the key that gave that button takes the pressed
// key's former entry and set flag (so the two exchange). The code of the key taken, none when no
// assignable key is held.
template <class Held> std::optional<int> Capture(KeyMap& map, SetFlags& set, int current, Held&& held) {
    for (int k = 0; k < 256; ++k) {
        const KeyCapRow* row = FindKeyCap(k);
        if (!row || row->kind != 1 || IsLockKey(k) || !held(k)) continue;
        const std::uint32_t bit = ButtonTable[std::size_t(current)].bit;
        if (const int j = FirstKeyWith(map, bit); j >= 0) {
            map[std::size_t(j)] = map[std::size_t(k)];
            set[std::size_t(j)] = set[std::size_t(k)];
        }
        map[std::size_t(k)] = bit;
        set[std::size_t(k)] = 1;
        return k;
    }
    return std::nullopt;
}

// The cap and glyph colours of a key of the keyboard drawing.
struct KeyColours {
    std::uint32_t cap, glyph;
};
KeyColours KeyColour(const KeyCapRow& row, std::uint32_t entry, bool set);
// The colour of a button's key cap on the controller picture: the one being asked blinks (its alpha
// 255 - blink), the ones asked before are grey, the ones still to come white.
std::uint32_t ButtonCapColour(int button, int current, int blinkAlpha);

} // namespace Game::KeyConfigRules
