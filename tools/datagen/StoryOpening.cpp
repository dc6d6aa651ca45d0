// The files of the opening ceremony:
// - "/Event/EVOP/": the backdrop "EVOP_00.mpd", the royal castle at night (with its "H_" variant at
//   twice the resolution), the two framed illustrations "H_EVOP_01.mpd" (the kingdom's castle) and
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

#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kClear{0, 0, 0, 0};
constexpr int kCell = 16;
constexpr int kColumns = 20, kRows = 14;

// The place name on a plate along the top of a scene.
void PlaceName(Canvas& c, int w, int cell, const std::string& name) {
    Plate(c, w / 4, cell / 2, w / 2, 2 * cell, {40, 30, 30, 200});
    CentredText(c, w / 4, cell / 2, w / 2, 2 * cell, name, kWhite);
}

// The opening's backdrop: the royal castle under a night sky.
Bytes CastleNight(const std::string& name, int scale) {
    const int cell = kCell * scale, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    Landscape(c, w, h, 10 * cell, {40, 40, 90, 255}, {70, 90, 60, 255}, Landmark::Castle);
    for (int k = 0; k < 12; ++k) // stars
        c.Fill((k * 53 + 17) % w, (k * 37 + 40) % (5 * cell) + 3 * cell, scale + 1, scale + 1,
               {250, 250, 200, 255});
    c.Disc(2 * (w - 3 * cell), 2 * 4 * cell, 2 * cell, {250, 240, 190, 255}); // the moon
    PlaceName(c, w, cell, name);
    return PictureBackground(c, cell);
}

// The throne room: stone walls with windows, a red carpet up to the throne.
Bytes ThroneRoom(const std::string& name, int scale) {
    const int cell = kCell * scale, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {150, 130, 110, 255});
    for (int y = 0; y < 9 * cell; y += cell) // the wall's stone courses
        c.Fill(0, y, w, scale, {120, 100, 85, 255});
    for (int k = 0; k < 4; ++k) { // tall windows
        const int x = (2 + k * 5) * cell;
        c.Fill(x, 3 * cell, 2 * cell, 4 * cell, {140, 190, 240, 255});
        c.Disc(2 * x + 2 * cell, 2 * 3 * cell, cell, {140, 190, 240, 255});
    }
    c.Fill(0, 9 * cell, w, 5 * cell, {110, 80, 60, 255});
    c.Fill(w / 2 - 2 * cell, 9 * cell, 4 * cell, 5 * cell, {170, 30, 40, 255});
    c.Fill(w / 2 - 2 * cell, 6 * cell, 4 * cell, 3 * cell, {200, 160, 50, 255}); // the throne
    c.Fill(w / 2 - cell, 4 * cell, 2 * cell, 2 * cell, {200, 160, 50, 255});
    PlaceName(c, w, cell, name);
    return PictureBackground(c, cell);
}

// An illustration of the kingdom, 14 x 8 cells of 32 pixels (the HD resolution): the castle or the
// villages under a caption.
void KingdomPicture(Canvas& c, int w, int h, Landmark landmark, Rgba sky, const std::string& caption) {
    Landscape(c, w, h, h * 3 / 4, sky, {90, 150, 70, 255}, landmark);
    c.Frame(0, 0, w, h, {230, 200, 120, 255}, 6);
    Plate(c, w / 4, 12, w / 2, h / 6, {40, 30, 30, 200});
    CentredText(c, w / 4, 12, w / 2, h / 6, caption, kWhite);
}

Bytes Illustration(Landmark landmark, Rgba sky, const std::string& caption) {
    const int cell = 2 * kCell, w = 14 * cell, h = 8 * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    KingdomPicture(c, w, h, landmark, sky, caption);
    return PictureBackground(c, cell);
}

// The text picture that scrolls down over the first illustration: lines of the tale on a
// see-through ground, 20 x 20 cells.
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
        c.Fill(16, top - 4, w - 32, 28, {0, 0, 0, 120});
        CentredText(c, 16, top - 4, w - 32, 28, texts.Words(kTale[k], language), kWhite);
    }
    return PictureBackground(c, kCell);
}

Bytes Texture(Landmark landmark, Rgba sky, const std::string& caption) {
    constexpr int w = 256, h = 128;
    Canvas c(w, h);
    KingdomPicture(c, w, h, landmark, sky, caption);
    return c.Image();
}

// The throne room's front layer: a see-through middle, a canopy along the top and two pillars.
Bytes Canopy(int scale) {
    const int cell = kCell * scale, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, kClear);
    c.Fill(0, 0, w, 2 * cell, {170, 30, 50, 255});
    for (int x = 0; x < kColumns; x += 2)
        c.Disc(2 * (x * cell + cell), 2 * 2 * cell, cell, {170, 30, 50, 255});
    c.Fill(0, 0, w, scale * 2, {230, 190, 80, 255});
    c.Fill(0, 3 * cell, cell, 11 * cell, {220, 215, 200, 255});
    c.Fill((kColumns - 1) * cell, 3 * cell, cell, 11 * cell, {220, 215, 200, 255});
    return PictureBackground(c, cell);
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

} // namespace

MASU_DATAGEN(StoryOpening) {
    const GameTexts& texts = GameTexts::Load(ctx.sourceDir);
    // The pictures shared by every language carry English words.
    const Language& shared = kLanguages[1];
    const std::string castle = texts.Words({0, "Royal Castle", "お城"}, shared);
    const std::string op = "/Event/EVOP/";
    for (int scale : {1, 2}) {
        const std::string prefix = scale == 2 ? "H_" : "";
        ctx.Write(op + prefix + "EVOP_00.mpd", CastleNight(castle, scale));
    }
    const std::string kingdom = texts.Words({0, "The Kingdom", "王国"}, shared);
    const std::string villages = texts.Words({0, "The Villages", "村々"}, shared);
    ctx.Write(op + "H_EVOP_01.mpd", Illustration(Landmark::Castle, {90, 110, 170, 255}, kingdom));
    ctx.Write(op + "H_EVOP_02.mpd", Illustration(Landmark::Houses, {170, 120, 90, 255}, villages));
    for (const Language& language : kLanguages)
        ctx.Write(op + language.folder + "EVOP_03.mpd", ScrollText(texts, language));
    ctx.Write(op + "event_bg_01.tex", Texture(Landmark::Castle, {90, 110, 170, 255}, kingdom));
    ctx.Write(op + "event_bg_02.tex", Texture(Landmark::Houses, {170, 120, 90, 255}, villages));

    const std::string king = "/Event/EVKING/";
    const std::string room = texts.Words({0, "Throne Room", "王の間"}, shared);
    for (int scale : {1, 2}) {
        const std::string prefix = scale == 2 ? "H_" : "";
        ctx.Write(king + prefix + "EVKING_00.mpd", ThroneRoom(room, scale));
        ctx.Write(king + prefix + "EVKING_01.mpd", Canopy(scale));
    }
    const Bytes sheet = KingSheet();
    ctx.Write(king + "EVKING_00.spranm", sheet);
    ctx.Write(king + "H_EVKING_00.spranm", sheet);
}
