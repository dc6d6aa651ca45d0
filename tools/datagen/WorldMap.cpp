// The world map screen's files: the map "/Field/Chizu/CHIZU1_00.mpd" (in the folder itself and in
// the English and Chinese folders, with its title in the folder's language), drawn from the main
// board's own layout so that the players' markers stand on their squares; its backdrop
// "/Field/Chizu/bg/bg_00.mpd", a small repeating pattern; and the sprites "CHIZU1_00.spranm": the
// four scroll arrows (sequences 3-6: up, down, left, right) and the final boss (sequence 7).
//
// The screen marks a board square (c, r) 3.15 c - 50 and 3.15 r - 24 layout units from the screen's
// centre with the map scrolled to (157, 180), so the square's spot on the picture is at
// (3.15 c + 110, 3.15 r + 96), the marker's corner; the marker is 16 units wide.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"
#include "MainBoard.h"

#include <string>

namespace WorldMapLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr int kCell = 16, kCells = 40, kSize = kCell * kCells;
constexpr int kMarkHalf = 8;

int Spot(int v, int offset) {
    return 315 * v / 100 + offset + kMarkHalf;
}

Canvas MapPicture(const BoardLayout& board, const std::string& title) {
    Canvas c(kSize, kSize);
    const Rgba sea{30, 70, 140, 255}, wave{44, 90, 165, 255};
    c.Fill(0, 0, kSize, kSize, sea);
    for (int y = 6; y < kSize; y += 12)
        for (int x = (y / 12) % 2 * 6; x < kSize; x += 24)
            c.Fill(x, y, 5, 1, wave);
    // Land around every road and square, then the roads, then the squares in their area's colour.
    const Rgba land{92, 142, 70, 255}, shore{70, 112, 56, 255}, road{232, 218, 172, 255};
    for (int pass = 0; pass < 4; ++pass)
        for (int r = 0; r < board.Rows(); ++r)
            for (int col = 0; col < board.Columns(); ++col) {
                const BoardLayout::Point p{col, r};
                const BoardLayout::Role role = board.RoleAt(p);
                if (role == BoardLayout::Empty) continue;
                const int x = Spot(col, 110), y = Spot(r, 96);
                if (pass == 0)
                    c.Disc(2 * x, 2 * y, 16, shore);
                else if (pass == 1)
                    c.Disc(2 * x, 2 * y, 13, land);
                else if (pass == 2 && role != BoardLayout::Square)
                    c.Fill(x - 1, y - 1, 3, 3, road);
                else if (pass == 3 && role == BoardLayout::Square)
                    c.Fill(x - 2, y - 2, 4, 4, Hue(board.NetAt(p) < 0 ? 7 : board.NetAt(p)));
            }
    // The castle, the neutral middle of the world.
    const int cx = Spot(66, 110), cy = Spot(60, 96);
    c.Fill(cx - 6, cy - 4, 12, 8, {235, 235, 240, 255});
    for (int k = -6; k <= 4; k += 5)
        c.Fill(cx + k, cy - 8, 2, 4, {235, 235, 240, 255});
    c.Frame(cx - 6, cy - 4, 12, 8, {60, 60, 80, 255});
    // The title in the folder's language, in the sea of the bottom right corner.
    c.Fill(430, 600, 200, 28, {20, 20, 40, 200});
    CentredText(c, 430, 600, 200, 28, title, {255, 240, 200, 255}, 20);
    return c;
}

Bytes Backdrop() {
    Canvas c(4 * kCell, 4 * kCell);
    c.Fill(0, 0, 4 * kCell, 4 * kCell, {16, 22, 46, 255});
    for (int k = 0; k < 4 * kCell; k += 8)
        c.Fill(k, k, 4, 4, {28, 38, 72, 255});
    return PictureBackground(c, kCell, kLayoutScale);
}

Bytes Sprites() {
    Sheet sheet;
    const Rgba arrow{255, 220, 80, 255};
    const auto triangle = [arrow](int direction) {
        return [arrow, direction](Canvas& c, int l, int t) {
            for (int j = 0; j < 12; ++j) {
                const int half = (direction == 0 || direction == 2) ? j / 2 + 1 : (11 - j) / 2 + 1;
                if (direction < 2)
                    c.Fill(l + 8 - half, t + 2 + j, 2 * half, 1, arrow);
                else
                    c.Fill(l + 2 + j, t + 8 - half, 1, 2 * half, arrow);
            }
        };
    };
    // Up, down, left, right: a picture of 16 x 16 whose corner is the sprite's position.
    for (int d = 0; d < 4; ++d) {
        const std::uint32_t part = sheet.AddPart(16, 16, triangle(d));
        sheet.AddFrame(std::uint32_t(3 + d), sheet.AddGroup({sheet.AddSprite(part, 0, 0)}), 20);
        sheet.AddFrame(std::uint32_t(3 + d),
                       sheet.AddGroup({sheet.AddSprite(part,
                                                       d == 2   ? -2
                                                       : d == 3 ? 2
                                                                : 0,
                                                       d == 0   ? -2
                                                       : d == 1 ? 2
                                                                : 0)}),
                       20);
    }
    // The final boss: a dark crowned head, breathing.
    for (int k = 0; k < 2; ++k)
        sheet.AddPictureFrame(
            7, 20, 20,
            [k](Canvas& c, int l, int t) {
                c.Disc(2 * l + 20, 2 * t + 22, 15 + k, {120, 30, 140, 255});
                c.Fill(l + 5, t + 2, 10, 4, {240, 200, 40, 255});
                c.Fill(l + 6, t + 9, 3, 2, {255, 60, 60, 255});
                c.Fill(l + 11, t + 9, 3, 2, {255, 60, 60, 255});
            },
            24);
    return sheet.Write();
}

} // namespace WorldMapLocal

MASU_DATAGEN(WorldMap) {
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    const DataGen::BoardLayout board = DataGen::MainBoardLayout();
    for (const DataGen::Language& language : DataGen::kLanguages) {
        if (std::string(language.code) == "ko") continue; // never selected
        const std::string title = texts.Words({0, "World Map", "ワールドマップ"}, language);
        ctx.Write(std::string("/Field/Chizu/") + language.folder + "CHIZU1_00.mpd",
                  DataGen::EventArt::PictureBackground(WorldMapLocal::MapPicture(board, title),
                                                       WorldMapLocal::kCell, DataGen::kLayoutScale));
    }
    ctx.Write("/Field/Chizu/bg/bg_00.mpd", WorldMapLocal::Backdrop());
    ctx.Write("/Field/Chizu/CHIZU1_00.spranm", WorldMapLocal::Sprites());
}
