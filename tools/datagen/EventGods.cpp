// The god's and the goddess's scenes under "/Event/EVGOD/", each file with its "H_" variant:
// - "EVGOD_00.spranm": 0 a ray, 2 the god's figure, 3 and 5-8 his faces (poses 0-4; played once),
//   4 the mouth that moves while he speaks (one cycle), 12 and 13 two sparkles, 14 the cursor of
//   the reward roulettes (a pointing hand that nudges right and back);
// - "EVGODES_00.spranm", in palette indexes with one palette: 0 the goddess with her halo (the halo
//   in colours 10-15 and 27-31, whose alpha the scene rewrites), 1 four frames of her figure, 2 her
//   face (played once), 3 and 4 the mouth of pose 0 and of the other poses (one cycle each), 5 the
//   frame behind her (frame 0 of eight pieces that the scene spreads to the sides), 6 a particle;
// - "EVGOD_00.mpd" and "EVGODES_00.mpd", the two scenes' backgrounds above the clouds, each with
//   its place name.
#include "DataGen.h"
#include "EventArt.h"

#include <array>
#include <string>
#include <vector>

namespace EventGodsLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{20, 20, 28, 255};

// ---- The god ----------------------------------------------------------------------------------

Sheet::Draw GodFace(int pose, int step) {
    return [pose, step](Canvas& c, int l, int t) {
        c.Disc(2 * l + 48, 2 * t + 48, 46, {240, 215, 185, 255});
        const int eye = step == 1 ? 1 : 4;
        c.Fill(l + 14, t + 16, 5, eye, kInk);
        c.Fill(l + 29, t + 16, 5, eye, kInk);
        c.Fill(l + 8, t + 30, 32, 14, {235, 235, 240, 255}); // the beard
        c.Fill(l + 14, t + 24 + (pose % 3), 20, 1, kInk);    // the pose shows in the set of the mouth
    };
}

Sheet::Draw GodMouth(int open) {
    return [open](Canvas& c, int l, int t) {
        c.Fill(l, t, 24, 12, {235, 235, 240, 255});
        c.Fill(l + 6, t + 6 - open, 12, 2 * open, {120, 30, 30, 255});
    };
}

Bytes GodSheet() {
    Sheet s;
    // 0: a ray standing on the centre, so that turning it turns it about the centre; short enough
    // that no ray reaches the place caption in the corner above.
    const std::uint32_t ray = s.AddPart(12, 72, [](Canvas& c, int l, int t) {
        c.Arrow(l, t, 12, 72, true, {255, 240, 160, 200});
    });
    s.AddFrame(0, s.AddGroup({s.AddSprite(ray, -6, -72)}), 30);
    // 2: the figure, a robe under the face.
    s.AddPictureFrame(
        2, 96, 128,
        [](Canvas& c, int l, int t) {
            c.Fill(l + 8, t + 24, 80, 104, {230, 230, 245, 255});
            c.Frame(l + 8, t + 24, 80, 104, {150, 150, 190, 255}, 2);
            c.Fill(l, t + 40, 96, 16, {230, 230, 245, 255});
            CentredText(c, l + 8, t + 100, 80, 24, "God", {255, 255, 255, 255});
        },
        40);
    // The faces of poses 0-4 are sequences 3, 5, 6, 7, 8: each blinks once and holds.
    const std::array<std::uint32_t, 5> faces = {3, 5, 6, 7, 8};
    for (int pose = 0; pose < 5; ++pose)
        for (int step = 0; step < 3; ++step) {
            const std::uint32_t part = s.AddPart(48, 48, GodFace(pose, step));
            s.AddFrame(faces[static_cast<std::size_t>(pose)], s.AddGroup({s.AddCentred(part, 0, -40)}), 6);
        }
    // 4: the mouth opens and closes once.
    for (int open : {1, 3, 5, 3, 1}) {
        const std::uint32_t part = s.AddPart(24, 12, GodMouth(open));
        s.AddFrame(4, s.AddGroup({s.AddCentred(part, 0, -26)}), 4);
    }
    // 12, 13: sparkles.
    for (std::uint32_t q : {12u, 13u}) {
        const int size = q == 12 ? 8 : 12;
        for (int step = 0; step < 2; ++step) {
            const std::uint32_t part = s.AddPart(size, size, [size, step](Canvas& c, int l, int t) {
                const Rgba colour = step == 0 ? Rgba{255, 255, 200, 255} : Rgba{255, 220, 120, 255};
                c.Fill(l + size / 2 - 1, t, 2, size, colour);
                c.Fill(l, t + size / 2 - 1, size, 2, colour);
            });
            s.AddFrame(q, s.AddGroup({s.AddCentred(part)}), 10);
        }
    }
    // 14: the roulettes' cursor, pointing right at its row from left of the list: the roulettes place
    // it on the list window's left edge, its tip ends there, level with the row's letters.
    for (int nudge : {0, 3}) {
        const std::uint32_t part = s.AddPart(32, 16, [](Canvas& c, int l, int t) {
            c.Fill(l, t + 5, 20, 6, {255, 250, 230, 255});
            c.Frame(l, t + 5, 20, 6, kInk, 1);
            for (int j = 0; j < 16; ++j) // the tip, a triangle pointing right
                c.Fill(l + 18, t + j, 14 - (j < 8 ? 7 - j : j - 8) * 2, 1, {255, 210, 90, 255});
        });
        s.AddFrame(14, s.AddGroup({s.AddSprite(part, nudge - 32, -8)}), 12);
    }
    return s.Write();
}

// ---- The goddess (palette indexes) --------------------------------------------------------------

// Palette indexes; the colours are in Palette().
Rgba Ix(int index) {
    return {static_cast<std::uint8_t>(index), 0, 0, 255};
}
constexpr int kSkin = 1, kInkIx = 2, kWhiteIx = 3, kRobe = 4, kRobeDark = 5, kHair = 6, kFrameIx = 7,
              kParticle = 8, kLabel = 9, kHaloInner = 10, kHaloOuter = 27, kPink = 16;

std::vector<std::uint32_t> Palette() {
    const auto rgba = [](int r, int g, int b, int a = 255) {
        return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
               (static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) << 24);
    };
    std::vector<std::uint32_t> p(256, 0);
    p[kSkin] = rgba(245, 220, 200);
    p[kInkIx] = rgba(30, 30, 40);
    p[kWhiteIx] = rgba(255, 255, 255);
    p[kRobe] = rgba(170, 200, 250);
    p[kRobeDark] = rgba(90, 110, 180);
    p[kHair] = rgba(240, 200, 90);
    p[kFrameIx] = rgba(200, 170, 230);
    p[kParticle] = rgba(255, 250, 210);
    p[kLabel] = rgba(70, 60, 140);
    for (int k = 0; k < 6; ++k) // inner halo: gold towards white
        p[static_cast<std::size_t>(kHaloInner + k)] = rgba(255, 200 + k * 10, 80 + k * 30);
    for (int k = 0; k < 5; ++k) // outer halo: pale yellow rings
        p[static_cast<std::size_t>(kHaloOuter + k)] = rgba(255, 250, 170 + k * 15);
    p[kPink] = rgba(240, 150, 180);
    return p;
}

// The figure: the halo rings (outer colours 27-31, inner 10-15), then the hair, face and robe.
void Goddess(Canvas& c, int l, int t, int arms) {
    const int cx2 = 2 * l + 96, cy2 = 2 * t + 96;
    for (int k = 0; k < 5; ++k)
        c.Disc(cx2, cy2, 92 - 4 * k, Ix(kHaloOuter + k));
    for (int k = 0; k < 6; ++k)
        c.Disc(cx2, cy2, 72 - 4 * k, Ix(kHaloInner + k));
    c.Disc(cx2, cy2, 40, Ix(kHair));
    c.Fill(l + 28, t + 62, 40, 82, Ix(kRobe));
    c.Frame(l + 28, t + 62, 40, 82, Ix(kRobeDark), 2);
    c.Fill(l + 28 - 12, t + 64 + arms * 4, 12, 8, Ix(kRobe));
    c.Fill(l + 68, t + 64 + arms * 4, 12, 8, Ix(kRobe));
    Lettering::Instance().Draw(c, l + 8, t + 124, 80, 18, "Goddess", {Ix(kLabel), {0, 0, 0, 0}, 0, true});
}

Sheet::Draw GoddessFace(int step) {
    return [step](Canvas& c, int l, int t) {
        c.Disc(2 * l + 32, 2 * t + 32, 30, Ix(kSkin));
        const int eye = step == 1 ? 1 : 3;
        c.Fill(l + 10, t + 12, 4, eye, Ix(kInkIx));
        c.Fill(l + 18, t + 12, 4, eye, Ix(kInkIx));
    };
}

Sheet::Draw GoddessMouth(int open, int colour) {
    return [open, colour](Canvas& c, int l, int t) {
        c.Fill(l, t, 12, 8, Ix(kSkin));
        c.Fill(l + 3, t + 4 - open, 6, 2 * open, Ix(colour));
    };
}

Bytes GoddessSheet() {
    Sheet s;
    // 0: her figure with the halo.
    s.AddPictureFrame(
        0, 96, 144, [](Canvas& c, int l, int t) { Goddess(c, l, t, 0); }, 40);
    // 1: four frames of the figure, the arms rising.
    for (int arms = 0; arms < 4; ++arms)
        s.AddPictureFrame(
            1, 96, 144, [arms](Canvas& c, int l, int t) { Goddess(c, l, t, arms); }, 6);
    // 2: her face blinks once and holds.
    for (int step = 0; step < 3; ++step) {
        const std::uint32_t part = s.AddPart(32, 32, GoddessFace(step));
        s.AddFrame(2, s.AddGroup({s.AddCentred(part, 0, -24)}), 6);
    }
    // 3 and 4: the mouth of pose 0 and of the other poses.
    for (std::uint32_t q : {3u, 4u})
        for (int open : {1, 2, 3, 2, 1}) {
            const std::uint32_t part = s.AddPart(12, 8, GoddessMouth(open, q == 3 ? kInkIx : kPink));
            s.AddFrame(q, s.AddGroup({s.AddCentred(part, 0, -16)}), 4);
        }
    // 5: the frame behind her, eight posts (first the upper four, then the lower four) that the
    // scene moves out to the sides, and a bar joining them.
    std::vector<std::uint32_t> frame;
    for (int k = 0; k < 8; ++k) {
        const std::uint32_t part = s.AddPart(12, 56, [](Canvas& c, int l, int t) {
            c.Fill(l, t, 12, 56, Ix(kFrameIx));
            c.Frame(l, t, 12, 56, Ix(kRobeDark));
            c.Fill(l + 3, t + 6, 6, 2, Ix(kLabel));
        });
        frame.push_back(s.AddSprite(part, (k % 2) * 12 - 12, k < 4 ? -120 : -60));
    }
    const std::uint32_t bar =
        s.AddPart(200, 8, [](Canvas& c, int l, int t) { c.Fill(l, t, 200, 8, Ix(kFrameIx)); });
    frame.push_back(s.AddSprite(bar, -100, -128));
    s.AddFrame(5, s.AddGroup(frame), 60);
    // 6: a particle.
    for (int step = 0; step < 2; ++step)
        s.AddPictureFrame(
            6, 8, 8,
            [step](Canvas& c, int l, int t) {
                c.Disc(2 * l + 8, 2 * t + 8, step == 0 ? 7 : 5, Ix(kParticle));
            },
            10);
    return s.WritePaletted(Palette());
}

// ---- The backgrounds ----------------------------------------------------------------------------

// A scene above the clouds with its place name. The scenes show it from layout (0, 0), repeated in
// both directions, and trim its last column: a scene background's grid, 21 columns wide in high
// definition so that the trimmed picture still spans the screen.
Bytes Scene(const std::string& name, Rgba sky, bool high) {
    const SceneGrid g = high ? SceneGrid{64, 21, 12, kScreenScale} : SceneBackgroundGrid(false);
    const int cell = g.cell, w = g.ShownWidth(), h = g.ShownHeight();
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, sky);
    for (int k = 0; k < 5; ++k) // clouds
        c.Disc(2 * (k * w / 5 + w / 10), 2 * (k % 2 == 0 ? 11 : 12) * cell, 3 * cell, {250, 250, 255, 255});
    SceneCaptionPlate(c, w, name, {60, 50, 90, 200});
    return PictureBackground(WrappedScene(c, g, g.Shift(false), 0), cell, g.convertInfo);
}

} // namespace EventGodsLocal

MASU_DATAGEN(EventGods) {
    const std::string dir = "/Event/EVGOD/";
    const DataGen::Bytes god = EventGodsLocal::GodSheet(), goddess = EventGodsLocal::GoddessSheet();
    for (const char* prefix : {"", "H_"}) {
        const bool high = prefix[0] != 0;
        ctx.Write(dir + prefix + "EVGOD_00.spranm", god);
        ctx.Write(dir + prefix + "EVGODES_00.spranm", goddess);
        ctx.Write(dir + prefix + "EVGOD_00.mpd",
                  EventGodsLocal::Scene("The Heavens", {150, 190, 240, 255}, high));
        ctx.Write(dir + prefix + "EVGODES_00.mpd",
                  EventGodsLocal::Scene("Goddess's Garden", {230, 190, 220, 255}, high));
    }
}
