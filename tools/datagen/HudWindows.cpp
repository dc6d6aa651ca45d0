// Placeholder frames of the board's two HUD windows, in "/Field/TXD/" and every language folder:
// "StatusWin.txd", the status panel across the top of the board as four cells drawn side by side
// (parts 0-3, 240 x 192 each, one panel of 960 x 192 when joined), and "WeekWin.txd", the calendar
// panel at the right (part 0, 288 x 192). A dark panel with a light border. The status panel is painted
// in the top 144 rows of its cells only and the rest stays clear: the turn's command window opens at the
// panel's lower edge, inside the cells' height, and the panel is drawn after the windows.
#include "Canvas.h"
#include "DataGen.h"

#include <stdexcept>
#include <string>

namespace HudWindowsLocal {

using namespace DataGen;

constexpr Rgba kPanel{24, 40, 72, 224};
constexpr Rgba kBorder{200, 212, 236, 255};
constexpr Rgba kMark{120, 150, 200, 255};
constexpr int kBorderWidth = 4;

// One cell of a panel: the fill, the top and bottom border, and the side borders where the cell
// ends the panel.
void PanelCell(Canvas& canvas, int x, int y, int w, int h, bool leftEnd, bool rightEnd) {
    canvas.Fill(x, y, w, h, kPanel);
    canvas.Fill(x, y, w, kBorderWidth, kBorder);
    canvas.Fill(x, y + h - kBorderWidth, w, kBorderWidth, kBorder);
    if (leftEnd) canvas.Fill(x, y, kBorderWidth, h, kBorder);
    if (rightEnd) canvas.Fill(x + w - kBorderWidth, y, kBorderWidth, h, kBorder);
    // An inner line along the top and bottom borders, unbroken where the cells join.
    canvas.Fill(x + (leftEnd ? 10 : 0), y + 10, w - (leftEnd ? 10 : 0) - (rightEnd ? 10 : 0), 2, kMark);
    canvas.Fill(x + (leftEnd ? 10 : 0), y + h - 12, w - (leftEnd ? 10 : 0) - (rightEnd ? 10 : 0), 2, kMark);
}

Bytes Panel(std::uint32_t imageWidth, int cells, int cellWidth, int cellHeight, int paintedHeight) {
    Canvas canvas(imageWidth, 256);
    Atlas atlas(imageWidth);
    for (int i = 0; i < cells; ++i) {
        const auto [x, y] = atlas.Place(cellWidth, cellHeight);
        PanelCell(canvas, x, y, cellWidth, paintedHeight, i == 0, i == cells - 1);
    }
    if (atlas.Bottom() > static_cast<int>(canvas.Height()))
        throw std::runtime_error("HUD window cells do not fit their image");
    return TextureDictionary(canvas.Image(), atlas.Parts(canvas.Height()));
}

} // namespace HudWindowsLocal

MASU_DATAGEN(HudWindows) {
    const DataGen::Bytes status = HudWindowsLocal::Panel(1024, 4, 240, 192, 144);
    const DataGen::Bytes week = HudWindowsLocal::Panel(512, 1, 288, 192, 192);
    for (const char* folder : {"", "en/", "zh_Hans/", "zh_Hant/", "ko/"}) {
        ctx.Write(std::string("/Field/TXD/") + folder + "StatusWin.txd", status);
        ctx.Write(std::string("/Field/TXD/") + folder + "WeekWin.txd", week);
    }
}
