// The scene files of the inn ("/Shop/INN/"), the church ("/Shop/CHURCH/") and the castle
// ("/Shop/CASTLE/"), and the warp maps of "/Field/Warp/":
// - each shop's picture ("M_B_03.mpd", "M_B_05.mpd", the castle's "I_B_000.mpd") and frame
//   ("I_B_WAKU.mpd"), each with its "H_" variant;
// - the inn's "M_O_03A.spranm" (H; the innkeeper, sequences 0-3) and "M_O_03B.spranm" (H, and a copy
//   in each language folder; 0 the panel cursor, 3 the sign); the church's "M_O_05A.spranm" (0-2)
//   and "M_O_05B.spranm" (0 and 4) in the same way; the castle's "N_O_24.spranm" (H, L; the butler
//   0-1, the panel cursor 2, the sign 7);
// - the panel backs ("M_O_03C", "M_O_05C", "N_O_24A") and fronts with their words ("M_O_03D",
//   "M_O_05D", "N_O_24B", in each language folder), pictures 0-9;
// - "WARP00_00.mpd" and "WARP01_00.mpd", the world map with four and with nine continents, each
//   named on the sea under its island, and
//   their overlays "WARP00_01.mpd" and "WARP01_01.mpd": an overlay's texture begins with the
//   ten-texel colour table (texel 0 the sea, texel c + 1 continent c) and each of its cells shows
//   one texel of it, the sea's or the continent's under the cell.
// Every sequence is a finite list of frames; the scenes choose whether it loops.
#include "ChunkWriter.h"
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"
#include "WarpMapLayout.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace TempleScenesLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kPaper{240, 225, 190, 255};

Bytes Room(bool high, Rgba wall, Rgba trim) {
    constexpr int kColumns = 20, kRows = 15;
    const int cell = high ? 48 : 16, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, wall);
    c.Fill(0, 10 * cell, w, 5 * cell, trim);
    for (int k = 0; k < 3; ++k) // windows
        c.Fill((k * 6 + 2) * cell, 2 * cell, 3 * cell, 5 * cell, {200, 220, 250, 255});
    return PictureBackground(c, cell, high ? kScreenScale : kLayoutScale);
}

Bytes Frame(bool high) {
    constexpr int kColumns = 20, kRows = 15;
    const int cell = high ? 48 : 16, w = kColumns * cell, h = kRows * cell;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    c.Fill(0, 0, w, h, {0, 0, 0, 0});
    c.Frame(0, 0, w, h, {120, 100, 160, 255}, cell / 2);
    return PictureBackground(c, cell, high ? kScreenScale : kLayoutScale);
}

// A shopkeeper of sequences 0 .. count - 1, each a figure with its number, a few frames long.
Bytes Keeper(int count) {
    Sheet s;
    for (int n = 0; n < count; ++n)
        for (int f = 0; f < 3; ++f)
            s.AddPictureFrame(static_cast<std::uint32_t>(n), 48, 64,
                              Badge(40, 56 - 4 * f, Hue(n + 5), std::to_string(n)), 6);
    return s.Write();
}

// The panel cursor (sequence cursor) and the sign that stands over the greeting (sequence sign).
Bytes CursorAndSign(std::uint32_t cursor, std::uint32_t sign, const std::string& words) {
    Sheet s;
    s.AddPictureFrame(cursor, 16, 12, Badge(16, 12, {250, 230, 80, 255}, "^"), 30);
    s.AddPictureFrame(sign, 96, 20, Badge(96, 20, {90, 60, 160, 255}, words), 30);
    return s.Write();
}

// The castle's first set: the butler (0 rest, 1 talking), the panel cursor (2) and the sign (7).
Bytes Butler(const std::string& words) {
    Sheet s;
    for (std::uint32_t n = 0; n < 2; ++n)
        for (int f = 0; f < 3; ++f)
            s.AddPictureFrame(n, 48, 64, Badge(40, 56 - 4 * f, Hue(int(n) + 2), "B" + std::to_string(n)), 6);
    s.AddPictureFrame(2, 16, 12, Badge(16, 12, {250, 230, 80, 255}, "^"), 30);
    s.AddPictureFrame(7, 96, 20, Badge(96, 20, {160, 120, 40, 255}, words), 30);
    return s.Write();
}

// The panel fronts carry their words; the bases are a coloured rim round a see-through middle, for
// the inn lays its bases over its fronts.
Bytes Panels(const std::array<Wording, 10>& words, const GameTexts* texts, const Language& language) {
    Sheet s;
    for (std::uint32_t n = 0; n < words.size(); ++n) {
        if (!texts) {
            const Rgba rim = Hue(static_cast<int>(n));
            s.AddPictureFrame(
                n, 56, 40, [rim](Canvas& c, int l, int t) { c.Frame(l, t, 56, 40, rim, 4); }, 30);
            continue;
        }
        s.AddPictureFrame(n, 56, 40, Badge(56, 40, kPaper, texts->Words(words[n], language), kPanelLetters),
                          30);
    }
    return s.Write();
}

constexpr std::array<Wording, 10> kInnPanels{{{0, "Stay", "泊まる"},
                                              {0, "Leave", "出る"},
                                              {0, "-", "-"},
                                              {0, "-", "-"},
                                              {0, "-", "-"},
                                              {0, "-", "-"},
                                              {0, "-", "-"},
                                              {0, "-", "-"},
                                              {0, "-", "-"},
                                              {0, "-", "-"}}};
constexpr std::array<Wording, 10> kChurchPanels{{{0, "Repent", "懺悔"},
                                                 {0, "Cure", "治療"},
                                                 {0, "Leave", "出る"},
                                                 {0, "Warp", "ワープ"},
                                                 {0, "-", "-"},
                                                 {0, "-", "-"},
                                                 {0, "-", "-"},
                                                 {0, "-", "-"},
                                                 {0, "-", "-"},
                                                 {0, "-", "-"}}};
constexpr std::array<Wording, 10> kCastlePanels{{{0, "Warp", "ワープ"},
                                                 {0, "Cure", "治療"},
                                                 {0, "Revive", "復活"},
                                                 {0, "Leave", "出る"},
                                                 {0, "-", "-"},
                                                 {0, "-", "-"},
                                                 {0, "-", "-"},
                                                 {0, "-", "-"},
                                                 {0, "-", "-"},
                                                 {0, "-", "-"}}};

// ---- The warp maps ----

constexpr int kMapColumns = WarpMap::kColumns, kMapRows = WarpMap::kRows, kMapCell = WarpMap::kCell;
using WarpMap::ContinentAt;

// The continents' names (texts 817-825), written under their islands so that the list's names can be
// found on the map; every language shares the map, so the names are in English.
constexpr std::array<Wording, 9> kContinentNames{{{817, "Pionnier", "Pionnier"},
                                                  {818, "Vegetalin", "Vegetalin"},
                                                  {819, "Sandhi", "Sandhi"},
                                                  {820, "Sooshi", "Sooshi"},
                                                  {821, "Frizi", "Frizi"},
                                                  {822, "Civizail", "Civizail"},
                                                  {823, "Elterin", "Elterin"},
                                                  {824, "Lattin", "Lattin"},
                                                  {825, "Barrin", "Barrin"}}};

// The map is drawn at screen scale, three pixels to a layout unit, so that the names on the islands
// are lettered at the size they are seen and not tripled from a few coarse pixels; its cells are the
// overlay's cells on the screen.
Bytes WorldMap(int continents, const GameTexts& texts) {
    constexpr int kScale = 3, kPixelCell = kMapCell * kScale, kMargin = 6;
    Canvas c(kMapColumns * kPixelCell, kMapRows * kPixelCell);
    c.Fill(0, 0, kMapColumns * kPixelCell, kMapRows * kPixelCell, {40, 80, 160, 255});
    for (int k = 0; k < continents; ++k) {
        const WarpMap::Island island = WarpMap::IslandOf(k, continents);
        const int x = (island.column * kMapCell + kMapCell / 2) * kScale,
                  y = (island.row * kMapCell + kMapCell) * kScale;
        const int w = island.columns * kPixelCell, h = island.rows * kPixelCell;
        c.Fill(x, y, w, h, Hue(k));
        // The name on the sea, where the overlay never shades it. Its box in picture pixels: the
        // screen box less the map's place (screen x 160 + 3 p, screen y 3 (p - 16)).
        const WarpMap::ScreenBox name = WarpMap::NameOnScreen(k, continents);
        CentredText(c, name.x - 160 + kMargin, name.y + kMapCell * kScale + kMargin, name.width - 2 * kMargin,
                    name.height - 2 * kMargin,
                    texts.Words(kContinentNames[static_cast<std::size_t>(k)], kLanguages[1]),
                    {255, 255, 255, 255});
    }
    return PictureBackground(c, kPixelCell, kScreenScale);
}

// The overlay: a texture of 16 x 1 texels whose first ten are the colour table (the sea clear, every
// continent shaded until the scene lights one), and one part per colour that samples the middle of
// its texel, so that a changed table recolours every cell of that colour.
Bytes WorldOverlay(int continents) {
    constexpr int kTexels = 16, kColours = 10;
    Canvas texture(kTexels, 1);
    texture.Put(0, 0, {0, 0, 0, 0});
    for (int t = 1; t < kColours; ++t)
        texture.Put(t, 0, {0, 0, 0, 254});
    std::vector<Part> parts;
    const float cell = static_cast<float>(kMapCell);
    for (int p = 0; p < kColours; ++p) {
        const float u = (static_cast<float>(p) + 0.5f) / kTexels;
        parts.push_back({static_cast<float>(p), 0, cell, cell, u, 0.5f, u, 0.5f});
    }
    ChunkList inner;
    inner.Add("Texture", texture.Image()).Add("Parts", PartsPayload(parts));
    Bytes cells;
    Append(cells, static_cast<std::uint32_t>(kColours));
    Append(cells, static_cast<std::uint16_t>(kMapCell));
    Append(cells, static_cast<std::uint16_t>(kMapCell));
    for (int p = 0; p < kColours; ++p) {
        Append(cells, static_cast<std::uint16_t>(p));
        for (int k = 0; k < 4; ++k)
            Append(cells, std::uint16_t{0});
        Append(cells, std::int16_t{-1});
    }
    Bytes map;
    Append(map, static_cast<std::uint16_t>(kMapColumns));
    Append(map, static_cast<std::uint16_t>(kMapRows));
    for (int y = 0; y < kMapRows; ++y)
        for (int x = 0; x < kMapColumns; ++x) {
            Append(map, static_cast<std::uint16_t>(ContinentAt(x, y, continents) + 1));
            Append(map, std::uint16_t{0});
        }
    Bytes convert;
    Append(convert, kLayoutScale);
    return ChunkList()
        .Add("TextureParts", inner.End())
        .Add("ConvertInfo", convert)
        .Add("Cell", cells)
        .Add("Map", map)
        .End();
}

struct Shop {
    const char* folder;
    const char* picture;
    Rgba wall, trim;
};

} // namespace TempleScenesLocal

MASU_DATAGEN(TempleScenes) {
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    const TempleScenesLocal::Shop inn{"/Shop/INN/", "M_B_03.mpd", {150, 110, 80, 255}, {90, 60, 40, 255}};
    const TempleScenesLocal::Shop church{
        "/Shop/CHURCH/", "M_B_05.mpd", {220, 220, 235, 255}, {120, 120, 150, 255}};
    const TempleScenesLocal::Shop castle{
        "/Shop/CASTLE/", "I_B_000.mpd", {170, 60, 60, 255}, {200, 170, 60, 255}};
    for (const bool high : {false, true}) {
        const std::string h = high ? "H_" : "";
        for (const TempleScenesLocal::Shop* shop : {&inn, &church, &castle}) {
            ctx.Write(std::string(shop->folder) + h + shop->picture,
                      TempleScenesLocal::Room(high, shop->wall, shop->trim));
            ctx.Write(std::string(shop->folder) + h + "I_B_WAKU.mpd", TempleScenesLocal::Frame(high));
        }
        ctx.Write(std::string(inn.folder) + h + "M_O_03A.spranm", TempleScenesLocal::Keeper(4));
        ctx.Write(std::string(church.folder) + h + "M_O_05A.spranm", TempleScenesLocal::Keeper(3));
        for (const DataGen::Language& language : DataGen::kLanguages) {
            ctx.Write(std::string(inn.folder) + language.folder + h + "M_O_03B.spranm",
                      TempleScenesLocal::CursorAndSign(0, 3, texts.Words({0, "Inn", "宿屋"}, language)));
            ctx.Write(std::string(church.folder) + language.folder + h + "M_O_05B.spranm",
                      TempleScenesLocal::CursorAndSign(0, 4, texts.Words({0, "Church", "教会"}, language)));
            ctx.Write(std::string(castle.folder) + language.folder + h + "N_O_24.spranm",
                      TempleScenesLocal::Butler(texts.Words({0, "Castle", "城"}, language)));
        }
    }
    ctx.Write(std::string(inn.folder) + "M_O_03C.spranm",
              TempleScenesLocal::Panels(TempleScenesLocal::kInnPanels, nullptr, DataGen::kLanguages[0]));
    ctx.Write(std::string(church.folder) + "M_O_05C.spranm",
              TempleScenesLocal::Panels(TempleScenesLocal::kChurchPanels, nullptr, DataGen::kLanguages[0]));
    ctx.Write(std::string(castle.folder) + "N_O_24A.spranm",
              TempleScenesLocal::Panels(TempleScenesLocal::kCastlePanels, nullptr, DataGen::kLanguages[0]));
    for (const DataGen::Language& language : DataGen::kLanguages) {
        ctx.Write(std::string(inn.folder) + language.folder + "M_O_03D.spranm",
                  TempleScenesLocal::Panels(TempleScenesLocal::kInnPanels, &texts, language));
        ctx.Write(std::string(church.folder) + language.folder + "M_O_05D.spranm",
                  TempleScenesLocal::Panels(TempleScenesLocal::kChurchPanels, &texts, language));
        ctx.Write(std::string(castle.folder) + language.folder + "N_O_24B.spranm",
                  TempleScenesLocal::Panels(TempleScenesLocal::kCastlePanels, &texts, language));
    }
    for (const int number : {0, 1}) {
        const int continents = number == 0 ? 4 : 9;
        const std::string base = "/Field/Warp/WARP0" + std::to_string(number);
        ctx.Write(base + "_00.mpd", TempleScenesLocal::WorldMap(continents, texts));
        ctx.Write(base + "_01.mpd", TempleScenesLocal::WorldOverlay(continents));
    }
}
