// Placeholder texture dictionaries of the 2D glyph services: the four controller glyph sets, the key
// icons, the mark glyphs, the cut-out pieces, the HP gauge and the network plates. Plain shapes in
// distinct colours, each part numbered where it has room, so a misplaced part is easy to spot.
#include "Canvas.h"
#include "DataGen.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

using namespace DataGen;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{16, 16, 20, 255};
constexpr Rgba kGrey{128, 128, 136, 255};
constexpr std::array<const char*, 4> kLanguageFolders = {"en/", "zh_Hans/", "zh_Hant/", "ko/"};

Rgba Hue(int n) {
    static constexpr std::array<Rgba, 8> hues = {
        Rgba{220, 60, 60, 255},  Rgba{60, 170, 70, 255},  Rgba{60, 110, 220, 255}, Rgba{230, 190, 40, 255},
        Rgba{180, 80, 200, 255}, Rgba{40, 180, 190, 255}, Rgba{230, 130, 40, 255}, Rgba{150, 150, 160, 255}};
    return hues[static_cast<std::size_t>(n) % hues.size()];
}

// Writes the dictionary of an atlas whose parts have been drawn on the canvas.
Bytes Dictionary(const Canvas& canvas, const Atlas& atlas, const std::int32_t* convertInfo = nullptr) {
    if (atlas.Bottom() > static_cast<int>(canvas.Height()))
        throw std::runtime_error("placeholder parts do not fit their image");
    return TextureDictionary(canvas.Image(), atlas.Parts(canvas.Height()), nullptr, convertInfo);
}

// A numbered box: the part's number centred in white on a coloured fill with a dark edge.
void NumberedBox(Canvas& c, int x, int y, int w, int h, int number, Rgba fill, int scale = 1) {
    c.Fill(x, y, w, h, fill);
    c.Frame(x, y, w, h, kBlack);
    const int nw = Canvas::NumberWidth(number, scale);
    c.Number(x + (w - nw) / 2, y + (h - 5 * scale) / 2, number, scale, kWhite);
}

// Controller families: body colour and the colours of the four face buttons.
struct PadStyle {
    const char* file;
    Rgba body;
    std::array<Rgba, 4> face;
};

// One button glyph of a set: slot 0-19 of the set, drawn in a size x size box.
void PadButton(Canvas& c, int x, int y, int size, int slot, const PadStyle& style) {
    const int s2 = size * 2;
    if (slot < 4) { // face buttons
        c.Disc(x * 2 + size, y * 2 + size, size - 1, kBlack);
        c.Disc(x * 2 + size, y * 2 + size, size - 3, style.face[static_cast<std::size_t>(slot)]);
    } else if (slot < 6) { // shoulder buttons
        c.Fill(x, y + size / 4, size, size / 2, kBlack);
        c.Fill(x + 1, y + size / 4 + 1, size - 2, size / 2 - 2, style.body);
    } else if (slot == 10 || slot == 11) { // start and select
        c.Fill(x + size / 4, y + size / 3, size / 2, size / 3, kGrey);
    } else if (slot >= 12 && slot < 16) { // directions: cross with the pressed arm lit
        const int t = size / 3;
        c.Fill(x + t, y, t, size, kGrey);
        c.Fill(x, y + t, size, t, kGrey);
        const int arm = slot - 12; // 0 up, 1 down, 2 left, 3 right
        const int ax = arm == 2 ? 0 : arm == 3 ? 2 * t : t;
        const int ay = arm == 0 ? 0 : arm == 1 ? 2 * t : t;
        c.Fill(x + ax, y + ay, t, t, kWhite);
    } else {
        c.Frame(x, y, size, size, style.body);
    }
    (void)s2;
    c.Number(x + 1, y + size - 6, slot, 1, kBlack);
}

void WritePad(const Context& ctx, const PadStyle& style) {
    Canvas canvas(512, 512);
    Atlas atlas(512);
    for (int n = 0; n < 70; ++n) {
        int w = 32, h = 32;
        if (n == 2)
            w = 64, h = 40;
        else if (n >= 5 && n <= 24)
            w = h = 24;
        else if (n >= 25 && n <= 44)
            w = h = 36;
        else if (n >= 45 && n <= 64)
            w = h = 48;
        else if (n == 65)
            w = 12, h = 24;
        else if (n >= 66)
            w = 48, h = 24;
        const auto [x, y] = atlas.Place(w, h);
        if (n == 2) { // the controller: body, grips and two face buttons
            canvas.Fill(x + 8, y + 4, 48, 24, style.body);
            canvas.Fill(x, y + 12, 16, 28, style.body);
            canvas.Fill(x + 48, y + 12, 16, 28, style.body);
            canvas.Disc((x + 46) * 2, (y + 14) * 2, 6, style.face[0]);
            canvas.Disc((x + 52) * 2, (y + 10) * 2, 6, style.face[1]);
            canvas.Fill(x + 12, y + 12, 8, 3, kBlack);
            canvas.Fill(x + 14, y + 10, 3, 8, kBlack);
        } else if (n < 5) {
            NumberedBox(canvas, x, y, w, h, n, style.body, 2);
        } else if (n <= 64) {
            PadButton(canvas, x, y, w, (n - 5) % 20, style);
        } else if (n == 65) { // the separator of a combined glyph
            for (int j = 0; j < h; ++j)
                canvas.Fill(x + (h - 1 - j) * w / h, y + j, 2, 1, kWhite);
        } else { // fast-forward marks: two or three arrows
            const int arrows = n == 67 ? 3 : 2;
            for (int a = 0; a < arrows; ++a)
                for (int j = 0; j < h; ++j) {
                    const int len = (j < h / 2 ? j : h - 1 - j) * 12 / h;
                    canvas.Fill(x + a * 14, y + j, len + 1, 1, n >= 68 ? kGrey : kWhite);
                }
        }
    }
    ctx.Write(std::string("/Field/TXD/") + style.file, Dictionary(canvas, atlas));
}

void WriteKeyIcons(const Context& ctx) {
    Canvas canvas(1024, 256);
    Atlas atlas(1024);
    for (int n = 0; n < 150; ++n) {
        if (n == 144) { // the keyboard picture
            const auto [x, y] = atlas.Place(64, 36);
            canvas.Fill(x, y, 64, 36, kGrey);
            canvas.Frame(x, y, 64, 36, kBlack);
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 7; ++k)
                    canvas.Fill(x + 4 + k * 8, y + 5 + r * 9, 6, 6, kWhite);
            continue;
        }
        const auto [x, y] = atlas.Place(36, 36);
        canvas.Fill(x, y, 36, 36, kBlack);
        canvas.Fill(x + 2, y + 2, 32, 30, n == 133 ? Rgba{200, 40, 40, 255} : Rgba{232, 232, 236, 255});
        if (n != 133) canvas.Number(x + (36 - Canvas::NumberWidth(n, 2)) / 2, y + 12, n, 2, kBlack);
    }
    ctx.Write("/Keyboard/icon_keyboard.txd", Dictionary(canvas, atlas));
}

// Mark glyphs: 12 x 12 pixel art shown at three times its size. The first eight are cursor
// arrows; the player icons (8 and up) carry the player colour.
Bytes MarkDictionary() {
    Canvas canvas(256, 256);
    Atlas atlas(256);
    for (int n = 0; n < 256; ++n) {
        const auto [x, y] = atlas.Place(12, 12);
        if (n < 4) {
            canvas.Arrow(x + 1, y + 1, 10, 10, n % 2 == 0, Hue(3));
        } else {
            NumberedBox(canvas, x, y, 12, 12, n, Hue(n < 168 ? n : (n - 168) / 8));
        }
    }
    static const std::int32_t third = 1;
    return Dictionary(canvas, atlas, &third);
}

// Cut-out pieces: 0 down arrow, 1 up arrow, the rest numbered boxes; 8 x 8 pixel art.
Bytes CutDictionary() {
    Canvas canvas(128, 32);
    Atlas atlas(128);
    for (int n = 0; n < 24; ++n) {
        const auto [x, y] = atlas.Place(8, 8);
        if (n < 2)
            canvas.Arrow(x, y + 1, 8, 6, n == 0, kWhite);
        else
            NumberedBox(canvas, x, y, 8, 8, n % 10, Hue(n));
    }
    static const std::int32_t third = 1;
    return Dictionary(canvas, atlas, &third);
}

// HP gauge: per style a dark trough (part 2 × style) and a frame drawn over the fill (part 2 × style + 1).
Bytes GaugeDictionary() {
    Canvas canvas(512, 64);
    Atlas atlas(512);
    for (int style = 0; style < 2; ++style) {
        const int length = style == 0 ? 216 : 264;
        const auto [bx, by] = atlas.Place(length + 4, 11);
        canvas.Fill(bx, by, length + 4, 11, Rgba{24, 24, 32, 255});
        const auto [fx, fy] = atlas.Place(length + 6, 13);
        canvas.Frame(fx, fy, length + 6, 13, Rgba{220, 220, 228, 255}, 2);
    }
    return Dictionary(canvas, atlas);
}

// Network plates: 0 AutoSaving, 1 Connecting, 2 a dot, 3 confirmed, 4 badge back, 5 computer,
// 6-10 controller badges.
Bytes NetDictionary() {
    Canvas canvas(512, 128);
    Atlas atlas(512);
    const auto plate = [&](int w, Rgba c) {
        const auto [x, y] = atlas.Place(w, 40);
        canvas.Fill(x, y, w, 40, Rgba{20, 24, 40, 220});
        canvas.Frame(x, y, w, 40, c, 2);
        for (int k = 0; k < 5; ++k)
            canvas.Fill(x + 14 + k * 22, y + 14, 16, 12, c);
    };
    plate(200, Hue(1));
    plate(180, Hue(2));
    {
        const auto [x, y] = atlas.Place(8, 8);
        canvas.Disc(x * 2 + 8, y * 2 + 8, 7, kWhite);
    }
    {
        const auto [x, y] = atlas.Place(24, 24);
        canvas.Disc(x * 2 + 24, y * 2 + 24, 23, Hue(1));
        for (int k = 0; k < 8; ++k)
            canvas.Fill(x + 5 + k, y + 12 + (k < 4 ? k : 7 - k), 2, 2, kWhite);
    }
    {
        const auto [x, y] = atlas.Place(36, 36);
        canvas.Disc(x * 2 + 36, y * 2 + 36, 35, Rgba{40, 40, 52, 230});
    }
    for (int n = 5; n <= 10; ++n) {
        const auto [x, y] = atlas.Place(28, 20);
        NumberedBox(canvas, x, y, 28, 20, n, n == 5 ? kGrey : Hue(n), 2);
    }
    return Dictionary(canvas, atlas);
}

} // namespace

MASU_DATAGEN(PadGlyphs) {
    const std::array<PadStyle, 4> styles = {
        PadStyle{"ui_xbox_pad.txd", Rgba{70, 70, 78, 255}, {Hue(1), Hue(0), Hue(2), Hue(3)}},
        PadStyle{"ui_ps4_pad.txd", Rgba{40, 50, 90, 255}, {Hue(2), Hue(0), Hue(5), Hue(4)}},
        PadStyle{"ui_ps5_pad.txd", Rgba{230, 230, 236, 255}, {Hue(2), Hue(0), Hue(5), Hue(4)}},
        PadStyle{"ui_switch_pad.txd", Rgba{200, 40, 40, 255}, {Hue(7), Hue(7), Hue(7), Hue(7)}}};
    for (const PadStyle& style : styles)
        WritePad(ctx, style);
    WriteKeyIcons(ctx);
}

MASU_DATAGEN(MarkGlyphs) {
    const Bytes marks = MarkDictionary();
    const Bytes net = NetDictionary();
    ctx.Write("/Field/TXD/MARK_00.txd", marks);
    ctx.Write("/Field/TXD/net.txd", net);
    for (const char* folder : kLanguageFolders) {
        ctx.Write(std::string("/Field/TXD/") + folder + "MARK_00.txd", marks);
        ctx.Write(std::string("/Field/TXD/") + folder + "net.txd", net);
    }
    ctx.Write("/Field/TXD/F_00_FD_07.txd", CutDictionary());
    ctx.Write("/Field/TXD/guarge.txd", GaugeDictionary());
}
