// The battle's marks, icons, numbers and effect models in "/Battle/Etc", and the enemy bullets and
// boss arrows:
// - sprite animations: the face icons "BICON_00" (sequences 0-8 the classes' faces, 9-13 monster
//   faces; paletted, a base palette and four colour variants) and "BICON_01" (monster faces 0-3),
//   "VS" (sequence 5 the VS mark), the effect sprites "EFCT_00" and "EFCT_01", the eleven status
//   marks "B_MK_00", the fireworks "HANA_00A" and "HANA_00B", the sparkles "dead0_00", and, in the
//   folder and in every language folder, the coin sprites "B_MG" and the level-up sign "LEVEL";
//   every sequence has a few short frames, so that a sequence played once ends within a second;
// - texture dictionaries: "BM_GR_03" (cell 0 the miss mark, cells 1-10 the digits 0-9), and in the
//   folder and every language folder "bcoin_00" (the command card, its labels, the cover, the
//   digits, the counter sign and the special skills' names at skill + 21) and "bcoin_01" (attack
//   magic names at magic - 1, defence magic names at magic + 39), in English for every language;
// - the backgrounds "next_00.mpd" and "H_next_00.mpd";
// - models 261-265 ("SHADOW", "COIN", "DEAD0_01", "DEAD0_02", "DEAD1_00"), the animated effect
//   models 0-13 ("P_BF_MG" ... "DEAD1_01") with as many animations as the battle asks of each, and
//   the bullets and arrows 193-205.
#include "Canvas.h"
#include "CellBackgroundWriter.h"
#include "DataGen.h"
#include "GameTexts.h"
#include "Languages.h"
#include "Lettering.h"
#include "ModelWriter.h"
#include "SpriteAnimeWriter.h"

#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/DefenceMagicTable.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace BattleKitLocal {

using namespace DataGen;

constexpr std::array<const char*, 5> kLanguageFolders{"", "en/", "zh_Hans/", "zh_Hant/", "ko/"};

Rgba Tint(int seed, int lightness) {
    const int h = (seed * 53) % 360;
    const auto channel = [&](int offset) {
        const int x = (h + offset) % 360;
        const int v = x < 120 ? 120 - std::abs(x - 60) * 2 : 0;
        return static_cast<std::uint8_t>(std::min(255, lightness + v));
    };
    return {channel(0), channel(120), channel(240), 255};
}

// Words centred in a box, at most three quarters of its height tall.
void Words(Canvas& canvas, int x, int y, int w, int h, const std::string& text, Rgba colour) {
    Lettering::Instance().Draw(canvas, x, y, w, h, text, {colour, {0, 0, 0, 0}, h * 3 / 4, false});
}

// The special skills by ability id (14 and 16 are none).
constexpr std::array<const char*, 36> kSkillNames{"",
                                                  "Power Bide",
                                                  "Perfect Health",
                                                  "Magic Bide",
                                                  "Caltrops",
                                                  "Play Dumb",
                                                  "Solidify",
                                                  "Copycat",
                                                  "Slip Away",
                                                  "Inferno",
                                                  "Brace",
                                                  "Speed God",
                                                  "Poison",
                                                  "Weaken",
                                                  "",
                                                  "Petrify",
                                                  "",
                                                  "Bite",
                                                  "Chomp",
                                                  "Vanish",
                                                  "Equipment Strike",
                                                  "Neck Strike",
                                                  "Charm",
                                                  "Tickle",
                                                  "Roar",
                                                  "Fear",
                                                  "Sing",
                                                  "Iron-Slicing Sword",
                                                  "Steal",
                                                  "Magic Attract",
                                                  "Transform",
                                                  "Blood Siphon",
                                                  "Healing Light",
                                                  "Exploit",
                                                  "Vital Strike",
                                                  "Rampage"};

// ---- Sprite animations ----------------------------------------------------------------------------

// A sheet of square pictures in one row of cells, one centred sprite and one group per picture;
// sequences given as lists of {picture, ticks}.
using Sequences = std::map<std::uint32_t, std::vector<std::pair<std::uint32_t, std::uint32_t>>>;

SpriteAnimeFile Sheet(const Canvas& canvas, int cell, int pictures, const Sequences& sequences) {
    SpriteAnimeFile file;
    file.image = canvas.Image();
    const float width = static_cast<float>(canvas.Width()), height = static_cast<float>(canvas.Height());
    for (int p = 0; p < pictures; ++p) {
        const float x = static_cast<float>((p % 16) * cell), y = static_cast<float>((p / 16) * cell);
        file.parts.push_back({x, y, static_cast<float>(cell), static_cast<float>(cell), x / width, y / height,
                              (x + static_cast<float>(cell)) / width,
                              (y + static_cast<float>(cell)) / height});
        file.sprites.push_back({static_cast<std::uint32_t>(p), 0, -1, cell / 2, cell / 2});
        file.groups.push_back({static_cast<std::uint32_t>(p)});
    }
    for (const auto& [id, frames] : sequences)
        for (const auto& [picture, ticks] : frames)
            file.frames.push_back({picture, ticks, id});
    return file;
}

Canvas SheetCanvas(int cell, int pictures) {
    return Canvas(static_cast<std::uint32_t>(std::min(pictures, 16) * cell),
                  static_cast<std::uint32_t>(((pictures + 15) / 16) * cell));
}

std::pair<int, int> CellAt(int cell, int p) {
    return {(p % 16) * cell, (p / 16) * cell};
}

// count sequences, sequence s playing pictures first..first+frames-1 of its own, 4 ticks each.
Sequences Runs(int count, int frames, int ticks = 4) {
    Sequences out;
    for (int s = 0; s < count; ++s)
        for (int f = 0; f < frames; ++f)
            out[static_cast<std::uint32_t>(s)].push_back(
                {static_cast<std::uint32_t>(s * frames + f), static_cast<std::uint32_t>(ticks)});
    return out;
}

// Puffs and sparks: sequence s grows a disc of its own colour over its frames.
Bytes EffectSprites(int seed, int count) {
    constexpr int kCell = 32, kFrames = 4;
    Canvas canvas = SheetCanvas(kCell, count * kFrames);
    for (int s = 0; s < count; ++s)
        for (int f = 0; f < kFrames; ++f) {
            const auto [x, y] = CellAt(kCell, s * kFrames + f);
            Rgba c = Tint(seed + s * 7, 100);
            c.a = static_cast<std::uint8_t>(255 - f * 50);
            canvas.Disc(2 * x + kCell, 2 * y + kCell, 8 + f * 6 + (s % 3) * 2, c);
            if (s % 2) canvas.Disc(2 * x + kCell, 2 * y + kCell, 4 + f * 2, {255, 255, 255, c.a});
        }
    return Sheet(canvas, kCell, count * kFrames, Runs(count, kFrames)).Write();
}

// The eleven status marks: a ring in the mark's colour with its symbol, two frames each (a pulse).
Bytes StatusMarks() {
    constexpr int kCell = 32, kMarks = 11;
    Canvas canvas = SheetCanvas(kCell, kMarks * 2);
    for (int m = 0; m < kMarks; ++m)
        for (int f = 0; f < 2; ++f) {
            const auto [x, y] = CellAt(kCell, m * 2 + f);
            canvas.Disc(2 * x + kCell, 2 * y + kCell, 28 - f * 4, Tint(m * 3 + 1, 90));
            canvas.Disc(2 * x + kCell, 2 * y + kCell, 20 - f * 4, {30, 30, 40, 255});
            static constexpr std::array<const char*, kMarks> kSymbols = {"!", "?", "z", "×", "+", "−",
                                                                         "♪", "☆", "♥", "◆", "▲"};
            Words(canvas, x, y, kCell, kCell, kSymbols[static_cast<std::size_t>(m)], {255, 255, 255, 255});
        }
    return Sheet(canvas, kCell, kMarks * 2, Runs(kMarks, 2, 15)).Write();
}

// Faces: a disc with eyes and a mouth; the class faces in palette indexes.
void Face(Canvas& canvas, int x, int y, int cell, Rgba skin, Rgba ink) {
    canvas.Disc(2 * x + cell, 2 * y + cell, cell - 4, skin);
    canvas.Fill(x + cell / 3, y + cell / 3, 2, 3, ink);
    canvas.Fill(x + 2 * cell / 3 - 1, y + cell / 3, 2, 3, ink);
    canvas.Fill(x + cell / 3, y + 2 * cell / 3, cell / 3, 2, ink);
}

// BICON_00: sequences 0-8 the faces of the classes, 9-13 monster faces. The image is paletted:
// every face is drawn in indexes 1-3 of a 16-colour row; a palette holds the rows of all nine
// classes (row c) and more below. Palette 0 is the base, palettes 1-4 the colour variants.
Bytes ClassIcons() {
    constexpr int kCell = 32, kFaces = 14;
    Canvas canvas = SheetCanvas(kCell, kFaces);
    for (int f = 0; f < kFaces; ++f) {
        const auto [x, y] = CellAt(kCell, f);
        Face(canvas, x, y, kCell, {1, 0, 0, 255}, {2, 0, 0, 255});
        canvas.Fill(x + kCell / 3, y + 5, kCell / 3, 3, {3, 0, 0, 255}); // a headband
    }
    Bytes indexes(canvas.Width() * canvas.Height());
    for (std::size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = canvas.Pixels()[i * 4];
    SpriteAnimeFile file = Sheet(canvas, kCell, kFaces, Runs(kFaces, 1, 8));
    file.image = ImageDescriptor(kIndex8, static_cast<std::uint16_t>(canvas.Width()),
                                 static_cast<std::uint16_t>(canvas.Height()), indexes);
    for (int v = 0; v < 5; ++v) {
        std::vector<std::uint32_t> palette(256, 0);
        // A face in a skin tone (lighter or darker by variant) with dark eyes and a headband in a
        // colour of its row, so that the faces read as faces and the classes differ.
        for (int row = 0; row < 16; ++row) {
            const Rgba skin{static_cast<std::uint8_t>(240 - v * 12), static_cast<std::uint8_t>(200 - v * 14),
                            static_cast<std::uint8_t>(160 - v * 14), 255};
            const Rgba band = Tint(row * 5 + v * 17 + 1, 60);
            const auto rgb = [](Rgba c) {
                return c.r | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16) | 0xFF000000u;
            };
            palette[static_cast<std::size_t>(row * 16 + 1)] = rgb(skin);
            palette[static_cast<std::size_t>(row * 16 + 2)] = 0xFF202020u;
            palette[static_cast<std::size_t>(row * 16 + 3)] = rgb(band);
        }
        file.palettes.push_back(palette);
    }
    // A part's row is the offset of its 16 entries in the palette.
    for (int f = 0; f < kFaces; ++f)
        file.partsColor.push_back({0, static_cast<std::uint32_t>(16 * (f < 9 ? f : 9))});
    return file.Write();
}

Bytes MonsterIcons() {
    constexpr int kCell = 32, kFaces = 4;
    Canvas canvas = SheetCanvas(kCell, kFaces);
    for (int f = 0; f < kFaces; ++f) {
        const auto [x, y] = CellAt(kCell, f);
        Face(canvas, x, y, kCell, Tint(f * 11 + 200, 60), {250, 250, 250, 255});
        for (int k = 0; k <= f % 2; ++k) // horns
            canvas.Fill(x + 8 + k * 14, y + 2, 3, 5, {255, 255, 0, 255});
    }
    return Sheet(canvas, kCell, kFaces, Runs(kFaces, 1, 8)).Write();
}

// Pictures of words: one sequence a word over frames that grow and settle.
Bytes WordSprites(const std::vector<std::string>& words, int frames, int seed) {
    constexpr int kCell = 64;
    const int count = static_cast<int>(words.size());
    Canvas canvas = SheetCanvas(kCell, count * frames);
    for (int s = 0; s < count; ++s)
        for (int f = 0; f < frames; ++f) {
            const auto [x, y] = CellAt(kCell, s * frames + f);
            const int inset = std::max(0, (frames - 1 - f) * 4);
            canvas.Disc(2 * x + kCell, 2 * y + kCell, kCell - 4 - inset, Tint(seed + s * 9, 60));
            Words(canvas, x + inset / 2, y + inset / 2, kCell - inset, kCell - inset,
                  words[static_cast<std::size_t>(s)], {255, 255, 255, 255});
        }
    return Sheet(canvas, kCell, count * frames, Runs(count, frames)).Write();
}

// ---- Texture dictionaries -------------------------------------------------------------------------

// Pictures of given sizes packed on one image; painters draw each into its rectangle.
struct Picture {
    int w, h;
    std::function<void(Canvas&, int, int, int, int)> paint;
};

Bytes Dictionary(const std::vector<Picture>& pictures) {
    Atlas atlas(512);
    std::vector<std::pair<int, int>> at;
    for (const Picture& p : pictures)
        at.push_back(atlas.Place(p.w, p.h));
    const std::uint32_t height = atlas.Height();
    Canvas canvas(512, height);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i].paint)
            pictures[i].paint(canvas, at[i].first, at[i].second, pictures[i].w, pictures[i].h);
    return TextureDictionary(canvas.Image(), atlas.Parts(height));
}

Picture Label(const std::string& word, int w, int h, Rgba back) {
    return {w, h, [word, back](Canvas& c, int x, int y, int pw, int ph) {
                if (back.a) c.Fill(x, y, pw, ph, back);
                Words(c, x, y, pw, ph, word, {255, 255, 255, 255});
            }};
}

// The side of a command label that the command's pad glyph overlaps on the card.
enum class GlyphSide { kTop, kBottom, kLeft, kRight };

// A command label's word, kept off the strip of the label that its glyph covers on the card (a
// fifth of the label's width or height) and clear of the picture's edges.
Picture CommandLabel(const std::string& word, int w, int h, GlyphSide glyph) {
    return {w, h, [word, glyph](Canvas& c, int x, int y, int pw, int ph) {
                const int clearX = pw / 5, clearY = ph / 5, margin = 4;
                int left = x + margin, top = y + margin, width = pw - 2 * margin, height = ph - 2 * margin;
                if (glyph == GlyphSide::kLeft) left += clearX, width -= clearX;
                if (glyph == GlyphSide::kRight) width -= clearX;
                if (glyph == GlyphSide::kTop) top += clearY, height -= clearY;
                if (glyph == GlyphSide::kBottom) height -= clearY;
                Words(c, left, top, width, height, word, {255, 255, 255, 255});
            }};
}

// The pictures of a label have the shape of the place the card gives them, so that their words are
// not stretched: the side labels 43.333 x 18.333 plate units, the top and bottom ones 80 x 17.333.
constexpr int kSideLabelW = 130, kSideLabelH = 55;
constexpr int kLongLabelW = 240, kLongLabelH = 52;

// BM_GR_03: cell 0 the miss mark, cells 1-10 the digits 0-9 (drawn subtractively, as the plates).
Bytes NumberDictionary() {
    std::vector<Picture> pictures;
    pictures.push_back({64, 32, [](Canvas& c, int x, int y, int w, int h) {
                            Words(c, x, y, w, h, "MISS", {120, 200, 255, 255});
                        }});
    for (int d = 0; d < 10; ++d)
        pictures.push_back({24, 32, [d](Canvas& c, int x, int y, int w, int h) {
                                Words(c, x, y, w, h, std::to_string(d), {255, 255, 255, 255});
                            }});
    return Dictionary(pictures);
}

// bcoin_00: 0 the card, 1 surrender, 2 the cover, 3 counter, 4 defend, 5 finisher, 6 attack, 7 the
// blank label, 8-9 blank, 10-19 the digits, 20 the counter sign, 21 blank, 22-56 the skills 1-35.
// The plates are drawn subtractively (blend kind 2): what is light here darkens the scene, so the
// card is a faint tint with a strong frame and the words come out dark on it. The words stand
// clear of the pad glyphs that the card puts over each label's inner edge.
Bytes PlateDictionary() {
    std::vector<Picture> pictures;
    pictures.push_back({256, 144, [](Canvas& c, int x, int y, int w, int h) {
                            c.Fill(x, y, w, h, {50, 50, 60, 90});
                            c.Frame(x, y, w, h, {230, 230, 230, 255}, 4);
                        }});
    pictures.push_back(CommandLabel("Surrender", kSideLabelW, kSideLabelH, GlyphSide::kTop));
    pictures.push_back({kSideLabelW, kSideLabelH, [](Canvas& c, int x, int y, int w, int h) {
                            c.Fill(x, y, w, h, {150, 150, 150, 200});
                        }});
    pictures.push_back(CommandLabel("Counter", kSideLabelW, kSideLabelH, GlyphSide::kRight));
    pictures.push_back(CommandLabel("Defend", kSideLabelW, kSideLabelH, GlyphSide::kLeft));
    pictures.push_back(CommandLabel("Finisher", kSideLabelW, kSideLabelH, GlyphSide::kRight));
    pictures.push_back(CommandLabel("Attack", kSideLabelW, kSideLabelH, GlyphSide::kLeft));
    for (int k = 0; k < 3; ++k)
        pictures.push_back(Label("", kLongLabelW, kLongLabelH, {0, 0, 0, 0}));
    for (int d = 0; d < 10; ++d)
        pictures.push_back(Label(std::to_string(d), 20, 28, {0, 0, 0, 0}));
    pictures.push_back(Label("x", 20, 28, {0, 0, 0, 0}));
    pictures.push_back(Label("", kLongLabelW, kLongLabelH, {0, 0, 0, 0}));
    for (int skill = 1; skill < 36; ++skill)
        pictures.push_back(CommandLabel(kSkillNames[static_cast<std::size_t>(skill)], kLongLabelW,
                                        kLongLabelH, GlyphSide::kTop));
    return Dictionary(pictures);
}

// bcoin_01: 0-35 the attack magic 1-36, 36-39 blank, 40-54 the defence magic 1-15, each over the
// top label, whose glyph stands below it.
Bytes NameDictionary(const GameTexts& texts) {
    const auto name = [&texts](int id) { return texts.Text(id, kLanguages[1]); };
    const auto label = [](const std::string& word) {
        return CommandLabel(word, kLongLabelW, kLongLabelH, GlyphSide::kBottom);
    };
    std::vector<Picture> pictures;
    for (int magic = 1; magic < GameWork::kAttackMagicCount; ++magic)
        pictures.push_back(label(name(GameWork::AttackMagicTable[static_cast<std::size_t>(magic)].name)));
    while (pictures.size() < 40)
        pictures.push_back(Label("", kLongLabelW, kLongLabelH, {0, 0, 0, 0}));
    for (int magic = 1; magic < GameWork::kDefenceMagicCount; ++magic)
        pictures.push_back(label(name(GameWork::DefenceMagicTable[static_cast<std::size_t>(magic)].name)));
    return Dictionary(pictures);
}

// ---- Backgrounds ----------------------------------------------------------------------------------

// A screen of cells: a sky in two bands over a floor. The classic picture is 20 x 15 cells of 16
// pixels at layout scale (960 x 720 on the screen, its bands running on through the wrapped
// sides); the high-definition one 20 x 12 cells of 64 pixels at screen scale (1280 x 768).
Bytes NextBackground(bool high) {
    constexpr int kParts = 3, kColumns = 20;
    const int cell = high ? 64 : 16, rows = high ? 12 : 15;
    Canvas canvas(static_cast<std::uint32_t>(kParts * cell), static_cast<std::uint32_t>(cell));
    canvas.Fill(0, 0, cell, cell, {40, 50, 110, 255});
    canvas.Fill(cell, 0, cell, cell, {70, 90, 160, 255});
    canvas.Fill(2 * cell, 0, cell, cell, {90, 70, 50, 255});
    canvas.Frame(2 * cell, 0, cell, cell, {60, 45, 30, 255}, high ? 2 : 1);
    return CellBackground(canvas.Image(), kParts, cell, kColumns, rows, high ? kScreenScale : kLayoutScale,
                          [rows](int, int y) { return y * 3 / rows; });
}

// ---- Models ---------------------------------------------------------------------------------------

std::uint32_t Packed(Rgba c, std::uint8_t alpha = 255) {
    return c.r | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16) | (std::uint32_t{alpha} << 24);
}

// A plain model of boxes {half x, half y, half z, colour}.
Bytes Boxes(const std::vector<std::array<float, 3>>& sizes, const std::vector<std::uint32_t>& colours) {
    ModelWriter w;
    for (std::size_t k = 0; k < sizes.size(); ++k)
        w.Box(sizes[k][0], sizes[k][1], sizes[k][2], colours[k % colours.size()]);
    return w.Finish();
}

// An animated effect model: a core box and a ring of smaller ones, with the given animations.
Bytes EffectModel(int n, int animations) {
    ModelWriter w;
    constexpr int kObjects = 5;
    std::vector<Coord> places;
    places.push_back({0, 0, 0, 1, 1, 1, 0, -40, 0});
    w.Box(24, 24, 24, Packed(Tint(n * 5 + 3, 120), 200));
    for (int k = 1; k < kObjects; ++k) {
        const float a = static_cast<float>(k) * 1.5707964f;
        w.Box(10, 10, 10, Packed(Tint(n * 5 + k, 140), 200));
        places.push_back({0, 0, 0, 1, 1, 1, 60 * std::cos(a), -20, 60 * std::sin(a)});
    }
    w.Animate(animations, places);
    return w.Finish();
}

// The sleep beast: a body with a head and two eyes. Its root node stands where the sequence's
// camera looks, 500 above the fighter's feet and 1300 behind it on the stage's own axes (a node's
// place is not turned with the fighter), and its five motions last as long as the sequence needs
// them at the battle's own speed, where a tick lasts the models' time unit of two frames: it climbs
// up in its first 20 ticks and waits for the camera's 120 frames (60 ticks in all), lunges (20),
// shakes (20), chews while the camera goes back over 180 frames (90) and floats off while it fades
// out over 60 frames (30).
Bytes SleepBeast() {
    ModelWriter w;
    const Coord rest{0, 0, 0, 1, 1, 1, 0, -500, -1300};
    std::vector<Coord> places{rest};
    w.Box(45, 32, 38, Packed({120, 60, 150, 255}));
    w.Box(24, 21, 26, Packed({170, 110, 200, 255}));
    places.push_back({0, 0, 0, 1, 1, 1, -62, -20, 0});
    for (const float side : {-12.0f, 12.0f}) {
        w.Box(3, 5, 5, Packed({255, 250, 200, 255}));
        places.push_back({0, 0, 0, 1, 1, 1, -87, -26, side});
    }
    using Keys = std::vector<std::pair<std::int32_t, Coord>>;
    const auto lerp = [](const Coord& a, const Coord& b, float t) {
        const auto mix = [t](float x, float y) { return x + (y - x) * t; };
        return Coord{mix(a.rx, b.rx), mix(a.ry, b.ry), mix(a.rz, b.rz), mix(a.sx, b.sx), mix(a.sy, b.sy),
                     mix(a.sz, b.sz), mix(a.px, b.px), mix(a.py, b.py), mix(a.pz, b.pz)};
    };
    // Keys every five ticks from the pose at `from` to the pose at `to`.
    const auto glide = [&](Keys& keys, const Coord& a, const Coord& b, int from, int to) {
        for (int tick = from + 5; tick <= to; tick += 5)
            keys.push_back(
                {tick, lerp(a, b, static_cast<float>(tick - from) / static_cast<float>(to - from))});
    };
    Coord low = rest, lunge = rest, tilt = rest, chew = rest, gone = rest;
    low.py = 300, low.sx = low.sy = low.sz = 0.3f;
    lunge.pz = -1150, lunge.rz = 15;
    tilt.rx = 12;
    chew.py = -470, chew.sy = 0.9f;
    gone.py = -800, gone.sx = gone.sy = gone.sz = 1.3f;
    Keys appear{{0, low}}, bite, shake, chewing, leave;
    glide(appear, low, rest, 0, 20);
    appear.push_back({60, rest});
    glide(bite, rest, lunge, 0, 10);
    glide(bite, lunge, rest, 10, 20);
    for (int k = 0; k < 4; ++k) {
        const Coord& to = k % 2 ? rest : tilt;
        const Coord& back = k % 2 ? tilt : rest;
        glide(shake, back, to, k * 5, k * 5 + 5);
    }
    for (int k = 0; k < 9; ++k) {
        glide(chewing, rest, chew, k * 10, k * 10 + 5);
        glide(chewing, chew, rest, k * 10 + 5, k * 10 + 10);
    }
    glide(leave, rest, gone, 0, 30);
    w.AnimateMotions(places, {appear, bite, shake, chewing, leave});
    return w.Finish();
}

struct EffectModelSpec {
    const char* name;
    int animations;
};

// Anime models 0-13 with the animations the battle plays on each: the barrier three (animation
// table 40-42), the special model two (45, 46), the sleep beast five (47-51, its own model), the revival
// models up to three (47-51: 0, 1, 0, 1, 2), the nitro models two each (47-52), the angel and the death
// figure three (47-49: coming down, lifting the soul, rising), the rest at least two.
constexpr std::array<EffectModelSpec, 14> kEffectModels{{{"P_BF_MG", 2},
                                                         {"DFC", 3},
                                                         {"DM04_00", 2},
                                                         {"DM04_01", 2},
                                                         {"SP00_00", 2},
                                                         {"MOJI", 3},
                                                         {"NENAI_00", 5},
                                                         {"REVIVE_00", 3},
                                                         {"REVIVE_01", 3},
                                                         {"NIT_00", 2},
                                                         {"NIT_01", 2},
                                                         {"NIT_02", 2},
                                                         {"DEAD0_00", 3},
                                                         {"DEAD1_01", 3}}};

constexpr std::array<const char*, 9> kEnemyBullets{"E040_BULLET",     "E090_BULLET",     "E140_BULLET",
                                                   "E043_BULLET",     "E093_BULLET",     "E143_BULLET",
                                                   "E045_CANNONBALL", "E095_CANNONBALL", "E145_CANNONBALL"};
constexpr std::array<const char*, 4> kBossArrows{"B164_ARROW", "B214_ARROW", "B232_ARROW", "B250_ARROW"};

} // namespace BattleKitLocal

MASU_DATAGEN(BattleKit) {
    const std::string etc = "/Battle/Etc/";
    ctx.Write(etc + "BICON_00.spranm", BattleKitLocal::ClassIcons());
    ctx.Write(etc + "BICON_01.spranm", BattleKitLocal::MonsterIcons());
    ctx.Write(etc + "VS.spranm", BattleKitLocal::WordSprites({"V", "S", "V", "S", "VS", "VS"}, 4, 30));
    ctx.Write(etc + "EFCT_00.spranm", BattleKitLocal::EffectSprites(1, 24));
    ctx.Write(etc + "EFCT_01.spranm", BattleKitLocal::EffectSprites(40, 16));
    ctx.Write(etc + "B_MK_00.spranm", BattleKitLocal::StatusMarks());
    ctx.Write(etc + "HANA_00A.spranm", BattleKitLocal::EffectSprites(70, 4));
    ctx.Write(etc + "HANA_00B.spranm", BattleKitLocal::EffectSprites(90, 4));
    ctx.Write(etc + "dead0_00.spranm", BattleKitLocal::EffectSprites(110, 4));
    ctx.Write(etc + "BM_GR_03.txd", BattleKitLocal::NumberDictionary());

    // The coin sprites: the two faces, the cursors and spare marks.
    const DataGen::Bytes coin = BattleKitLocal::WordSprites({"1", "2", "<", ">", "!", "?", "*", "+"}, 3, 140);
    // The level-up sign: sequence 5 runs six frames (its fourth frame starts the rising loop).
    const DataGen::Bytes level =
        BattleKitLocal::WordSprites({"L", "E", "V", "E", "L", "LEVEL UP", "UP", "!"}, 6, 160);
    const DataGen::Bytes plates = BattleKitLocal::PlateDictionary();
    const DataGen::Bytes names = BattleKitLocal::NameDictionary(DataGen::GameTexts::Load(ctx.sourceDir));
    for (const char* folder : BattleKitLocal::kLanguageFolders) {
        ctx.Write(etc + folder + "B_MG.spranm", coin);
        ctx.Write(etc + folder + "LEVEL.spranm", level);
        ctx.Write(etc + folder + "bcoin_00.txd", plates);
        ctx.Write(etc + folder + "bcoin_01.txd", names);
    }
    ctx.Write(etc + "next_00.mpd", BattleKitLocal::NextBackground(false));
    ctx.Write(etc + "H_next_00.mpd", BattleKitLocal::NextBackground(true));

    ctx.Write(etc + "SHADOW.mdl", BattleKitLocal::Boxes({{40, 0.5f, 40}}, {0x80101010u}));
    // The coin lies flat in its model, its faces in the xz plane: the toss stands it up.
    ctx.Write(etc + "COIN.mdl", BattleKitLocal::Boxes({{30, 3, 30}}, {0xFF30B0E0u}));
    ctx.Write(etc + "DEAD0_01.mdl", BattleKitLocal::Boxes({{40, 500, 40}}, {0x80F0F0C0u}));
    ctx.Write(etc + "DEAD0_02.mdl", BattleKitLocal::Boxes({{80, 1, 80}}, {0x80FFFFE0u}));
    // The death circle: one object per variant (the dark circle, the wide ring, the inner ring).
    ctx.Write(etc + "DEAD1_00.mdl", BattleKitLocal::Boxes({{90, 1, 90}, {120, 2, 120}, {60, 3, 60}},
                                                          {0xC0300030u, 0xC0800080u, 0xC0A020A0u}));
    for (std::size_t n = 0; n < BattleKitLocal::kEffectModels.size(); ++n)
        ctx.Write(etc + BattleKitLocal::kEffectModels[n].name + ".mdl",
                  std::string_view(BattleKitLocal::kEffectModels[n].name) == "NENAI_00"
                      ? BattleKitLocal::SleepBeast()
                      : BattleKitLocal::EffectModel(static_cast<int>(n),
                                                    BattleKitLocal::kEffectModels[n].animations));
    for (std::size_t k = 0; k < BattleKitLocal::kEnemyBullets.size(); ++k)
        ctx.Write(std::string("/Battle/Enemy/") + BattleKitLocal::kEnemyBullets[k] + ".mdl",
                  BattleKitLocal::Boxes(
                      {{k >= 6 ? 12.0f : 6.0f, k >= 6 ? 12.0f : 6.0f, k >= 6 ? 12.0f : 14.0f}},
                      {BattleKitLocal::Packed(BattleKitLocal::Tint(static_cast<int>(k) + 60, 80))}));
    for (std::size_t k = 0; k < BattleKitLocal::kBossArrows.size(); ++k)
        ctx.Write(std::string("/Battle/Boss/") + BattleKitLocal::kBossArrows[k] + ".mdl",
                  BattleKitLocal::Boxes({{2, 2, 40}, {6, 6, 4}},
                                        {0xFF8A6A40u, BattleKitLocal::Packed(BattleKitLocal::Tint(
                                                          static_cast<int>(k) + 80, 100))}));
}
