// The wandering doctor's sheet "N_O_13.spranm" (and "H_N_O_13.spranm") in EV20PI, sequences 0-6:
// 0 his bag beside him (looped), 1 the blink (played once), 2 standing and 4 treated (both looped),
// 3 the operation (played once: it ends, the scene waits for it), 5 a spare pose, 6 the sparkle
// after the treatment (played once). Every picture carries the doctor's name and its sequence.
#include "DataGen.h"
#include "EventArt.h"

#include <string>

namespace TravellerDoctorLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr int kWidth = 64, kHeight = 96;
constexpr Rgba kCoat{235, 235, 240, 255}, kHair{90, 70, 60, 255}, kBag{120, 60, 40, 255},
    kRed{210, 40, 40, 255}, kLabel{255, 255, 255, 255}, kSpark{255, 240, 120, 255};

std::string Label(int sequence) {
    return "J.J. " + std::to_string(sequence);
}

// The doctor standing, with his mouth and eyes as asked, and arms raised by arms.
Sheet::Draw Doctor(int sequence, bool mouthOpen, int arms, bool eyesShut = false) {
    return [sequence, mouthOpen, arms, eyesShut](Canvas& c, int l, int t) {
        Figure(c, l + 8, t + 10, kWidth - 16, kHeight - 26, {kCoat, kHair}, 0, mouthOpen, arms);
        // The head mirror.
        c.Disc(2 * (l + kWidth / 2), 2 * (t + 14), 5, {200, 200, 210, 255});
        if (eyesShut) c.Fill(l + 24, t + 18, 16, 3, {240, 205, 175, 255});
        // His plate on his chest: his feet stand behind the message window.
        CentredText(c, l + 8, t + 38, kWidth - 16, 12, Label(sequence), kLabel);
    };
}

Sheet::Draw BagPicture(int sequence) {
    return [sequence](Canvas& c, int l, int t) {
        c.Fill(l + 4, t + 8, 40, 24, kBag);
        c.Fill(l + 16, t + 2, 16, 8, kBag);
        c.Fill(l + 20, t + 14, 8, 12, kRed);
        c.Fill(l + 16, t + 18, 16, 4, kRed);
        CentredText(c, l, t + 32, 48, 14, Label(sequence), kLabel);
    };
}

Sheet::Draw Spark(int sequence, int size) {
    return [sequence, size](Canvas& c, int l, int t) {
        c.Disc(2 * l + 32, 2 * t + 32, size, kSpark);
        CentredText(c, l, t + 32, 32, 12, Label(sequence), kLabel);
    };
}

Bytes DoctorSheet() {
    Sheet s;
    // 0: the bag, looped.
    s.AddPictureFrame(0, 48, 46, BagPicture(0), 30);
    s.AddPictureFrame(0, 48, 46, BagPicture(0), 30);
    // 1: the blink, once.
    s.AddPictureFrame(1, kWidth, kHeight, Doctor(1, false, 0, true), 6);
    s.AddPictureFrame(1, kWidth, kHeight, Doctor(1, false, 0), 2);
    // 2 and 4: standing before and after the treatment, looped.
    s.AddPictureFrame(2, kWidth, kHeight, Doctor(2, false, 0), 20);
    s.AddPictureFrame(2, kWidth, kHeight, Doctor(2, true, 0), 20);
    // 3: the operation, once: the arms go up and come down.
    for (int arms : {2, 5, 8, 5, 2})
        s.AddPictureFrame(3, kWidth, kHeight, Doctor(3, true, arms), 10);
    s.AddPictureFrame(4, kWidth, kHeight, Doctor(4, false, 3), 20);
    s.AddPictureFrame(4, kWidth, kHeight, Doctor(4, true, 3), 20);
    s.AddPictureFrame(5, kWidth, kHeight, Doctor(5, true, 6), 20);
    // 6: the sparkle, once.
    for (int size : {6, 12, 18, 10})
        s.AddPictureFrame(6, 32, 44, Spark(6, size), 5);
    return s.Write();
}

} // namespace TravellerDoctorLocal

MASU_DATAGEN(TravellerDoctor) {
    const DataGen::Bytes sheet = TravellerDoctorLocal::DoctorSheet();
    ctx.Write("/Event/EV/EV20PI/N_O_13.spranm", sheet);
    ctx.Write("/Event/EV/EV20PI/H_N_O_13.spranm", sheet);
}
