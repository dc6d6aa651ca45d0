// The strange geezer's files in "/Event/EV/EV22PI/", each with its "H_" variant:
// - "N_O_10.spranm", the old man: 0 standing, 1 the kindly old man, 2 the angry one talking, 3 the
//   angry one, 4 his strike (played once), 5 a spare standing picture, 6 begging, 7 his begging
//   face, 8 the black silhouette he comes in as, 9 the same figure in white (the scene tints it),
//   10 a blink (played once). Every picture shows "Geezer" and its sequence number.
// - "N_N_01.mpd", the front layer the kindly old man stands before: a warm glow from above and a
//   row of lights, see-through elsewhere.
#include "DataGen.h"
#include "EventArt.h"

#include <string>

namespace TravellerGeezerLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kInk{20, 20, 28, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr int kWidth = 64, kHeight = 96;
constexpr int kFaceSize = 32;

const Look kBeggar{{130, 110, 90, 255}, {200, 200, 205, 255}};
const Look kKindly{{90, 140, 200, 255}, {235, 235, 240, 255}};
const Look kAngry{{150, 50, 40, 255}, {90, 80, 80, 255}};
const Look kSilhouette{{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}};
const Look kBlank{{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};

// The old man in a look, with his label: the sequence number under "Geezer".
Sheet::Draw Geezer(const Look& look, int sequence, int bow, bool mouthOpen, int arms) {
    return [look, sequence, bow, mouthOpen, arms](Canvas& c, int l, int t) {
        Figure(c, l, t, kWidth, kHeight - 16, look, bow, mouthOpen, arms);
        // His beard and stick.
        c.Fill(l + kWidth / 2 - 5, t + 22 + bow, 10, 8, look.hair);
        c.Fill(l + kWidth - 10, t + 30, 3, kHeight - 46, {120, 90, 50, 255});
        CentredText(c, l, t + kHeight - 16, kWidth, 8, "Geezer", kWhite);
        c.Number(l + kWidth / 2 - Canvas::NumberWidth(sequence, 1) / 2, t + kHeight - 7, sequence, 1, kWhite);
    };
}

// His face alone (the begging pose's mouth and blink), with the sequence number.
Sheet::Draw Face(int sequence, bool mouthOpen, bool eyesShut) {
    return [sequence, mouthOpen, eyesShut](Canvas& c, int l, int t) {
        c.Disc(2 * l + kFaceSize, 2 * t + kFaceSize, kFaceSize - 4, {240, 205, 175, 255});
        const int eye = eyesShut ? 1 : 3;
        c.Fill(l + 10, t + 12, 3, eye, kInk);
        c.Fill(l + 19, t + 12, 3, eye, kInk);
        c.Fill(l + 12, t + 20, 8, mouthOpen ? 3 : 1, kInk);
        c.Number(l + 1, t + 1, sequence, 1, kInk);
    };
}

void Frames(Sheet& s, std::uint32_t sequence, std::initializer_list<Sheet::Draw> frames, std::uint32_t time) {
    for (const Sheet::Draw& draw : frames)
        s.AddPictureFrame(sequence, kWidth, kHeight, draw, time);
}

Bytes GeezerSheet() {
    Sheet s;
    Frames(s, 0, {Geezer(kBeggar, 0, 0, false, 0), Geezer(kBeggar, 0, 1, false, 0)}, 20);
    Frames(s, 1, {Geezer(kKindly, 1, 0, false, 4), Geezer(kKindly, 1, 0, true, 4)}, 16);
    Frames(s, 2, {Geezer(kAngry, 2, 0, true, 2), Geezer(kAngry, 2, 0, false, 2)}, 8);
    Frames(s, 3, {Geezer(kAngry, 3, 0, false, 0), Geezer(kAngry, 3, 1, false, 2)}, 16);
    Frames(s, 4,
           {Geezer(kAngry, 4, 0, true, 6), Geezer(kAngry, 4, 0, true, 10), Geezer(kAngry, 4, 0, true, 14)},
           6);
    Frames(s, 5, {Geezer(kBeggar, 5, 0, false, 0)}, 30);
    Frames(s, 6, {Geezer(kBeggar, 6, 3, false, 2), Geezer(kBeggar, 6, 4, false, 2)}, 20);
    s.AddPictureFrame(7, kFaceSize, kFaceSize, Face(7, true, false), 8);
    s.AddPictureFrame(7, kFaceSize, kFaceSize, Face(7, false, false), 8);
    Frames(s, 8, {Geezer(kSilhouette, 8, 0, false, 0)}, 30);
    Frames(s, 9, {Geezer(kBlank, 9, 0, false, 0)}, 30);
    s.AddPictureFrame(10, kFaceSize, kFaceSize, Face(10, false, true), 4);
    s.AddPictureFrame(10, kFaceSize, kFaceSize, Face(10, false, false), 4);
    return s.Write();
}

// The scene places the layer at layout (0, -40) before it is enlarged.
constexpr int kLayerY = -40;

Bytes GlowLayer(bool high) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int w = g.ShownWidth(), h = g.ShownHeight(), unit = g.cell / 16;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    for (int ring = 6; ring >= 1; --ring) // the glow from above, brighter inwards
        c.Disc(w, 0, ring * 24 * unit * 2, {255, 230, 160, static_cast<std::uint8_t>(20 + 12 * (6 - ring))});
    for (int x = 8 * unit; x < w; x += 24 * unit) // a row of little lights
        c.Disc(2 * x, 2 * (h - 24 * unit), 3 * unit * 2, {255, 245, 200, 220});
    return PictureBackground(WrappedScene(c, g, g.Shift(false), g.Lift(kLayerY) + g.Height()), g.cell,
                             g.convertInfo);
}

} // namespace TravellerGeezerLocal

MASU_DATAGEN(TravellerGeezer) {
    const std::string folder = "/Event/EV/EV22PI/";
    const DataGen::Bytes sheet = TravellerGeezerLocal::GeezerSheet();
    ctx.Write(folder + "N_O_10.spranm", sheet);
    ctx.Write(folder + "H_N_O_10.spranm", sheet);
    ctx.Write(folder + "N_N_01.mpd", TravellerGeezerLocal::GlowLayer(false));
    ctx.Write(folder + "H_N_N_01.mpd", TravellerGeezerLocal::GlowLayer(true));
}
