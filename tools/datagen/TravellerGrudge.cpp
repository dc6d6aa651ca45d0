// The Cowardly Grudge's files in "/Event/EV/EV28PI/", each with its "H_" variant:
// - "N_O_22.spranm", the little spirit: 0 talking and 3 its variation (played once, ending on the
//   closed mouth), 2 silent, 5-9 its beaten poses, 10-13 its reactions to a hit (played once), 14
//   its angry form; 1 and 4 the second layer before and during the game. Every picture shows
//   "Grudge" and its sequence number.
// - "N_N_00.mpd", the dark ground of its anger: a deep purple gloom with pale wisps.
#include "DataGen.h"
#include "EventArt.h"

#include <string>

namespace TravellerGrudgeLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kInk{20, 20, 28, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kPale{200, 210, 235, 255};
constexpr Rgba kAngry{150, 40, 60, 255};
constexpr Rgba kBruise{170, 150, 200, 255};
constexpr int kSize = 64;

// The spirit: a pale drop-shaped body with eyes and a mouth, its label below.
Sheet::Draw Spirit(Rgba body, int sequence, bool mouthOpen, int tilt) {
    return [body, sequence, mouthOpen, tilt](Canvas& c, int l, int t) {
        c.Disc(2 * l + kSize, 2 * t + kSize - 8, kSize / 2 + 4, body);
        c.Arrow(l + 16 + tilt, t + 2, 32, 24, false, body);
        c.Fill(l + 22 + tilt, t + 26, 4, 4, kInk);
        c.Fill(l + 38 + tilt, t + 26, 4, 4, kInk);
        c.Fill(l + 27 + tilt, t + 38, 10, mouthOpen ? 5 : 1, kInk);
        CentredText(c, l, t + kSize - 18, kSize, 8, "Grudge", kInk);
        c.Number(l + kSize / 2 - Canvas::NumberWidth(sequence, 1) / 2, t + kSize - 9, sequence, 1, kInk);
    };
}

// The second layer: a faint halo round the spirit, its sequence number in a corner.
Sheet::Draw Halo(int sequence, Rgba colour) {
    return [sequence, colour](Canvas& c, int l, int t) {
        c.Frame(l + 2, t + 2, kSize - 4, kSize - 4, colour);
        c.Number(l + 3, t + 3, sequence, 1, kWhite);
    };
}

Bytes GrudgeSheet() {
    Sheet s;
    // Talking: the mouth opens and closes once and ends closed.
    s.AddPictureFrame(0, kSize, kSize, Spirit(kPale, 0, true, 0), 6);
    s.AddPictureFrame(0, kSize, kSize, Spirit(kPale, 0, false, 0), 6);
    s.AddPictureFrame(1, kSize, kSize, Halo(1, kPale), 30);
    s.AddPictureFrame(2, kSize, kSize, Spirit(kPale, 2, false, 0), 40);
    s.AddPictureFrame(2, kSize, kSize, Spirit(kPale, 2, false, 1), 40);
    s.AddPictureFrame(3, kSize, kSize, Spirit(kPale, 3, true, 2), 6);
    s.AddPictureFrame(3, kSize, kSize, Spirit(kPale, 3, false, 0), 6);
    s.AddPictureFrame(4, kSize, kSize, Halo(4, kAngry), 30);
    for (int pose = 5; pose <= 9; ++pose) {
        const Rgba beaten = Scaled(kBruise, 100 - 8 * (pose - 5));
        s.AddPictureFrame(std::uint32_t(pose), kSize, kSize, Spirit(beaten, pose, false, 0), 20);
        s.AddPictureFrame(std::uint32_t(pose), kSize, kSize, Spirit(beaten, pose, false, -2), 20);
    }
    for (int reaction = 10; reaction <= 13; ++reaction) {
        s.AddPictureFrame(std::uint32_t(reaction), kSize, kSize,
                          Spirit(kBruise, reaction, true, 4 - reaction % 4), 4);
        s.AddPictureFrame(std::uint32_t(reaction), kSize, kSize, Spirit(kBruise, reaction, true, 0), 4);
    }
    s.AddPictureFrame(14, kSize, kSize, Spirit(kAngry, 14, true, 0), 10);
    s.AddPictureFrame(14, kSize, kSize, Spirit(kAngry, 14, false, 1), 10);
    return s.Write();
}

// The scene places the layer at layout (0, -40) before it is enlarged.
constexpr int kLayerY = -40;

Bytes GloomLayer(bool high) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int w = g.ShownWidth(), h = g.ShownHeight(), unit = g.cell / 16;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {30, 10, 40, 255});
    for (int ring = 5; ring >= 1; --ring) // a darker heart of the gloom
        c.Disc(w, h, ring * 30 * unit * 2,
               {static_cast<std::uint8_t>(20 + 6 * ring), 6, static_cast<std::uint8_t>(30 + 4 * ring), 255});
    for (int x = 10 * unit; x < w; x += 40 * unit) // pale wisps rising
        c.Fill(x, h / 3 + (x / unit) % 30 * unit, 3 * unit, 12 * unit, {120, 100, 150, 255});
    return PictureBackground(WrappedScene(c, g, g.Shift(false), g.Lift(kLayerY) + g.Height()), g.cell,
                             g.convertInfo);
}

} // namespace TravellerGrudgeLocal

MASU_DATAGEN(TravellerGrudge) {
    const std::string folder = "/Event/EV/EV28PI/";
    const DataGen::Bytes sheet = TravellerGrudgeLocal::GrudgeSheet();
    ctx.Write(folder + "N_O_22.spranm", sheet);
    ctx.Write(folder + "H_N_O_22.spranm", sheet);
    ctx.Write(folder + "N_N_00.mpd", TravellerGrudgeLocal::GloomLayer(false));
    ctx.Write(folder + "H_N_N_00.mpd", TravellerGrudgeLocal::GloomLayer(true));
}
