// The peddler's files in "/Event/EV/EV33PI/":
// - "N_O_01A.spranm": the merchant, sequences 0-10 (0, 3, 5, 7 talking and 1, 4, 6, 9 still in his
//   four poses, 2 an idle flourish, 8 the fighting overlay, 10 the special offer held up);
// - "N_O_01B.spranm": the panel cursor, sequence 0;
//   both in the data folder and in every language folder (they carry words);
// - "N_O_01C.spranm" and "N_O_01D.spranm" (also "H_N_O_01D.spranm"): the menu panels and their
//   labels, sequences 1-8 (Buy, Sell, Rob, Leave, Items, Magic, Treasures, Equipment).
// The peddler's scene takes the grifter's sheet from the language folders of the grifter's own
// event, so copies of it go into "/Event/EV/EV29PI/<language>/N_O_16.spranm" (sequences 0-2).
// Every picture carries its name and its sequence number; every sequence is a short list of frames,
// so one played once ends.
#include "DataGen.h"
#include "EventArt.h"
#include "Languages.h"

#include <array>
#include <string>

namespace TravellerPeddlerLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{20, 20, 28, 255};
constexpr int kFigureW = 64, kFigureH = 96;

constexpr std::array<const char*, 11> kMerchantSequences = {
    "talk",  "still",      "flourish",      "annoyed talk", "annoyed", "gloat talk",
    "gloat", "fight talk", "fight overlay", "fight",        "offer"};
constexpr std::array<const char*, 9> kPanels = {"",      "Buy",   "Sell",      "Rob",      "Leave",
                                                "Items", "Magic", "Treasures", "Equipment"};

Sheet::Draw Merchant(int sequence, int frame) {
    return [sequence, frame](Canvas& c, int l, int t) {
        const Look look{{70, 130, 90, 255}, {150, 90, 40, 255}};
        if (sequence == 8) {
            // The overlay: fists raised beside the figure.
            c.Fill(l + 2, t + 30, 10, 10, {240, 205, 175, 255});
            c.Fill(l + kFigureW - 12, t + 30, 10, 10, {240, 205, 175, 255});
        } else {
            const bool talking = sequence == 0 || sequence == 3 || sequence == 5 || sequence == 7;
            Figure(c, l + 8, t + 16, 48, 64, look, sequence == 4 ? 4 : 0, talking && frame % 2 == 0,
                   sequence == 10 ? 8 * (frame + 1) : 0);
            if (sequence == 10) c.Fill(l + 24, t + 4, 16, 12, {250, 220, 60, 255});
        }
        CentredText(c, l, t, kFigureW, 14, "Gametz " + std::to_string(sequence), kWhite);
        CentredText(c, l, t + 44, kFigureW, 14, kMerchantSequences[std::size_t(sequence)], kWhite);
    };
}

Bytes MerchantSheet() {
    Sheet s;
    for (int sequence = 0; sequence < static_cast<int>(kMerchantSequences.size()); ++sequence) {
        // The offer is held up for a while; the others are two short frames.
        const int frames = sequence == 10 ? 3 : 2;
        for (int frame = 0; frame < frames; ++frame)
            s.AddPictureFrame(std::uint32_t(sequence), kFigureW, kFigureH, Merchant(sequence, frame),
                              sequence == 10 ? 20 : 8);
    }
    return s.Write();
}

Bytes CursorSheet() {
    Sheet s;
    s.AddPictureFrame(
        0, 24, 16,
        [](Canvas& c, int l, int t) {
            c.Arrow(l, t, 24, 16, true, {250, 230, 90, 255});
            CentredText(c, l, t, 24, 10, "v 0", kInk);
        },
        30);
    return s.Write();
}

// The panels' pictures (labels false) or their words (labels true).
Bytes PanelSheet(bool labels) {
    Sheet s;
    for (int sequence = 1; sequence < static_cast<int>(kPanels.size()); ++sequence) {
        const std::string label = std::string(labels ? "" : "panel ") + kPanels[std::size_t(sequence)] + " " +
                                  std::to_string(sequence);
        const Rgba fill = labels ? Rgba{0, 0, 0, 0} : Hue(sequence);
        s.AddPictureFrame(
            std::uint32_t(sequence), 56, 40,
            [label, fill](Canvas& c, int l, int t) {
                if (fill.a != 0) {
                    c.Fill(l, t, 56, 40, fill);
                    c.Frame(l, t, 56, 40, kInk);
                }
                CentredText(c, l, t, 56, 40, label, kWhite);
            },
            30);
    }
    return s.Write();
}

Bytes GrifterSheet() {
    Sheet s;
    const Look look{{60, 50, 80, 255}, {30, 30, 30, 255}};
    for (int sequence = 0; sequence < 3; ++sequence)
        for (int frame = 0; frame < 2; ++frame)
            s.AddPictureFrame(
                std::uint32_t(sequence), kFigureW, kFigureH,
                [sequence, frame, look](Canvas& c, int l, int t) {
                    Figure(c, l + 8, t + 16, 48, 64, look, 0, sequence == 2 && frame == 0);
                    CentredText(c, l, t, kFigureW, 14, "Dazizaraz " + std::to_string(sequence), kWhite);
                },
                sequence == 1 ? 4 : 8);
    return s.Write();
}

} // namespace TravellerPeddlerLocal

MASU_DATAGEN(TravellerPeddler) {
    using namespace TravellerPeddlerLocal;
    const std::string folder = "/Event/EV/EV33PI/";
    const Bytes merchant = MerchantSheet(), cursor = CursorSheet();
    const Bytes panels = PanelSheet(false), labels = PanelSheet(true), grifter = GrifterSheet();
    for (const DataGen::Language& language : DataGen::kLanguages) {
        const std::string local = folder + language.folder;
        ctx.Write(local + "N_O_01A.spranm", merchant);
        ctx.Write(local + "N_O_01B.spranm", cursor);
        if (*language.folder != '\0')
            ctx.Write(std::string("/Event/EV/EV29PI/") + language.folder + "N_O_16.spranm", grifter);
    }
    ctx.Write(folder + "N_O_01C.spranm", panels);
    ctx.Write(folder + "N_O_01D.spranm", labels);
    ctx.Write(folder + "H_N_O_01D.spranm", labels);
}
