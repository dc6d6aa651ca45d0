// The character grid's cursor sheet "/Title/nameinpi_00.spranm" (one file for every language):
// sequence 0 frames one character cell, sequences 1 and 2 frame the menu column's entries in their
// two widths. Each blinks between a bright and a dim frame.
#include "DataGen.h"
#include "EventArt.h"

#include <array>
#include <cstdint>

namespace NameEntryLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

Sheet::Draw CursorBox(int w, int h, Rgba colour) {
    return [w, h, colour](Canvas& c, int l, int t) {
        c.Fill(l, t, w, h, {colour.r, colour.g, colour.b, 60});
        c.Frame(l, t, w, h, colour, 2);
    };
}

} // namespace NameEntryLocal

MASU_DATAGEN(NameEntry) {
    struct Box {
        int w, h;
    };
    // Sizes in sprite units: a cell is 16 wide, the set items and Back/Done are wider.
    constexpr std::array<Box, 3> boxes = {Box{18, 18}, Box{44, 18}, Box{56, 18}};
    DataGen::EventArt::Sheet s;
    for (std::uint32_t id = 0; id < boxes.size(); ++id) {
        const Box b = boxes[id];
        s.AddPictureFrame(id, b.w, b.h, NameEntryLocal::CursorBox(b.w, b.h, {255, 230, 90, 255}), 16);
        s.AddPictureFrame(id, b.w, b.h, NameEntryLocal::CursorBox(b.w, b.h, {180, 150, 60, 255}), 16);
    }
    ctx.Write("/Title/nameinpi_00.spranm", s.Write());
}
