// The files of the pudding president's scene under "/Event/EV/EV38PI/", each with its "H_" variant:
// "N_O_27.spranm": 0 the president walking, 1 halting, 2 bowing, 3 waiting, 4 rising, 5 (unused,
// a still), 6 holding up a pudding, 7 speaking, 8 a pudding. The bow, the rise and the offer play
// once and end (the offer lasts well past the scene's 26-frame wait); the others loop. Every picture
// carries its name and sequence number.
#include "DataGen.h"
#include "EventArt.h"

#include <string>
#include <vector>

namespace LandingPuddingLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kCaramel{150, 85, 30, 255};
constexpr Rgba kCustard{250, 215, 110, 255};

// A president's picture: his figure in the pose, a pudding in his hand when holding is set, and his
// label (name and sequence number) across his chest: his feet stand behind the message window.
Sheet::Draw President(int sequence, int bow, bool mouthOpen, int arms, bool holding) {
    const Look look{{90, 60, 130, 255}, {250, 215, 110, 255}};
    return [=](Canvas& c, int l, int t) {
        Figure(c, l + 8, t, 56, 88, look, bow, mouthOpen, arms);
        if (holding) {
            c.Fill(l + 48, t + 14, 16, 10, kCustard);
            c.Fill(l + 48, t + 14, 16, 3, kCaramel);
        }
        CentredText(c, l, t + 46, 72, 14, "President " + std::to_string(sequence), kWhite);
    };
}

Bytes PuddingSheet() {
    Sheet s;
    const auto frames = [&s](std::uint32_t sequence, const std::vector<Sheet::Draw>& pictures, std::uint32_t time) {
        for (const Sheet::Draw& draw : pictures)
            s.AddPictureFrame(sequence, 72, 104, draw, time);
    };
    frames(0, {President(0, 0, false, 0, false), President(0, 0, false, 2, false)}, 8);
    frames(1, {President(1, 0, false, 0, false)}, 20);
    frames(2, {President(2, 4, false, 0, false), President(2, 8, false, 0, false), President(2, 12, false, 0, false)},
           6);
    frames(3, {President(3, 0, false, 0, false), President(3, 0, false, 1, false)}, 24);
    frames(4, {President(4, 8, false, 0, false), President(4, 4, false, 0, false), President(4, 0, false, 0, false)},
           6);
    frames(5, {President(5, 0, false, 0, false)}, 30);
    frames(6, {President(6, 0, false, 4, true), President(6, 0, true, 6, true), President(6, 0, false, 6, true),
               President(6, 0, true, 4, true)},
           10);
    frames(7, {President(7, 0, true, 2, false), President(7, 0, false, 2, false)}, 8);
    // The pudding: a small custard block with its caramel top, labelled below.
    const Sheet::Draw pudding = [](Canvas& c, int l, int t) {
        c.Fill(l + 4, t + 4, 24, 16, kCustard);
        c.Fill(l + 4, t + 4, 24, 5, kCaramel);
        c.Frame(l + 4, t + 4, 24, 16, {90, 50, 20, 255});
        CentredText(c, l, t + 22, 32, 10, "Pudding 8", kWhite);
    };
    s.AddPictureFrame(8, 32, 32, pudding, 30);
    return s.Write();
}

} // namespace LandingPuddingLocal

MASU_DATAGEN(LandingPudding) {
    using namespace LandingPuddingLocal;
    const Bytes sheet = PuddingSheet();
    for (const char* prefix : {"", "H_"})
        ctx.Write(std::string("/Event/EV/EV38PI/") + prefix + "N_O_27.spranm", sheet);
}
