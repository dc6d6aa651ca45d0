// The ranking screen's files under "/Event/EVRAPI/":
// - "EVRAPI_00.mpd" and its "H_" variant in high definition: the backdrop, a hall of banners behind
//   a floor band;
// - "EVRAPI_00.spranm" and a copy in each language folder (the titles in its language):
//   sequence 0 the weekly title and sequence 3 the final title (both played once, holding their
//   last frame), sequence 1 a short burst of sparks that ends, sequence 2 the looping podium
//   that the pieces stand on, its bottom edge on the drawing position.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <array>
#include <string>

namespace EventRankingLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};

// The screen scales the backdrop by 4/3 across and 20/19 down from its left edge: 20 x 15 cells, of 16
// pixels at layout scale or of 48 at screen scale, cover it.
Bytes Backdrop(bool high) {
    constexpr int kColumns = 20, kRows = 15;
    const int cell = high ? 48 : 16, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {60, 40, 90, 255});
    for (int k = 0; k < 5; ++k) // banners
        c.Fill((k * 4 + 1) * cell, 0, 2 * cell, 6 * cell, Hue(k));
    c.Fill(0, 10 * cell, w, 5 * cell, {110, 80, 50, 255});
    for (int k = 0; k < 5; ++k) // a star on each banner
        c.Disc(2 * (k * 4 + 2) * cell, 2 * 4 * cell, cell / 2 + 2, {250, 230, 120, 255});
    return PictureBackground(c, cell, high ? kScreenScale : kLayoutScale);
}

Bytes Sheet0(const GameTexts& texts, const Language& language) {
    Sheet s;
    const std::string week = texts.Words({0, "Ranking", "ランキング"}, language);
    const std::string final = texts.Words({0, "Final Ranking", "最終ランキング"}, language);
    // Titles: two frames that grow, the last one held.
    s.AddPictureFrame(0, 160, 32, Badge(120, 24, {200, 150, 40, 255}, week), 4);
    s.AddPictureFrame(0, 160, 32, Badge(160, 32, {220, 170, 40, 255}, week), 30);
    // Sparks: a ring that widens three times and ends.
    for (int k = 1; k <= 3; ++k)
        s.AddPictureFrame(1, 48, 48,
                          Ball(12 * k + 12, {255, 230, static_cast<std::uint8_t>(120 - 30 * k), 255}), 5);
    // The podium: a step under each of the first three place slots, first place highest, its base
    // on the drawing position; each step's top is where the settled bounce leaves that place's
    // piece. Last place stands on the floor beside them (the bounce leaves it at the base), so a
    // game of three players shows no empty step.
    constexpr int kPodiumHeight = 162;
    const std::uint32_t podium = s.AddPart(192, kPodiumHeight, [](Canvas& c, int l, int t) {
        static constexpr std::array<int, 3> heights{162, 113, 63};
        for (int k = 0; k < 3; ++k) {
            const int x = l + 48 * k, top = t + kPodiumHeight - heights[static_cast<std::size_t>(k)];
            c.Fill(x, top, 48, heights[static_cast<std::size_t>(k)], Hue(k + 3));
            c.Frame(x, top, 48, heights[static_cast<std::size_t>(k)], {20, 20, 28, 255});
            CentredText(c, x, top + 1, 48, 13, std::string(1, static_cast<char>('1' + k)), kWhite);
        }
    });
    s.AddFrame(2, s.AddGroup({s.AddSprite(podium, -71, -kPodiumHeight)}), 30);
    s.AddPictureFrame(3, 160, 32, Badge(120, 24, {180, 60, 60, 255}, final), 4);
    s.AddPictureFrame(3, 160, 32, Badge(160, 32, {210, 70, 60, 255}, final), 30);
    return s.Write();
}

} // namespace EventRankingLocal

MASU_DATAGEN(EventRanking) {
    const std::string dir = "/Event/EVRAPI/";
    ctx.Write(dir + "EVRAPI_00.mpd", EventRankingLocal::Backdrop(false));
    ctx.Write(dir + "H_EVRAPI_00.mpd", EventRankingLocal::Backdrop(true));
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    for (const DataGen::Language& language : DataGen::kLanguages)
        ctx.Write(dir + language.folder + "EVRAPI_00.spranm", EventRankingLocal::Sheet0(texts, language));
}
