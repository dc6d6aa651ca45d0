// INI text and Setting.ini: whatever text is read, the text written from it reads back to itself,
// and the settings written from a Setting.ini read back as the same settings.
#include "FuzzSupport.h"

#include "kernel/app/Application.h"
#include "kernel/file/CDAT.h"
#include "kernel/file/Settings.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Copies by length, so zero bytes inside the text take part in the comparison.
std::string Render(const Kernel::Utility::CDAT& doc) {
    std::kstring text;
    doc.ToText(text);
    return std::string(text.data(), text.size());
}

// A copy of the settings globals, needed because the next load writes to the same variables.
struct Snapshot {
    std::int32_t ints[17];
    float floats[3];
    Kernel::ButtonMapEntry keyboard[Kernel::ButtonMapEntries];
    static Snapshot Take() {
        using namespace Kernel::Settings;
        // The order and count must match ints[17]: values are placed by position, and a setting
        // left out here is not checked.
        Snapshot s{{ExchangeAB, WindowRectX, WindowRectY, WindowRectW, WindowRectH, WindowMaximize, ScreenMode,
                    RememberWindow, ButtonType, MsgSpeed, MoveSpeed, DoubleSpd, DotEffect, IllustEffect,
                    ModelEffect, BattleBgm, VoiceLanguage},
                   {SeVolume, BgmVolume, VoiceVolume},
                   {}};
        std::memcpy(s.keyboard, Kernel::ButtonMaps[Kernel::KeyboardMapIndex], sizeof s.keyboard);
        return s;
    }
    bool operator==(const Snapshot& o) const {
        // Floats compare by their bytes, so a NaN equals an identical NaN, while 0 and -0 differ.
        return std::memcmp(ints, o.ints, sizeof ints) == 0 && std::memcmp(keyboard, o.keyboard, sizeof keyboard) == 0 &&
               std::memcmp(floats, o.floats, sizeof floats) == 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SeedBytes("default.ini", "[Input]\nExchangeAB=\"0\"\n\n[State]\nScreenMode=\"0\"\nRememberWindow=\"0\"\n");
    // SeedBytes would do nothing anyway; returning here also avoids starting the file layer and
    // touching the settings.
    if (!Fuzz::Seeding()) return 0;
    Fuzz::UseFileLayer();
    const std::kstring folder = Kernel::GetProgramFolder();
    Kernel::LoadSettings(folder);
    Kernel::SaveSettings(folder);
    std::ifstream in(Fuzz::ScratchFolder() / "Setting.ini", std::ios::binary);
    Fuzz::SeedBytes("Setting.ini", std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kernel::Utility::CDAT;
    {
        CDAT first(std::kstring(), data, size, true);
        // The second reading is compared with this first output, not with the input, whose layout
        // may change when it is written once.
        const std::string written = Render(first);
        CDAT second(std::kstring(), written.data(), written.size(), true);
        Fuzz::Check(Render(second) == written, "written text reads back to itself");
    }

    Fuzz::UseFileLayer();
    Fuzz::WriteScratchFile("Setting.ini", data, size);
    const std::kstring folder = Kernel::GetProgramFolder();
    Kernel::LoadSettings(folder);
    Fuzz::Check(Kernel::SaveSettings(folder), "Setting.ini is written");
    Kernel::LoadSettings(folder);
    // Taken after one save and load, since the first load may accept values that writing changes.
    // The input gives A, save and load give B, save and load again give C; C must equal B, while A
    // is not compared.
    const Snapshot once = Snapshot::Take();
    Fuzz::Check(Kernel::SaveSettings(folder), "Setting.ini is written again");
    Kernel::LoadSettings(folder);
    Fuzz::Check(Snapshot::Take() == once, "written settings read back as themselves");
    return 0;
}
