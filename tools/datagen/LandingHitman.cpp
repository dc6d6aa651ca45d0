// The files of the hitman's scene under "/Event/EV/EV34PI/":
// - "N_O_15.spranm": 0 the hitman still, 1 talking (both loop), 2 a flash of his blade (played once
//   and removed);
// - "N_N_02.mpd": his own front layer, a dark alley wall along the bottom;
// each with its "H_" variant. Every picture carries its name and sequence number. The grifter who
// may take his place uses the sheet of the grifter's own scene.
#include "DataGen.h"
#include "EventArt.h"

#include <string>
#include <vector>

namespace LandingHitmanLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kInk{20, 20, 28, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kSteel{200, 210, 225, 255};

void Frames(Sheet& sheet, std::uint32_t sequence, int w, int h, const std::vector<Sheet::Draw>& pictures,
            std::uint32_t time) {
    for (const Sheet::Draw& draw : pictures)
        sheet.AddPictureFrame(sequence, w, h, draw, time);
}

// The hitman with his label (name and sequence number) across his chest: his feet stand behind the message
// window.
Sheet::Draw Hitman(std::string label, bool mouthOpen, int arms) {
    const Look look{{40, 40, 48, 255}, {25, 25, 30, 255}};
    return [look, label = std::move(label), mouthOpen, arms](Canvas& c, int l, int t) {
        Figure(c, l + 8, t, 56, 88, look, 0, mouthOpen, arms);
        c.Fill(l + 20, t + 12, 32, 4, {10, 10, 12, 255});
        CentredText(c, l, t + 46, 72, 14, label, kWhite);
    };
}

// The blade's flash: a slanted streak, longer each frame.
Sheet::Draw Flash(int length) {
    return [length](Canvas& c, int l, int t) {
        for (int i = 0; i < length; ++i)
            c.Fill(l + 8 + i, t + 30 - i / 2, 3, 3, kSteel);
        CentredText(c, l, t + 40, 72, 12, "Flash 2", kSteel);
    };
}

Bytes HitmanSheet() {
    Sheet s;
    Frames(s, 0, 72, 104, {Hitman("Hitman 0", false, 0), Hitman("Hitman 0", false, 1)}, 24);
    Frames(s, 1, 72, 104, {Hitman("Hitman 1", true, 2), Hitman("Hitman 1", false, 2)}, 8);
    Frames(s, 2, 72, 54, {Flash(16), Flash(36), Flash(56)}, 4);
    return s.Write();
}

// The own front layer: see-through but for a wall along the bottom, with its name on it; drawn as
// the screen shows it at layout (0, -40) once scaled.
Bytes AlleyLayer(bool high) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int cell = g.cell, w = g.ShownWidth(), h = g.ShownHeight(), unit = cell / 16;
    const Rgba brick{90, 60, 55, 255}, mortar{60, 50, 50, 255};
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, h - 2 * cell, w, 2 * cell, brick);
    for (int y = h - 2 * cell; y < h; y += 4 * unit)
        c.Fill(0, y, w, unit, mortar);
    CentredText(c, w / 2 - 4 * cell, h - 3 * cell / 2, 8 * cell, 3 * cell / 2, "Alley wall", kInk);
    return PictureBackground(WrappedScene(c, g, g.Shift(false), 0), cell, g.convertInfo);
}

} // namespace LandingHitmanLocal

MASU_DATAGEN(LandingHitman) {
    using namespace LandingHitmanLocal;
    const std::string folder = "/Event/EV/EV34PI/";
    const Bytes hitman = HitmanSheet();
    for (const char* prefix : {"", "H_"}) {
        const bool high = prefix[0] != 0;
        ctx.Write(folder + prefix + "N_O_15.spranm", hitman);
        ctx.Write(folder + prefix + "N_N_02.mpd", AlleyLayer(high));
    }
}
