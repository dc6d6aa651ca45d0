// The archaeologist Excavato's sheet "N_O_25.spranm" and its "H_" variant in EV32PI: sequence 0 his
// figure talking and 1 still (both looped by the scene), and his face drawn over it, played once and
// held: 2 dismayed (the player lacks the money), 3 apologetic, 4 his normal smile. Every picture is
// labelled with his name and the sequence number.
#include "DataGen.h"
#include "EventArt.h"

#include <string>

namespace TravellerArchaeologistLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kCoat{150, 120, 70, 255};
constexpr Rgba kHat{110, 85, 45, 255};
constexpr Rgba kInk{20, 20, 28, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlush{230, 120, 120, 255};
constexpr Rgba kSweat{140, 190, 250, 255};
constexpr Rgba kSpade{170, 170, 180, 255};
constexpr int kFigureW = 64, kFigureH = 112;
constexpr int kFaceW = 32, kFaceH = 20;

std::string Label(int sequence) {
    return "Excavato " + std::to_string(sequence);
}

// The archaeologist in a field coat and a wide-brimmed hat, a spade at his side.
Sheet::Draw Archaeologist(int sequence, bool mouthOpen) {
    return [sequence, mouthOpen](Canvas& c, int l, int t) {
        Figure(c, l, t, kFigureW, kFigureH, {kCoat, kHat}, 0, mouthOpen);
        c.Fill(l + 10, t + 4, kFigureW - 20, 3, kHat);
        c.Fill(l + kFigureW - 8, t + 40, 3, 56, kSpade);
        c.Fill(l + kFigureW - 11, t + 92, 9, 12, kSpade);
        CentredText(c, l + 2, t + 60, kFigureW - 4, 14, Label(sequence), kWhite);
    };
}

// His face's expression in two beats, the second the one held; label below.
enum class Face { Dismayed, Apologetic, Smile };

Sheet::Draw Expression(int sequence, Face face, bool settled) {
    return [sequence, face, settled](Canvas& c, int l, int t) {
        switch (face) {
        case Face::Dismayed:
            c.Fill(l + 4, t + 2, 6, 2, kInk);
            c.Fill(l + 22, t + 2, 6, 2, kInk);
            c.Fill(l + 12, t + 10, 8, settled ? 4 : 2, kInk);
            break;
        case Face::Apologetic:
            c.Fill(l + 4, t + 4, 6, 1, kInk);
            c.Fill(l + 22, t + 4, 6, 1, kInk);
            if (settled) c.Fill(l + 26, t, 3, 5, kSweat);
            break;
        case Face::Smile:
            c.Fill(l + 2, t + 8, 5, 3, kBlush);
            c.Fill(l + 25, t + 8, 5, 3, kBlush);
            c.Fill(l + 11, t + 11, 10, settled ? 2 : 1, kInk);
            break;
        }
        CentredText(c, l, t + 12, kFaceW, 8, Label(sequence), kWhite);
    };
}

Bytes ArchaeologistSheet() {
    Sheet s;
    s.AddPictureFrame(0, kFigureW, kFigureH, Archaeologist(0, true), 8);
    s.AddPictureFrame(0, kFigureW, kFigureH, Archaeologist(0, false), 8);
    s.AddPictureFrame(1, kFigureW, kFigureH, Archaeologist(1, false), 60);
    s.AddPictureFrame(2, kFaceW, kFaceH, Expression(2, Face::Dismayed, false), 6);
    s.AddPictureFrame(2, kFaceW, kFaceH, Expression(2, Face::Dismayed, true), 6);
    s.AddPictureFrame(3, kFaceW, kFaceH, Expression(3, Face::Apologetic, false), 6);
    s.AddPictureFrame(3, kFaceW, kFaceH, Expression(3, Face::Apologetic, true), 6);
    s.AddPictureFrame(4, kFaceW, kFaceH, Expression(4, Face::Smile, false), 6);
    s.AddPictureFrame(4, kFaceW, kFaceH, Expression(4, Face::Smile, true), 6);
    return s.Write();
}

} // namespace TravellerArchaeologistLocal

MASU_DATAGEN(TravellerArchaeologist) {
    const DataGen::Bytes sheet = TravellerArchaeologistLocal::ArchaeologistSheet();
    ctx.Write("/Event/EV/EV32PI/N_O_25.spranm", sheet);
    ctx.Write("/Event/EV/EV32PI/H_N_O_25.spranm", sheet);
}
