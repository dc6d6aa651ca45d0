// The stage title cards "/Field/S_Title/S_TIT00_00.mpd" .. "S_TIT09_00.mpd" (stages 1-10), one set
// in the folder itself and one in each language folder: a full-screen picture of 20 x 14 cells,
// a banner with "STAGE n", the file's name and the language's tag.
#include "DataGen.h"
#include "EventArt.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr int kCell = 16, kColumns = 20, kRows = 14;
constexpr std::array<const char*, 5> kTags = {"JA", "EN", "HANS", "HANT", "KO"};

Bytes Card(int stage, const std::string& name, const std::string& tag) {
    const int w = kColumns * kCell, h = kRows * kCell;
    Canvas c(w, h);
    const Rgba hue = Hue(stage);
    c.Fill(0, 0, w, h, {20, 20, 40, 255});
    c.Fill(0, 4 * kCell, w, 5 * kCell, hue);
    c.Frame(0, 4 * kCell, w, 5 * kCell, {240, 220, 150, 255}, 3);
    CentredText(c, 0, 4 * kCell, w, 5 * kCell, "STAGE " + std::to_string(stage), {255, 255, 255, 255}, 8);
    CentredText(c, 0, 10 * kCell, w, 2 * kCell, name + " " + tag, {220, 220, 230, 255}, 3);
    return PictureBackground(c, kCell);
}

} // namespace

MASU_DATAGEN(StageTitles) {
    char name[32];
    for (int n = 0; n < 10; ++n) {
        std::snprintf(name, sizeof name, "S_TIT%02d_00", n);
        ctx.Write(std::string("/Field/S_Title/") + name + ".mpd", Card(n + 1, name, kTags[0]));
        for (std::size_t k = 0; k < kLanguageFolders.size(); ++k)
            ctx.Write(std::string("/Field/S_Title/") + kLanguageFolders[k] + name + ".mpd",
                      Card(n + 1, name, kTags[k + 1]));
    }
}
