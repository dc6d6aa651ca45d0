// The bodyguard Zorid's sheet in the folder of event 13: "N_O_08.spranm" and "H_N_O_08.spranm" in
// EV21PI, sequence 0 talking (the mouth opens and shuts) and 1 still (a slow blink). The scene
// loops both. Every picture is a floating horned demon with his name and the sequence number on
// his belly.
#include "DataGen.h"
#include "EventArt.h"

#include <string>

namespace TravellerZoridLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kInk{20, 20, 28, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kHide{110, 40, 60, 255};
constexpr Rgba kHorn{235, 225, 200, 255};
constexpr Rgba kEye{250, 220, 60, 255};
constexpr int kWidth = 64;
constexpr int kHeight = 96;

// Zorid with the label "Zorid <sequence>"; mouthOpen for the talking frames, eyesShut for a blink.
Sheet::Draw Zorid(int sequence, bool mouthOpen, bool eyesShut) {
    return [sequence, mouthOpen, eyesShut](Canvas& c, int l, int t) {
        // Horns, head and body; a tail of smoke below him in place of legs.
        c.Arrow(l + 8, t, 12, 14, false, kHorn);
        c.Arrow(l + 44, t, 12, 14, false, kHorn);
        c.Disc(2 * l + 64, 2 * t + 36, 22, kHide);
        c.Fill(l + 14, t + 30, 36, 40, kHide);
        c.Arrow(l + 18, t + 70, 28, 24, true, Scaled(kHide, 70));
        // Arms held out to the sides.
        c.Fill(l + 4, t + 36, 10, 20, Scaled(kHide, 85));
        c.Fill(l + 50, t + 36, 10, 20, Scaled(kHide, 85));
        // Face.
        const int eye = eyesShut ? 1 : 4;
        c.Fill(l + 23, t + 12, 5, eye, kEye);
        c.Fill(l + 36, t + 12, 5, eye, kEye);
        c.Fill(l + 25, t + 23, 14, mouthOpen ? 5 : 2, kInk);
        CentredText(c, l + 14, t + 42, 36, 14, "Zorid " + std::to_string(sequence), kWhite);
    };
}

Bytes ZoridSheet() {
    Sheet s;
    s.AddPictureFrame(0, kWidth, kHeight, Zorid(0, true, false), 8);
    s.AddPictureFrame(0, kWidth, kHeight, Zorid(0, false, false), 8);
    s.AddPictureFrame(1, kWidth, kHeight, Zorid(1, false, false), 60);
    s.AddPictureFrame(1, kWidth, kHeight, Zorid(1, false, true), 6);
    return s.Write();
}

} // namespace TravellerZoridLocal

MASU_DATAGEN(TravellerZorid) {
    const DataGen::Bytes sheet = TravellerZoridLocal::ZoridSheet();
    ctx.Write("/Event/EV/EV21PI/N_O_08.spranm", sheet);
    ctx.Write("/Event/EV/EV21PI/H_N_O_08.spranm", sheet);
}
