// Placeholder art of the board events: words, cell-map backgrounds cut from one picture (identical
// cells shared), sprite sheets of drawn cells in RGBA or in palette indexes, and the shapes the
// scenes are drawn from (plates, figures, landscapes).
#pragma once

#include "Canvas.h"
#include "ChunkWriter.h"
#include "Lettering.h"
#include "SceneCaption.h"
#include "SpriteAnimeWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace DataGen::EventArt {

// Words centred in the box at the largest size that fits (at most maxPixels tall when given), with
// a dark rim so that they read on any ground.
inline void CentredText(Canvas& canvas, int x, int y, int w, int h, std::string_view text, Rgba colour,
                        int maxPixels = 0) {
    Lettering::Instance().Draw(canvas, x, y, w, h, text, {colour, {20, 20, 28, 255}, maxPixels, false});
}

// A cell-map background cut from a picture whose sides are multiples of cell: each distinct cell
// becomes one part of the texture (parts laid out 16 to a row), the map places them as in the
// picture. convertInfo kLayoutScale: the picture is drawn three times its size (a pixel to a layout
// unit); kScreenScale: at its own size.
inline Bytes PictureBackground(const Canvas& picture, int cell, std::int32_t convertInfo) {
    const int columns = static_cast<int>(picture.Width()) / cell,
              rows = static_cast<int>(picture.Height()) / cell;
    if (columns * cell != static_cast<int>(picture.Width()) ||
        rows * cell != static_cast<int>(picture.Height()))
        throw std::runtime_error("background picture is not a whole number of cells");
    std::map<Bytes, int> known;
    std::vector<Bytes> cells;
    std::vector<int> map;
    const Bytes& pixels = picture.Pixels();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            Bytes block;
            for (int j = 0; j < cell; ++j) {
                const std::size_t at = (static_cast<std::size_t>(y * cell + j) * picture.Width() +
                                        static_cast<std::size_t>(x * cell)) *
                                       4;
                block.insert(block.end(), pixels.begin() + static_cast<std::ptrdiff_t>(at),
                             pixels.begin() +
                                 static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(cell) * 4));
            }
            const auto [it, added] = known.emplace(block, static_cast<int>(cells.size()));
            if (added) cells.push_back(block);
            map.push_back(it->second);
        }
    constexpr int kPerRow = 16;
    const int parts = static_cast<int>(cells.size());
    const int texColumns = parts < kPerRow ? parts : kPerRow, texRows = (parts + kPerRow - 1) / kPerRow;
    Canvas texture(static_cast<std::uint32_t>(texColumns * cell), static_cast<std::uint32_t>(texRows * cell));
    std::vector<Part> partList;
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    for (int p = 0; p < parts; ++p) {
        const int px = (p % kPerRow) * cell, py = (p / kPerRow) * cell;
        for (int j = 0; j < cell; ++j)
            for (int i = 0; i < cell; ++i) {
                const std::uint8_t* c =
                    &cells[static_cast<std::size_t>(p)][static_cast<std::size_t>((j * cell + i) * 4)];
                texture.Put(px + i, py + j, {c[0], c[1], c[2], c[3]});
            }
        const float x = static_cast<float>(px), y = static_cast<float>(py), c = static_cast<float>(cell);
        partList.push_back({x, y, c, c, x / tw, y / th, (x + c) / tw, (y + c) / th});
    }
    ChunkList inner;
    inner.Add("Texture", texture.Image()).Add("Parts", PartsPayload(partList));
    Bytes cellChunk;
    Append(cellChunk, static_cast<std::uint32_t>(parts));
    Append(cellChunk, static_cast<std::uint16_t>(cell));
    Append(cellChunk, static_cast<std::uint16_t>(cell));
    for (int p = 0; p < parts; ++p) {
        Append(cellChunk, static_cast<std::uint16_t>(p));
        for (int k = 0; k < 4; ++k)
            Append(cellChunk, std::uint16_t{0});
        Append(cellChunk, std::int16_t{-1});
    }
    Bytes mapChunk;
    Append(mapChunk, static_cast<std::uint16_t>(columns));
    Append(mapChunk, static_cast<std::uint16_t>(rows));
    for (int m : map) {
        Append(mapChunk, static_cast<std::uint16_t>(m));
        Append(mapChunk, std::uint16_t{0});
    }
    Bytes convert;
    Append(convert, convertInfo);
    return ChunkList()
        .Add("TextureParts", inner.End())
        .Add("ConvertInfo", convert)
        .Add("Cell", cellChunk)
        .Add("Map", mapChunk)
        .End();
}

// The cell grid of a scene background that stands behind an event. The scenes place these layers
// at layout (0, y) and repeat them in both directions: the screen's left-top corner then shows the
// picture's pixel 160 screen pixels left of its left edge and 3y below its top (the high-definition
// back layers of the character events are pinned to the screen's corner instead). The classic
// picture (cells of 16 pixels at layout scale, 48 on the screen) is 29 x 17 cells, 1392 x 816 on the
// screen: wider and taller than what shows, so that no part of it shows twice, even with two
// columns trimmed off its right-hand side. The "H_" picture (cells of 64 pixels at screen scale) is
// 20 x 12 cells, 1280 x 768.
struct SceneGrid {
    int cell, columns, rows;
    std::int32_t convertInfo;

    int Width() const { return cell * columns; }
    int Height() const { return cell * rows; }
    // The screen's size in picture pixels.
    int ShownWidth() const { return cell == 16 ? 427 : 1280; }
    int ShownHeight() const { return cell == 16 ? 240 : 720; }
    // How many picture pixels the screen's left edge lies left of the picture's for a layer at
    // layout x 0 (none for a pinned one), and its top edge below the picture's for one at layout y.
    int Shift(bool pinned) const { return pinned ? 0 : cell == 16 ? 53 : 160; }
    int Lift(int layoutY) const { return cell == 16 ? layoutY : 3 * layoutY; }
};

inline SceneGrid SceneBackgroundGrid(bool high) {
    return high ? SceneGrid{64, 20, 12, kScreenScale} : SceneGrid{16, 29, 17, kLayoutScale};
}

// The picture of a repeated layer from what the screen is to show: pixel (x, y) of shown (the
// screen's size) goes to the picture's pixel (x - shift, y + lift), counted round the picture's
// edges; the picture's pixels that never reach the screen repeat shown's.
inline Canvas WrappedScene(const Canvas& shown, const SceneGrid& grid, int shift, int lift) {
    const int w = grid.Width(), h = grid.Height();
    const int sw = static_cast<int>(shown.Width()), sh = static_cast<int>(shown.Height());
    Canvas screen(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    for (int y = 0; y < h; y += sh)
        for (int x = 0; x < w; x += sw)
            screen.Paste(shown, x, y);
    Canvas picture(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    for (int dx : {-shift, w - shift})
        for (int dy : {lift, lift - h})
            picture.Paste(screen, dx, dy);
    return picture;
}

// A sprite sheet built piece by piece: pictures become parts (packed on one image), each placed by
// a sprite relative to the drawing position; groups of sprites are shown by the timed frames of
// numbered sequences. Every sequence is a finite list of frames: one played once ends, one created
// looping loops. The sheets are drawn at layout scale: a picture pixel is a layout unit, three
// screen pixels, the unit the scenes place their sprites in.
class Sheet {
public:
    using Draw = std::function<void(Canvas&, int left, int top)>;

    // A picture of w x h pixels drawn by draw; returns its part number.
    std::uint32_t AddPart(int w, int h, Draw draw) {
        m_pictures.push_back({w, h, std::move(draw)});
        return static_cast<std::uint32_t>(m_pictures.size() - 1);
    }
    // A sprite showing part, its left-top edge at (x, y) from the drawing position (right and down
    // positive). The file counts the offset the other way, left and up.
    std::uint32_t AddSprite(std::uint32_t part, std::int32_t x, std::int32_t y) {
        m_sprites.push_back({part, 0, -1, -x, -y});
        return static_cast<std::uint32_t>(m_sprites.size() - 1);
    }
    // A sprite centred on the drawing position (offset by dx, dy).
    std::uint32_t AddCentred(std::uint32_t part, std::int32_t dx = 0, std::int32_t dy = 0) {
        const Picture& p = m_pictures.at(part);
        return AddSprite(part, dx - p.w / 2, dy - p.h / 2);
    }
    std::uint32_t AddGroup(std::vector<std::uint32_t> sprites) {
        m_groups.push_back(std::move(sprites));
        return static_cast<std::uint32_t>(m_groups.size() - 1);
    }
    void AddFrame(std::uint32_t sequence, std::uint32_t group, std::uint32_t time) {
        m_frames.push_back({group, time, sequence});
    }
    // A frame of one centred picture: the common case.
    void AddPictureFrame(std::uint32_t sequence, int w, int h, Draw draw, std::uint32_t time) {
        AddFrame(sequence, AddGroup({AddCentred(AddPart(w, h, std::move(draw)))}), time);
    }

    // The sheet in RGBA.
    Bytes Write() const {
        SpriteAnimeFile f = Layout(false);
        return f.Write();
    }
    // The sheet in palette indexes: the pictures are drawn with the index in the red channel, and
    // every part takes row 0 of the one palette.
    Bytes WritePaletted(const std::vector<std::uint32_t>& palette) const {
        SpriteAnimeFile f = Layout(true);
        f.palettes.push_back(palette);
        for (std::size_t p = 0; p < f.parts.size(); ++p)
            f.partsColor.push_back({0, 0});
        return f.Write();
    }

private:
    struct Picture {
        int w, h;
        Draw draw;
    };

    SpriteAnimeFile Layout(bool indexed) const {
        constexpr std::uint32_t kWidth = 256;
        Atlas atlas(kWidth);
        std::vector<std::pair<int, int>> places;
        for (const Picture& p : m_pictures) {
            if (p.w > static_cast<int>(kWidth))
                throw std::runtime_error("sprite picture wider than its sheet");
            places.push_back(atlas.Place(p.w, p.h));
        }
        const std::uint32_t height = atlas.Height();
        Canvas canvas(kWidth, height);
        for (std::size_t k = 0; k < m_pictures.size(); ++k)
            m_pictures[k].draw(canvas, places[k].first, places[k].second);
        SpriteAnimeFile f;
        f.convertInfo = &kLayoutScale;
        if (indexed) {
            Bytes indexes(static_cast<std::size_t>(kWidth) * height);
            for (std::size_t i = 0; i < indexes.size(); ++i)
                indexes[i] = canvas.Pixels()[i * 4];
            f.image = ImageDescriptor(kIndex8, static_cast<std::uint16_t>(kWidth),
                                      static_cast<std::uint16_t>(height), indexes);
        } else {
            f.image = canvas.Image();
        }
        f.parts = atlas.Parts(height);
        f.sprites = m_sprites;
        f.groups = m_groups;
        f.frames = m_frames;
        return f;
    }

    std::vector<Picture> m_pictures;
    std::vector<AnimeSprite> m_sprites;
    std::vector<std::vector<std::uint32_t>> m_groups;
    std::vector<AnimeFrame> m_frames;
};

// A labelled badge: a filled box with a dark edge and the label in white, at most maxPixels tall
// when given.
inline Sheet::Draw Badge(int w, int h, Rgba fill, std::string label, int maxPixels = 0) {
    return [w, h, fill, label = std::move(label), maxPixels](Canvas& c, int l, int t) {
        c.Fill(l, t, w, h, fill);
        c.Frame(l, t, w, h, {20, 20, 28, 255});
        CentredText(c, l, t, w, h, label, {255, 255, 255, 255}, maxPixels);
    };
}

// The letter size of the words on the shops' and the village's 56 x 40 menu panels: the size at
// which the longest of them ("Withdraw", "Appraise") fits, so that a row's words are alike.
constexpr int kPanelLetters = 12;

// A disc of the given diameter.
inline Sheet::Draw Ball(int size, Rgba fill) {
    return [size, fill](Canvas& c, int l, int t) { c.Disc(2 * l + size, 2 * t + size, size - 1, fill); };
}

inline Rgba Scaled(Rgba c, int percent) {
    const auto f = [percent](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::min(255, v * percent / 100));
    };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// A plate: a box with a light rim and a darker lower half, rounded off at the corners.
inline void Plate(Canvas& c, int x, int y, int w, int h, Rgba fill) {
    c.Fill(x + 1, y, w - 2, h, fill);
    c.Fill(x, y + 1, w, h - 2, fill);
    c.Fill(x + 2, y + h / 2, w - 4, h / 2 - 2, Scaled(fill, 80));
    c.Fill(x + 1, y + 1, w - 2, 1, Scaled(fill, 150));
    c.Fill(x + 1, y + h - 2, w - 2, 1, Scaled(fill, 50));
}

// A scene's place caption: the name on a plate at kSceneCaption, on a picture drawn as the screen
// shows it, shownWidth pixels across.
inline void SceneCaptionPlate(Canvas& c, int shownWidth, std::string_view name, Rgba fill) {
    const auto px = [shownWidth](int v) { return v * shownWidth / 1280; };
    const SceneCaptionBox& b = kSceneCaption;
    Plate(c, px(b.x), px(b.y), px(b.width), px(b.height), fill);
    CentredText(c, px(b.x), px(b.y), px(b.width), px(b.height), name, {255, 255, 255, 255});
}

// The colours of a figure.
struct Look {
    Rgba body;
    Rgba hair; // hair, hat or hood
    Rgba skin{240, 205, 175, 255};
};

// A standing figure filling the box: legs, body and arms, a head with eyes and a mouth, and its hair
// or hat; bow lowers the head, arms raises the arms.
inline void Figure(Canvas& c, int x, int y, int w, int h, const Look& look, int bow = 0,
                   bool mouthOpen = false, int arms = 0) {
    const Rgba ink{30, 24, 30, 255};
    const int head = std::min(w / 2, h / 4), cx = x + w / 2;
    const int headTop = y + 2 + bow, bodyTop = y + head + 4, legTop = y + h * 3 / 4;
    // Legs, body and arms.
    c.Fill(cx - w / 6, legTop, w / 8 + 1, y + h - legTop, Scaled(look.body, 60));
    c.Fill(cx + w / 6 - w / 8, legTop, w / 8 + 1, y + h - legTop, Scaled(look.body, 60));
    c.Fill(cx - w / 4, bodyTop, w / 2, legTop - bodyTop + 2, look.body);
    c.Fill(cx - w / 4 - w / 8, bodyTop + 2 - arms, w / 8, (legTop - bodyTop) * 3 / 4, Scaled(look.body, 85));
    c.Fill(cx + w / 4, bodyTop + 2 - arms, w / 8, (legTop - bodyTop) * 3 / 4, Scaled(look.body, 85));
    // Head, hair and face.
    c.Disc(2 * cx, 2 * headTop + head, head, look.skin);
    c.Fill(cx - head / 2, headTop - 1, head, head / 4 + 1, look.hair);
    const int eyeY = headTop + head * 2 / 5;
    c.Fill(cx - head / 4 - 1, eyeY, 2, 2, ink);
    c.Fill(cx + head / 4 - 1, eyeY, 2, 2, ink);
    c.Fill(cx - head / 6, headTop + head * 3 / 4, std::max(2, head / 3), mouthOpen ? 3 : 1, ink);
}

// What sets a shop's keeper or a townsperson apart besides the colours.
enum class Trait { None, Apron, Tie, Robe, CatEars, Helmet, TallHat, Ribbon, Beard };

// A shop's keeper or a townsperson of a 48 x 64 picture: a figure in the kind's look with its trait.
// The pose (a sheet's sequence) and the frame (of three) bow the head, open the mouth or raise the
// arms, so that one sheet's sequences differ a little while its person stays the same; the frames
// bob a pixel.
inline Sheet::Draw Townsperson(const Look& look, Trait trait, int pose, int frame) {
    return [look, trait, pose, frame](Canvas& c, int l, int t) {
        constexpr int w = 40, h = 54;
        const int x = l + 4, y = t + 8 + (frame == 1 ? 1 : 0);
        const int bow = pose % 3 == 1 ? 2 : 0, arms = pose % 4 == 3 ? 4 : 0;
        const bool talking = frame == 1 || pose % 4 == 2;
        // The figure's measures, as Figure lays them out.
        const int head = std::min(w / 2, h / 4), cx = x + w / 2, headTop = y + 2 + bow;
        const int bodyTop = y + head + 4, legTop = y + h * 3 / 4;
        if (trait == Trait::Robe) // a robe to the feet, under the figure's arms
            c.Fill(cx - w / 4 - 2, bodyTop, w / 2 + 4, y + h - bodyTop, Scaled(look.body, 90));
        Figure(c, x, y, w, h, look, bow, talking, arms);
        const Rgba ink{30, 24, 30, 255};
        switch (trait) {
        case Trait::None:
            break;
        case Trait::Apron:
            c.Fill(cx - w / 6, bodyTop + 5, w / 3, legTop - bodyTop, {245, 245, 235, 255});
            c.Fill(cx - w / 6, bodyTop + 5, w / 3, 1, Scaled(look.body, 50));
            break;
        case Trait::Tie:
            c.Fill(cx - w / 4, bodyTop, w / 2, 3, {245, 245, 245, 255});
            c.Fill(cx - 1, bodyTop + 1, 3, (legTop - bodyTop) / 2, {200, 40, 50, 255});
            break;
        case Trait::Robe:
            c.Fill(cx - 1, bodyTop + 4, 3, 12, {230, 190, 60, 255});
            c.Fill(cx - 4, bodyTop + 7, 9, 3, {230, 190, 60, 255});
            break;
        case Trait::CatEars:
            for (int k = 0; k < 5; ++k) { // two pointed ears and whiskers
                c.Fill(cx - head / 2 + k / 2, headTop - 5 + k, 5 - k, 1, look.hair);
                c.Fill(cx + head / 2 - 5 + k - k / 2, headTop - 5 + k, 5 - k, 1, look.hair);
            }
            c.Fill(cx - head / 2 - 3, headTop + head * 3 / 5, 5, 1, ink);
            c.Fill(cx + head / 2 - 2, headTop + head * 3 / 5, 5, 1, ink);
            break;
        case Trait::Helmet:
            c.Fill(cx - head / 2 - 1, headTop - 3, head + 2, head / 3 + 3, {170, 175, 185, 255});
            c.Fill(cx - head / 2 - 1, headTop + head / 3, head + 2, 1, {90, 95, 105, 255});
            c.Fill(cx - 1, headTop - 6, 3, 4, {200, 50, 50, 255});
            break;
        case Trait::TallHat:
            c.Fill(cx - head / 3, headTop - 8, head * 2 / 3, 8, look.hair);
            c.Fill(cx - head / 2 - 2, headTop - 1, head + 4, 2, look.hair);
            break;
        case Trait::Ribbon:
            c.Fill(cx + head / 2 - 3, headTop - 3, 4, 4, {230, 70, 120, 255});
            c.Fill(cx + head / 2 + 1, headTop - 2, 3, 3, {230, 70, 120, 255});
            break;
        case Trait::Beard:
            c.Fill(cx - head / 3, headTop + head * 3 / 4 + 1, head * 2 / 3, head / 2, {235, 235, 235, 255});
            break;
        }
    };
}

// A sheet of one townsperson: each sequence of `sequences` three frames long, six ticks a frame.
inline Bytes TownspersonSheet(const Look& look, Trait trait, std::initializer_list<int> sequences) {
    Sheet s;
    for (const int n : sequences)
        for (int f = 0; f < 3; ++f)
            s.AddPictureFrame(static_cast<std::uint32_t>(n), 48, 64, Townsperson(look, trait, n, f), 6);
    return s.Write();
}

// What stands in a landscape.
enum class Landmark { None, Houses, Castle, Tower, Trees, Peaks, Hall, Tent };

// A landscape filling the canvas: a sky, hills on the horizon, the ground, and a landmark in the
// middle; horizon is the ground line in pixels from the top.
inline void Landscape(Canvas& c, int w, int h, int horizon, Rgba sky, Rgba ground, Landmark landmark) {
    c.Fill(0, 0, w, horizon, sky);
    c.Fill(0, horizon / 3, w, horizon / 3, Scaled(sky, 92));
    c.Fill(0, horizon * 2 / 3, w, horizon - horizon * 2 / 3, Scaled(sky, 84));
    const int unit = std::max(4, h / 14);
    for (int k = 0; k < 5; ++k) // hills along the horizon
        c.Disc(2 * (k * w / 4), 2 * horizon + unit, 2 * unit * (3 + k % 2), Scaled(ground, 75));
    c.Fill(0, horizon, w, h - horizon, ground);
    c.Fill(0, horizon + (h - horizon) / 2, w, h - horizon - (h - horizon) / 2, Scaled(ground, 85));
    const int mid = w / 2;
    switch (landmark) {
    case Landmark::None:
        break;
    case Landmark::Houses:
        for (int k = -1; k <= 1; ++k) {
            const int x = mid + k * 5 * unit - 2 * unit;
            c.Fill(x, horizon - 3 * unit, 4 * unit, 3 * unit + unit / 2, {230, 210, 170, 255});
            c.Arrow(x - unit / 2, horizon - 5 * unit, 5 * unit, 2 * unit, false, {180, 70, 50, 255});
            c.Fill(x + 3 * unit / 2, horizon - 3 * unit / 2, unit, 3 * unit / 2 + unit / 2,
                   {110, 70, 40, 255});
        }
        break;
    case Landmark::Castle:
        c.Fill(mid - 5 * unit, horizon - 5 * unit, 10 * unit, 5 * unit + unit / 2, {200, 195, 185, 255});
        for (int k = 0; k < 5; ++k)
            c.Fill(mid - 5 * unit + k * 2 * unit, horizon - 6 * unit, unit, unit, {200, 195, 185, 255});
        c.Fill(mid - 2 * unit, horizon - 9 * unit, 4 * unit, 4 * unit, {215, 210, 200, 255});
        c.Arrow(mid - 3 * unit, horizon - 12 * unit, 6 * unit, 3 * unit, false, {70, 90, 170, 255});
        c.Fill(mid - unit, horizon - 2 * unit, 2 * unit, 2 * unit + unit / 2, {90, 60, 40, 255});
        break;
    case Landmark::Tower:
        c.Fill(mid - 2 * unit, horizon - 10 * unit, 4 * unit, 10 * unit + unit / 2, {150, 140, 150, 255});
        c.Arrow(mid - 3 * unit, horizon - 13 * unit, 6 * unit, 3 * unit, false, {110, 60, 120, 255});
        c.Fill(mid - unit / 2, horizon - 8 * unit, unit, unit, {250, 230, 120, 255});
        break;
    case Landmark::Trees:
        for (int k = -3; k <= 3; ++k) {
            const int x = mid + k * 3 * unit;
            c.Fill(x - unit / 3, horizon - 2 * unit, unit * 2 / 3 + 1, 2 * unit + unit / 2,
                   {100, 70, 40, 255});
            c.Disc(2 * x, 2 * (horizon - 3 * unit), 3 * unit, Scaled(ground, 60));
        }
        break;
    case Landmark::Peaks:
        for (int k = -1; k <= 1; ++k)
            c.Arrow(mid + k * 7 * unit - 5 * unit, horizon - (k == 0 ? 9 : 6) * unit, 10 * unit,
                    (k == 0 ? 9 : 6) * unit + 1, false, {120, 115, 130, 255});
        c.Arrow(mid - 2 * unit, horizon - 9 * unit, 4 * unit, 2 * unit + unit / 2, false,
                {245, 245, 250, 255});
        break;
    case Landmark::Hall:
        c.Fill(mid - 6 * unit, horizon - 6 * unit, 12 * unit, 6 * unit + unit / 2, {225, 215, 195, 255});
        c.Arrow(mid - 7 * unit, horizon - 9 * unit, 14 * unit, 3 * unit, false, {160, 50, 50, 255});
        for (int k = 0; k < 5; ++k)
            c.Fill(mid - 5 * unit + k * 5 * unit / 2, horizon - 5 * unit, unit, 5 * unit,
                   {245, 240, 230, 255});
        break;
    case Landmark::Tent:
        c.Arrow(mid - 5 * unit, horizon - 6 * unit, 10 * unit, 6 * unit + 1, false, {220, 80, 70, 255});
        c.Arrow(mid - unit, horizon - 2 * unit, 2 * unit, 2 * unit + 1, false, {60, 30, 30, 255});
        break;
    }
}

inline Rgba Hue(int n) {
    static constexpr std::array<Rgba, 10> hues = {
        Rgba{200, 70, 70, 255},  Rgba{70, 160, 80, 255},  Rgba{70, 110, 210, 255}, Rgba{220, 180, 50, 255},
        Rgba{170, 80, 190, 255}, Rgba{50, 170, 180, 255}, Rgba{220, 120, 50, 255}, Rgba{120, 120, 140, 255},
        Rgba{160, 110, 70, 255}, Rgba{90, 60, 150, 255}};
    return hues[static_cast<std::size_t>(n) % hues.size()];
}

} // namespace DataGen::EventArt
