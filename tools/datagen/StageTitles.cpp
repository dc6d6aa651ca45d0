// The stage title cards "/Field/S_Title/S_TIT00_00.mpd" .. "S_TIT09_00.mpd" (stages 1-10), one set
// in the folder itself and one in each language folder: a picture of 20 x 15 cells at layout scale
// (the 960 x 720 middle of the screen), a banner reading "Stage n" in the folder's language over a
// dark ground with a road of squares.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <cstdio>
#include <string>

namespace StageTitlesLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr int kCell = 16, kColumns = 20, kRows = 15;

Bytes Card(int stage, const std::string& title) {
    const int w = kColumns * kCell, h = kRows * kCell;
    Canvas c(w, h);
    const Rgba hue = Hue(stage);
    c.Fill(0, 0, w, h, {20, 20, 40, 255});
    for (int k = 0; k < 10; ++k) // a road of squares along the bottom
        c.Fill(k * 2 * kCell + 8, 11 * kCell, kCell, kCell, k < stage ? hue : Rgba{60, 60, 80, 255});
    c.Fill(0, 4 * kCell, w, 5 * kCell, hue);
    c.Frame(0, 4 * kCell, w, 5 * kCell, {240, 220, 150, 255}, 3);
    CentredText(c, kCell, 4 * kCell, w - 2 * kCell, 5 * kCell, title, {255, 255, 255, 255}, 44);
    return PictureBackground(c, kCell, kLayoutScale);
}

} // namespace StageTitlesLocal

MASU_DATAGEN(StageTitles) {
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    char name[32];
    for (int n = 0; n < 10; ++n) {
        std::snprintf(name, sizeof name, "S_TIT%02d_00", n);
        for (const DataGen::Language& language : DataGen::kLanguages)
            ctx.Write(std::string("/Field/S_Title/") + language.folder + name + ".mpd",
                      StageTitlesLocal::Card(n + 1, texts.Words({0, "Stage", "ステージ"}, language) + " " +
                                                        std::to_string(n + 1)));
    }
}
