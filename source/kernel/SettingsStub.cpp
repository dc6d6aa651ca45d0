/*
 * Keeps the settings in memory only: loading leaves the defaults in place and saving reports
 * success without writing.
 */
#include "kernel/Settings.h"

namespace Kernel {

ButtonMapEntry ButtonMaps[5][28];

namespace Settings {
// Values without an initialiser start at 0, so the program starts windowed and remembers no
// placement.
std::int32_t ExchangeAB, WindowRectX, WindowRectY, WindowRectW, WindowRectH, WindowMaximize, ScreenMode,
    RememberWindow, ButtonType, MsgSpeed = 1, MoveSpeed = 1, DoubleSpd, DotEffect, IllustEffect = 1, ModelEffect,
    BattleBgm, VoiceLanguage = -1;
float SeVolume = 0.6f, BgmVolume = 0.6f, VoiceVolume = 0.6f;
} // namespace Settings

void LoadSettings(const std::kstring&) {}
bool SaveSettings(const std::kstring&) { return true; }
int IsFullscreen() { return Settings::ScreenMode; }

} // namespace Kernel
