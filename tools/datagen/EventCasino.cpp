// The card casino's files under "/Event/EVCASINO/":
// - "EVCASINO_00.mpd" and "H_EVCASINO_00.mpd", the room: a wall, a green table and a plaque of card
//   suits along the wall's top edge (the room is read from no language folder, so its sign is a
//   picture, not words);
//   "mask_00.mpd", a dark frame round a see-through middle, shown instead of the corner pieces;
// - "EVCASINO_00.spranm": sequence 0 the corner piece (a bracket in the left-top corner, mirrored by
//   the scene for the other corners), 1 the menu cursor (its trail uses it too), 2 the hand cursor
//   that points at a card, 7 and 8 the signs of the two casinos (pictures too: one card for the
//   casino of one game, three for the casino of all three);
// - "EVCASINO_01.spranm", in the folder and each language folder: sequences 3-5 the buttons of the
//   three games and 6 the leave button, labelled in the folder's language;
// - "EVCASINO_00.txd" (entry 0 the card back, 1-10 the number faces, 11 the pair-game back) and
//   "EVCASINO_01.txd" (entry 0 blank, 1 the angel, 2 the treasure chest, 3 the skull of the other
//   life-wager cards, 4-10 the seven pictures of the pair game: a star, a heart, a moon, a flower, a
//   crown, a clover and a gem), each with an "H_" variant. "EVCASINO_01.txd" is indexed over a
//   palette. Cards are 144 x 168 pixels, drawn at screen scale.
// A card shows what the game reads from it and nothing else: a number card its number, a picture
// card its picture, a back its stripes, the blank card nothing.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace EventCasinoLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{20, 20, 28, 255};
constexpr int kCardWidth = 144;
constexpr int kCardHeight = 168;

// The shapes the cards and the signs are painted from, each in its own square: x and y run from -1
// to 1 over it, y downwards.
using Inside = std::function<bool(double x, double y)>;

bool InDisc(double x, double y, double cx, double cy, double r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1.0;
}

// Even-odd rule over the polygon's corners.
bool InPolygon(double x, double y, std::initializer_list<std::pair<double, double>> corners) {
    bool inside = false;
    const auto* last = corners.end() - 1;
    for (const auto* at = corners.begin(); at != corners.end(); last = at++) {
        const auto [x1, y1] = *at;
        const auto [x0, y0] = *last;
        if ((y1 > y) != (y0 > y) && x < (x0 - x1) * (y - y1) / (y0 - y1) + x1) inside = !inside;
    }
    return inside;
}

bool Heart(double x, double y) {
    const double hx = x * 1.14, hy = 0.12 - y * 1.12;
    const double a = hx * hx + hy * hy - 1.0;
    return a * a * a - hx * hx * hy * hy * hy <= 0.0;
}

bool Diamond(double x, double y) {
    return std::abs(x) / 0.72 + std::abs(y) <= 1.0;
}

bool Spade(double x, double y) {
    const bool stem = y >= 0.25 && y <= 1.0 && std::abs(x) <= 0.08 + (y - 0.25) * 0.45;
    return stem || Heart(x * 1.15, -(y + 0.18) * 1.2);
}

bool Club(double x, double y) {
    const bool stem = y >= 0.2 && y <= 1.0 && std::abs(x) <= 0.08 + (y - 0.2) * 0.4;
    return stem || InDisc(x, y, 0.0, -0.5, 0.36) || InDisc(x, y, -0.45, 0.08, 0.36) ||
           InDisc(x, y, 0.45, 0.08, 0.36) || InDisc(x, y, 0.0, 0.0, 0.2);
}

bool Star(double x, double y) {
    y -= 0.08;
    return InPolygon(x, y,
                     {{0.0, -1.0},
                      {0.2469, -0.3398},
                      {0.9511, -0.3090},
                      {0.3995, 0.1298},
                      {0.5878, 0.8090},
                      {0.0, 0.42},
                      {-0.5878, 0.8090},
                      {-0.3995, 0.1298},
                      {-0.9511, -0.3090},
                      {-0.2469, -0.3398}});
}

bool Moon(double x, double y) {
    return InDisc(x, y, -0.1, 0.0, 0.9) && !InDisc(x, y, 0.35, -0.28, 0.72);
}

bool Petals(double x, double y) {
    return InDisc(x, y, 0.0, -0.55, 0.36) || InDisc(x, y, 0.523, -0.17, 0.36) ||
           InDisc(x, y, 0.323, 0.445, 0.36) || InDisc(x, y, -0.323, 0.445, 0.36) ||
           InDisc(x, y, -0.523, -0.17, 0.36) || InDisc(x, y, 0.0, 0.0, 0.4);
}

bool Crown(double x, double y) {
    return InPolygon(
        x, y,
        {{-0.9, 0.6}, {-0.9, -0.55}, {-0.45, 0.0}, {0.0, -0.75}, {0.45, 0.0}, {0.9, -0.55}, {0.9, 0.6}});
}

bool Clover(double x, double y) {
    const double bend = x - (y - 0.2) * 0.35;
    const bool stem = y >= 0.1 && y <= 0.95 && std::abs(bend) <= 0.07;
    return stem || InDisc(x, y, 0.0, -0.48, 0.34) || InDisc(x, y, -0.42, 0.0, 0.34) ||
           InDisc(x, y, 0.42, 0.0, 0.34) || InDisc(x, y, 0.0, -0.1, 0.2);
}

bool Gem(double x, double y) {
    return InPolygon(x, y, {{-0.5, -0.6}, {0.5, -0.6}, {0.9, -0.15}, {0.0, 0.85}, {-0.9, -0.15}});
}

// Paints the shape over the square of half side r about (cx, cy); with a rim, the pixels within
// rim of the shape and outside it in ink.
void Paint(Canvas& c, int cx, int cy, int r, const Inside& inside, Rgba colour, Rgba ink = kInk,
           int rim = 0) {
    const int reach = r + rim + 1, side = 2 * reach + 1;
    std::vector<char> mask(std::size_t(side) * std::size_t(side), 0);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            mask[std::size_t(j * side + i)] =
                inside((i - reach + 0.5) / r, (j - reach + 0.5) / r) ? char(1) : char(0);
    const auto at = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < side && j < side && mask[std::size_t(j * side + i)] != 0;
    };
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            if (at(i, j)) {
                c.Put(cx - reach + i, cy - reach + j, colour);
                continue;
            }
            bool near = false;
            for (int dj = -rim; dj <= rim && !near; ++dj)
                for (int di = -rim; di <= rim && !near; ++di)
                    near = di * di + dj * dj <= rim * rim && at(i + di, j + dj);
            if (near) c.Put(cx - reach + i, cy - reach + j, ink);
        }
}

// The four suits of a card deck, alternating red and black.
void Suit(Canvas& c, int kind, int cx, int cy, int r) {
    static constexpr Rgba kRed{210, 40, 50, 255}, kBlack{25, 25, 35, 255};
    static const std::array<bool (*)(double, double), 4> shapes = {Spade, Heart, Club, Diamond};
    Paint(c, cx, cy, r, shapes[std::size_t(kind % 4)], kind % 2 == 1 ? kRed : kBlack);
}

// A small white card with a suit in the middle, its left-top corner at (l, t).
void LittleCard(Canvas& c, int l, int t, int w, int h, int suit) {
    c.Fill(l, t, w, h, {250, 250, 245, 255});
    c.Frame(l, t, w, h, kInk);
    Suit(c, suit, l + w / 2, t + h / 2, std::max(2, w * 3 / 10));
}

// The casino's plaque: a dark red board with a gold rim, small cards in the middle and suits on
// either side, no words.
void Plaque(Canvas& c, int l, int t, int w, int h, Rgba board, int cards) {
    c.Fill(l, t, w, h, board);
    c.Frame(l, t, w, h, {230, 185, 60, 255}, std::max(1, h / 14));
    const int cardH = h * 3 / 4, cardW = cardH * 5 / 7, gap = cardW / 3;
    const int row = cards * cardW + (cards - 1) * gap;
    // As many suits on either side as the board holds.
    const int suitR = std::max(2, h / 4), step = suitR * 3, rim = std::max(1, h / 14);
    // Below 6 pixels a spade reads as a dot and a club as a cross: small boards show the red suits.
    const bool small = suitR < 6;
    for (int k = 0; k < cards; ++k)
        LittleCard(c, l + (w - row) / 2 + k * (cardW + gap), t + (h - cardH) / 2, cardW, cardH,
                   small ? 1 + 2 * (k % 2) : k + 1);
    for (int k = 0, off = row / 2 + gap + suitR; off + suitR <= w / 2 - rim - suitR / 2; ++k, off += step) {
        Suit(c, small ? 1 + 2 * (k % 2) : k, l + w / 2 - off, t + h / 2, suitR);
        Suit(c, small ? 3 - 2 * (k % 2) : 3 - k % 4, l + w / 2 + off, t + h / 2, suitR);
    }
}

// The room, cut to the scene background grid: a wall strip above a green table with a rim.
Bytes Room(bool high) {
    const SceneGrid grid = SceneBackgroundGrid(high);
    const int w = grid.ShownWidth(), h = grid.ShownHeight();
    Canvas shown(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    // The wall ends just below the money window and the casino's sign (screen y 144), so that the
    // cards, the rules window and the wager lists lie on the table.
    const int wall = h / 5;
    shown.Fill(0, 0, w, h, {70, 30, 40, 255});
    for (int x = 0; x < w; x += w / 16)
        shown.Fill(x, 0, w / 64 + 1, wall, {90, 45, 55, 255});
    shown.Fill(0, wall, w, h - wall, {150, 110, 50, 255});
    shown.Fill(w / 24, wall + h / 24, w - w / 12, h - wall - h / 12, {20, 110, 60, 255});
    // The plaque stands in the strip along the wall's top edge, above where the money window, the
    // casino's sign and the confirm hint stand.
    Plaque(shown, w / 4, 0, w / 2, h / 15, {30, 20, 28, 255}, 3);
    return PictureBackground(WrappedScene(shown, grid, grid.Shift(false), grid.Lift(0)), grid.cell,
                             grid.convertInfo);
}

// The mask: a dark frame round a clear middle. Its layer is not repeated and stands with its left
// edge 160 screen pixels right of the screen's, so the frame is drawn round the 320 x 240 picture
// pixels from there: the middle 960 x 720 of the screen, the frame's sides alike. It shows only in
// the high illustration setting.
Bytes Mask() {
    const SceneGrid grid = SceneBackgroundGrid(false);
    const int w = grid.ShownWidth(), h = grid.ShownHeight();
    Canvas shown(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    constexpr Rgba kShade{0, 0, 0, 150};
    constexpr int kEdge = 8, kFramed = 320;
    shown.Fill(0, 0, kFramed, kEdge, kShade);
    shown.Fill(0, h - kEdge, kFramed, kEdge, kShade);
    shown.Fill(0, kEdge, kEdge, h - 2 * kEdge, kShade);
    shown.Fill(kFramed - kEdge, kEdge, kEdge, h - 2 * kEdge, kShade);
    return PictureBackground(WrappedScene(shown, grid, grid.Shift(true), grid.Lift(0)), grid.cell,
                             grid.convertInfo);
}

Bytes Sheet0() {
    Sheet s;
    // The corner piece: a gold bracket whose corner is at the picture's left top.
    s.AddPictureFrame(
        0, 48, 48,
        [](Canvas& c, int l, int t) {
            c.Fill(l, t, 48, 8, {220, 180, 60, 255});
            c.Fill(l, t, 8, 48, {220, 180, 60, 255});
        },
        60);
    // The menu cursor: a downward arrow.
    s.AddPictureFrame(
        1, 16, 16, [](Canvas& c, int l, int t) { c.Arrow(l, t, 16, 12, true, kWhite); }, 60);
    // The hand cursor: a pointing block.
    s.AddPictureFrame(
        2, 20, 20,
        [](Canvas& c, int l, int t) {
            c.Fill(l + 4, t, 8, 20, {250, 230, 200, 255});
            c.Fill(l, t + 10, 20, 10, {250, 230, 200, 255});
            c.Frame(l, t, 20, 20, kInk);
        },
        60);
    // The signs of the casino that offers one game and of the one that offers all three.
    s.AddPictureFrame(
        7, 160, 28,
        [](Canvas& c, int l, int t) {
            Plaque(c, l, t, 160, 28, {160, 40, 60, 255}, 1);
        },
        60);
    s.AddPictureFrame(
        8, 160, 28,
        [](Canvas& c, int l, int t) {
            Plaque(c, l, t, 160, 28, {60, 40, 160, 255}, 3);
        },
        60);
    return s.Write();
}

Bytes Sheet1(const GameTexts& texts, const Language& language) {
    Sheet s;
    const std::array<Wording, 4> labels = {{
        {0, "Pairs", "神経衰弱"},
        {0, "Shuffle", "シャッフル"},
        {0, "Hi-Lo", "ハイ＆ロー"},
        {0, "Leave", "やめる"},
    }};
    for (int k = 0; k < 4; ++k) {
        const std::string label = texts.Words(labels[std::size_t(k)], language);
        s.AddPictureFrame(static_cast<std::uint32_t>(k + 3), 60, 24, Badge(60, 24, Hue(k), label), 60);
    }
    return s.Write();
}

// A card of the first dictionary: the back (0), a number face (1-10) or the pair-game back (11).
void DrawCard0(Canvas& c, int l, int t, int entry, bool high) {
    const Rgba edge = high ? Rgba{240, 200, 80, 255} : kInk;
    if (entry == 0 || entry == 11) {
        c.Fill(l, t, kCardWidth, kCardHeight, entry == 0 ? Rgba{40, 60, 160, 255} : Rgba{160, 40, 60, 255});
        for (int y = 12; y < kCardHeight - 12; y += 12)
            c.Fill(l + 12, t + y, kCardWidth - 24, 2, {230, 230, 230, 255});
    } else {
        c.Fill(l, t, kCardWidth, kCardHeight, {245, 245, 240, 255});
    }
    c.Frame(l, t, kCardWidth, kCardHeight, edge, 3);
    // A back shows its stripes only: a number on it would read as a card's value.
    if (entry == 0 || entry == 11) return;
    const int scale = 8;
    c.Number(l + (kCardWidth - Canvas::NumberWidth(entry, scale)) / 2, t + (kCardHeight - 5 * scale) / 2,
             entry, scale, Rgba{180, 20, 30, 255});
}

Bytes Dictionary0(bool high) {
    constexpr std::uint32_t kWidth = 1024;
    Atlas atlas(kWidth);
    std::vector<std::pair<int, int>> places;
    for (int entry = 0; entry < 12; ++entry)
        places.push_back(atlas.Place(kCardWidth, kCardHeight));
    Canvas canvas(kWidth, atlas.Height());
    for (int entry = 0; entry < 12; ++entry)
        DrawCard0(canvas, places[std::size_t(entry)].first, places[std::size_t(entry)].second, entry, high);
    // Plain pixels: the dictionary reader takes no compressed picture.
    return TextureDictionary(ImageDescriptor(kRgba8, static_cast<std::uint16_t>(kWidth),
                                             static_cast<std::uint16_t>(canvas.Height()), canvas.Pixels()),
                             atlas.Parts(canvas.Height()));
}

// The second dictionary's palette indexes.
enum Index : std::uint8_t {
    kIndexInk = 1,
    kIndexCard,
    kIndexFrame,
    kIndexGold,
    kIndexSkin,
    kIndexWing,
    kIndexRobe,
    kIndexBrown,
    kIndexBone,
    kIndexRed,
    kIndexBlue,
    kIndexPink,
    kIndexOrange,
    kIndexGreen,
    kIndexTeal,
    kIndexYellow,
    kIndexCount
};

Rgba At(Index i) {
    return Rgba{static_cast<std::uint8_t>(i), 0, 0, 255};
}

// The ink rim round a face's picture.
constexpr int kFaceRim = 3;

// A face of the second dictionary, centred on (cx, cy): the blank card (0), the angel (1), the
// treasure chest (2), the skull (3) or a picture of the pair game (4-10).
void DrawFace1(Canvas& c, int entry, int cx, int cy) {
    constexpr int r = 46;
    const Rgba ink = At(kIndexInk);
    const auto paint = [&](const Inside& inside, Index colour, int edge = kFaceRim) {
        Paint(c, cx, cy, r, inside, At(colour), ink, edge);
    };
    switch (entry) {
    case 1: // the angel: wings, a robe, a head and a halo
        paint(
            [](double x, double y) {
                return InEllipse(x, y, -0.5, 0.0, 0.42, 0.58) || InEllipse(x, y, 0.5, 0.0, 0.42, 0.58);
            },
            kIndexWing);
        paint(
            [](double x, double y) {
                return InPolygon(x, y, {{0.0, -0.4}, {0.5, 0.92}, {-0.5, 0.92}});
            },
            kIndexRobe);
        paint([](double x, double y) { return InDisc(x, y, 0.0, -0.5, 0.24); }, kIndexSkin);
        paint(
            [](double x, double y) {
                return InEllipse(x, y, 0.0, -0.88, 0.34, 0.1) && !InEllipse(x, y, 0.0, -0.88, 0.22, 0.05);
            },
            kIndexGold, 2);
        break;
    case 2: // the treasure chest: a lid, a box, gold bands and a lock
        paint(
            [](double x, double y) {
                return (std::abs(x) <= 0.85 && y >= -0.15 && y <= 0.7) ||
                       (InEllipse(x, y, 0.0, -0.15, 0.85, 0.5) && y <= -0.15);
            },
            kIndexBrown);
        paint(
            [](double x, double y) {
                const bool inChest =
                    (std::abs(x) <= 0.85 && y >= -0.15 && y <= 0.7) || InEllipse(x, y, 0.0, -0.15, 0.85, 0.5);
                return inChest && (std::abs(std::abs(x) - 0.55) <= 0.08 || std::abs(y + 0.15) <= 0.06);
            },
            kIndexGold, 0);
        paint([](double x, double y) { return std::abs(x) <= 0.15 && y >= -0.25 && y <= 0.12; }, kIndexGold,
              2);
        paint(
            [](double x, double y) {
                return InDisc(x, y, 0.0, -0.1, 0.05) || (std::abs(x) <= 0.03 && y >= -0.1 && y <= 0.02);
            },
            kIndexInk, 0);
        break;
    case 3: // a skull: the card that costs the wagered life
        paint(
            [](double x, double y) {
                return InDisc(x, y, 0.0, -0.2, 0.66) || (std::abs(x) <= 0.4 && y >= 0.1 && y <= 0.72);
            },
            kIndexBone);
        paint(
            [](double x, double y) {
                return InDisc(x, y, -0.28, -0.15, 0.18) || InDisc(x, y, 0.28, -0.15, 0.18) ||
                       InPolygon(x, y, {{0.0, 0.05}, {0.1, 0.28}, {-0.1, 0.28}}) ||
                       (y >= 0.45 && y <= 0.72 &&
                        (std::abs(x) <= 0.025 || std::abs(std::abs(x) - 0.2) <= 0.025));
            },
            kIndexInk, 0);
        break;
    case 4:
        paint(Star, kIndexYellow);
        break;
    case 5:
        paint(Heart, kIndexRed);
        break;
    case 6:
        paint(Moon, kIndexBlue);
        break;
    case 7:
        paint(Petals, kIndexPink);
        paint([](double x, double y) { return InDisc(x, y, 0.0, 0.0, 0.26); }, kIndexYellow, 2);
        break;
    case 8:
        paint(Crown, kIndexOrange);
        paint(
            [](double x, double y) {
                return InDisc(x, y, 0.0, 0.3, 0.12) || InDisc(x, y, -0.5, 0.3, 0.1) ||
                       InDisc(x, y, 0.5, 0.3, 0.1);
            },
            kIndexRed, 2);
        break;
    case 9:
        paint(Clover, kIndexGreen);
        break;
    case 10:
        paint(Gem, kIndexTeal);
        paint(
            [](double x, double y) {
                return InPolygon(x, y, {{-0.5, -0.6}, {0.5, -0.6}, {0.0, -0.15}});
            },
            kIndexWing, 0);
        break;
    default: // the blank card shows nothing
        break;
    }
}

// The second dictionary in palette indexes.
Bytes Dictionary1(bool high) {
    constexpr std::uint32_t kWidth = 1024;
    Atlas atlas(kWidth);
    std::vector<std::pair<int, int>> places;
    for (int entry = 0; entry < 11; ++entry)
        places.push_back(atlas.Place(kCardWidth, kCardHeight));
    const std::uint32_t height = atlas.Height();
    Canvas canvas(kWidth, height);
    for (int entry = 0; entry < 11; ++entry) {
        const auto [l, t] = places[std::size_t(entry)];
        canvas.Fill(l, t, kCardWidth, kCardHeight, At(kIndexCard));
        DrawFace1(canvas, entry, l + kCardWidth / 2, t + kCardHeight / 2);
        canvas.Frame(l, t, kCardWidth, kCardHeight, At(kIndexFrame), 3);
    }
    Bytes pixels(static_cast<std::size_t>(kWidth) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = canvas.Pixels()[i * 4];
    // A palette colour holds red in its low byte, then green, blue and alpha.
    const auto colour = [](Rgba c) {
        return 0xFF000000u | (std::uint32_t(c.b) << 16) | (std::uint32_t(c.g) << 8) | std::uint32_t(c.r);
    };
    std::vector<std::uint32_t> palette(256, 0u);
    const std::array<Rgba, kIndexCount> colours = {{
        {0, 0, 0, 0},
        {20, 20, 32, 255},                                      // ink
        {245, 245, 240, 255},                                   // card
        high ? Rgba{240, 200, 80, 255} : Rgba{48, 48, 64, 255}, // frame
        {230, 185, 50, 255},                                    // gold
        {240, 205, 175, 255},                                   // skin
        {170, 205, 245, 255},                                   // wing
        {255, 245, 200, 255},                                   // robe
        {150, 90, 40, 255},                                     // brown
        {230, 228, 210, 255},                                   // bone
        {210, 50, 70, 255},                                     // red
        {60, 90, 200, 255},                                     // blue
        {225, 100, 175, 255},                                   // pink
        {235, 140, 30, 255},                                    // orange
        {50, 150, 70, 255},                                     // green
        {40, 170, 190, 255},                                    // teal
        {250, 215, 60, 255},                                    // yellow
    }};
    for (std::size_t i = 1; i < colours.size(); ++i)
        palette[i] = colour(colours[i]);
    return TextureDictionary(ImageDescriptor(kIndex8, static_cast<std::uint16_t>(kWidth),
                                             static_cast<std::uint16_t>(height), pixels),
                             atlas.Parts(height), &palette);
}

} // namespace EventCasinoLocal

MASU_DATAGEN(EventCasino) {
    const std::string dir = "/Event/EVCASINO/";
    ctx.Write(dir + "EVCASINO_00.mpd", EventCasinoLocal::Room(false));
    ctx.Write(dir + "H_EVCASINO_00.mpd", EventCasinoLocal::Room(true));
    ctx.Write(dir + "mask_00.mpd", EventCasinoLocal::Mask());
    ctx.Write(dir + "EVCASINO_00.spranm", EventCasinoLocal::Sheet0());
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    for (const DataGen::Language& language : DataGen::kLanguages)
        ctx.Write(dir + language.folder + "EVCASINO_01.spranm", EventCasinoLocal::Sheet1(texts, language));
    ctx.Write(dir + "EVCASINO_00.txd", EventCasinoLocal::Dictionary0(false));
    ctx.Write(dir + "H_EVCASINO_00.txd", EventCasinoLocal::Dictionary0(true));
    ctx.Write(dir + "EVCASINO_01.txd", EventCasinoLocal::Dictionary1(false));
    ctx.Write(dir + "H_EVCASINO_01.txd", EventCasinoLocal::Dictionary1(true));
}
