// The files of the opening ceremony:
// - "/Event/EVOP/": the backdrop "EVOP_00.mpd", the royal castle at night (with its "H_" variant in
//   high definition), the two framed illustrations "H_EVOP_01.mpd" (the kingdom's castle) and
//   "H_EVOP_02.mpd" (its villages; HD only), the scrolling text picture "EVOP_03.mpd" (see-through
//   but for the lines of the tale; one per language folder, in its language), and the two pictures
//   "event_bg_01.tex" and "event_bg_02.tex" that the classic setting shows instead of the
//   illustrations;
// - "/Event/EVKING/": the throne room "EVKING_00.mpd" (back) and "EVKING_01.mpd" (front, a
//   see-through frame with a canopy), both with "H_" variants, and the sheet "EVKING_00.spranm"
//   (and "H_EVKING_00.spranm"): 0 the king silent and 1 talking (both looping), 2 and 5 the right
//   and left courtier standing (looping), 3 and 6 their bow, played once and ending, 4 and 7 their
//   resting pose, a single frame shown held. Each figure carries its name at its feet.
// The pictures that every language shares carry English words.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace StoryOpeningLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kClear{0, 0, 0, 0};
constexpr int kCell = 16;
constexpr int kColumns = 20;

// The place name on a plate along the top of a scene, top pixels down.
void PlaceName(Canvas& c, int w, int cell, int top, const std::string& name) {
    Plate(c, w / 4, top, w / 2, 2 * cell, {40, 30, 30, 200});
    CentredText(c, w / 4, top, w / 2, 2 * cell, name, kWhite);
}

// The opening's backdrop and the throne room's floor are placed at layout (0, 24), in high
// definition at (0, 0), and repeat in both directions: drawn as the screen shows them.
constexpr int kSceneY = 24;

Bytes SceneBackground(const Canvas& shown, const SceneGrid& g, bool high) {
    return PictureBackground(WrappedScene(shown, g, g.Shift(false), high ? 0 : g.Lift(kSceneY)), g.cell,
                             g.convertInfo);
}

// The opening's backdrop is its front layer: the royal castle under a night sky round a
// see-through window, through which the illustration (drawn behind it) and the narration (drawn
// between the two) are seen. The window is where the illustration's frame stands on the screen,
// 896 x 448 from 64 pixels below the top; the place name sits on the band above it, so that the
// narration never passes under it.
Bytes CastleNight(const std::string& name, bool high) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int cell = g.cell, w = g.ShownWidth(), h = g.ShownHeight(), unit = cell / 16;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    Landscape(c, w, h, h * 10 / 14, {40, 40, 90, 255}, {70, 90, 60, 255}, Landmark::Castle);
    for (int k = 0; k < 12; ++k) // stars
        c.Fill((k * 53 * unit + 17 * unit) % w, (k * 37 * unit + 40 * unit) % (5 * cell) + 3 * cell, unit + 1,
               unit + 1, {250, 250, 200, 255});
    c.Disc(2 * (w - 3 * cell), 2 * 4 * cell, 2 * cell, {250, 240, 190, 255}); // the moon
    const int left = w * 192 / 1280, top = h * 64 / 720, right = w - left, bottom = h * 512 / 720;
    c.Fill(left, top, right - left, bottom - top, kClear);
    const int plate = top * 7 / 8;
    Plate(c, w / 4, (top - plate) / 2, w / 2, plate, {40, 30, 30, 255});
    CentredText(c, w / 4, (top - plate) / 2, w / 2, plate, name, kWhite);
    return SceneBackground(c, g, high);
}

// The throne room: stone walls with windows, a red carpet up to the throne in the middle.
Bytes ThroneRoom(const std::string& name, bool high) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int cell = g.cell, w = g.ShownWidth(), h = g.ShownHeight(), unit = cell / 16;
    const int floor = h * 9 / 14;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {150, 130, 110, 255});
    for (int y = 0; y < floor; y += cell) // the wall's stone courses
        c.Fill(0, y, w, unit, {120, 100, 85, 255});
    for (int k = 0; k < 4; ++k) { // tall windows
        const int x = w * (1 + 2 * k) / 8 - cell;
        c.Fill(x, floor - 6 * cell, 2 * cell, 4 * cell, {140, 190, 240, 255});
        c.Disc(2 * x + 2 * cell, 2 * (floor - 6 * cell), cell, {140, 190, 240, 255});
    }
    c.Fill(0, floor, w, h - floor, {110, 80, 60, 255});
    c.Fill(w / 2 - 2 * cell, floor, 4 * cell, h - floor, {170, 30, 40, 255});
    c.Fill(w / 2 - 2 * cell, floor - 3 * cell, 4 * cell, 3 * cell, {200, 160, 50, 255}); // the throne
    c.Fill(w / 2 - cell, floor - 5 * cell, 2 * cell, 2 * cell, {200, 160, 50, 255});
    PlaceName(c, w, cell, cell / 2, name);
    return SceneBackground(c, g, high);
}

// A framed illustration of the kingdom: the castle or the villages, under a caption when it has one.
void KingdomPicture(Canvas& c, int x, int y, int w, int h, Landmark landmark, Rgba sky,
                    const std::string& caption) {
    Canvas inner(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    Landscape(inner, w, h, h * 3 / 4, sky, {90, 150, 70, 255}, landmark);
    c.Paste(inner, x, y);
    const int rim = std::max(3, w / 64);
    c.Frame(x, y, w, h, {230, 200, 120, 255}, rim);
    if (caption.empty()) return;
    Plate(c, x + w / 4, y + 2 * rim, w / 2, h / 6, {40, 30, 30, 200});
    CentredText(c, x + w / 4, y + 2 * rim, w / 2, h / 6, caption, kWhite);
}

// The high-definition illustration over the backdrop: 20 x 14 cells of 64 pixels at screen scale,
// see-through but for the framed picture. The scene places it at layout (53, 59), which puts the
// picture's pixel (-1, 177) at the screen's top-left corner, so the frame stands in the part that
// shows: 896 x 448 in the middle of the screen, from 64 pixels below its top edge.
Bytes Illustration(Landmark landmark, Rgba sky, const std::string& caption) {
    constexpr int cell = 64, w = 20 * cell, h = 14 * cell, shownTop = 177;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, kClear);
    KingdomPicture(c, (w - 896) / 2, shownTop + 64, 896, 448, landmark, sky, caption);
    return PictureBackground(c, cell, kScreenScale);
}

// The text picture that scrolls down over the first illustration: lines of the tale on opaque
// strips (legible over whatever picture they pass), on a see-through ground, 20 x 20 cells at
// layout scale.
Bytes ScrollText(const GameTexts& texts, const Language& language) {
    static constexpr std::array<Wording, 6> kTale = {{
        {0, "Long ago, a king", "むかしむかし"},
        {0, "ruled this land", "ある王さまが"},
        {0, "from his castle.", "この国を治めていました。"},
        {0, "Every year he", "王さまは毎年"},
        {0, "gathered the taxes", "村々から税を"},
        {0, "of every village.", "集めていました。"},
    }};
    const int w = kColumns * kCell, h = 20 * kCell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, kClear);
    for (std::size_t k = 0; k < kTale.size(); ++k) {
        const int top = 16 + static_cast<int>(k) * 40;
        c.Fill(16, top - 4, w - 32, 28, {20, 20, 40, 255});
        CentredText(c, 16, top - 4, w - 32, 28, texts.Words(kTale[k], language), kWhite);
    }
    return PictureBackground(c, kCell, kLayoutScale);
}

// The classic setting's picture, drawn at its own size in the backdrop's window.
Bytes Texture(Landmark landmark, Rgba sky, const std::string& caption) {
    constexpr int w = 896, h = 448;
    Canvas c(w, h);
    KingdomPicture(c, 0, 0, w, h, landmark, sky, caption);
    return c.Image();
}

// The throne room's front layer: a see-through middle, a canopy along the top and two pillars.
// The scene places it at layout (53, -40), its top edge 120 screen pixels down, the classic
// picture scaled by 4/3: 20 x 10 cells of 16 pixels at layout scale, or of 64 at screen scale,
// span the screen from there to its bottom.
Bytes Canopy(bool high) {
    const int cell = high ? 64 : kCell, w = kColumns * cell, h = 10 * cell, unit = cell / 16;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, kClear);
    c.Fill(0, 0, w, cell, {170, 30, 50, 255});
    for (int x = 0; x < kColumns; x += 2)
        c.Disc(2 * (x * cell + cell), 2 * cell, cell, {170, 30, 50, 255});
    c.Fill(0, 0, w, unit * 2, {230, 190, 80, 255});
    c.Fill(0, 2 * cell, cell, h - 2 * cell, {220, 215, 200, 255});
    c.Fill((kColumns - 1) * cell, 2 * cell, cell, h - 2 * cell, {220, 215, 200, 255});
    return PictureBackground(c, cell, high ? kScreenScale : kLayoutScale);
}

// A standing figure with its name on a strip at its feet; bow tilts the head down.
Sheet::Draw Person(const Look& look, const char* name, bool mouthOpen, int bow, int w, int h) {
    return [=](Canvas& c, int l, int t) {
        Figure(c, l + w / 8, t, w * 3 / 4, h - 14, look, bow, mouthOpen);
        CentredText(c, l, t + h - 14, w, 14, name, kWhite);
    };
}

void Frames(Sheet& s, std::uint32_t sequence, const std::vector<Sheet::Draw>& frames, int w, int h,
            std::uint32_t time) {
    for (const Sheet::Draw& draw : frames)
        s.AddPictureFrame(sequence, w, h, draw, time);
}

Bytes KingSheet() {
    Sheet s;
    const Look king{{120, 40, 160, 255}, {240, 200, 40, 255}};
    Frames(s, 0, {Person(king, "King", false, 0, 64, 112), Person(king, "King", false, 1, 64, 112)}, 64, 112,
           30);
    Frames(s, 1, {Person(king, "King", true, 0, 64, 112), Person(king, "King", false, 0, 64, 112)}, 64, 112,
           6);
    for (const auto& [first, robe] :
         {std::tuple{2u, Rgba{60, 80, 150, 255}}, std::tuple{5u, Rgba{60, 130, 90, 255}}}) {
        const Look courtier{robe, {170, 170, 180, 255}};
        const char* name = "Courtier";
        Frames(s, first, {Person(courtier, name, false, 0, 40, 80), Person(courtier, name, false, 1, 40, 80)},
               40, 80, 24);
        // The bow: down, held, up; played once it ends.
        Frames(s, first + 1,
               {Person(courtier, name, false, 3, 40, 80), Person(courtier, name, false, 6, 40, 80),
                Person(courtier, name, false, 3, 40, 80), Person(courtier, name, false, 0, 40, 80)},
               40, 80, 8);
        Frames(s, first + 2, {Person(courtier, name, false, 0, 40, 80)}, 40, 80, 1);
    }
    return s.Write();
}

} // namespace StoryOpeningLocal

MASU_DATAGEN(StoryOpening) {
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    // The pictures shared by every language carry English words.
    const DataGen::Language& shared = DataGen::kLanguages[1];
    const std::string castle = texts.Words({0, "Royal Castle", "お城"}, shared);
    const std::string op = "/Event/EVOP/";
    for (bool high : {false, true})
        ctx.Write(op + (high ? "H_" : "") + "EVOP_00.mpd", StoryOpeningLocal::CastleNight(castle, high));
    // The narration scrolls over the castle's picture, so it carries no caption that would show
    // cut between the narration's lines.
    const std::string kingdom;
    const std::string villages = texts.Words({0, "The Villages", "村々"}, shared);
    ctx.Write(op + "H_EVOP_01.mpd", StoryOpeningLocal::Illustration(DataGen::EventArt::Landmark::Castle,
                                                                    {90, 110, 170, 255}, kingdom));
    ctx.Write(op + "H_EVOP_02.mpd", StoryOpeningLocal::Illustration(DataGen::EventArt::Landmark::Houses,
                                                                    {170, 120, 90, 255}, villages));
    for (const DataGen::Language& language : DataGen::kLanguages)
        ctx.Write(op + language.folder + "EVOP_03.mpd", StoryOpeningLocal::ScrollText(texts, language));
    ctx.Write(op + "event_bg_01.tex",
              StoryOpeningLocal::Texture(DataGen::EventArt::Landmark::Castle, {90, 110, 170, 255}, kingdom));
    ctx.Write(op + "event_bg_02.tex",
              StoryOpeningLocal::Texture(DataGen::EventArt::Landmark::Houses, {170, 120, 90, 255}, villages));

    const std::string king = "/Event/EVKING/";
    const std::string room = texts.Words({0, "Throne Room", "王の間"}, shared);
    for (bool high : {false, true}) {
        const std::string prefix = high ? "H_" : "";
        ctx.Write(king + prefix + "EVKING_00.mpd", StoryOpeningLocal::ThroneRoom(room, high));
        ctx.Write(king + prefix + "EVKING_01.mpd", StoryOpeningLocal::Canopy(high));
    }
    const DataGen::Bytes sheet = StoryOpeningLocal::KingSheet();
    ctx.Write(king + "EVKING_00.spranm", sheet);
    ctx.Write(king + "H_EVKING_00.spranm", sheet);
}
