// The dark merchant's scene sheet "N_O_23.spranm" and its "H_" variant in EV37PI: sequence 0 the
// merchant's dark layer (looped), 1 his idle twitch and 2 his entrance (both played once, ending on
// a still frame), 3 and 4 the left and right halves of the curtain that slide apart (looped). Every
// picture is labelled with the merchant's name and its sequence number.
#include "DataGen.h"
#include "EventArt.h"

#include <string>

namespace LandingDarkMerchantLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kCloak{40, 30, 60, 255};
constexpr Rgba kHat{20, 16, 24, 255};
constexpr Rgba kGold{220, 180, 60, 255};
constexpr Rgba kCurtain{70, 10, 30, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr int kFigureW = 64, kFigureH = 112;
constexpr int kHalfW = 96, kHalfH = 128;

std::string Label(int sequence) {
    return "Weber " + std::to_string(sequence);
}

Sheet::Draw Merchant(int sequence, bool glint) {
    return [sequence, glint](Canvas& c, int l, int t) {
        Figure(c, l, t, kFigureW, kFigureH, {kCloak, kHat}, 0, glint);
        c.Fill(l + 8, t + 4, kFigureW - 16, 4, kHat);
        if (glint) c.Fill(l + 4, t + 10, kFigureW - 8, 4, kGold);
        CentredText(c, l + 4, t + 56, kFigureW - 8, 14, Label(sequence), kWhite);
    };
}

Sheet::Draw Half(int sequence) {
    return [sequence](Canvas& c, int l, int t) {
        c.Fill(l, t, kHalfW, kHalfH, kCurtain);
        c.Frame(l, t, kHalfW, kHalfH, kHat);
        CentredText(c, l + 4, t + kHalfH / 2 - 7, kHalfW - 8, 14, Label(sequence), kWhite);
    };
}

Bytes MerchantSheet() {
    Sheet s;
    s.AddPictureFrame(0, kFigureW, kFigureH, Merchant(0, false), 60);
    s.AddPictureFrame(1, kFigureW, kFigureH, Merchant(1, true), 4);
    s.AddPictureFrame(1, kFigureW, kFigureH, Merchant(1, false), 4);
    s.AddPictureFrame(2, kFigureW, kFigureH, Merchant(2, true), 8);
    s.AddPictureFrame(2, kFigureW, kFigureH, Merchant(2, false), 8);
    // The halves meet at the drawing position: the left one ends there, the right one starts there.
    s.AddFrame(3, s.AddGroup({s.AddSprite(s.AddPart(kHalfW, kHalfH, Half(3)), -kHalfW, -kHalfH / 2)}), 60);
    s.AddFrame(4, s.AddGroup({s.AddSprite(s.AddPart(kHalfW, kHalfH, Half(4)), 0, -kHalfH / 2)}), 60);
    return s.Write();
}

} // namespace LandingDarkMerchantLocal

MASU_DATAGEN(LandingDarkMerchant) {
    const DataGen::Bytes sheet = LandingDarkMerchantLocal::MerchantSheet();
    ctx.Write("/Event/EV/EV37PI/N_O_23.spranm", sheet);
    ctx.Write("/Event/EV/EV37PI/H_N_O_23.spranm", sheet);
}
