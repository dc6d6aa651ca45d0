// Placeholder art of the board events: a 3 x 5 lettering font, cell-map backgrounds cut from one
// picture (identical cells shared) and sprite sheets of labelled cells, in RGBA or in palette
// indexes.
#pragma once

#include "Canvas.h"
#include "ChunkWriter.h"
#include "SpriteAnimeWriter.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace DataGen::EventArt {

inline constexpr std::array<const char*, 4> kLanguageFolders = {"en/", "zh_Hans/", "zh_Hant/", "ko/"};

// One glyph of the 3 x 5 font, rows top to bottom; unknown characters are blank.
inline const char* Glyph(char c) {
    switch (c) {
    case 'A':
        return "010101111101101";
    case 'B':
        return "110101110101110";
    case 'C':
        return "011100100100011";
    case 'D':
        return "110101101101110";
    case 'E':
        return "111100110100111";
    case 'F':
        return "111100110100100";
    case 'G':
        return "011100101101011";
    case 'H':
        return "101101111101101";
    case 'I':
        return "111010010010111";
    case 'J':
        return "001001001101010";
    case 'K':
        return "101101110101101";
    case 'L':
        return "100100100100111";
    case 'M':
        return "101111111101101";
    case 'N':
        return "110101101101101";
    case 'O':
        return "010101101101010";
    case 'P':
        return "110101110100100";
    case 'Q':
        return "010101101110011";
    case 'R':
        return "110101110101101";
    case 'S':
        return "011100010001110";
    case 'T':
        return "111010010010010";
    case 'U':
        return "101101101101111";
    case 'V':
        return "101101101101010";
    case 'W':
        return "101101111111101";
    case 'X':
        return "101101010101101";
    case 'Y':
        return "101101010010010";
    case 'Z':
        return "111001010100111";
    case '0':
        return "111101101101111";
    case '1':
        return "010110010010111";
    case '2':
        return "111001111100111";
    case '3':
        return "111001111001111";
    case '4':
        return "101101111001001";
    case '5':
        return "111100111001111";
    case '6':
        return "111100111101111";
    case '7':
        return "111001010010010";
    case '8':
        return "111101111101111";
    case '9':
        return "111101111001111";
    case '_':
        return "000000000000111";
    case '-':
        return "000000111000000";
    case '!':
        return "010010010000010";
    default:
        return "000000000000000";
    }
}

// Width of a text in pixels at the given scale (one blank column between characters).
inline int TextWidth(std::string_view text, int scale) {
    return text.empty() ? 0 : (static_cast<int>(text.size()) * 4 - 1) * scale;
}

inline void Text(Canvas& canvas, int x, int y, std::string_view text, int scale, Rgba colour) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char* g = Glyph(text[k]);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (g[row * 3 + col] == '1')
                    canvas.Fill(x + (static_cast<int>(k) * 4 + col) * scale, y + row * scale, scale, scale,
                                colour);
    }
}

// The text centred in the box, at the largest scale (up to maxScale) that fits its width.
inline void CentredText(Canvas& canvas, int x, int y, int w, int h, std::string_view text, Rgba colour,
                        int maxScale = 8) {
    int scale = maxScale;
    while (scale > 1 && (TextWidth(text, scale) > w - 2 || 5 * scale > h - 2))
        --scale;
    Text(canvas, x + (w - TextWidth(text, scale)) / 2, y + (h - 5 * scale) / 2, text, scale, colour);
}

// A cell-map background cut from a picture whose sides are multiples of cell: each distinct cell
// becomes one part of the texture (parts laid out 16 to a row), the map places them as in the
// picture. Convert info 3: the cells are drawn at their own size.
inline Bytes PictureBackground(const Canvas& picture, int cell) {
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
    Append(convert, std::int32_t{3});
    return ChunkList()
        .Add("TextureParts", inner.End())
        .Add("ConvertInfo", convert)
        .Add("Cell", cellChunk)
        .Add("Map", mapChunk)
        .End();
}

// A sprite sheet built piece by piece: pictures become parts (packed on one image), each placed by
// a sprite relative to the drawing position; groups of sprites are shown by the timed frames of
// numbered sequences. Every sequence is a finite list of frames: one played once ends, one created
// looping loops.
class Sheet {
public:
    using Draw = std::function<void(Canvas&, int left, int top)>;

    // A picture of w x h pixels drawn by draw; returns its part number.
    std::uint32_t AddPart(int w, int h, Draw draw) {
        m_pictures.push_back({w, h, std::move(draw)});
        return static_cast<std::uint32_t>(m_pictures.size() - 1);
    }
    // A sprite showing part, its left-top edge at (x, y) from the drawing position.
    std::uint32_t AddSprite(std::uint32_t part, std::int32_t x, std::int32_t y) {
        m_sprites.push_back({part, 0, -1, x, y});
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

// A labelled badge: a filled box with a dark edge and the label in white.
inline Sheet::Draw Badge(int w, int h, Rgba fill, std::string label) {
    return [w, h, fill, label = std::move(label)](Canvas& c, int l, int t) {
        c.Fill(l, t, w, h, fill);
        c.Frame(l, t, w, h, {20, 20, 28, 255});
        CentredText(c, l, t, w, h, label, {255, 255, 255, 255}, 3);
    };
}

// A disc of the given diameter with an optional label.
inline Sheet::Draw Ball(int size, Rgba fill, std::string label = {}) {
    return [size, fill, label = std::move(label)](Canvas& c, int l, int t) {
        c.Disc(2 * l + size, 2 * t + size, size - 1, fill);
        if (!label.empty()) CentredText(c, l, t, size, size, label, {20, 20, 28, 255}, 2);
    };
}

inline Rgba Hue(int n) {
    static constexpr std::array<Rgba, 10> hues = {
        Rgba{200, 70, 70, 255},  Rgba{70, 160, 80, 255},  Rgba{70, 110, 210, 255}, Rgba{220, 180, 50, 255},
        Rgba{170, 80, 190, 255}, Rgba{50, 170, 180, 255}, Rgba{220, 120, 50, 255}, Rgba{120, 120, 140, 255},
        Rgba{160, 110, 70, 255}, Rgba{90, 60, 150, 255}};
    return hues[static_cast<std::size_t>(n) % hues.size()];
}

} // namespace DataGen::EventArt
