// The travelling blacksmith's sheet "N_O_20.spranm" (and "H_N_O_20.spranm") in EV31PI, sequences
// 0-3, all looped by the scene: 0 talking and 1 still with his normal face, 2 talking and 3 still
// with a sad face. Every picture is a burly smith with a hammer, labelled with his name and the
// sequence number.
#include "DataGen.h"
#include "EventArt.h"

#include <string>

namespace TravellerBlacksmithLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr int kWidth = 64, kHeight = 96;
constexpr Rgba kApron{110, 75, 45, 255}, kHair{60, 40, 30, 255}, kIron{150, 155, 165, 255},
    kHandle{140, 100, 60, 255}, kInk{30, 24, 30, 255}, kLabel{255, 255, 255, 255};

// The smith with his mouth as asked; a sad face droops his brows and bows his head.
Sheet::Draw Smith(int sequence, bool mouthOpen, bool sad) {
    return [sequence, mouthOpen, sad](Canvas& c, int l, int t) {
        Figure(c, l + 8, t + 10, kWidth - 16, kHeight - 26, {kApron, kHair}, sad ? 3 : 0, mouthOpen,
               sad ? 0 : 4);
        if (sad) {
            c.Fill(l + 24, t + 16, 6, 1, kInk);
            c.Fill(l + 35, t + 16, 6, 1, kInk);
        }
        // The hammer in his right hand.
        c.Fill(l + 52, t + 34, 3, 22, kHandle);
        c.Fill(l + 47, t + 30, 13, 6, kIron);
        // His plate on his chest: his feet stand behind the message window.
        CentredText(c, l + 8, t + 38, kWidth - 16, 12, "Grit " + std::to_string(sequence), kLabel);
    };
}

Bytes BlacksmithSheet() {
    Sheet s;
    for (int sequence = 0; sequence < 4; ++sequence) {
        const bool sad = sequence >= 2;
        if (sequence % 2 == 0) {
            // Talking: the mouth opens and shuts.
            s.AddPictureFrame(static_cast<std::uint32_t>(sequence), kWidth, kHeight,
                              Smith(sequence, true, sad), 8);
            s.AddPictureFrame(static_cast<std::uint32_t>(sequence), kWidth, kHeight,
                              Smith(sequence, false, sad), 8);
        } else {
            s.AddPictureFrame(static_cast<std::uint32_t>(sequence), kWidth, kHeight,
                              Smith(sequence, false, sad), 60);
        }
    }
    return s.Write();
}

} // namespace TravellerBlacksmithLocal

MASU_DATAGEN(TravellerBlacksmith) {
    const DataGen::Bytes sheet = TravellerBlacksmithLocal::BlacksmithSheet();
    ctx.Write("/Event/EV/EV31PI/N_O_20.spranm", sheet);
    ctx.Write("/Event/EV/EV31PI/H_N_O_20.spranm", sheet);
}
