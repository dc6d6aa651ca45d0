// The event backgrounds: "/Event/EVBG/EVBG00_00.mpd" .. "EVBG39_01.mpd", "EVBGXX_00.mpd" and
// "EVBGXX_01.mpd", "/Event/VLBG/VLBG00_00.mpd" .. "VLBG11_01.mpd", each with its "H_" variant at
// twice the resolution. Layer "_00" is the scene behind (a sky, a ground band and the background's
// name in large letters); layer "_01" the front, see-through but for a framed name strip along the
// bottom and two posts at the sides. Every picture is 20 x 14 cells, so that a scene can trim its
// right-hand columns.
#include "DataGen.h"
#include "EventArt.h"

#include <cstdio>
#include <string>

namespace {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr int kColumns = 20, kRows = 14, kCell = 16;

Rgba Shade(Rgba c, int percent) {
    const auto f = [percent](std::uint8_t v) {
        return static_cast<std::uint8_t>(v * percent / 100 > 255 ? 255 : v * percent / 100);
    };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// scale 1: 16-pixel cells; 2: the HD picture with 32-pixel cells.
Bytes BackLayer(const std::string& name, int number, int scale) {
    const int cell = kCell * scale;
    Canvas c(static_cast<std::uint32_t>(kColumns * cell), static_cast<std::uint32_t>(kRows * cell));
    const Rgba hue = Hue(number);
    c.Fill(0, 0, kColumns * cell, 5 * cell, Shade(hue, 140));
    c.Fill(0, 5 * cell, kColumns * cell, 5 * cell, Shade(hue, 110));
    c.Fill(0, 10 * cell, kColumns * cell, 4 * cell, Shade(hue, 60));
    // A row of hills on the ground band, one a cell pair, so that column trims show.
    for (int x = 0; x < kColumns; x += 2)
        c.Disc(2 * (x * cell + cell), 2 * 10 * cell, cell, Shade(hue, 45));
    CentredText(c, 0, 2 * cell, kColumns * cell, 6 * cell, name, {255, 255, 255, 255}, 8 * scale);
    return PictureBackground(c, cell);
}

Bytes FrontLayer(const std::string& name, int number, int scale) {
    const int cell = kCell * scale;
    Canvas c(static_cast<std::uint32_t>(kColumns * cell), static_cast<std::uint32_t>(kRows * cell));
    const Rgba hue = Shade(Hue(number + 5), 70);
    c.Fill(0, 12 * cell, kColumns * cell, 2 * cell, hue);
    c.Frame(0, 12 * cell, kColumns * cell, 2 * cell, {20, 20, 28, 255}, scale);
    CentredText(c, 0, 12 * cell, kColumns * cell, 2 * cell, name + "_01", {255, 255, 255, 255}, 3 * scale);
    c.Fill(0, 6 * cell, cell, 6 * cell, hue);
    c.Fill((kColumns - 1) * cell, 6 * cell, cell, 6 * cell, hue);
    return PictureBackground(c, cell);
}

void WriteBackground(const Context& ctx, const std::string& folder, const std::string& name, int number) {
    for (int scale : {1, 2}) {
        const std::string prefix = folder + (scale == 2 ? "H_" : "") + name;
        ctx.Write(prefix + "_00.mpd", BackLayer(name, number, scale));
        ctx.Write(prefix + "_01.mpd", FrontLayer(name, number, scale));
    }
}

} // namespace

MASU_DATAGEN(EventBackgrounds) {
    char name[16];
    for (int n = 0; n < 40; ++n) {
        std::snprintf(name, sizeof name, "EVBG%02d", n);
        WriteBackground(ctx, "/Event/EVBG/", name, n);
    }
    WriteBackground(ctx, "/Event/EVBG/", "EVBGXX", 40);
    for (int n = 0; n < 12; ++n) {
        std::snprintf(name, sizeof name, "VLBG%02d", n);
        WriteBackground(ctx, "/Event/VLBG/", name, 41 + n);
    }
}
