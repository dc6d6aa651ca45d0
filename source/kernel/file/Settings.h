#pragma once

#include "kernel/file/CDAT.h"
#include "kernel/memory/kstring.h"

#include <cstdint>

namespace Kernel {

// One logical button of an input source: kind 0 none, 1 a keyboard key (DirectInput key code in the
// low 8 bits of code), 3 a controller control (device << 16 | element << 8 | direction).
struct ButtonMapEntry {
    std::int32_t kind;
    std::int32_t code;
};

constexpr int ButtonMapCount = 5;    // maps 0-3: controllers by device index, 4: the keyboard
constexpr int ButtonMapEntries = 28; // 0-23 the button bits, 24-27 the analog axes
constexpr int KeyboardMapIndex = 4;

extern ButtonMapEntry ButtonMaps[ButtonMapCount][ButtonMapEntries];

// The machine's settings from Setting.ini, live between start and exit.
namespace Settings {
extern std::int32_t ExchangeAB, WindowRectX, WindowRectY, WindowRectW, WindowRectH, WindowMaximize,
    ScreenMode, RememberWindow, ButtonType, MsgSpeed, MoveSpeed, DoubleSpd, DotEffect, IllustEffect,
    ModelEffect, BattleBgm, VoiceLanguage;
extern float SeVolume, BgmVolume, VoiceVolume;
} // namespace Settings

// Sets every setting to its default, then reads programFolder + "Setting.ini" over them.
void LoadSettings(const std::kstring& programFolder);
// Rewrites programFolder + "Setting.ini" from the settings and the keyboard map; false when the file
// could not be written (the old file is then left as it was).
bool SaveSettings(const std::kstring& programFolder);
int IsFullscreen();
// Reads the keys "Pad<map>_<entry>_<0 kind|1 code>" of section Input into button map map.
void ReadPadMap(Utility::CDAT& doc, int map);
// Maps 0-3 to none, map 4 to the default keyboard map.
void ResetPadMaps();
// Gives map deviceIndex (0-3) the built-in layout of the controller with this product word (vendor id
// in the low 16 bits, product id in the high 16 bits); without a layout the map stays as it is.
void LoadDefaultPadMap(int deviceIndex, std::uint32_t productWord);

} // namespace Kernel
