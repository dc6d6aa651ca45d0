// The keys of the keyboard drawing (a Japanese-layout keyboard), in drawing order: DirectInput key
// code, the key's name, its key-cap part in the key-icon dictionary, its place on the keyboard
// panel, and its kind (0 shown dark and never assignable, 1 assignable, 2 a fixed second key).
// Keyboard glyphs find the cap of the key assigned to a button here; the data generator draws the
// caps from the names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Game {

struct KeyCapRow {
    std::int32_t code;
    std::string_view name;
    std::int32_t part;
    std::int32_t x, y;
    std::int32_t kind;
};

// The part of the key-icon dictionary drawn for a button without a key.
inline constexpr std::int32_t kNoKeyCap = 133;

inline constexpr std::array<KeyCapRow, 101> KeyCapTable = {{
    {1, "Esc", 48, 0, 0, 0},
    {59, "F1", 49, 48, 0, 0},
    {60, "F2", 50, 96, 0, 1},
    {61, "F3", 51, 144, 0, 1},
    {62, "F4", 52, 192, 0, 1},
    {63, "F5", 53, 240, 0, 1},
    {64, "F6", 54, 288, 0, 1},
    {65, "F7", 55, 336, 0, 1},
    {66, "F8", 56, 384, 0, 1},
    {67, "F9", 57, 432, 0, 1},
    {68, "F10", 58, 480, 0, 1},
    {87, "F11", 59, 528, 0, 1},
    {88, "F12", 60, 576, 0, 1},
    {148, "Kanji", 129, 0, 48, 0},
    {2, "1", 65, 48, 48, 1},
    {3, "2", 66, 96, 48, 1},
    {4, "3", 67, 144, 48, 1},
    {5, "4", 68, 192, 48, 1},
    {6, "5", 69, 240, 48, 1},
    {7, "6", 70, 288, 48, 1},
    {8, "7", 71, 336, 48, 1},
    {9, "8", 72, 384, 48, 1},
    {10, "9", 73, 432, 48, 1},
    {11, "0", 64, 480, 48, 1},
    {12, "-", 100, 528, 48, 1},
    {144, "^", 101, 576, 48, 1},
    {125, "Yen", 102, 624, 48, 1},
    {14, "Backspace", 61, 672, 48, 2},
    {15, "Tab", 125, 0, 96, 0},
    {16, "Q", 90, 64, 96, 1},
    {17, "W", 96, 112, 96, 1},
    {18, "E", 78, 160, 96, 1},
    {19, "R", 91, 208, 96, 1},
    {20, "T", 93, 256, 96, 1},
    {21, "Y", 98, 304, 96, 1},
    {22, "U", 94, 352, 96, 1},
    {23, "I", 82, 400, 96, 1},
    {24, "O", 88, 448, 96, 1},
    {25, "P", 89, 496, 96, 1},
    {145, "At", 105, 544, 96, 1},
    {26, "[", 106, 592, 96, 1},
    {58, "Caps Lock", 126, 0, 144, 0},
    {30, "A", 74, 80, 144, 1},
    {31, "S", 92, 128, 144, 1},
    {32, "D", 77, 176, 144, 1},
    {33, "F", 79, 224, 144, 1},
    {34, "G", 80, 272, 144, 1},
    {35, "H", 81, 320, 144, 1},
    {36, "J", 83, 368, 144, 1},
    {37, "K", 84, 416, 144, 1},
    {38, "L", 85, 464, 144, 1},
    {39, ";", 108, 512, 144, 1},
    {146, ":", 109, 560, 144, 1},
    {27, "]", 107, 608, 144, 1},
    {28, "Enter", 63, 672, 144, 2},
    {42, "Left Shift", 136, 0, 192, 0},
    {44, "Z", 99, 112, 192, 1},
    {45, "X", 97, 160, 192, 1},
    {46, "C", 76, 208, 192, 1},
    {47, "V", 95, 256, 192, 1},
    {48, "B", 75, 304, 192, 1},
    {49, "N", 87, 352, 192, 1},
    {50, "M", 86, 400, 192, 1},
    {51, ",", 112, 448, 192, 1},
    {52, ".", 113, 496, 192, 1},
    {53, "/", 114, 544, 192, 1},
    {54, "Right Shift", 136, 672, 192, 0},
    {29, "Left Ctrl", 127, 0, 240, 2},
    {56, "Left Alt", 128, 160, 240, 0},
    {123, "No-convert", 130, 208, 240, 0},
    {57, "Space", 62, 352, 240, 2},
    {121, "Convert", 131, 400, 240, 0},
    {112, "Kana", 132, 448, 240, 0},
    {184, "Right Alt", 128, 496, 240, 0},
    {157, "Right Ctrl", 127, 672, 240, 0},
    {210, "Insert", 115, 736, 48, 1},
    {199, "Home", 117, 784, 48, 1},
    {201, "Page Up", 119, 832, 48, 1},
    {211, "Delete", 116, 736, 96, 1},
    {207, "End", 118, 784, 96, 1},
    {209, "Page Down", 120, 832, 96, 1},
    {200, "Up", 121, 784, 192, 2},
    {203, "Left", 123, 736, 240, 2},
    {208, "Down", 122, 784, 240, 2},
    {205, "Right", 124, 832, 240, 2},
    {181, "Numpad /", 43, 944, 48, 1},
    {55, "Numpad *", 44, 992, 48, 1},
    {74, "Numpad -", 45, 1040, 48, 2},
    {71, "Numpad 7", 39, 896, 96, 2},
    {72, "Numpad 8", 40, 944, 96, 1},
    {73, "Numpad 9", 41, 992, 96, 2},
    {75, "Numpad 4", 36, 896, 144, 1},
    {76, "Numpad 5", 37, 944, 144, 1},
    {77, "Numpad 6", 38, 992, 144, 1},
    {78, "Numpad +", 46, 1040, 144, 2},
    {79, "Numpad 1", 33, 896, 192, 1},
    {80, "Numpad 2", 34, 944, 192, 1},
    {81, "Numpad 3", 35, 992, 192, 1},
    {82, "Numpad 0", 32, 896, 240, 1},
    {83, "Numpad .", 42, 992, 240, 1},
    {156, "Numpad Enter", 47, 1040, 240, 1},
}};

// The key-cap part of a key code: the part of its first row, -1 when the table has no such key.
constexpr std::int32_t KeyCapPartOf(std::int32_t code) {
    for (const KeyCapRow& row : KeyCapTable)
        if (row.code == code) return row.part;
    return -1;
}

} // namespace Game
