// The alliance result screen's files in EVUNION: the background "EVUNION_00.mpd" (a hall under a
// plate with its name) and, in each language folder, the sheet "EVUNION_00.spranm": 0 the diamond
// board the pieces stand on, 1 one arrow cell, 2 a chosen player's marker, 3 the cover that darkens
// away at the start. The screen creates every sequence looping and waits on none; each one is a
// finite list of frames. Every picture that has room for it is labelled with its sequence number.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <string>

namespace AllianceUnionLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kGold{240, 200, 70, 255};
constexpr Rgba kBoard{60, 70, 120, 220};
constexpr Rgba kArrow{250, 90, 80, 255};
constexpr Rgba kMarker{250, 220, 80, 255};
constexpr Rgba kCover{30, 30, 50, 255};
// The board's corners are the pieces' places on the screen (0, -44), (-72, 0), (72, 0), (0, 44) around
// the screen's centre; the screen shows the board 40 below the centre, so its diamond is drawn 40
// above the sequence's origin.
constexpr int kMargin = 12;
constexpr int kHalfW = 72, kHalfH = 44, kBoardLift = 40;
constexpr int kBoardW = 2 * (kHalfW + kMargin), kBoardH = 2 * (kHalfH + kMargin);
constexpr int kCell = 6;
constexpr int kMarkerSize = 14;
constexpr int kCoverW = 428, kCoverH = 240;
constexpr std::uint32_t kTime = 60;

// The diamond: the four slots' corners joined by its edges, over a dark plate.
void Diamond(Canvas& c, int l, int t) {
    Plate(c, l, t, kBoardW, kBoardH, kBoard);
    const int cx = l + kBoardW / 2, cy = t + kBoardH / 2;
    const int hw = kHalfW, hh = kHalfH;
    for (int i = 0; i <= hw; ++i) {
        const int dy = hh * (hw - i) / hw;
        for (const int sx : {-1, 1})
            for (const int sy : {-1, 1})
                c.Fill(cx + sx * i, cy + sy * dy, 2, 2, kGold);
    }
    c.Fill(cx - hw, cy, 2 * hw, 1, kGold);
    c.Fill(cx, cy - hh, 1, 2 * hh, kGold);
    CentredText(c, l, t + kBoardH - 16, kBoardW, 14, "Alliance 0", kWhite);
}

Bytes ResultSheet(const std::string& title) {
    Sheet s;
    s.AddFrame(0, s.AddGroup({s.AddCentred(s.AddPart(kBoardW, kBoardH, Diamond), 0, -kBoardLift)}), kTime);
    s.AddPictureFrame(1, kCell, kCell, Badge(kCell, kCell, kArrow, ""), kTime);
    s.AddPictureFrame(2, kMarkerSize, kMarkerSize, Badge(kMarkerSize, kMarkerSize, kMarker, "2"), kTime);
    // The cover is wider than a sheet holds: two halves side by side, the title on the left one.
    constexpr int half = kCoverW / 2;
    const std::uint32_t left = s.AddPart(half, kCoverH, [title](Canvas& c, int l, int t) {
        c.Fill(l, t, half, kCoverH, kCover);
        CentredText(c, l + 8, t + kCoverH / 2 - 30, half - 16, 24, title, kWhite);
    });
    const std::uint32_t right = s.AddPart(half, kCoverH, [](Canvas& c, int l, int t) {
        c.Fill(l, t, half, kCoverH, kCover);
        CentredText(c, l + 8, t + kCoverH / 2 - 30, half - 16, 24, "Alliance 3", kWhite);
    });
    s.AddFrame(3, s.AddGroup({s.AddSprite(left, -half, -kCoverH / 2), s.AddSprite(right, 0, -kCoverH / 2)}), kTime);
    return s.Write();
}

// The hall of the screen.
Bytes Hall() {
    const SceneGrid g = SceneBackgroundGrid(false);
    const int cell = g.cell, w = g.ShownWidth(), h = g.ShownHeight();
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    Landscape(c, w, h, h * 2 / 3, {120, 150, 210, 255}, {90, 110, 80, 255}, Landmark::Hall);
    Plate(c, w / 2 - 6 * cell, h / 12, 12 * cell, 2 * cell, {40, 30, 60, 200});
    CentredText(c, w / 2 - 6 * cell, h / 12, 12 * cell, 2 * cell, "Alliance hall", kWhite);
    return PictureBackground(WrappedScene(c, g, g.Shift(false), 0), cell, g.convertInfo);
}

} // namespace AllianceUnionLocal

MASU_DATAGEN(AllianceUnion) {
    using namespace AllianceUnionLocal;
    const GameTexts& texts = GameTexts::Load(ctx.sourceDir);
    const std::string dir = "/Event/EVUNION/";
    ctx.Write(dir + "EVUNION_00.mpd", Hall());
    for (const Language& language : kLanguages)
        ctx.Write(dir + language.folder + "EVUNION_00.spranm",
                  ResultSheet(texts.Words({0, "Alliance Results", "同盟の結果"}, language)));
}
