// The event backgrounds: "/Event/EVBG/EVBG00_00.mpd" .. "EVBG39_01.mpd", "EVBGXX_00.mpd" and
// "EVBGXX_01.mpd", "/Event/VLBG/VLBG00_00.mpd" .. "VLBG11_01.mpd", each with its "H_" variant in
// high definition. Layer "_00" is the near layer, drawn in front of the characters: see-through but
// for a grass strip along the bottom and two posts at the sides; layer "_01" the scene far behind
// them: a landscape of the place (its sky, ground and landmark) with the place name on a plate.
// Both layers have the cell grid of a scene background (SceneBackgroundGrid), each drawn as the
// screen shows it where the scene places it (the high-definition near layer pinned to the screen's
// corner).
//
// EVBG00 .. EVBG15 are four kinds of country in the four seasons (background 4 × kind + season);
// EVBG16 .. EVBG38 the other squares' places, EVBG39 the castle, EVBGXX an unknown land; VLBG00 ..
// VLBG11 the village, the town and the city (4 × level) in the four seasons. Every language shares
// these files, so the place names are in English.
//
// Background 0, "NONE" (an event of no place: an enemy fighter's, or one away from every continent),
// is a plain backdrop: its far layer a quiet wash darkening to a floor, with no landmark and no place
// plate; its near layer wholly see-through.
#include "DataGen.h"
#include "EventArt.h"
#include "GameTexts.h"
#include "Languages.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace EventBackgroundsLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

struct Place {
    Wording name;
    Rgba sky, ground;
    Landmark landmark;
};

constexpr std::array<Wording, 4> kSeasons = {
    {{0, "Spring", "春"}, {0, "Summer", "夏"}, {0, "Autumn", "秋"}, {0, "Winter", "冬"}}};

// The four kinds of open country, in spring colours.
constexpr std::array<Place, 4> kCountry = {{
    {{0, "Meadow", "草原"}, {150, 200, 245, 255}, {110, 180, 80, 255}, Landmark::None},
    {{0, "Forest", "森"}, {140, 190, 230, 255}, {70, 140, 70, 255}, Landmark::Trees},
    {{0, "Highlands", "高原"}, {160, 190, 235, 255}, {130, 150, 90, 255}, Landmark::Peaks},
    {{0, "Farmland", "田畑"}, {170, 205, 245, 255}, {170, 160, 80, 255}, Landmark::Houses},
}};

// The other places, EVBG16 onwards.
constexpr std::array<Place, 23> kPlaces = {{
    {{0, "Plains", "平原"}, {150, 200, 245, 255}, {120, 180, 90, 255}, Landmark::None},
    {{0, "Swamp", "沼地"}, {150, 160, 150, 255}, {80, 100, 70, 255}, Landmark::Trees},
    {{0, "Snowfield", "雪原"}, {200, 210, 230, 255}, {170, 180, 195, 255}, Landmark::Peaks},
    {{0, "Desert", "砂漠"}, {240, 200, 140, 255}, {220, 190, 120, 255}, Landmark::None},
    {{0, "Mountains", "山"}, {150, 180, 220, 255}, {110, 110, 100, 255}, Landmark::Peaks},
    {{0, "Lakeside", "湖畔"}, {150, 200, 240, 255}, {70, 130, 190, 255}, Landmark::Trees},
    {{0, "Seashore", "海辺"}, {130, 190, 240, 255}, {230, 215, 160, 255}, Landmark::None},
    {{0, "Volcano", "火山"}, {170, 110, 90, 255}, {90, 60, 50, 255}, Landmark::Peaks},
    {{0, "Cave", "洞窟"}, {60, 50, 50, 255}, {90, 80, 70, 255}, Landmark::None},
    {{0, "Ruins", "遺跡"}, {200, 190, 160, 255}, {150, 140, 110, 255}, Landmark::Hall},
    {{0, "Shop", "お店"}, {170, 200, 240, 255}, {160, 140, 110, 255}, Landmark::Houses},
    {{0, "Inn", "宿屋"}, {120, 110, 170, 255}, {130, 110, 90, 255}, Landmark::Houses},
    {{0, "Church", "教会"}, {170, 200, 240, 255}, {140, 160, 120, 255}, Landmark::Tower},
    {{0, "Bank", "銀行"}, {170, 200, 240, 255}, {150, 150, 150, 255}, Landmark::Hall},
    {{0, "Harbour", "港"}, {130, 190, 240, 255}, {70, 120, 180, 255}, Landmark::Houses},
    {{0, "Tower", "塔"}, {120, 130, 180, 255}, {100, 110, 100, 255}, Landmark::Tower},
    {{0, "Fairground", "広場"}, {160, 200, 245, 255}, {170, 150, 100, 255}, Landmark::Tent},
    {{0, "Wasteland", "荒れ地"}, {200, 170, 140, 255}, {140, 110, 80, 255}, Landmark::None},
    {{0, "Woods", "林"}, {150, 190, 220, 255}, {90, 150, 80, 255}, Landmark::Trees},
    {{0, "Shrine", "ほこら"}, {190, 170, 210, 255}, {120, 140, 100, 255}, Landmark::Hall},
    {{0, "Cliffs", "がけ"}, {150, 180, 220, 255}, {130, 120, 100, 255}, Landmark::Peaks},
    {{0, "Lair", "魔物の巣"}, {90, 60, 90, 255}, {70, 50, 60, 255}, Landmark::Tower},
    {{0, "Camp", "野営地"}, {60, 70, 130, 255}, {80, 110, 70, 255}, Landmark::Tent},
}};

constexpr Place kCastle{{0, "Castle", "お城"}, {150, 190, 240, 255}, {110, 170, 90, 255}, Landmark::Castle};
constexpr Place kUnknown{
    {0, "Unknown Land", "なぞの土地"}, {110, 90, 140, 255}, {90, 80, 100, 255}, Landmark::None};
constexpr std::array<Place, 3> kSettlements = {{
    {{0, "Village", "村"}, {150, 200, 245, 255}, {110, 170, 80, 255}, Landmark::Houses},
    {{0, "Town", "町"}, {150, 195, 240, 255}, {150, 150, 110, 255}, Landmark::Houses},
    {{0, "City", "都"}, {150, 190, 235, 255}, {160, 160, 150, 255}, Landmark::Castle},
}};

// A place in a season: the sky and ground turned to the season's colours.
Place InSeason(Place place, int season) {
    switch (season) {
    case 1:
        place.sky = Scaled(place.sky, 90);
        place.ground = Scaled(place.ground, 90);
        break;
    case 2:
        place.sky = {220, 180, 140, 255};
        place.ground = {static_cast<std::uint8_t>(std::min(255, place.ground.r + 60)), place.ground.g,
                        static_cast<std::uint8_t>(place.ground.b / 2), 255};
        break;
    case 3:
        // Snow in the shade: light text on the translucent message window over it still reads.
        place.sky = {200, 210, 225, 255};
        place.ground = {170, 180, 195, 255};
        break;
    default:
        break;
    }
    return place;
}

// The scenes show both layers from layout (0, 24); the high-definition near layer pinned to the
// screen's corner.
constexpr int kSceneY = 24;

// A town's far layer: the village scene moves it from layout (0, 24) by (53, 60), and in the
// classic pictures draws it there once at 4/3 of its size, its left-top corner at screen (1, -252)
// (Village::AdjustBackground). The picture is laid out so that the screen still shows shown.
Canvas TownScene(const Canvas& shown, const SceneGrid& g) {
    if (g.cell != 16) return WrappedScene(shown, g, 1, 3 * (kSceneY + 60));
    const int sw = static_cast<int>(shown.Width()), sh = static_cast<int>(shown.Height());
    Canvas picture(static_cast<std::uint32_t>(g.Width()), static_cast<std::uint32_t>(g.Height()));
    for (int y = 0; y < g.Height(); ++y)
        for (int x = 0; x < g.Width(); ++x) {
            // Picture pixel (x, y) shows at screen (4x + 1, 4y - 252), where shown has its pixel at a
            // third of that.
            const int sx = std::clamp((4 * x + 1) / 3, 0, sw - 1),
                      sy = std::clamp((4 * y - 252) / 3, 0, sh - 1);
            const std::uint8_t* p =
                &shown
                     .Pixels()[(static_cast<std::size_t>(sy) * shown.Width() + static_cast<std::size_t>(sx)) *
                               4];
            picture.Put(x, y, {p[0], p[1], p[2], p[3]});
        }
    return picture;
}

// The classic picture (high false) or the "H_" one: the landscape and the name plate as the screen
// shows them.
Bytes FarLayer(const Place& place, const std::string& name, bool high, bool town = false) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int cell = g.cell, w = g.ShownWidth(), h = g.ShownHeight();
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    Landscape(c, w, h, h * 9 / 14, place.sky, place.ground, place.landmark);
    SceneCaptionPlate(c, w, name, {40, 30, 30, 200});
    return PictureBackground(town ? TownScene(c, g) : WrappedScene(c, g, g.Shift(false), g.Lift(kSceneY)),
                             cell, g.convertInfo);
}

// A grass strip along the screen's bottom edge and a post at each side.
Bytes NearLayer(const Place& place, bool high) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int cell = g.cell, w = g.ShownWidth(), h = g.ShownHeight(), unit = cell / 16;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    const Rgba grass = Scaled(place.ground, 70);
    c.Fill(0, h - cell, w, cell, grass);
    for (int x = 0; x < w; x += 4 * unit) // tufts along the strip
        c.Arrow(x, h - cell - 3 * unit, 4 * unit, 3 * unit + 1, false, grass);
    c.Fill(0, h - 8 * cell, cell / 2, 8 * cell, {110, 80, 50, 255});
    c.Fill(w - cell / 2, h - 8 * cell, cell / 2, 8 * cell, {110, 80, 50, 255});
    return PictureBackground(WrappedScene(c, g, g.Shift(high), high ? 0 : g.Lift(kSceneY)), cell,
                             g.convertInfo);
}

// The plain backdrop of background 0: a wash from a dim slate at the top to a lighter floor band
// where the characters stand.
Bytes PlainFarLayer(bool high) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const int w = g.ShownWidth(), h = g.ShownHeight(), bands = 12;
    Canvas c(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    const int floor = h * 9 / 14;
    for (int k = 0; k < bands; ++k) {
        const int top = floor * k / bands, bottom = floor * (k + 1) / bands;
        const auto v = static_cast<std::uint8_t>(60 + 4 * k);
        c.Fill(0, top, w, bottom - top,
               {v, static_cast<std::uint8_t>(v + 8), static_cast<std::uint8_t>(v + 24), 255});
    }
    c.Fill(0, floor, w, h - floor, {96, 100, 112, 255});
    c.Fill(0, floor, w, std::max(1, h / 120), {120, 124, 138, 255});
    return PictureBackground(WrappedScene(c, g, g.Shift(false), g.Lift(kSceneY)), g.cell, g.convertInfo);
}

// Nothing in front of the characters.
Bytes EmptyNearLayer(bool high) {
    const SceneGrid g = SceneBackgroundGrid(high);
    const Canvas c(static_cast<std::uint32_t>(g.Width()), static_cast<std::uint32_t>(g.Height()));
    return PictureBackground(c, g.cell, g.convertInfo);
}

void WriteBackground(const Context& ctx, const std::string& folder, const std::string& stem,
                     const Place& place, const std::string& name, bool town = false) {
    for (bool high : {false, true}) {
        const std::string prefix = folder + (high ? "H_" : "") + stem;
        ctx.Write(prefix + "_00.mpd", NearLayer(place, high));
        ctx.Write(prefix + "_01.mpd", FarLayer(place, name, high, town));
    }
}

} // namespace EventBackgroundsLocal

MASU_DATAGEN(EventBackgrounds) {
    const DataGen::GameTexts& texts = DataGen::GameTexts::Load(ctx.sourceDir);
    const DataGen::Language& shared = DataGen::kLanguages[1];
    const auto seasonal = [&](const EventBackgroundsLocal::Place& place, int season) {
        return texts.Words(place.name, shared) + " (" +
               texts.Words(EventBackgroundsLocal::kSeasons[static_cast<std::size_t>(season)], shared) + ")";
    };
    for (bool high : {false, true}) {
        const std::string prefix = std::string("/Event/EVBG/") + (high ? "H_" : "") + "NONE";
        ctx.Write(prefix + "_00.mpd", EventBackgroundsLocal::EmptyNearLayer(high));
        ctx.Write(prefix + "_01.mpd", EventBackgroundsLocal::PlainFarLayer(high));
    }
    char stem[16];
    for (int n = 0; n < 40; ++n) {
        std::snprintf(stem, sizeof stem, "EVBG%02d", n);
        if (n < 16) {
            const EventBackgroundsLocal::Place place = EventBackgroundsLocal::InSeason(
                EventBackgroundsLocal::kCountry[static_cast<std::size_t>(n / 4)], n % 4);
            EventBackgroundsLocal::WriteBackground(
                ctx, "/Event/EVBG/", stem, place,
                seasonal(EventBackgroundsLocal::kCountry[static_cast<std::size_t>(n / 4)], n % 4));
        } else {
            const EventBackgroundsLocal::Place& place =
                n == 39 ? EventBackgroundsLocal::kCastle
                        : EventBackgroundsLocal::kPlaces[static_cast<std::size_t>(n - 16)];
            EventBackgroundsLocal::WriteBackground(ctx, "/Event/EVBG/", stem, place,
                                                   texts.Words(place.name, shared));
        }
    }
    EventBackgroundsLocal::WriteBackground(ctx, "/Event/EVBG/", "EVBGXX", EventBackgroundsLocal::kUnknown,
                                           texts.Words(EventBackgroundsLocal::kUnknown.name, shared));
    for (int n = 0; n < 12; ++n) {
        std::snprintf(stem, sizeof stem, "VLBG%02d", n);
        const EventBackgroundsLocal::Place& settlement =
            EventBackgroundsLocal::kSettlements[static_cast<std::size_t>(n / 4)];
        WriteBackground(ctx, "/Event/VLBG/", stem, EventBackgroundsLocal::InSeason(settlement, n % 4),
                        seasonal(settlement, n % 4), n / 4 == 1);
    }
}
