/*
 * Runs LoadSettings, SaveSettings and LoadDefaultPadMap against a Setting.ini in a temporary
 * folder and checks the results in memory and on disk. The settings and ButtonMaps are globals
 * shared by the tests, so each test loads from its own folder before it relies on them. Scramble
 * dirties that state and ExpectDefaults checks it after a load, which shows that a load resets
 * values as well as reading them. Saved files are compared with DefaultFile as whole text. The
 * last test leaves files aside and fills single controller maps from device ids.
 */
#include "kernel/file/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace SettingsTestLocal {

using namespace Kernel;

// Setting.ini as written for the default settings.
const char DefaultFile[] =
    R"(
[Input]
ExchangeAB="0"
Pad4_0_0="1"
Pad4_0_1="17"
Pad4_10_0="1"
Pad4_10_1="0"
Pad4_11_0="1"
Pad4_11_1="0"
Pad4_12_0="1"
Pad4_12_1="0"
Pad4_13_0="1"
Pad4_13_1="0"
Pad4_14_0="1"
Pad4_14_1="48"
Pad4_15_0="1"
Pad4_15_1="49"
Pad4_16_0="0"
Pad4_16_1="0"
Pad4_17_0="0"
Pad4_17_1="0"
Pad4_18_0="0"
Pad4_18_1="0"
Pad4_19_0="0"
Pad4_19_1="0"
Pad4_1_0="1"
Pad4_1_1="31"
Pad4_20_0="0"
Pad4_20_1="0"
Pad4_21_0="0"
Pad4_21_1="0"
Pad4_22_0="0"
Pad4_22_1="0"
Pad4_23_0="0"
Pad4_23_1="0"
Pad4_24_0="0"
Pad4_24_1="0"
Pad4_25_0="0"
Pad4_25_1="0"
Pad4_26_0="0"
Pad4_26_1="0"
Pad4_27_0="0"
Pad4_27_1="0"
Pad4_2_0="1"
Pad4_2_1="30"
Pad4_3_0="1"
Pad4_3_1="32"
Pad4_4_0="1"
Pad4_4_1="18"
Pad4_5_0="1"
Pad4_5_1="16"
Pad4_6_0="1"
Pad4_6_1="24"
Pad4_7_0="1"
Pad4_7_1="23"
Pad4_8_0="1"
Pad4_8_1="44"
Pad4_9_0="1"
Pad4_9_1="45"

[Window]
WindowMaximize="0"
WindowRectH="0"
WindowRectW="0"
WindowRectX="0"
WindowRectY="0"

[State]
BattleBgm="0"
BgmVolume="0.60"
ButtonType="0"
DotEffect="0"
DoubleSpd="0"
IllustEffect="1"
ModelEffect="0"
MoveSpeed="1"
MsgSpeed="1"
RememberWindow="0"
ScreenMode="0"
SeVolume="0.60"
VoiceLanguage="-1"
VoiceVolume="0.60"
)";

std::kstring Folder(const TestSupport::TempDir& dir) {
    std::kstring s;
    const std::string folder = dir.Folder();
    s.assign(folder.data(), folder.size());
    return s;
}

// Binary mode keeps line ends as they are on disk, so comparisons are byte for byte. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
// the statement, before a following load opens the file.
void PutFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Fills every setting and map with values no default has, so a reset that misses one shows.
void Scramble() {
    using namespace Settings;
    // Goes through pointers so that the globals themselves are written. A new integer setting has
    // to be added here and in ExpectDefaults, or a missed reset goes unnoticed; 77 differs from
    // the defaults 0, 1 and -1.
    for (std::int32_t* v : {&ExchangeAB, &WindowRectX, &WindowRectY, &WindowRectW, &WindowRectH,
                            &WindowMaximize, &ScreenMode, &RememberWindow, &ButtonType, &MsgSpeed, &MoveSpeed,
                            &DoubleSpd, &DotEffect, &IllustEffect, &ModelEffect, &BattleBgm, &VoiceLanguage})
        *v = 77;
    SeVolume = BgmVolume = VoiceVolume = 7.0f;
    // Dirties the controller maps along with the keyboard map, because a load has to clear those
    // too.
    std::memset(ButtonMaps, 0x55, sizeof ButtonMaps);
}

void ExpectDefaults() {
    using namespace Settings;
    EXPECT_EQ(ExchangeAB, 0);
    for (std::int32_t v : {WindowRectX, WindowRectY, WindowRectW, WindowRectH, WindowMaximize})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(ScreenMode, 0);
    EXPECT_EQ(RememberWindow, 0);
    EXPECT_EQ(ButtonType, 0);
    EXPECT_EQ(MsgSpeed, 1);
    EXPECT_EQ(MoveSpeed, 1);
    EXPECT_EQ(DoubleSpd, 0);
    EXPECT_EQ(DotEffect, 0);
    EXPECT_EQ(IllustEffect, 1);
    EXPECT_EQ(ModelEffect, 0);
    EXPECT_FLOAT_EQ(SeVolume, 0.6f);
    EXPECT_FLOAT_EQ(BgmVolume, 0.6f);
    EXPECT_FLOAT_EQ(VoiceVolume, 0.6f);
    EXPECT_EQ(BattleBgm, 0);
    EXPECT_EQ(VoiceLanguage, -1);
    // W S A D E Q O I Z X, four unassigned keys, B N.
    const std::int32_t keys[16] = {0x11, 0x1F, 0x1E, 0x20, 0x12, 0x10, 0x18, 0x17,
                                   0x2C, 0x2D, 0,    0,    0,    0,    0x30, 0x31};
    // The first 16 entries have kind 1 even where no key is assigned: entry 10 is kind 1 with code
    // 0, while entry 16 is kind 0 with code 0. The file keeps the same difference in Pad4_10_0="1"
    // and Pad4_16_0="0".
    for (int n = 0; n < ButtonMapEntries; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ButtonMaps[KeyboardMapIndex][n].kind, n < 16 ? 1 : 0);
        EXPECT_EQ(ButtonMaps[KeyboardMapIndex][n].code, n < 16 ? keys[n] : 0);
        for (int m = 0; m < KeyboardMapIndex; ++m) {
            EXPECT_EQ(ButtonMaps[m][n].kind, 0);
            EXPECT_EQ(ButtonMaps[m][n].code, 0);
        }
    }
}

TEST(Settings, MissingFileGivesDefaultsAndSaveWritesThemAll) {
    TestSupport::TempDir dir;
    Scramble();
    LoadSettings(Folder(dir));
    ExpectDefaults();
    // Loading must not create the file, so the text compared below can only come from
    // SaveSettings.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Setting.ini"));

    ASSERT_TRUE(SaveSettings(Folder(dir)));
    // An exact match also fixes the layout: the blank first line, the section order and the keys
    // sorted as text. Pad4_1_0 therefore follows Pad4_19_1, since '_' sorts after the digits.
    EXPECT_EQ(ReadFile(dir.Path() / "Setting.ini"), DefaultFile);
    Scramble();
    LoadSettings(Folder(dir));
    ExpectDefaults();
}

TEST(Settings, ChangedSettingsSurviveSaveAndLoad) {
    TestSupport::TempDir dir;
    // The folder is still empty, so this puts the globals at their defaults whatever an earlier
    // test left. The unchanged BgmVolume checked at the end depends on it.
    LoadSettings(Folder(dir));
    Settings::ExchangeAB = 1;
    Settings::WindowRectX = -20;
    Settings::WindowRectW = 1600;
    Settings::ScreenMode = 1;
    Settings::ButtonType = 5;
    Settings::VoiceLanguage = 1;
    Settings::SeVolume = 0.25f;
    ButtonMaps[KeyboardMapIndex][10] = {1, 0x39};
    ButtonMaps[KeyboardMapIndex][20] = {3, 0x10203};
    ButtonMaps[1][4] = {3, 0x10100}; // controller maps are not kept in the file
    ASSERT_TRUE(SaveSettings(Folder(dir)));
    const std::string text = ReadFile(dir.Path() / "Setting.ini");
    EXPECT_NE(text.find("SeVolume=\"0.25\"\n"), std::string::npos);
    // Codes are written in decimal: 0x10203 is 65536 + 512 + 3 = 66051. The key names map 4, entry
    // 20, and the final 1 stands for the code, where 0 stands for the kind.
    EXPECT_NE(text.find("Pad4_20_1=\"66051\"\n"), std::string::npos);
    EXPECT_EQ(text.find("Pad1"), std::string::npos);

    Scramble();
    LoadSettings(Folder(dir));
    EXPECT_EQ(Settings::ExchangeAB, 1);
    EXPECT_EQ(Settings::WindowRectX, -20);
    EXPECT_EQ(Settings::WindowRectW, 1600);
    EXPECT_EQ(Settings::ScreenMode, 1);
    EXPECT_EQ(Settings::ButtonType, 5);
    EXPECT_EQ(Settings::VoiceLanguage, 1);
    EXPECT_FLOAT_EQ(Settings::SeVolume, 0.25f);
    EXPECT_FLOAT_EQ(Settings::BgmVolume, 0.6f);
    EXPECT_EQ(ButtonMaps[KeyboardMapIndex][10].code, 0x39);
    EXPECT_EQ(ButtonMaps[KeyboardMapIndex][20].kind, 3);
    EXPECT_EQ(ButtonMaps[KeyboardMapIndex][20].code, 0x10203);
    // This entry was 3 when saved and was then scrambled, so 0 shows that the load clears
    // controller maps.
    EXPECT_EQ(ButtonMaps[1][4].kind, 0);
}

TEST(Settings, PartialAndHandEditedFiles) {
    TestSupport::TempDir dir;
    const auto path = dir.Path() / "Setting.ini";

    // Only [State] ScreenMode: everything else keeps its default, and the next save writes all keys
    // and drops what was added by hand.
    PutFile(path, "# my notes\n[State]\nScreenMode=\"1\"\nFavourite=\"3\"\n");
    Scramble();
    LoadSettings(Folder(dir));
    EXPECT_EQ(Settings::ScreenMode, 1);
    // ExpectDefaults wants 0 here, so the one value the file changed is set back for the check and
    // restored before the save.
    Settings::ScreenMode = 0;
    ExpectDefaults();
    Settings::ScreenMode = 1;
    ASSERT_TRUE(SaveSettings(Folder(dir)));
    std::string expected = DefaultFile;
    // 14 is the length of ScreenMode="0", quotes included.
    expected.replace(expected.find("ScreenMode=\"0\""), 14, "ScreenMode=\"1\"");
    EXPECT_EQ(ReadFile(path), expected);

    struct Case {
        const char* state;
        std::int32_t screenMode, buttonType, voiceLanguage;
    } cases[] = {
        {"ScreenMode=5", 5, 0, -1}, // any non-zero screen mode is fullscreen
        {"ButtonType=5", 0, 5, -1},
        {"ButtonType=6", 0, 0, -1}, // names no glyph style: back to following the controller
        {"ButtonType=-1", 0, 0, -1},
        {"ButtonType=abc", 0, 0, -1},
        {"VoiceLanguage=7", 0, 0, 7}, // replaced at start by the options record
    };
    // There is no Scramble between cases: each load must also undo the previous case. After
    // ScreenMode=5, the file holding only ButtonType=5 has to bring ScreenMode back to 0. The
    // values here are unquoted, unlike those SaveSettings writes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        PutFile(path, std::string("[State]\n") + c.state + "\n");
        LoadSettings(Folder(dir));
        EXPECT_EQ(Settings::ScreenMode, c.screenMode);
        EXPECT_EQ(IsFullscreen() != 0, c.screenMode != 0);
        EXPECT_EQ(Settings::ButtonType, c.buttonType);
        EXPECT_EQ(Settings::VoiceLanguage, c.voiceLanguage);
    }
}

TEST(Settings, SaveFailureKeepsTheOldFile) {
    TestSupport::TempDir dir;
    LoadSettings(Folder(dir));
    std::kstring missing = Folder(dir);
    missing.append("none/", 5);
    // The save does not create a missing folder; it reports failure.
    EXPECT_FALSE(SaveSettings(missing));

    // A folder standing where the temporary file would go makes the write fail after the old file
    // was read; the old file must be left whole.
    const auto path = dir.Path() / "Setting.ini";
    PutFile(path, "[State]\nScreenMode=\"1\"\n");
    std::filesystem::create_directory(dir.Path() / "Setting.ini.tmp");
    EXPECT_FALSE(SaveSettings(Folder(dir)));
    EXPECT_EQ(ReadFile(path), "[State]\nScreenMode=\"1\"\n");
}

TEST(Settings, AFolderNamedSettingIniIsNoFile) {
    // It opens like a file but has no size to read: loading keeps the defaults, saving fails.
    TestSupport::TempDir dir;
    // The inner folder makes Setting.ini a non-empty folder, which a plain std::filesystem::remove
    // cannot delete.
    std::filesystem::create_directories(dir.Path() / "Setting.ini" / "in the way");
    Scramble();
    LoadSettings(Folder(dir));
    ExpectDefaults();
    EXPECT_FALSE(SaveSettings(Folder(dir)));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "Setting.ini"));
}

TEST(Settings, BuiltInControllerLayouts) {
    TestSupport::TempDir dir;
    LoadSettings(Folder(dir));
    auto entry = [](int map, int n) { return std::pair(ButtonMaps[map][n].kind, ButtonMaps[map][n].code); };

    // The id holds the product in the high 16 bits and the vendor in the low 16: product 0x05C4,
    // vendor 0x054C.
    LoadDefaultPadMap(2, 0x05C4054C); // Sony
    // The codes checked in this test carry the map index from bit 16 up: map 2 gives 0x2xxxx and
    // map 3 gives 0x3xxxx, while map 0 adds nothing, as in 0x8202.
    EXPECT_EQ(entry(2, 0), std::pair(3, 0x28806));
    EXPECT_EQ(entry(2, 4), std::pair(3, 0x20200));
    EXPECT_EQ(entry(2, 7), std::pair(3, 0x20000));
    EXPECT_EQ(entry(2, 14), std::pair(3, 0x20D00));
    EXPECT_EQ(entry(2, 26), std::pair(3, 0x28203));
    EXPECT_EQ(entry(2, 27), std::pair(3, 0x28503));
    EXPECT_EQ(entry(2, 16).first, 0);
    for (int m : {0, 1, 3})
        EXPECT_EQ(entry(m, 4), std::pair(0, 0));

    // Unknown vendors, and device indexes without a controller map, change nothing.
    const auto before = std::to_array(ButtonMaps[2]);
    LoadDefaultPadMap(2, 0x12341234);
    // The id is one that has a layout, so only the index can make these two calls do nothing.
    // Index 4 is the keyboard map, whose first entry is checked below.
    LoadDefaultPadMap(4, 0x028E045E);
    LoadDefaultPadMap(-1, 0x028E045E);
    EXPECT_EQ(std::memcmp(before.data(), ButtonMaps[2], sizeof before), 0);
    EXPECT_EQ(entry(KeyboardMapIndex, 0), std::pair(1, 0x11));

    LoadDefaultPadMap(0, 0x028E045E); // Microsoft
    EXPECT_EQ(entry(0, 4), std::pair(3, 0x100));
    EXPECT_EQ(entry(0, 10), std::pair(3, 0x8202));
    EXPECT_EQ(entry(0, 26), std::pair(3, 0x8303));
    LoadDefaultPadMap(1, 0x2006057E); // Joy-Con (L)
    EXPECT_EQ(entry(1, 10), std::pair(3, 0x10E00));
    EXPECT_EQ(entry(1, 13).first, 0);
    EXPECT_EQ(entry(1, 24), std::pair(3, 0x10003));
    LoadDefaultPadMap(3, 0x2007057E); // Joy-Con (R)
    EXPECT_EQ(entry(3, 14), std::pair(3, 0x30C00));
    // Loading over a filled map replaces its entries: entry 14 goes from 0x30C00 to 0x30800.
    LoadDefaultPadMap(3, 0x2009057E); // Switch Pro
    EXPECT_EQ(entry(3, 14), std::pair(3, 0x30800));
    EXPECT_EQ(entry(3, 12), std::pair(3, 0x30A00));
    // A known vendor is not enough here, since the product decides as well. The Switch Pro entries
    // from the load above stay in place.
    LoadDefaultPadMap(3, 0x2008057E); // another Nintendo product: no layout
    EXPECT_EQ(entry(3, 14), std::pair(3, 0x30800));
}

} // namespace SettingsTestLocal
