// The UFO sighting's glitter "N_O_28.spranm" and its "H_" variant in EV39PI: sequence 0, a spark
// that flares up in the sky and dies away, played once (the scene waits for its end). The UFO scene's
// sheet "/Field/UFO/UFO_00.spranm": 0 the hovering UFO and 10 the flying one (both looped), and the
// beam's rings, 1 appearing and 3 fading (played once, the scene waits for them) and 2 sinking
// (looped). Every picture carries its name and sequence number.
#include "DataGen.h"
#include "EventArt.h"

#include <string>

namespace LandingUfoLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kSpark{255, 250, 200, 255};
constexpr Rgba kHalo{180, 200, 255, 160};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr int kSize = 48;
constexpr int kFlareFrames = 6;
constexpr int kFrameTime = 4;

// The spark at stage (0 small … kFlareFrames - 1 at its brightest and back), labelled.
Sheet::Draw Spark(int stage) {
    return [stage](Canvas& c, int l, int t) {
        const int grow = stage < kFlareFrames / 2 ? stage + 1 : kFlareFrames - stage;
        c.Disc(2 * (l + kSize / 2), 2 * (t + kSize / 2 - 6), 6 * grow, kHalo);
        c.Disc(2 * (l + kSize / 2), 2 * (t + kSize / 2 - 6), 3 * grow, kSpark);
        CentredText(c, l, t + kSize - 12, kSize, 12, "Glitter 0", kWhite);
    };
}

Bytes GlitterSheet() {
    Sheet s;
    for (int stage = 0; stage < kFlareFrames; ++stage)
        s.AddPictureFrame(0, kSize, kSize, Spark(stage), kFrameTime);
    return s.Write();
}

constexpr Rgba kHull{150, 160, 175, 255};
constexpr Rgba kDome{120, 220, 200, 255};
constexpr Rgba kLamp{255, 210, 80, 255};
constexpr Rgba kRing{140, 255, 180, 200};
constexpr int kUfoW = 64, kUfoH = 32;
constexpr int kRingW = 48, kRingH = 16;
constexpr int kHover = 0, kRingIn = 1, kRingSink = 2, kRingOut = 3, kFlight = 10;

// The saucer with its lamps lit from lamp on, labelled.
Sheet::Draw Saucer(int sequence, int lamp) {
    return [sequence, lamp](Canvas& c, int l, int t) {
        c.Disc(2 * (l + kUfoW / 2), 2 * (t + 10), 16, kDome);
        c.Fill(l + 2, t + 12, kUfoW - 4, 8, kHull);
        for (int i = 0; i < 4; ++i)
            if ((i + lamp) % 2 == 0) c.Disc(2 * (l + 10 + 14 * i), 2 * (t + 16), 4, kLamp);
        CentredText(c, l, t + 20, kUfoW, 12, "Saucer " + std::to_string(sequence), kWhite);
    };
}

// A beam ring of width percent of the picture, labelled.
Sheet::Draw Ring(int sequence, int percent) {
    return [sequence, percent](Canvas& c, int l, int t) {
        const int w = kRingW * percent / 100;
        c.Fill(l + (kRingW - w) / 2, t + 2, w, 4, kRing);
        CentredText(c, l, t + 6, kRingW, 10, "Ring " + std::to_string(sequence), kWhite);
    };
}

Bytes UfoSheet() {
    Sheet s;
    for (const int sequence : {kHover, kFlight})
        for (int lamp = 0; lamp < 2; ++lamp) s.AddPictureFrame(sequence, kUfoW, kUfoH, Saucer(sequence, lamp), 8);
    for (const int percent : {30, 60, 100}) s.AddPictureFrame(kRingIn, kRingW, kRingH, Ring(kRingIn, percent), 4);
    for (const int percent : {100, 90}) s.AddPictureFrame(kRingSink, kRingW, kRingH, Ring(kRingSink, percent), 6);
    for (const int percent : {70, 40, 10}) s.AddPictureFrame(kRingOut, kRingW, kRingH, Ring(kRingOut, percent), 4);
    return s.Write();
}

} // namespace LandingUfoLocal

MASU_DATAGEN(LandingUfo) {
    const DataGen::Bytes sheet = LandingUfoLocal::GlitterSheet();
    ctx.Write("/Event/EV/EV39PI/N_O_28.spranm", sheet);
    ctx.Write("/Event/EV/EV39PI/H_N_O_28.spranm", sheet);
    ctx.Write("/Field/UFO/UFO_00.spranm", LandingUfoLocal::UfoSheet());
}
