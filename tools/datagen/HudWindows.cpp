// Placeholder frames of the board's two HUD windows, in "/Field/TXD/" and every language folder:
// "StatusWin.txd", the status panel across the top of the board as four cells drawn side by side
// (parts 0-3, 240 x 192 each, one panel of 960 x 192 when joined), and "WeekWin.txd", the calendar
// panel at the right (part 0, 288 x 192). A light, opaque panel with a dark border: the windows write
// their texts dark (the outlined plain colour draws as a dark red-brown), so they read on it. The status panel is painted
// in the top 144 rows of its cells only and the rest stays clear: the turn's command window opens at the
// panel's lower edge, inside the cells' height, and the panel is drawn after the windows. Its lower row
// names the four stats beside the numbers the window writes there, where Help Mode's pointer shows them.
#include "Canvas.h"
#include "DataGen.h"
#include "Lettering.h"

#include <span>
#include <stdexcept>
#include <string>

namespace HudWindowsLocal {

using namespace DataGen;

constexpr Rgba kPanel{238, 228, 204, 255};
constexpr Rgba kBorder{92, 62, 40, 255};
constexpr Rgba kMark{170, 140, 104, 255};
constexpr int kBorderWidth = 4;

// A label of the panel: its word and the middle of its box, from the panel's left-top corner.
struct Label {
    const char* word;
    int x, y;
};

// The stats' labels of the status panel: left of the AT, DF, MG and SP numbers of its lower row (the
// window draws that row 72 to 120 pixels below the panel's top), each under the pointer's place.
constexpr Label kStatLabels[] = {{"AT", 72, 96}, {"DF", 216, 96}, {"MG", 360, 96}, {"SP", 504, 96}};

// The whole panel: the fill, the border, an inner line along the top and bottom borders, the labels.
Canvas PanelPicture(int w, int h, std::span<const Label> labels) {
    Canvas canvas(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    canvas.Fill(0, 0, w, h, kPanel);
    canvas.Frame(0, 0, w, h, kBorder, kBorderWidth);
    canvas.Fill(10, 10, w - 20, 2, kMark);
    canvas.Fill(10, h - 12, w - 20, 2, kMark);
    for (const Label& label : labels)
        Lettering::Instance().Draw(canvas, label.x - 22, label.y - 18, 44, 36, label.word,
                                   {kBorder, {0, 0, 0, 0}, 28, false});
    return canvas;
}

// The panel cut into cells that are drawn side by side; each cell is painted in its top paintedHeight
// rows.
Bytes Panel(std::uint32_t imageWidth, int cells, int cellWidth, int cellHeight, int paintedHeight,
            std::span<const Label> labels = {}) {
    const Canvas panel = PanelPicture(cells * cellWidth, paintedHeight, labels);
    Canvas canvas(imageWidth, 256);
    Atlas atlas(imageWidth);
    for (int i = 0; i < cells; ++i) {
        const auto [x, y] = atlas.Place(cellWidth, cellHeight);
        for (int row = 0; row < paintedHeight; ++row)
            for (int column = 0; column < cellWidth; ++column) {
                const std::size_t at = (static_cast<std::size_t>(row) * panel.Width() +
                                        static_cast<std::size_t>(i * cellWidth + column)) *
                                       4;
                const Bytes& p = panel.Pixels();
                canvas.Put(x + column, y + row, {p[at], p[at + 1], p[at + 2], p[at + 3]});
            }
    }
    if (atlas.Bottom() > static_cast<int>(canvas.Height()))
        throw std::runtime_error("HUD window cells do not fit their image");
    return TextureDictionary(canvas.Image(), atlas.Parts(canvas.Height()));
}

} // namespace HudWindowsLocal

MASU_DATAGEN(HudWindows) {
    const DataGen::Bytes status =
        HudWindowsLocal::Panel(1024, 4, 240, 192, 144, HudWindowsLocal::kStatLabels);
    const DataGen::Bytes week = HudWindowsLocal::Panel(512, 1, 288, 192, 192);
    for (const char* folder : {"", "en/", "zh_Hans/", "zh_Hant/", "ko/"}) {
        ctx.Write(std::string("/Field/TXD/") + folder + "StatusWin.txd", status);
        ctx.Write(std::string("/Field/TXD/") + folder + "WeekWin.txd", week);
    }
}
