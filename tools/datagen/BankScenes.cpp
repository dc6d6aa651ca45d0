// The bank's scene files under "/Shop/BANK/":
// - "M_B_04.mpd" (the bank picture, in each language folder) and "I_B_WAKU.mpd" (the frame), each
//   with its "H_" variant;
// - "M_O_04A.spranm" (H): the clerks, sequences 0-15 (the first clerk's poses 0-10, the guard's
//   11-15);
// - "M_O_04B.spranm" (H, in each language folder): sequence 0 the panel cursor, 6 the greeting
//   picture, 7 and 9 the guard's companions, 8 the beaten guard, 10-15 spare pictures;
// - "M_O_04C.spranm" (panel backs) and "M_O_04D.spranm" (panel fronts with their words, in each
//   language folder): panel pictures 0-9 (1 deposit, 2 withdraw, 3 rob, 4 leave).
// Every sequence is a finite list of frames; the scene chooses whether it loops.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <array>
#include <string>

namespace BankScenesLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kPaper{235, 235, 210, 255};

Bytes BankPicture(bool high, Rgba wall) {
    constexpr int kColumns = 20, kRows = 15;
    const int cell = high ? 48 : 16, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, wall);
    c.Fill(0, 9 * cell, w, 6 * cell, {90, 70, 60, 255});
    for (int k = 0; k < 3; ++k) // the counter's grilles
        c.Frame((k * 6 + 2) * cell, 3 * cell, 4 * cell, 5 * cell, {200, 180, 90, 255}, cell / 4 + 1);
    return PictureBackground(c, cell, high ? kScreenScale : kLayoutScale);
}

Bytes BankFrame(bool high) {
    constexpr int kColumns = 20, kRows = 15;
    const int cell = high ? 48 : 16, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {0, 0, 0, 0});
    c.Frame(0, 0, w, h, {90, 110, 150, 255}, cell / 2);
    return PictureBackground(c, cell, high ? kScreenScale : kLayoutScale);
}

// The clerk in a navy suit and a red tie, sequences 0-15; a few frames each.
Bytes Clerks() {
    return TownspersonSheet({{40, 60, 120, 255}, {70, 45, 30, 255}}, Trait::Tie,
                            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
}

Bytes Extras(const GameTexts& texts, const Language& language) {
    Sheet s;
    s.AddPictureFrame(0, 16, 12, Badge(16, 12, {250, 230, 80, 255}, "^"), 30);
    s.AddPictureFrame(6, 96, 20,
                      Badge(96, 20, {60, 140, 90, 255}, texts.Words({0, "Bank", "銀行"}, language)), 30);
    s.AddPictureFrame(7, 24, 24, Badge(24, 24, {120, 120, 160, 255}, "c"), 30);
    s.AddPictureFrame(8, 48, 64, Badge(48, 64, {160, 90, 90, 255}, "x"), 30);
    s.AddPictureFrame(9, 24, 24, Badge(24, 24, {160, 120, 120, 255}, "d"), 30);
    for (std::uint32_t n = 10; n < 16; ++n)
        s.AddPictureFrame(n, 24, 24, Badge(24, 24, Hue(int(n)), std::to_string(n)), 30);
    return s.Write();
}

constexpr std::array<Wording, 10> kPanelWords{{{0, "", ""},
                                               {0, "Deposit", "預ける"},
                                               {0, "Withdraw", "引出す"},
                                               {0, "Rob", "襲う"},
                                               {0, "Leave", "出る"},
                                               {0, "-", "-"},
                                               {0, "-", "-"},
                                               {0, "-", "-"},
                                               {0, "-", "-"},
                                               {0, "-", "-"}}};

Bytes BankPanels(const GameTexts* texts, const Language& language) {
    Sheet s;
    for (std::uint32_t n = 0; n < kPanelWords.size(); ++n) {
        const std::string words = texts ? texts->Words(kPanelWords[n], language) : std::string();
        s.AddPictureFrame(n, 56, 40,
                          Badge(56, 40, texts ? kPaper : Hue(static_cast<int>(n)), words, kPanelLetters), 30);
    }
    return s.Write();
}

} // namespace BankScenesLocal

MASU_DATAGEN(BankScenes) {
    const std::string dir = "/Shop/BANK/";
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    for (const bool high : {false, true}) {
        const std::string h = high ? "H_" : "";
        ctx.Write(dir + h + "I_B_WAKU.mpd", BankScenesLocal::BankFrame(high));
        ctx.Write(dir + h + "M_O_04A.spranm", BankScenesLocal::Clerks());
        for (const DataGen::Language& language : DataGen::kLanguages) {
            ctx.Write(dir + language.folder + h + "M_B_04.mpd",
                      BankScenesLocal::BankPicture(high, {170, 160, 140, 255}));
            ctx.Write(dir + language.folder + h + "M_O_04B.spranm", BankScenesLocal::Extras(texts, language));
        }
    }
    ctx.Write(dir + "M_O_04C.spranm", BankScenesLocal::BankPanels(nullptr, DataGen::kLanguages[0]));
    for (const DataGen::Language& language : DataGen::kLanguages)
        ctx.Write(dir + language.folder + "M_O_04D.spranm", BankScenesLocal::BankPanels(&texts, language));
}
