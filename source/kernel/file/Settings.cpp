#include "kernel/file/Settings.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Kernel {

ButtonMapEntry ButtonMaps[ButtonMapCount][ButtonMapEntries];

namespace Settings {
std::int32_t ExchangeAB, WindowRectX, WindowRectY, WindowRectW, WindowRectH, WindowMaximize, ScreenMode,
    RememberWindow, ButtonType, MsgSpeed, MoveSpeed, DoubleSpd, DotEffect, IllustEffect, ModelEffect,
    BattleBgm, VoiceLanguage;
float SeVolume, BgmVolume, VoiceVolume;
} // namespace Settings

namespace SettingsLocal {

using Utility::CDAT;
using Layout = std::array<ButtonMapEntry, ButtonMapEntries>;

// Used when Setting.ini is missing; handed over with its terminating zero byte.
constexpr char DefaultSettingsText[] =
    "[Input]\nExchangeAB=\"0\"\n\n[State]\nScreenMode=\"0\"\nRememberWindow=\"0\"\nButtonType=\"0\"\n";

constexpr std::int32_t ButtonTypeCount = 6; // 0 follow the controller, 1-5 a fixed glyph style

std::kstring Text(const char* text) {
    std::kstring s;
    s.assign(text, std::strlen(text));
    return s;
}

// The settings table: one row per key, in the order that decides the order of the written sections.
const std::vector<CDAT::Item>& SettingsTable() {
    using namespace Settings;
    // Never destroyed: the strings may live in the kernel pool, which is gone by the time static
    // destructors would run.
    static const std::vector<CDAT::Item>& table = *new std::vector<CDAT::Item>{
        {Text("Input"), Text("ExchangeAB"), &ExchangeAB, CDAT::Int},
        {Text("Window"), Text("WindowRectX"), &WindowRectX, CDAT::Int},
        {Text("Window"), Text("WindowRectY"), &WindowRectY, CDAT::Int},
        {Text("Window"), Text("WindowRectW"), &WindowRectW, CDAT::Int},
        {Text("Window"), Text("WindowRectH"), &WindowRectH, CDAT::Int},
        {Text("Window"), Text("WindowMaximize"), &WindowMaximize, CDAT::Int},
        {Text("State"), Text("ScreenMode"), &ScreenMode, CDAT::Int},
        {Text("State"), Text("RememberWindow"), &RememberWindow, CDAT::Int},
        {Text("State"), Text("ButtonType"), &ButtonType, CDAT::Int},
        {Text("State"), Text("MsgSpeed"), &MsgSpeed, CDAT::Int},
        {Text("State"), Text("MoveSpeed"), &MoveSpeed, CDAT::Int},
        {Text("State"), Text("DoubleSpd"), &DoubleSpd, CDAT::Int},
        {Text("State"), Text("DotEffect"), &DotEffect, CDAT::Int},
        {Text("State"), Text("IllustEffect"), &IllustEffect, CDAT::Int},
        {Text("State"), Text("ModelEffect"), &ModelEffect, CDAT::Int},
        {Text("State"), Text("SeVolume"), &SeVolume, CDAT::Float},
        {Text("State"), Text("BgmVolume"), &BgmVolume, CDAT::Float},
        {Text("State"), Text("VoiceVolume"), &VoiceVolume, CDAT::Float},
        {Text("State"), Text("BattleBgm"), &BattleBgm, CDAT::Int},
        {Text("State"), Text("VoiceLanguage"), &VoiceLanguage, CDAT::Int},
    };
    return table;
}

void SetDefaults() {
    using namespace Settings;
    ExchangeAB = 0;
    WindowRectX = WindowRectY = WindowRectW = WindowRectH = WindowMaximize = 0;
    ScreenMode = RememberWindow = ButtonType = 0;
    MsgSpeed = MoveSpeed = 1;
    DoubleSpd = DotEffect = 0;
    IllustEffect = 1;
    ModelEffect = 0;
    SeVolume = BgmVolume = VoiceVolume = 0.6f;
    BattleBgm = 0;
    VoiceLanguage = -1;
}

std::kstring SettingsPath(const std::kstring& programFolder) {
    std::kstring path(programFolder);
    path.append("Setting.ini", 11);
    return path;
}

// The row binding one field of a button map entry to its key.
CDAT::Item PadItem(int map, int entry, int field) {
    ButtonMapEntry& e = ButtonMaps[map][entry];
    return {Text("Input"), std::kstring("Pad%d_%d_%d", map, entry, field), field == 0 ? &e.kind : &e.code,
            CDAT::Int};
}

// Built-in controller layouts with device field 0: hat directions 0x88xx, button n as n << 8,
// axes 0x8x03 (0x0003 names no axis and always reads 0).
constexpr ButtonMapEntry B(std::int32_t code) {
    return {3, code};
}
constexpr ButtonMapEntry None{0, 0};
constexpr ButtonMapEntry HatUp = B(0x8806), HatDown = B(0x8807), HatLeft = B(0x8808), HatRight = B(0x8809);
constexpr ButtonMapEntry Button(int n) {
    return B(n << 8);
}
constexpr ButtonMapEntry NoAxis = B(0x0003);

// Rows: entries 0-3 the hat directions, 4-9 the face buttons and shoulders, 10-15 triggers, stick
// clicks, back and start, 16-23 the stick directions (none), 24-27 the axes.
#define DPAD HatUp, HatDown, HatLeft, HatRight
#define NO_STICK_DIRECTIONS None, None, None, None, None, None, None, None
// clang-format off
constexpr Layout Microsoft = {
    DPAD,
    Button(1), Button(0), Button(3), Button(2), Button(4), Button(5),
    B(0x8202), B(0x8201), Button(8), Button(9), Button(6), Button(7),
    NO_STICK_DIRECTIONS,
    B(0x8003), B(0x8103), B(0x8303), B(0x8403)};
constexpr Layout Sony = {
    DPAD,
    Button(2), Button(1), Button(3), Button(0), Button(4), Button(5),
    Button(6), Button(7), Button(10), Button(11), Button(13), Button(9),
    NO_STICK_DIRECTIONS,
    B(0x8003), B(0x8103), B(0x8203), B(0x8503)};
constexpr Layout SwitchPro = {
    DPAD,
    Button(1), Button(0), Button(3), Button(2), Button(4), Button(5),
    Button(6), Button(7), Button(10), Button(11), Button(8), Button(9),
    NO_STICK_DIRECTIONS,
    B(0x8003), B(0x8103), B(0x8303), B(0x8403)};
constexpr Layout JoyConL = {
    DPAD,
    Button(1), Button(0), Button(3), Button(2), Button(4), Button(5),
    Button(14), Button(15), Button(10), None, Button(8), Button(13),
    NO_STICK_DIRECTIONS,
    NoAxis, NoAxis, NoAxis, NoAxis};
constexpr Layout JoyConR = {
    DPAD,
    Button(1), Button(0), Button(3), Button(2), Button(4), Button(5),
    Button(14), Button(15), Button(11), None, Button(12), Button(9),
    NO_STICK_DIRECTIONS,
    NoAxis, NoAxis, NoAxis, NoAxis};
// clang-format on
#undef DPAD
#undef NO_STICK_DIRECTIONS

const Layout* LayoutFor(std::uint32_t productWord) {
    switch (productWord & 0xFFFF) {
    case 0x045E:
        return &Microsoft;
    case 0x054C:
        return &Sony;
    default:
        break;
    }
    switch (productWord) {
    case 0x2009057E:
        return &SwitchPro;
    case 0x2006057E:
        return &JoyConL;
    case 0x2007057E:
        return &JoyConR;
    default:
        return nullptr;
    }
}

} // namespace SettingsLocal

void ResetPadMaps() {
    std::memset(ButtonMaps, 0, sizeof ButtonMaps);
    // W S A D, E Q, O I, Z X, four unassigned keys, B N.
    constexpr std::int32_t keys[16] = {0x11, 0x1F, 0x1E, 0x20, 0x12, 0x10, 0x18, 0x17,
                                       0x2C, 0x2D, 0,    0,    0,    0,    0x30, 0x31};
    for (int n = 0; n < 16; ++n)
        ButtonMaps[KeyboardMapIndex][n] = {1, keys[n]};
}

void ReadPadMap(Utility::CDAT& doc, int map) {
    if (map < 0 || map >= ButtonMapCount) return;
    std::vector<SettingsLocal::CDAT::Item> row(1);
    for (int n = 0; n < ButtonMapEntries; ++n) {
        for (int j = 0; j < 2; ++j) {
            row[0] = SettingsLocal::PadItem(map, n, j);
            doc.ReadItems(std::kstring(), row);
        }
    }
}

void LoadSettings(const std::kstring& programFolder) {
    std::memset(ButtonMaps, 0, sizeof ButtonMaps);
    SettingsLocal::SetDefaults();
    ResetPadMaps();

    SettingsLocal::CDAT doc(SettingsLocal::SettingsPath(programFolder), SettingsLocal::DefaultSettingsText, sizeof SettingsLocal::DefaultSettingsText, true);
    doc.ReadItems(std::kstring(), SettingsLocal::SettingsTable());
    ReadPadMap(doc, KeyboardMapIndex);

    // The glyph style indexes the style table: a value from a damaged or hand-edited file that names
    // no style falls back to following the controller. The other values are checked by their users.
    if (Settings::ButtonType < 0 || Settings::ButtonType >= SettingsLocal::ButtonTypeCount) Settings::ButtonType = 0;
}

bool SaveSettings(const std::kstring& programFolder) {
    SettingsLocal::CDAT doc(SettingsLocal::SettingsPath(programFolder), SettingsLocal::DefaultSettingsText, sizeof SettingsLocal::DefaultSettingsText, false);
    // Rebuilt from the tables alone: comments and unknown keys of the old file are dropped.
    doc.Clear();
    doc.WriteItems(std::kstring(), std::kstring(), SettingsLocal::SettingsTable());
    std::vector<SettingsLocal::CDAT::Item> row(1);
    for (int n = 0; n < ButtonMapEntries; ++n) {
        for (int j = 0; j < 2; ++j) {
            row[0] = SettingsLocal::PadItem(KeyboardMapIndex, n, j);
            doc.WriteItems(std::kstring(), std::kstring(), row);
        }
    }
    if (doc.WriteFile()) return true;
    std::fprintf(stderr, "Setting.ini: cannot write %s\n", SettingsLocal::SettingsPath(programFolder).c_str());
    return false;
}

int IsFullscreen() {
    return Settings::ScreenMode;
}

void LoadDefaultPadMap(int deviceIndex, std::uint32_t productWord) {
    const SettingsLocal::Layout* layout = SettingsLocal::LayoutFor(productWord);
    // Only controller maps 0-3 take a built-in layout.
    if (!layout || deviceIndex < 0 || deviceIndex >= KeyboardMapIndex) return;
    // The device index goes into the device field of every code, the unassigned entries' too.
    for (int n = 0; n < ButtonMapEntries; ++n)
        ButtonMaps[deviceIndex][n] = {(*layout)[n].kind, (*layout)[n].code | deviceIndex << 16};
}

} // namespace Kernel
