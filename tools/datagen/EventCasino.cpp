// The card casino's files under "/Event/EVCASINO/":
// - "EVCASINO_00.mpd" and "H_EVCASINO_00.mpd", the room: a wall, a green table and the room's name
//   along the wall's top edge;
//   "mask_00.mpd", a dark frame round a see-through middle, shown instead of the corner pieces;
// - "EVCASINO_00.spranm": sequence 0 the corner piece (a bracket in the left-top corner, mirrored by
//   the scene for the other corners), 1 the menu cursor (its trail uses it too), 2 the hand cursor
//   that points at a card, 7 and 8 the signs of the two casinos;
// - "EVCASINO_01.spranm", in the folder and each language folder: sequences 3-5 the buttons of the
//   three games and 6 the leave button, labelled in the folder's language;
// - "EVCASINO_00.txd" (entry 0 the card back, 1-10 the number faces, 11 the pair-game back) and
//   "EVCASINO_01.txd" (entry 0 blank, 1 the angel, 2 the treasure, 3 the other life-wager card, 4-10
//   the seven pictures of the pair game), each with an "H_" variant. "EVCASINO_01.txd" is indexed
//   over a palette. Cards are 144 x 168 pixels, drawn at screen scale.
// Every picture carries what it shows or its number.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace EventCasinoLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{20, 20, 28, 255};
constexpr int kCardWidth = 144;
constexpr int kCardHeight = 168;

// The room, cut to the scene background grid: a wall above a green table with a rim.
Bytes Room(bool high) {
    const SceneGrid grid = SceneBackgroundGrid(high);
    const int w = grid.ShownWidth(), h = grid.ShownHeight();
    Canvas shown(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    shown.Fill(0, 0, w, h, {70, 30, 40, 255});
    for (int x = 0; x < w; x += w / 16)
        shown.Fill(x, 0, w / 64 + 1, h / 3, {90, 45, 55, 255});
    shown.Fill(0, h / 3, w, h - h / 3, {150, 110, 50, 255});
    shown.Fill(w / 24, h / 3 + h / 24, w - w / 12, h - h / 3 - h / 12, {20, 110, 60, 255});
    // The title stands in the strip along the wall's top edge, above where the money window, the
    // casino's sign and the confirm hint stand.
    CentredText(shown, w / 4, 0, w / 2, h / 15, high ? "Card Casino HD" : "Card Casino",
                {250, 220, 120, 255});
    return PictureBackground(WrappedScene(shown, grid, grid.Shift(false), grid.Lift(0)), grid.cell,
                             grid.convertInfo);
}

// The mask: a dark frame round a clear middle.
Bytes Mask() {
    const SceneGrid grid = SceneBackgroundGrid(false);
    const int w = grid.ShownWidth(), h = grid.ShownHeight();
    Canvas shown(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    constexpr Rgba kShade{0, 0, 0, 200};
    constexpr int kEdge = 16;
    shown.Fill(0, 0, w, kEdge, kShade);
    shown.Fill(0, h - kEdge, w, kEdge, kShade);
    shown.Fill(0, 0, kEdge, h, kShade);
    shown.Fill(w - kEdge, 0, kEdge, h, kShade);
    CentredText(shown, 0, 0, w, kEdge, "Mask", kWhite);
    return PictureBackground(WrappedScene(shown, grid, grid.Shift(false), grid.Lift(0)), grid.cell,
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
    s.AddPictureFrame(7, 160, 28, Badge(160, 28, {160, 40, 60, 255}, "Casino"), 60);
    s.AddPictureFrame(8, 160, 28, Badge(160, 28, {60, 40, 160, 255}, "Grand Casino"), 60);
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

// The second dictionary in palette indexes: 1 ink, 2 the card, 3 the frame, 4 + entry the entry's
// colour.
Bytes Dictionary1(bool high) {
    constexpr std::uint32_t kWidth = 1024;
    Atlas atlas(kWidth);
    std::vector<std::pair<int, int>> places;
    for (int entry = 0; entry < 11; ++entry)
        places.push_back(atlas.Place(kCardWidth, kCardHeight));
    const std::uint32_t height = atlas.Height();
    Canvas canvas(kWidth, height);
    const auto index = [](int i) { return Rgba{static_cast<std::uint8_t>(i), 0, 0, 255}; };
    for (int entry = 0; entry < 11; ++entry) {
        const auto [l, t] = places[std::size_t(entry)];
        canvas.Fill(l, t, kCardWidth, kCardHeight, index(2));
        // A picture in the middle in the entry's colour (none on the blank card).
        if (entry != 0) canvas.Disc(2 * l + kCardWidth, 2 * t + kCardHeight - 40, 80, index(4 + entry));
        canvas.Frame(l, t, kCardWidth, kCardHeight, index(3), 3);
        canvas.Number(l + 10, t + 10, entry, 4, index(1));
        canvas.Number(l + kCardWidth - 10 - Canvas::NumberWidth(entry, 4), t + kCardHeight - 30, entry, 4,
                      index(1));
    }
    Bytes pixels(static_cast<std::size_t>(kWidth) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = canvas.Pixels()[i * 4];
    std::vector<std::uint32_t> palette(256, 0u);
    palette[1] = 0xFF141420u;
    palette[2] = 0xFFF5F5F0u;
    palette[3] = high ? 0xFFF0C850u : 0xFF303040u;
    for (int entry = 1; entry < 11; ++entry) {
        const Rgba hue = Hue(entry);
        palette[std::size_t(4 + entry)] =
            0xFF000000u | (std::uint32_t(hue.r) << 16) | (std::uint32_t(hue.g) << 8) | std::uint32_t(hue.b);
    }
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
