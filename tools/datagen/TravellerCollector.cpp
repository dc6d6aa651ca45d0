// The collector Getz's sheet "N_O_26.spranm" and its "H_" variant in EV30PI: three expressions
// (0 surprised, 1 disappointed, 2 glad), each with a talking sequence 2 × expression (the mouth
// opens and shuts) and a still one 2 × expression + 1. The scene loops them all. Every picture is a
// collector in a long coat with a magnifying glass, his name and the sequence number on the coat.
#include "DataGen.h"
#include "EventArt.h"

#include <string>

namespace TravellerCollectorLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kCoat{70, 110, 90, 255};
constexpr Rgba kHair{150, 120, 70, 255};
constexpr Rgba kGlass{200, 230, 250, 255};
constexpr Rgba kRim{120, 90, 40, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr int kWidth = 64, kHeight = 112;
constexpr int kExpressions = 3;

// Getz in expression (the head bowed when disappointed, the arms raised when glad, the glass held
// up when surprised), labelled "Getz <sequence>".
Sheet::Draw Getz(int expression, int sequence, bool mouthOpen) {
    return [expression, sequence, mouthOpen](Canvas& c, int l, int t) {
        const int bow = expression == 1 ? 4 : 0;
        const int arms = expression == 2 ? 10 : 0;
        Figure(c, l, t, kWidth, kHeight, {kCoat, kHair}, bow, mouthOpen, arms);
        const int glassY = expression == 0 ? t + 20 : t + 50;
        c.Disc(2 * (l + kWidth - 10), 2 * glassY, 8, kRim);
        c.Disc(2 * (l + kWidth - 10), 2 * glassY, 6, kGlass);
        CentredText(c, l + 4, t + 60, kWidth - 8, 14, "Getz " + std::to_string(sequence), kWhite);
    };
}

Bytes GetzSheet() {
    Sheet s;
    for (int expression = 0; expression < kExpressions; ++expression) {
        const int talking = 2 * expression, still = talking + 1;
        s.AddPictureFrame(talking, kWidth, kHeight, Getz(expression, talking, true), 8);
        s.AddPictureFrame(talking, kWidth, kHeight, Getz(expression, talking, false), 8);
        s.AddPictureFrame(still, kWidth, kHeight, Getz(expression, still, false), 60);
    }
    return s.Write();
}

} // namespace TravellerCollectorLocal

MASU_DATAGEN(TravellerCollector) {
    const DataGen::Bytes sheet = TravellerCollectorLocal::GetzSheet();
    ctx.Write("/Event/EV/EV30PI/N_O_26.spranm", sheet);
    ctx.Write("/Event/EV/EV30PI/H_N_O_26.spranm", sheet);
}
