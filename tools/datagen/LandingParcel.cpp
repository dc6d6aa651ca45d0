// The mysterious man's sheet "/Event/EV/EV35PI/N_O_17.spranm" (and its "H_" variant):
// 0 still, 1 a step forward, 2 idle, 3 taking out the parcel, 4 holding it out, 5 putting it away,
// 6 a step back, 7 noticing the carrier, 8 taking the parcel, 9 waiting, 10 waiting with the parcel,
// 11 turning to leave, 12 walking off. Sequences 1, 3, 5, 6, 7, 8 and 11 are played once and end;
// the others loop. Every picture carries its name and sequence number.
#include "DataGen.h"
#include "EventArt.h"

#include <string>
#include <vector>

namespace LandingParcelLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kParcel{170, 120, 60, 255};

// The man, his label (name and sequence number) across his chest, the parcel in his hands when
// parcel is set, his arms in pose arms.
Sheet::Draw Man(std::string label, bool mouthOpen, int arms, bool parcel) {
    return [label = std::move(label), mouthOpen, arms, parcel](Canvas& c, int l, int t) {
        const Look look{{40, 40, 50, 255}, {20, 20, 24, 255}};
        Figure(c, l + 8, t, 56, 88, look, 0, mouthOpen, arms);
        if (parcel) c.Fill(l + 26, t + 46, 20, 14, kParcel);
        CentredText(c, l, t + 46, 72, 14, label, kWhite);
    };
}

Bytes ManSheet() {
    struct Row {
        int frames;
        bool parcel;
        std::uint32_t time;
    };
    // Per sequence: its frame count, whether the parcel shows, and the ticks per frame.
    const std::vector<Row> rows{
        {2, false, 20}, {3, false, 6}, {2, false, 12}, {3, true, 6},  {2, true, 12},
        {3, false, 6},  {3, false, 6}, {3, false, 6},  {3, true, 6},  {2, false, 10},
        {2, true, 10},  {3, false, 6}, {2, false, 8},
    };
    Sheet s;
    for (std::size_t sequence = 0; sequence < rows.size(); ++sequence) {
        const Row& row = rows[sequence];
        for (int frame = 0; frame < row.frames; ++frame)
            s.AddPictureFrame(static_cast<std::uint32_t>(sequence), 72, 104,
                              Man("Man " + std::to_string(sequence), frame % 2 == 1, frame * 2, row.parcel),
                              row.time);
    }
    return s.Write();
}

} // namespace LandingParcelLocal

MASU_DATAGEN(LandingParcel) {
    using namespace LandingParcelLocal;
    const Bytes man = ManSheet();
    for (const char* prefix : {"", "H_"})
        ctx.Write(std::string("/Event/EV/EV35PI/") + prefix + "N_O_17.spranm", man);
}
