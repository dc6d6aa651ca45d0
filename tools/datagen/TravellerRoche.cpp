// The files of the rock-paper-scissors kid's event in "/Event/EV/EV24PI/", each with its "H_"
// variant:
// - "N_O_00.spranm": the kid, sequences 0-15 (0 the entrance and 1 the spin in the air, 2-5 and 7-8
//   the overlays of the poses, 3, 4, 6, 9, 10, 11 the bodies, 12 a fidget while waiting, 13-15 the
//   kid's rock, scissors and paper thrown);
// - "M_W_00.spranm": the three hand icons, sequences 3-5;
// - "N_N_01.mpd": the stage layer shown while the hands are revealed.
// Every picture carries the kid's name, what it shows and its sequence number; every sequence is a
// short list of frames, so one played once ends.
#include "DataGen.h"
#include "EventArt.h"

#include <array>
#include <string>

namespace TravellerRocheLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{20, 20, 28, 255};
constexpr int kFigureW = 64, kFigureH = 96;

// What each sequence of the kid's sheet shows.
constexpr std::array<const char*, 16> kRocheSequences = {
    "entrance", "spin",  "greet", "greet", "ready",  "ready", "wait",     "lost",
    "won",      "leave", "lost",  "won",   "fidget", "rock",  "scissors", "paper"};
constexpr std::array<const char*, 3> kHands = {"rock", "scissors", "paper"};

Sheet::Draw Roche(int sequence, int frame) {
    return [sequence, frame](Canvas& c, int l, int t) {
        const Look look{{230, 120, 40, 255}, {90, 60, 30, 255}};
        const bool overlay = sequence == 2 || sequence == 5 || sequence == 7 || sequence == 8;
        if (overlay) {
            // The overlays: only a mouth and a sign over the figure.
            c.Fill(l + 26, t + 22, 12, frame % 2 ? 5 : 2, kInk);
        } else {
            Figure(c, l + 8, t + 16, 48, 64, look, 0, frame % 2 == 1, sequence >= 13 ? 6 : 0);
        }
        const std::string label =
            std::string("Rocko ") + kRocheSequences[std::size_t(sequence)] + " " + std::to_string(sequence);
        CentredText(c, l, t, kFigureW, 14, label, kWhite);
        if (sequence >= 13)
            CentredText(c, l, t + 44, kFigureW, 14, kHands[std::size_t(sequence - 13)], kWhite);
    };
}

Bytes RocheSheet() {
    Sheet s;
    for (int sequence = 0; sequence < static_cast<int>(kRocheSequences.size()); ++sequence) {
        const int frames = sequence == 0 || sequence >= 13 ? 3 : 2;
        for (int frame = 0; frame < frames; ++frame)
            s.AddPictureFrame(std::uint32_t(sequence), kFigureW, kFigureH, Roche(sequence, frame), 8);
    }
    return s.Write();
}

Bytes HandSheet() {
    Sheet s;
    const std::array<Rgba, 3> colours = {Rgba{150, 140, 130, 255}, Rgba{120, 160, 220, 255},
                                         Rgba{240, 220, 150, 255}};
    for (int hand = 0; hand < 3; ++hand) {
        const std::string label =
            std::string("Rocko ") + kHands[std::size_t(hand)] + " " + std::to_string(hand + 3);
        s.AddPictureFrame(std::uint32_t(hand + 3), 40, 40, Badge(40, 40, colours[std::size_t(hand)], label),
                          30);
    }
    return s.Write();
}

// The stage: a striped backdrop under a plate with the game's name.
Bytes Stage(bool high) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int w = g.ShownWidth(), h = g.ShownHeight();
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    for (int x = 0; x < w; x += g.cell)
        c.Fill(x, 0, g.cell, h, (x / g.cell) % 2 ? Rgba{200, 60, 70, 255} : Rgba{240, 200, 90, 255});
    Plate(c, w / 2 - 6 * g.cell, h / 10, 12 * g.cell, 2 * g.cell, {40, 30, 30, 220});
    CentredText(c, w / 2 - 6 * g.cell, h / 10, 12 * g.cell, 2 * g.cell, "Rocko stage", kWhite);
    // The layer stands at layout y -40: its top is that far above the screen's, counted round.
    const int lift = (g.Lift(-40) % g.Height() + g.Height()) % g.Height();
    return PictureBackground(WrappedScene(c, g, g.Shift(false), lift), g.cell, g.convertInfo);
}

} // namespace TravellerRocheLocal

MASU_DATAGEN(TravellerRoche) {
    using namespace TravellerRocheLocal;
    const std::string folder = "/Event/EV/EV24PI/";
    const Bytes roche = RocheSheet(), hands = HandSheet();
    for (const char* prefix : {"", "H_"}) {
        const std::string p = prefix;
        ctx.Write(folder + p + "N_O_00.spranm", roche);
        ctx.Write(folder + p + "M_W_00.spranm", hands);
        ctx.Write(folder + p + "N_N_01.mpd", Stage(!p.empty()));
    }
}
