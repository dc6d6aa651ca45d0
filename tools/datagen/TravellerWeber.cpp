// The dark merchant's sheet "N_O_23.spranm" and its "H_" variant in EV27PI: sequence 0 the merchant
// (looped), 1 the twitch of his face, played once and ending on his still face, 5 the goods he holds
// up (looped). Every picture is labelled with the character's name and its sequence number.
#include "DataGen.h"
#include "EventArt.h"

#include <string>

namespace TravellerWeberLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kCloak{40, 30, 60, 255};
constexpr Rgba kHat{20, 16, 24, 255};
constexpr Rgba kGold{220, 180, 60, 255};
constexpr Rgba kInk{20, 20, 28, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr int kFigureW = 64, kFigureH = 112;

std::string Label(int sequence) {
    return "Weber " + std::to_string(sequence);
}

// The merchant in his cloak and wide hat, his name and sequence on the cloak.
Sheet::Draw Merchant(bool mouthOpen) {
    return [mouthOpen](Canvas& c, int l, int t) {
        Figure(c, l, t, kFigureW, kFigureH, {kCloak, kHat}, 0, mouthOpen);
        c.Fill(l + 8, t + 4, kFigureW - 16, 4, kHat);
        CentredText(c, l + 4, t + 56, kFigureW - 8, 14, Label(0), kWhite);
    };
}

// The twitch: a glint across his eyes, then his still face again; drawn over the merchant's head.
Sheet::Draw Twitch(bool glint) {
    return [glint](Canvas& c, int l, int t) {
        if (glint) c.Fill(l + 4, t + 10, kFigureW - 8, 4, kGold);
        CentredText(c, l + 4, t + 56, kFigureW - 8, 14, Label(1), kWhite);
    };
}

// The goods held up: a dark idol on a gold plate, in two beats of its glow.
Sheet::Draw Goods(bool glow) {
    return [glow](Canvas& c, int l, int t) {
        c.Disc(2 * l + 48, 2 * t + 40, glow ? 40 : 34, glow ? kGold : Scaled(kGold, 70));
        c.Fill(l + 16, t + 6, 16, 28, kInk);
        c.Disc(2 * l + 48, 2 * t + 16, 10, kInk);
        CentredText(c, l + 2, t + 34, 44, 12, Label(5), kWhite);
    };
}

Bytes WeberSheet() {
    Sheet s;
    s.AddPictureFrame(0, kFigureW, kFigureH, Merchant(false), 40);
    s.AddPictureFrame(0, kFigureW, kFigureH, Merchant(true), 8);
    s.AddPictureFrame(1, kFigureW, kFigureH, Twitch(true), 4);
    s.AddPictureFrame(1, kFigureW, kFigureH, Twitch(false), 4);
    s.AddPictureFrame(5, 48, 48, Goods(true), 6);
    s.AddPictureFrame(5, 48, 48, Goods(false), 6);
    return s.Write();
}

} // namespace TravellerWeberLocal

MASU_DATAGEN(TravellerWeber) {
    const DataGen::Bytes sheet = TravellerWeberLocal::WeberSheet();
    ctx.Write("/Event/EV/EV27PI/N_O_23.spranm", sheet);
    ctx.Write("/Event/EV/EV27PI/H_N_O_23.spranm", sheet);
}
