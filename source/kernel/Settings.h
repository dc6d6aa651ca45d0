// Setting.ini: the machine's settings and the button maps.
#pragma once

#include "kernel/kstring.h"

#include <cstdint>

namespace Kernel {

struct ButtonMapEntry {
    std::int32_t kind;
    std::int32_t code;
};
extern ButtonMapEntry ButtonMaps[5][28];

namespace Settings {
// ScreenMode is 0 in a window and 1 in fullscreen. The WindowRect values count only while
// RememberWindow is nonzero.
extern std::int32_t ExchangeAB, WindowRectX, WindowRectY, WindowRectW, WindowRectH, WindowMaximize, ScreenMode,
    RememberWindow, ButtonType, MsgSpeed, MoveSpeed, DoubleSpd, DotEffect, IllustEffect, ModelEffect, BattleBgm,
    VoiceLanguage;
extern float SeVolume, BgmVolume, VoiceVolume;
} // namespace Settings

void LoadSettings(const std::kstring& programFolder);
// False makes the end thread store -1 in the start counter instead of 0.
bool SaveSettings(const std::kstring& programFolder);
int IsFullscreen();

} // namespace Kernel
