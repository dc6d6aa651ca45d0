// The files of the millionaire's and the debtor's scenes under "/Event/EV/":
// - EV25PI "N_O_12.spranm": 0 the millionaire still, 1 his cape (a second layer), 2 a glint on his
//   monocle, 3 a sparkle, 4 talking (also his entrance pose); the glint and the sparkle play once
//   and end, the others loop;
// - EV25PI "N_N_01.mpd": his own front layer, a gilded rail along the bottom;
// - EV26PI "N_O_14.spranm": 0 the debtor still, 1 his patched sack (a second layer, held at its last
//   frame while he talks), 2 his entrance pose;
// - EV26PI "N_N_02.mpd": his own front layer, a broken fence along the bottom;
// each with its "H_" variant. Every picture of a figure, a glint or a sparkle carries its name and
// sequence number; the cape and the sack carry none, as they lie over the figure, whose label says
// its pose, and below his shoulders, which stand behind the message window.
#include "DataGen.h"
#include "EventArt.h"

#include <string>
#include <vector>

namespace TravellerDadahLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kInk{20, 20, 28, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kGold{240, 200, 70, 255};

// One frame per picture, each shown for time ticks.
void Frames(Sheet& sheet, std::uint32_t sequence, int w, int h, const std::vector<Sheet::Draw>& pictures,
            std::uint32_t time) {
    for (const Sheet::Draw& draw : pictures)
        sheet.AddPictureFrame(sequence, w, h, draw, time);
}

// A figure with its label (name and sequence number) across his shoulders: the rest of him stands
// behind the message window, where a label would read as a line of its text.
Sheet::Draw Person(const Look& look, std::string label, bool mouthOpen, int arms, Rgba trim) {
    return [look, label = std::move(label), mouthOpen, arms, trim](Canvas& c, int l, int t) {
        Figure(c, l + 8, t, 56, 88, look, 0, mouthOpen, arms);
        c.Fill(l + 24, t + 40, 24, 3, trim);
        CentredText(c, l + 8, t + 25, 56, 9, label, kWhite);
    };
}

// A small labelled mark, a glint or a sparkle: a star of size pixels centred in a picture w pixels
// wide, its label in the 10 pixels below.
Sheet::Draw Twinkle(int w, int size, Rgba colour, std::string label) {
    return [w, size, colour, label = std::move(label)](Canvas& c, int l, int t) {
        const int left = l + (w - size) / 2, mid = size / 2;
        c.Fill(left + mid - 1, t, 2, size, colour);
        c.Fill(left, t + mid - 1, size, 2, colour);
        c.Disc(2 * left + size, 2 * t + size, size / 4, kWhite);
        CentredText(c, l, t + 24, w, 10, label, colour);
    };
}

Bytes DadahSheet() {
    const Look dadah{{150, 40, 60, 255}, {230, 230, 235, 255}};
    Sheet s;
    Frames(s, 0, 72, 104,
           {Person(dadah, "Dadah 0", false, 0, kGold), Person(dadah, "Dadah 0", false, 2, kGold)}, 20);
    Frames(s, 1, 72, 104, {[](Canvas& c, int l, int t) {
               c.Fill(l + 14, t + 30, 6, 50, {120, 20, 40, 255});
               c.Fill(l + 52, t + 30, 6, 50, {120, 20, 40, 255});
           }},
           30);
    Frames(s, 2, 48, 34,
           {Twinkle(48, 24, kWhite, "Glint 2"), Twinkle(48, 20, kGold, "Glint 2"),
            Twinkle(48, 12, kWhite, "Glint 2")},
           4);
    Frames(s, 3, 48, 34,
           {Twinkle(48, 16, kGold, "Sparkle 3"), Twinkle(48, 12, {255, 240, 160, 255}, "Sparkle 3"),
            Twinkle(48, 8, kGold, "Sparkle 3")},
           5);
    Frames(s, 4, 72, 104,
           {Person(dadah, "Dadah 4", true, 4, kGold), Person(dadah, "Dadah 4", false, 4, kGold)}, 8);
    return s.Write();
}

Bytes RagtagSheet() {
    const Look ragtag{{110, 100, 80, 255}, {70, 55, 40, 255}};
    const Rgba patch{150, 120, 90, 255};
    Sheet s;
    Frames(s, 0, 72, 104,
           {Person(ragtag, "Ragtag 0", false, 0, patch), Person(ragtag, "Ragtag 0", true, 0, patch)}, 16);
    Frames(s, 1, 72, 104,
           {[](Canvas& c, int l, int t) {
                c.Disc(2 * l + 110, 2 * t + 120, 14, {160, 130, 90, 255});
            },
            [](Canvas& c, int l, int t) {
                c.Disc(2 * l + 110, 2 * t + 116, 14, {160, 130, 90, 255});
            }},
           12);
    Frames(s, 2, 72, 104,
           {Person(ragtag, "Ragtag 2", false, 6, patch), Person(ragtag, "Ragtag 2", false, 2, patch)}, 10);
    return s.Write();
}

// An own front layer: see-through but for a strip along the bottom with posts, and its name on it;
// drawn as the screen shows it at layout (0, -40) once scaled.
Bytes OwnLayer(const std::string& label, Rgba strip, Rgba post, bool high) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int cell = g.cell, w = g.ShownWidth(), h = g.ShownHeight(), unit = cell / 16;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, h - 2 * cell, w, cell / 2, strip);
    for (int x = 0; x < w; x += 6 * unit)
        c.Fill(x, h - 2 * cell, 2 * unit, 2 * cell, post);
    c.Fill(0, h - 3 * cell / 2, w, 3 * cell / 2, Scaled(post, 70));
    CentredText(c, w / 2 - 4 * cell, h - 3 * cell / 2, 8 * cell, 3 * cell / 2, label, kInk);
    return PictureBackground(WrappedScene(c, g, g.Shift(false), 0), cell, g.convertInfo);
}

} // namespace TravellerDadahLocal

MASU_DATAGEN(TravellerDadah) {
    using namespace TravellerDadahLocal;
    const std::string ev = "/Event/EV/";
    const Bytes dadah = DadahSheet(), ragtag = RagtagSheet();
    for (const char* prefix : {"", "H_"}) {
        const bool high = prefix[0] != 0;
        ctx.Write(ev + "EV25PI/" + prefix + "N_O_12.spranm", dadah);
        ctx.Write(ev + "EV25PI/" + prefix + "N_N_01.mpd",
                  OwnLayer("Gilded rail", {250, 215, 90, 255}, {200, 160, 60, 255}, high));
        ctx.Write(ev + "EV26PI/" + prefix + "N_O_14.spranm", ragtag);
        ctx.Write(ev + "EV26PI/" + prefix + "N_N_02.mpd",
                  OwnLayer("Broken fence", {130, 110, 80, 255}, {100, 80, 55, 255}, high));
    }
}
