// The weapon shop's scene files under "/Shop/ARMS/" and the wanted posters under "/Field/Wanted/":
// - "M_B_02.mpd" (the shop picture) and "I_B_WAKU.mpd" (the frame), each with its "H_" variant;
// - "M_O_02A.spranm" (H): the shopkeeper, sequences 0-15 (the poses' rest, idle, talk and second
//   idle entries);
// - "M_O_02B.spranm" (H, and a copy in each language folder): sequence 0 the panel cursor, 8 the
//   welcome sign, 9 a prop that moves with the shopkeeper;
// - "M_O_02C.spranm" (panel backs) and "M_O_02D.spranm" (panel fronts with their words, in each
//   language folder): panel pictures 0-9;
// - "WANTED00_00" to "WANTED07_00", ".mpd" and ".spranm" with "H_" variants: sequences 3-5 the
//   customer's hands, 6-8 the opponent's hands, 9 the poster and 10 the stamp.
// Every sequence is a finite list of frames; the scenes choose whether it loops.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <array>
#include <cstdio>
#include <string>

namespace ShopScenesLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kPaper{240, 225, 190, 255};
constexpr Rgba kForgeWall{52, 58, 74, 255};

Bytes ShopPicture(bool high, Rgba wall) {
    constexpr int kColumns = 20, kRows = 15;
    const int cell = high ? 48 : 16, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, wall);
    c.Fill(0, 10 * cell, w, 5 * cell, {110, 80, 50, 255});
    for (int k = 0; k < 6; ++k) { // swords hung on the wall, point up: blade, guard and grip
        const int x = (k * 3 + 2) * cell, q = cell / 4;
        c.Arrow(x, 2 * cell, 2 * q, cell, false, {180, 180, 200, 255});
        c.Fill(x, 3 * cell, 2 * q, 4 * cell, {180, 180, 200, 255});
        c.Fill(x - q, 7 * cell, 4 * q, q, {200, 160, 70, 255});
        c.Fill(x + q / 2, 7 * cell + q, q, 3 * q, {140, 95, 55, 255});
    }
    return PictureBackground(c, cell, high ? kScreenScale : kLayoutScale);
}

Bytes Frame(bool high) {
    constexpr int kColumns = 20, kRows = 15;
    const int cell = high ? 48 : 16, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {0, 0, 0, 0});
    c.Frame(0, 0, w, h, {150, 110, 60, 255}, cell / 2);
    return PictureBackground(c, cell, high ? kScreenScale : kLayoutScale);
}

// The smith in a light leather jerkin and a helmet, sequences 0-15; the rest, idle and stamp kinds
// are played once, so each has a few frames. The jerkin is three times as light as the forge's
// dark stone wall (kForgeWall), so the smith reads against it.
Bytes Keeper() {
    return TownspersonSheet({{210, 150, 90, 255}, {60, 40, 30, 255}}, Trait::Helmet,
                            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
}

Bytes Signs(const GameTexts& texts, const Language& language) {
    Sheet s;
    s.AddPictureFrame(0, 16, 12, Badge(16, 12, {250, 230, 80, 255}, "^"), 30);
    // 8 the welcome sign, shown until the welcome message ends; 9 a prop that moves with the
    // shopkeeper: a small hammer, so that it reads as nothing to choose or read.
    s.AddPictureFrame(
        8, 96, 20, Badge(96, 20, {200, 60, 60, 255}, texts.Words({0, "Welcome!", "いらっしゃい!"}, language)),
        30);
    s.AddPictureFrame(
        9, 16, 20,
        [](Canvas& c, int l, int t) {
            c.Fill(l + 2, t + 2, 12, 6, {150, 150, 165, 255});
            c.Frame(l + 2, t + 2, 12, 6, {20, 20, 28, 255});
            c.Fill(l + 7, t + 8, 3, 11, {120, 80, 45, 255});
        },
        30);
    return s.Write();
}

constexpr std::array<Wording, 10> kPanelWords{{{0, "", ""},
                                               {0, "Buy", "買う"},
                                               {0, "Sell", "売る"},
                                               {0, "Attack", "襲う"},
                                               {0, "Leave", "出る"},
                                               {0, "Gear", "装備"},
                                               {0, "Magic", "魔法"},
                                               {0, "Items", "道具"},
                                               {0, "-", "-"},
                                               {0, "-", "-"}}};

Bytes Panels(const GameTexts* texts, const Language& language) {
    Sheet s;
    for (std::uint32_t n = 0; n < kPanelWords.size(); ++n) {
        const std::string words = texts ? texts->Words(kPanelWords[n], language) : std::string();
        s.AddPictureFrame(n, 56, 40,
                          Badge(56, 40, texts ? kPaper : Hue(static_cast<int>(n)), words, kPanelLetters), 30);
    }
    return s.Write();
}

Bytes PosterMap(bool high, int type) {
    constexpr int kColumns = 20, kRows = 15;
    const int cell = high ? 48 : 16, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {70, 50, 40, 255});
    c.Frame(cell, cell, w - 2 * cell, h - 2 * cell, Hue(type), cell / 4 + 1);
    return PictureBackground(c, cell, high ? kScreenScale : kLayoutScale);
}

Bytes PosterSheet(int type) {
    Sheet s;
    static constexpr std::array<const char*, 3> kHands{"R", "S", "P"};
    for (std::uint32_t k = 0; k < 3; ++k) {
        s.AddPictureFrame(3 + k, 32, 32, Badge(32, 32, {90, 160, 90, 255}, kHands[k]), 30);
        s.AddPictureFrame(6 + k, 32, 32, Badge(32, 32, {160, 90, 90, 255}, kHands[k]), 30);
    }
    s.AddPictureFrame(9, 96, 120, Badge(96, 120, kPaper, "WANTED " + std::to_string(type)), 30);
    for (int f = 0; f < 4; ++f)
        s.AddPictureFrame(10, 64, 24, Badge(40 + 8 * f, 24, {200, 40, 40, 255}, "$"), 5);
    return s.Write();
}

} // namespace ShopScenesLocal

MASU_DATAGEN(ShopScenes) {
    const std::string dir = "/Shop/ARMS/";
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    for (const bool high : {false, true}) {
        const std::string h = high ? "H_" : "";
        ctx.Write(dir + h + "M_B_02.mpd", ShopScenesLocal::ShopPicture(high, ShopScenesLocal::kForgeWall));
        ctx.Write(dir + h + "I_B_WAKU.mpd", ShopScenesLocal::Frame(high));
        ctx.Write(dir + h + "M_O_02A.spranm", ShopScenesLocal::Keeper());
        for (const DataGen::Language& language : DataGen::kLanguages)
            ctx.Write(dir + language.folder + h + "M_O_02B.spranm", ShopScenesLocal::Signs(texts, language));
    }
    ctx.Write(dir + "M_O_02C.spranm", ShopScenesLocal::Panels(nullptr, DataGen::kLanguages[0]));
    for (const DataGen::Language& language : DataGen::kLanguages)
        ctx.Write(dir + language.folder + "M_O_02D.spranm", ShopScenesLocal::Panels(&texts, language));
    char name[32];
    for (int type = 0; type < 8; ++type) {
        std::snprintf(name, sizeof name, "WANTED%02d_00", type);
        for (const bool high : {false, true}) {
            const std::string path = std::string("/Field/Wanted/") + (high ? "H_" : "") + name;
            ctx.Write(path + ".mpd", ShopScenesLocal::PosterMap(high, type));
            ctx.Write(path + ".spranm", ShopScenesLocal::PosterSheet(type));
        }
    }
}
