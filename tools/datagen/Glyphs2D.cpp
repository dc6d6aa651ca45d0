// Placeholder texture dictionaries of the 2D glyph services: the four controller glyph sets (each
// button labelled as its controller family labels it), the key icons (the caps of the keyboard's
// keys with their names), the mark glyphs, the cut-out pieces, the HP gauge and the network plates.
// Plain shapes in distinct colours, the parts without a label numbered where they have room, so a
// misplaced part is easy to spot.
#include "Canvas.h"
#include "CharacterLooks.h"
#include "DataGen.h"
#include "Lettering.h"

#include "game/rules/KeyCapTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Glyphs2DLocal {

using namespace DataGen;

// Button and key-cap labels in the generator's one lettering, at most three quarters of their box tall.
struct Labels {
    void Draw(Canvas& canvas, int x, int y, int w, int h, const std::string& text, Rgba colour) {
        Lettering::Instance().Draw(canvas, x, y, w, h, text, {colour, {0, 0, 0, 0}, h * 3 / 4, false});
    }
};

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

// Controller families: body colour, the colours of the four face buttons (glyph slots 0-3: the
// right, bottom, left and top face buttons) and the label of each of the 20 glyph slots.
struct PadStyle {
    const char* file;
    Rgba body;
    std::array<Rgba, 4> face;
    // Face buttons: white labels on coloured discs, or labels in the face colour on dark discs.
    bool symbolsInColour;
    std::array<const char*, 20> labels;
};

constexpr Rgba kDark{40, 40, 48, 255};
constexpr Rgba kLight{232, 232, 236, 255};
constexpr Rgba kCapFace{46, 46, 54, 255};

// One button glyph of a set: slot 0-19 of the set, drawn in a size x size box. Slots: 0-3 face
// buttons, 4-5 shoulders, 6-7 triggers, 8-9 stick clicks, 10 start, 11 back, 12-15 the directions
// (up, down, left, right), 16-19 the face buttons by position (up, down, right, left) as one half
// of a split controller held sideways shows them.
void PadButton(Canvas& c, Labels& text, int x, int y, int size, int slot, const PadStyle& style) {
    const std::string label = style.labels[static_cast<std::size_t>(slot)];
    if (slot < 4) {
        const Rgba face = style.face[static_cast<std::size_t>(slot)];
        c.Disc(x * 2 + size, y * 2 + size, size - 1, kBlack);
        c.Disc(x * 2 + size, y * 2 + size, size - 3, style.symbolsInColour ? kDark : face);
        text.Draw(c, x + 2, y + 2, size - 4, size - 4, label, style.symbolsInColour ? face : kWhite);
    } else if (slot < 8) { // shoulders and triggers: a rounded plate
        const int top = slot < 6 ? size / 5 : 0, h = slot < 6 ? size * 3 / 5 : size;
        c.Fill(x + 1, y + top, size - 2, h, kBlack);
        c.Fill(x + 2, y + top + 1, size - 4, h - 2, style.body);
        text.Draw(c, x + 2, y + top + 1, size - 4, h - 2, label, kWhite);
    } else if (slot < 10) { // stick clicks
        c.Disc(x * 2 + size, y * 2 + size, size - 1, kBlack);
        c.Disc(x * 2 + size, y * 2 + size, size - 3, kGrey);
        text.Draw(c, x + 3, y + 3, size - 6, size - 6, label, kWhite);
    } else if (slot < 12) { // start and back: a small plate
        c.Fill(x, y + size / 5, size, size * 3 / 5, kBlack);
        c.Fill(x + 1, y + size / 5 + 1, size - 2, size * 3 / 5 - 2, kGrey);
        text.Draw(c, x + 1, y + size / 5 + 1, size - 2, size * 3 / 5 - 2, label, kWhite);
    } else if (slot < 16) { // directions: the cross with the pressed arm lit
        const int t = size / 3;
        c.Fill(x + t - 1, y, t + 2, size, kBlack);
        c.Fill(x, y + t - 1, size, t + 2, kBlack);
        c.Fill(x + t, y + 1, t, size - 2, kGrey);
        c.Fill(x + 1, y + t, size - 2, t, kGrey);
        const int arm = slot - 12; // 0 up, 1 down, 2 left, 3 right
        const int ax = arm == 2 ? 1 : arm == 3 ? 2 * t : t;
        const int ay = arm == 0 ? 1 : arm == 1 ? 2 * t : t;
        c.Fill(x + ax, y + ay, t - 1, t - 1, kWhite);
    } else { // four face buttons in a diamond, the one of the slot lit
        const int r = size / 6, mid = size / 2;
        const std::array<std::pair<int, int>, 4> at = {
            std::pair{mid, r + 1}, {mid, size - r - 1}, {size - r - 1, mid}, {r + 1, mid}};
        for (int k = 0; k < 4; ++k) {
            const auto [dx, dy] = at[static_cast<std::size_t>(k)];
            c.Disc((x + dx) * 2, (y + dy) * 2, 2 * r, kBlack);
            c.Disc((x + dx) * 2, (y + dy) * 2, 2 * r - 2, k == slot - 16 ? kWhite : kGrey);
        }
    }
}

// Sizes of the three glyph sets, chosen so that the keyboard's 36-pixel key caps, which the glyph
// layer draws in place of a set's glyph at 0.85, 1 and 1.2 and moves by (6, 8), (14, 14) and
// (0, 0), sit in the same box as the controllers' glyphs; the second set is also the size of the
// cut-out pieces that stand for its glyphs.
constexpr int kFirstSet = 42, kSecondSet = 64, kThirdSet = 44;

void WritePad(const Context& ctx, Labels& text, const PadStyle& style) {
    Canvas canvas(1024, 512);
    Atlas atlas(1024);
    for (int n = 0; n < 70; ++n) {
        int w = 32, h = 32;
        if (n == 2)
            w = 64, h = 40;
        else if (n >= 5 && n <= 24)
            w = h = kFirstSet;
        else if (n >= 25 && n <= 44)
            w = h = kSecondSet;
        else if (n >= 45 && n <= 64)
            w = h = kThirdSet;
        else if (n == 65) // between two first-set glyphs 81 apart
            w = 40, h = kFirstSet;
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
            PadButton(canvas, text, x, y, w, (n - 5) % 20, style);
        } else if (n == 65) { // the plus between the two buttons of a combined glyph
            canvas.Fill(x + w / 2 - 8, y + h / 2 - 2, 16, 4, kWhite);
            canvas.Fill(x + w / 2 - 2, y + h / 2 - 8, 4, 16, kWhite);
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

// The text on a key cap: the key's name, shortened where the cap has no room for it.
std::string CapLabel(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kShort = {{
        {"Backspace", "BS"},     {"Caps Lock", "Caps"},  {"Left Shift", "Shift"}, {"Right Shift", "Shift"},
        {"Left Ctrl", "Ctrl"},   {"Right Ctrl", "Ctrl"}, {"Left Alt", "Alt"},     {"Right Alt", "Alt"},
        {"No-convert", "NoCv"},  {"Convert", "Conv"},    {"Page Up", "PgUp"},     {"Page Down", "PgDn"},
        {"Insert", "Ins"},       {"Delete", "Del"},      {"Up", "\u2191"},        {"Down", "\u2193"},
        {"Left", "\u2190"},      {"Right", "\u2192"},    {"Yen", "\u00a5"},       {"At", "@"},
        {"Numpad Enter", "Ent"}, {"Kanji", "Kanji"},
    }};
    for (const auto& [full, shortName] : kShort)
        if (name == full) return std::string(shortName);
    constexpr std::string_view numpad = "Numpad ";
    if (name.substr(0, numpad.size()) == numpad) return std::string(name.substr(numpad.size()));
    return std::string(name);
}

// A key cap: a dark cap in a light edge with a shaded lower rim, its label in white; the caps of
// the numeric pad are tinted. Dark caps with light ink read as keys both where they are drawn over
// the picture and where the battle's command plates subtract them from the scene: there the dark
// cap only dims the scene, while the edge and the label come out as a dark outline and dark ink.
void KeyCap(Canvas& canvas, Labels& text, int x, int y, int w, int h, const std::string& label, Rgba cap) {
    canvas.Fill(x, y, w, h, kLight);
    canvas.Fill(x + 2, y + 2, w - 4, h - 4, Rgba{84, 84, 94, 255});
    canvas.Fill(x + 2, y + 2, w - 4, h - 8, cap);
    text.Draw(canvas, x + 3, y + 3, w - 6, h - 10, label, kWhite);
}

// Key icons: the caps of the keyboard's keys at the parts the key-cap table gives them, parts 0-11
// the button glyphs of the configuration's controller picture (cancel, decide, the other face
// buttons, the shoulders, back and start, the four directions), 133 the cap of a button without a
// key, 144 a picture of a keyboard; the rest numbered blank caps.
void WriteKeyIcons(const Context& ctx, Labels& text) {
    static constexpr std::array<const char*, 12> kButtons = {
        "A", "B", "X", "Y", "LB", "RB", "\u25eb", "\u2261", "\u2191", "\u2193", "\u2190", "\u2192"};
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
        if (n < 12) {
            canvas.Disc(x * 2 + 36, y * 2 + 36, 35, kBlack);
            canvas.Disc(x * 2 + 36, y * 2 + 36, 31, kDark);
            text.Draw(canvas, x + 5, y + 5, 26, 26, kButtons[static_cast<std::size_t>(n)], kWhite);
            continue;
        }
        if (n == Game::kNoKeyCap) {
            KeyCap(canvas, text, x, y, 36, 36, "?", Rgba{128, 36, 36, 255});
            continue;
        }
        const auto row = std::find_if(Game::KeyCapTable.begin(), Game::KeyCapTable.end(),
                                      [n](const Game::KeyCapRow& r) { return r.part == n; });
        if (row != Game::KeyCapTable.end()) {
            const bool numpad = row->name.substr(0, 6) == "Numpad";
            KeyCap(canvas, text, x, y, 36, 36, CapLabel(row->name),
                   numpad ? Rgba{38, 50, 76, 255} : kCapFace);
        } else {
            KeyCap(canvas, text, x, y, 36, 36, "", kCapFace);
            canvas.Number(x + (36 - Canvas::NumberWidth(n, 1)) / 2, y + 12, n, 1, kGrey);
        }
    }
    ctx.Write("/Keyboard/icon_keyboard.txd", Dictionary(canvas, atlas));
}

// A character's face mark: the character's face in its hair and skin, in a ring of its clothes in
// the player's colour variant, with its number in dots across the hair, so that the characters tell
// apart in every colour and the players of one character by their rings.
void FaceMark(Canvas& canvas, int x, int y, int character, int variant) {
    const EventArt::Look& look = CharacterLook(character);
    canvas.Disc(2 * x + 12, 2 * y + 12, 12, kBlack);
    canvas.Disc(2 * x + 12, 2 * y + 12, 10, CharacterClothes(character, variant));
    canvas.Disc(2 * x + 12, 2 * y + 13, 7, look.skin);
    canvas.Fill(x + 3, y + 2, 6, 2, look.hair);
    canvas.Fill(x + 4, y + 6, 1, 1, kBlack);
    canvas.Fill(x + 7, y + 6, 1, 1, kBlack);
    canvas.Fill(x + 5, y + 8, 2, 1, Rgba{170, 70, 60, 255});
    for (int k = 0; k <= character % 8; ++k) // one to eight dots across the hair
        canvas.Put(x + 2 + k, y + 1 + (k % 2), kWhite);
}

// The final boss's mark (48, on the world map): a horned purple head with red eyes and teeth.
void BossMark(Canvas& canvas, int x, int y) {
    const Rgba horn{235, 225, 190, 255};
    for (int k = 0; k < 3; ++k) {
        canvas.Put(x + 1 + k / 2, y + k, horn);
        canvas.Put(x + 10 - k / 2, y + k, horn);
    }
    canvas.Disc(2 * x + 12, 2 * y + 13, 11, kBlack);
    canvas.Disc(2 * x + 12, 2 * y + 13, 9, Rgba{120, 40, 150, 255});
    canvas.Fill(x + 3, y + 5, 2, 1, Rgba{255, 70, 40, 255});
    canvas.Fill(x + 7, y + 5, 2, 1, Rgba{255, 70, 40, 255});
    canvas.Fill(x + 3, y + 8, 6, 2, kBlack);
    canvas.Put(x + 4, y + 8, kWhite);
    canvas.Put(x + 7, y + 8, kWhite);
}

// Mark glyphs: 12 x 12 pixel art shown at three times its size. Marks 0-7 are the eight
// characters' faces, and 168 + 8 x palette + character their faces in another player colour; 48
// the final boss's; the others numbered boxes.
Bytes MarkDictionary() {
    Canvas canvas(256, 256);
    Atlas atlas(256);
    for (int n = 0; n < 256; ++n) {
        const auto [x, y] = atlas.Place(12, 12);
        if (n < 8) {
            FaceMark(canvas, x, y, n, 0);
        } else if (n >= 168) {
            FaceMark(canvas, x, y, (n - 168) % 8, (n - 168) / 8);
        } else if (n == 48) {
            BossMark(canvas, x, y);
        } else {
            NumberedBox(canvas, x, y, 12, 12, n, Hue(n));
        }
    }
    static const std::int32_t third = 1;
    return Dictionary(canvas, atlas, &third);
}

// Cut-out pieces: 0 down arrow, 1 up arrow, 2 the text cursor of the name and password entries,
// 6 and 7 the up and down keys, the rest numbered boxes; 8 x 8 pixel art shown at three times its
// size. Pieces 8-12 stand for second-set pad glyphs, which
// are drawn in their place scaled by the size a window gives the piece over the piece's own size: they have
// the size of those glyphs.
Bytes CutDictionary() {
    Canvas canvas(128, 64);
    Atlas atlas(128);
    for (int n = 0; n < 24; ++n) {
        const int size = n >= 8 && n <= 12 ? kSecondSet / 3 : 8;
        const auto [x, y] = atlas.Place(size, size);
        if (n < 2) {
            canvas.Arrow(x, y + 1, 8, 6, n == 0, kWhite);
        } else if (n == 2) {
            // The entries place it right under the character it stands at, one cell wide: a bar
            // along its top edge, which does not read as one more character of the name.
            canvas.Fill(x, y, 8, 1, kWhite);
        } else if (n == 6 || n == 7) {
            // The up and down keys that turn a description's pages: an arrow on a key, not the
            // message window's mark that a decide press goes on from.
            canvas.Fill(x, y, 8, 8, Rgba{70, 70, 80, 255});
            canvas.Fill(x + 1, y + 1, 6, 6, Rgba{225, 225, 230, 255});
            canvas.Arrow(x + 2, y + 2, 4, 4, n == 7, Rgba{30, 30, 40, 255});
        } else {
            NumberedBox(canvas, x, y, size, size, n % 10, Hue(n));
        }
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

} // namespace Glyphs2DLocal

MASU_DATAGEN(PadGlyphs) {
    // Slot labels 12-19 are pictures (the directions and the face-button diamond).
    constexpr const char* d = "";
    const std::array<Glyphs2DLocal::PadStyle, 4> styles = {
        Glyphs2DLocal::PadStyle{
            "ui_xbox_pad.txd",
            DataGen::Rgba{70, 70, 78, 255},
            {Glyphs2DLocal::Hue(0), Glyphs2DLocal::Hue(1), Glyphs2DLocal::Hue(2), Glyphs2DLocal::Hue(3)},
            false,
            {"B",      "A",      "X", "Y", "LB", "RB", "LT", "RT", "LS", "RS",
             "\u2261", "\u25eb", d,   d,   d,    d,    d,    d,    d,    d}},
        Glyphs2DLocal::PadStyle{"ui_ps4_pad.txd",
                                DataGen::Rgba{40, 50, 90, 255},
                                {DataGen::Rgba{235, 80, 90, 255}, DataGen::Rgba{110, 150, 240, 255},
                                 DataGen::Rgba{230, 130, 210, 255}, DataGen::Rgba{60, 210, 170, 255}},
                                true,
                                {"\u25cb", "\u00d7", "\u25a1", "\u25b3", "L1", "R1", "L2", "R2", "L3", "R3",
                                 "OPT",    "SHR",    d,        d,        d,    d,    d,    d,    d,    d}},
        Glyphs2DLocal::PadStyle{"ui_ps5_pad.txd",
                                DataGen::Rgba{230, 230, 236, 255},
                                {DataGen::Rgba{235, 80, 90, 255}, DataGen::Rgba{110, 150, 240, 255},
                                 DataGen::Rgba{230, 130, 210, 255}, DataGen::Rgba{60, 210, 170, 255}},
                                true,
                                {"\u25cb", "\u00d7", "\u25a1", "\u25b3", "L1", "R1", "L2", "R2", "L3", "R3",
                                 "\u2261", "CR",     d,        d,        d,    d,    d,    d,    d,    d}},
        Glyphs2DLocal::PadStyle{
            "ui_switch_pad.txd",
            DataGen::Rgba{200, 40, 40, 255},
            {Glyphs2DLocal::Hue(7), Glyphs2DLocal::Hue(7), Glyphs2DLocal::Hue(7), Glyphs2DLocal::Hue(7)},
            false,
            {"A", "B", "Y", "X", "L", "R", "ZL", "ZR", "SL", "SR", "+", "\u2212", d, d, d, d, d, d, d, d}}};
    Glyphs2DLocal::Labels text;
    for (const Glyphs2DLocal::PadStyle& style : styles)
        WritePad(ctx, text, style);
    WriteKeyIcons(ctx, text);
}

MASU_DATAGEN(MarkGlyphs) {
    const DataGen::Bytes marks = Glyphs2DLocal::MarkDictionary();
    const DataGen::Bytes net = Glyphs2DLocal::NetDictionary();
    ctx.Write("/Field/TXD/MARK_00.txd", marks);
    ctx.Write("/Field/TXD/net.txd", net);
    for (const char* folder : Glyphs2DLocal::kLanguageFolders) {
        ctx.Write(std::string("/Field/TXD/") + folder + "MARK_00.txd", marks);
        ctx.Write(std::string("/Field/TXD/") + folder + "net.txd", net);
    }
    ctx.Write("/Field/TXD/F_00_FD_07.txd", Glyphs2DLocal::CutDictionary());
    ctx.Write("/Field/TXD/guarge.txd", Glyphs2DLocal::GaugeDictionary());
}
