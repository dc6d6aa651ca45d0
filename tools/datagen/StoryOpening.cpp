// The files of the opening ceremony:
// - "/Event/EVOP/": the backdrop "EVOP_00.mpd" (with its "H_" variant at twice the resolution),
//   the two framed illustrations "H_EVOP_01.mpd" and "H_EVOP_02.mpd" (HD only), the scrolling
//   text picture "EVOP_03.mpd" (see-through but for its lines; one per language folder, the
//   language's tag in its last line), and the two pictures "event_bg_01.tex" and
//   "event_bg_02.tex" that the classic setting shows instead of the illustrations;
// - "/Event/EVKING/": the throne room "EVKING_00.mpd" (back) and "EVKING_01.mpd" (front, a
//   see-through frame with a canopy), both with "H_" variants, and the sheet "EVKING_00.spranm"
//   (and "H_EVKING_00.spranm"): 0 the king silent and 1 talking (both looping), 2 and 5 the right
//   and left courtier standing (looping), 3 and 6 their bow, played once and ending, 4 and 7 their
//   resting pose, a single frame shown held.
// Every picture carries its name, so a wrong file is easy to spot.
#include "DataGen.h"
#include "EventArt.h"

#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{20, 20, 28, 255};
constexpr Rgba kClear{0, 0, 0, 0};
constexpr int kCell = 16;
constexpr int kColumns = 20, kRows = 14;
constexpr std::array<const char*, 5> kTags = {"JA", "EN", "HANS", "HANT", "KO"};

Rgba Dim(Rgba c, int percent) {
    const auto f = [percent](std::uint8_t v) { return static_cast<std::uint8_t>(v * percent / 100); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// A full backdrop of 20 x 14 cells: a sky, a ground band and the name.
Bytes Backdrop(const std::string& name, Rgba sky, Rgba ground, int scale) {
    const int cell = kCell * scale, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, sky);
    c.Fill(0, 9 * cell, w, 5 * cell, ground);
    CentredText(c, 0, cell, w, 4 * cell, name, kWhite, 6 * scale);
    return PictureBackground(c, cell);
}

// A framed illustration of 14 x 8 cells of 32 pixels (the HD resolution).
Bytes Illustration(const std::string& name, Rgba hue) {
    const int cell = 2 * kCell, w = 14 * cell, h = 8 * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, hue);
    c.Frame(0, 0, w, h, {230, 200, 120, 255}, 6);
    // A crown over the name.
    c.Fill(w / 2 - 48, 40, 96, 32, {240, 200, 40, 255});
    for (int k = 0; k < 3; ++k)
        c.Arrow(w / 2 - 48 + k * 32, 8, 32, 32, false, {240, 200, 40, 255});
    CentredText(c, 0, 4 * cell, w, 3 * cell, name, kWhite, 8);
    return PictureBackground(c, cell);
}

// The text picture that scrolls down over the first illustration: lines of text on a
// see-through ground, 20 x 20 cells.
Bytes ScrollText(const std::string& tag) {
    const int w = kColumns * kCell, h = 20 * kCell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, kClear);
    const std::array<std::string, 7> lines = {"EVOP_03",    "LONG AGO", "THE KING RULED", "AND TAXED ALL",
                                              "EVERY YEAR", "TAX TIME", "TEXT " + tag};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int top = 16 + static_cast<int>(k) * 40;
        c.Fill(16, top - 4, w - 32, 28, {0, 0, 0, 120});
        CentredText(c, 16, top - 4, w - 32, 28, lines[k], kWhite, 4);
    }
    return PictureBackground(c, kCell);
}

Bytes Texture(const std::string& name, Rgba hue) {
    constexpr int w = 256, h = 128;
    Canvas c(w, h);
    c.Fill(0, 0, w, h, hue);
    c.Frame(0, 0, w, h, {230, 200, 120, 255}, 4);
    CentredText(c, 0, 0, w, h, name, kWhite, 5);
    return c.Image();
}

// The throne room's front layer: a see-through middle, a canopy along the top and two pillars.
Bytes Canopy(const std::string& name, int scale) {
    const int cell = kCell * scale, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, kClear);
    c.Fill(0, 0, w, 2 * cell, {170, 30, 50, 255});
    for (int x = 0; x < kColumns; x += 2)
        c.Disc(2 * (x * cell + cell), 2 * 2 * cell, cell, {170, 30, 50, 255});
    c.Fill(0, 3 * cell, cell, 11 * cell, {220, 215, 200, 255});
    c.Fill((kColumns - 1) * cell, 3 * cell, cell, 11 * cell, {220, 215, 200, 255});
    CentredText(c, 0, 0, w, 2 * cell, name, kWhite, 2 * scale);
    return PictureBackground(c, cell);
}

// A standing figure: robe, head, hat, with a word on the robe; bow tilts the head down.
Sheet::Draw Figure(Rgba robe, Rgba hat, const char* word, bool mouthOpen, int bow, int w, int h) {
    return [=](Canvas& c, int l, int t) {
        const int head = w / 3;
        const int hx = l + w / 2, hy = t + head / 2 + 6 + bow;
        c.Fill(l + w / 6, t + head + 4, w * 2 / 3, h - head - 4, robe);
        c.Disc(2 * hx, 2 * hy, head, {240, 200, 170, 255});
        c.Fill(hx - head / 2, hy - head / 2 - 6, head, 6, hat);
        c.Fill(hx - head / 4, hy - 2, 2, 2, kInk);
        c.Fill(hx + head / 4 - 2, hy - 2, 2, 2, kInk);
        c.Fill(hx - 3, hy + head / 4, 6, mouthOpen ? 4 : 1, kInk);
        CentredText(c, l + w / 6, t + head + 4, w * 2 / 3, h - head - 4, word, kWhite, 2);
    };
}

void Frames(Sheet& s, std::uint32_t sequence, const std::vector<Sheet::Draw>& frames, int w, int h,
            std::uint32_t time) {
    for (const Sheet::Draw& draw : frames)
        s.AddPictureFrame(sequence, w, h, draw, time);
}

Bytes KingSheet() {
    Sheet s;
    constexpr Rgba kRobe{120, 40, 160, 255}, kCrown{240, 200, 40, 255};
    Frames(
        s, 0,
        {Figure(kRobe, kCrown, "KING", false, 0, 64, 112), Figure(kRobe, kCrown, "KING", false, 1, 64, 112)},
        64, 112, 30);
    Frames(
        s, 1,
        {Figure(kRobe, kCrown, "KING", true, 0, 64, 112), Figure(kRobe, kCrown, "KING", false, 0, 64, 112)},
        64, 112, 6);
    for (const auto& [first, word, robe] :
         {std::tuple{2u, "R", Rgba{60, 80, 150, 255}}, std::tuple{5u, "L", Rgba{60, 130, 90, 255}}}) {
        const Rgba hat{170, 170, 180, 255};
        Frames(s, first,
               {Figure(robe, hat, word, false, 0, 40, 80), Figure(robe, hat, word, false, 1, 40, 80)}, 40, 80,
               24);
        // The bow: down, held, up; played once it ends.
        Frames(s, first + 1,
               {Figure(robe, hat, word, false, 3, 40, 80), Figure(robe, hat, word, false, 6, 40, 80),
                Figure(robe, hat, word, false, 3, 40, 80), Figure(robe, hat, word, false, 0, 40, 80)},
               40, 80, 8);
        Frames(s, first + 2, {Figure(robe, hat, word, false, 0, 40, 80)}, 40, 80, 1);
    }
    return s.Write();
}

} // namespace

MASU_DATAGEN(StoryOpening) {
    const std::string op = "/Event/EVOP/";
    for (int scale : {1, 2}) {
        const std::string prefix = scale == 2 ? "H_" : "";
        ctx.Write(op + prefix + "EVOP_00.mpd",
                  Backdrop("EVOP_00", {40, 30, 70, 255}, {70, 50, 40, 255}, scale));
    }
    ctx.Write(op + "H_EVOP_01.mpd", Illustration("EVOP_01", {90, 110, 170, 255}));
    ctx.Write(op + "H_EVOP_02.mpd", Illustration("EVOP_02", {170, 90, 70, 255}));
    ctx.Write(op + "EVOP_03.mpd", ScrollText(kTags[0]));
    for (std::size_t k = 0; k < kLanguageFolders.size(); ++k)
        ctx.Write(op + kLanguageFolders[k] + "EVOP_03.mpd", ScrollText(kTags[k + 1]));
    ctx.Write(op + "event_bg_01.tex", Texture("EVENT_BG_01", {90, 110, 170, 255}));
    ctx.Write(op + "event_bg_02.tex", Texture("EVENT_BG_02", {170, 90, 70, 255}));

    const std::string king = "/Event/EVKING/";
    for (int scale : {1, 2}) {
        const std::string prefix = scale == 2 ? "H_" : "";
        ctx.Write(king + prefix + "EVKING_00.mpd",
                  Backdrop("EVKING_00", Dim({200, 170, 90, 255}, 80), {150, 30, 40, 255}, scale));
        ctx.Write(king + prefix + "EVKING_01.mpd", Canopy("EVKING_01", scale));
    }
    const Bytes sheet = KingSheet();
    ctx.Write(king + "EVKING_00.spranm", sheet);
    ctx.Write(king + "H_EVKING_00.spranm", sheet);
}
