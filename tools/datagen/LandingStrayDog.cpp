// The stray dog's files under "/Event/EV/EV36PI/", each with its "H_" variant:
// - "N_O_21.spranm": 0 his head still, 1 the dog standing, 2 his head asking, 3 sniffing the
//   ground (played once and held), 4 holding up a find, 5 holding up a bone, 6 ashamed, 7 sulking,
//   8 his head lifted, 9 his tail still and 10 wagging (both played once, then chosen again);
// - "N_N_01.mpd": the dug-up treasure's layer, a chest at the bottom of a pit.
// Every picture carries its name and sequence number.
#include "DataGen.h"
#include "EventArt.h"

#include <string>

namespace LandingStrayDogLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kFur{190, 140, 80, 255};
constexpr Rgba kDark{110, 75, 40, 255};
constexpr Rgba kInk{20, 20, 28, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kGold{250, 210, 70, 255};
constexpr Rgba kBone{240, 235, 215, 255};
constexpr Rgba kSoil{95, 70, 45, 255};
constexpr int kBodyW = 72, kBodyH = 48;
constexpr int kHeadW = 32, kHeadH = 28;
constexpr int kTailW = 16, kTailH = 20;

std::string Label(int sequence) {
    return "Dog " + std::to_string(sequence);
}

// The dog's body on four legs; lift raises the front, low bows the head end.
Sheet::Draw Body(int sequence, int lift, bool low, Rgba held) {
    return [=](Canvas& c, int l, int t) {
        const int back = t + 14 + lift;
        c.Fill(l + 8, back, kBodyW - 16, 18, kFur);
        for (int leg : {10, 22, kBodyW - 26, kBodyW - 14})
            c.Fill(l + leg, back + 18, 5, kBodyH - (back - t) - 18, kDark);
        const int headY = low ? back + 10 : back - 10;
        c.Fill(l, headY, 18, 14, kFur);
        c.Fill(l + 3, headY + 4, 3, 3, kInk);
        if (held.a != 0) c.Fill(l - 2, headY + 12, 16, 5, held);
        CentredText(c, l + 20, back + 2, kBodyW - 30, 14, Label(sequence), kWhite);
    };
}

Sheet::Draw Head(int sequence, int tilt, bool mouthOpen) {
    return [=](Canvas& c, int l, int t) {
        c.Fill(l + 4, t + 6 - tilt, kHeadW - 8, kHeadH - 10, kFur);
        c.Fill(l + 4, t + 2 - tilt, 6, 8, kDark);
        c.Fill(l + kHeadW - 10, t + 2 - tilt, 6, 8, kDark);
        c.Fill(l + 10, t + 10 - tilt, 3, 3, kInk);
        c.Fill(l + kHeadW - 13, t + 10 - tilt, 3, 3, kInk);
        if (mouthOpen) c.Fill(l + 12, t + 17 - tilt, 8, 3, kInk);
        CentredText(c, l, t + kHeadH - 8, kHeadW, 8, Label(sequence), kWhite);
    };
}

Sheet::Draw Tail(int sequence, int swing) {
    return [=](Canvas& c, int l, int t) {
        c.Fill(l + 6 + swing, t + 2, 4, 12, kDark);
        CentredText(c, l, t + 14, kTailW, 6, Label(sequence), kWhite);
    };
}

Bytes DogSheet() {
    constexpr Rgba kNone{0, 0, 0, 0};
    Sheet s;
    s.AddPictureFrame(0, kHeadW, kHeadH, Head(0, 0, false), 60);
    s.AddPictureFrame(1, kBodyW, kBodyH, Body(1, 0, false, kNone), 30);
    s.AddPictureFrame(1, kBodyW, kBodyH, Body(1, 1, false, kNone), 30);
    s.AddPictureFrame(2, kHeadW, kHeadH, Head(2, 2, true), 10);
    s.AddPictureFrame(2, kHeadW, kHeadH, Head(2, 2, false), 10);
    // Sniffing is played once and held: the script waits for its end.
    for (int beat = 0; beat < 3; ++beat)
        s.AddPictureFrame(3, kBodyW, kBodyH, Body(3, 0, beat % 2 == 0, kNone), 8);
    s.AddPictureFrame(4, kBodyW, kBodyH, Body(4, 4, false, kGold), 20);
    s.AddPictureFrame(4, kBodyW, kBodyH, Body(4, 6, false, kGold), 20);
    s.AddPictureFrame(5, kBodyW, kBodyH, Body(5, 4, false, kBone), 20);
    s.AddPictureFrame(5, kBodyW, kBodyH, Body(5, 6, false, kBone), 20);
    s.AddPictureFrame(6, kBodyW, kBodyH, Body(6, 0, true, kNone), 40);
    s.AddPictureFrame(7, kBodyW, kBodyH, Body(7, 0, true, kNone), 20);
    s.AddPictureFrame(7, kBodyW, kBodyH, Body(7, 1, true, kNone), 20);
    s.AddPictureFrame(8, kHeadW, kHeadH, Head(8, 6, true), 60);
    s.AddPictureFrame(9, kTailW, kTailH, Tail(9, 0), 24);
    for (int swing : {-3, 3, -3, 3})
        s.AddPictureFrame(10, kTailW, kTailH, Tail(10, swing), 4);
    return s.Write();
}

// The treasure's layer: see-through but for a pit at the bottom with a chest in it; drawn as the
// screen shows it at layout (0, -40) once scaled.
Bytes TreasureLayer(bool high) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int cell = g.cell, w = g.ShownWidth(), h = g.ShownHeight();
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(w / 2 - 6 * cell, h - 3 * cell, 12 * cell, 3 * cell, kSoil);
    c.Fill(w / 2 - 3 * cell, h - 3 * cell, 6 * cell, 2 * cell, kGold);
    CentredText(c, w / 2 - 6 * cell, h - cell, 12 * cell, cell, "Dug-up treasure", kInk);
    return PictureBackground(WrappedScene(c, g, g.Shift(false), 0), cell, g.convertInfo);
}

} // namespace LandingStrayDogLocal

MASU_DATAGEN(LandingStrayDog) {
    using namespace LandingStrayDogLocal;
    const Bytes dog = DogSheet();
    for (const char* prefix : {"", "H_"}) {
        const bool high = prefix[0] != 0;
        ctx.Write(std::string("/Event/EV/EV36PI/") + prefix + "N_O_21.spranm", dog);
        ctx.Write(std::string("/Event/EV/EV36PI/") + prefix + "N_N_01.mpd", TreasureLayer(high));
    }
}
