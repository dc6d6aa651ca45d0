// The Travel Service's files in EV23PI under "/Event/EV/", each also with its "H_" variant:
// - "N_O_11.spranm": 0 the host silent, 4 the host talking (both looped by the scene), 1-3 three
//   confetti ribbons that the scene loops while they fall;
// - "N_N_01.mpd": the stage that stands in front once the host has arrived.
// Every picture carries its name and sequence number.
#include "DataGen.h"
#include "EventArt.h"

#include <array>
#include <string>

namespace TravellerTravelLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{20, 20, 28, 255};

// The host: a figure in a red jacket and cap with a plate naming the pose on his chest. The scene
// stands him behind the message window's upper edge: a plate at his feet would read as a line
// of the window's text.
Sheet::Draw Host(int sequence, bool mouthOpen, int arms) {
    return [sequence, mouthOpen, arms](Canvas& c, int l, int t) {
        Figure(c, l + 8, t, 48, 88, {{200, 50, 60, 255}, {200, 50, 60, 255}}, 0, mouthOpen, arms);
        Plate(c, l + 8, t + 34, 48, 12, {40, 30, 30, 220});
        CentredText(c, l + 8, t + 34, 48, 12, "Host " + std::to_string(sequence), kWhite);
    };
}

// A confetti ribbon with its sequence number on it.
Sheet::Draw Ribbon(int sequence, Rgba colour, bool turned) {
    return [sequence, colour, turned](Canvas& c, int l, int t) {
        const int w = turned ? 16 : 28, h = turned ? 28 : 16;
        c.Fill(l, t, w, h, colour);
        c.Frame(l, t, w, h, kInk);
        CentredText(c, l, t, w, h, "C" + std::to_string(sequence), kWhite);
    };
}

Bytes HostSheet() {
    Sheet s;
    s.AddPictureFrame(0, 64, 104, Host(0, false, 0), 30);
    s.AddPictureFrame(0, 64, 104, Host(0, false, 2), 30);
    const std::array<Rgba, 3> colours = {Rgba{240, 80, 80, 255}, Rgba{80, 200, 90, 255},
                                         Rgba{90, 120, 240, 255}};
    for (std::uint32_t k = 0; k < 3; ++k) {
        s.AddPictureFrame(1 + k, 28, 28, Ribbon(static_cast<int>(1 + k), colours[k], false), 8);
        s.AddPictureFrame(1 + k, 28, 28, Ribbon(static_cast<int>(1 + k), colours[k], true), 8);
    }
    s.AddPictureFrame(4, 64, 104, Host(4, true, 6), 8);
    s.AddPictureFrame(4, 64, 104, Host(4, false, 6), 8);
    return s.Write();
}

// The stage: a curtain over a board of the continents, the service's name on a plate at its upper
// right, clear of the host, who stands in the middle.
Bytes Stage(bool high) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int w = g.ShownWidth(), h = g.ShownHeight(), cell = g.cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {60, 30, 70, 255});
    for (int x = 0; x < w; x += cell) // curtain folds
        c.Fill(x, 0, cell / 2, h * 2 / 3, {150, 30, 50, 255});
    c.Fill(0, h * 2 / 3, w, h - h * 2 / 3, {140, 100, 60, 255});
    c.Fill(0, h * 2 / 3, w, cell / 4 + 1, {220, 180, 90, 255});
    // The scene shows the stage a third larger about the screen's middle: the plate ends well
    // inside the right edge.
    const int plateX = w / 2 + 2 * cell, plateW = 7 * cell;
    Plate(c, plateX, h / 12, plateW, 2 * cell, {40, 30, 30, 220});
    CentredText(c, plateX, h / 12, plateW, 2 * cell, "Travel Service stage", kWhite);
    return PictureBackground(WrappedScene(c, g, g.Shift(false), 0), g.cell, g.convertInfo);
}

} // namespace TravellerTravelLocal

MASU_DATAGEN(TravellerTravel) {
    const std::string folder = "/Event/EV/EV23PI/";
    const DataGen::Bytes sheet = TravellerTravelLocal::HostSheet();
    ctx.Write(folder + "N_O_11.spranm", sheet);
    ctx.Write(folder + "H_N_O_11.spranm", sheet);
    ctx.Write(folder + "N_N_01.mpd", TravellerTravelLocal::Stage(false));
    ctx.Write(folder + "H_N_N_01.mpd", TravellerTravelLocal::Stage(true));
}
