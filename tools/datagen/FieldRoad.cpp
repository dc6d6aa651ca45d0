// The field resources that every board scene shares: the eight road sprite sets
// "/Field/Map/F_00_RD_nn.spranm" (RD_01 and RD_28 also in the language folders), the six field
// models "/Field/Map/F_00_RD_00.mdl" to "F_00_RD_05.mdl", and the box window's dictionary
// "/Field/TXD/BoxWin.txd". Set 8 is the darkness: the dark with a lit hole, a fainter veil and a
// side curtain; the other sets hold one small tinted disc per sequence.
//
// The field models are the pieces of the battle-entry transition. It scales their x by
// (screen width / 2) / 540 and looks at them from distance 1000 with a vertical half-extent of
// screen height / 6 there; so at 1280 x 720 the picture is 120 high on each side of the centre and
// 180 wide on each side before the scale. RD_00 and RD_01 are the left and right halves as grids of
// triangles (each triangle one flying piece); RD_02 to RD_05 are four panels, top left, top right,
// bottom left and bottom right, that together cover the picture (RD_02 and RD_04 show the left
// half's texture, RD_03 and RD_05 the right half's).
#include "Canvas.h"
#include "ChunkWriter.h"
#include "DataGen.h"
#include "SpriteAnimeWriter.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace FieldRoadLocal {

using namespace DataGen;

constexpr int kPicture = 24;

std::uint32_t Tint(int set, int sequence) {
    const std::uint32_t r = static_cast<std::uint32_t>(80 + (set * 53 + sequence * 29) % 176);
    const std::uint32_t g = static_cast<std::uint32_t>(80 + (set * 17 + sequence * 71) % 176);
    const std::uint32_t b = static_cast<std::uint32_t>(80 + (set * 91 + sequence * 43) % 176);
    return 0xFF000000u | (b << 16) | (g << 8) | r;
}

// One 24 x 24 picture per listed sequence, side by side: a disc in the set's and sequence's tint
// with a notch that tells neighbouring sequences apart; every sequence plays two frames of 10 ticks (its
// picture, then the picture raised by two units) and ends.
Bytes RoadSet(int set, const std::vector<std::uint32_t>& sequences) {
    const int count = static_cast<int>(sequences.size());
    const int width = kPicture * count;
    Bytes pixels(static_cast<std::size_t>(width * kPicture * 4), 0);
    for (int p = 0; p < count; ++p) {
        const std::uint32_t tint = Tint(set, static_cast<int>(sequences[static_cast<std::size_t>(p)]));
        for (int y = 0; y < kPicture; ++y)
            for (int x = 0; x < kPicture; ++x) {
                const int dx = x - kPicture / 2, dy = y - kPicture / 2;
                // A disc with a notch per sequence number, so that neighbouring numbers differ. Set
                // 0's sequence 1 is the board's marker over the square at the centre of the view: a
                // ring around the square, which stays in sight.
                const int d2 = dx * dx + dy * dy;
                const bool marker = set == 0 && sequences[static_cast<std::size_t>(p)] == 1;
                const bool disc = marker ? d2 >= 81 && d2 < 132 : d2 < 100;
                const bool notch = !marker && y < 4 && x >= 2 * (p % 10) && x < 2 * (p % 10) + 3;
                const std::uint32_t c = disc ? (marker ? 0xFF30E0FFu : tint) : notch ? 0xFFFFFFFFu : 0u;
                std::memcpy(&pixels[static_cast<std::size_t>((y * width + p * kPicture + x) * 4)], &c, 4);
            }
    }
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    f.image = ImageDescriptor(kRgba8, static_cast<std::uint16_t>(width), kPicture, pixels);
    for (int p = 0; p < count; ++p) {
        const float u0 = static_cast<float>(p) / static_cast<float>(count);
        const float u1 = static_cast<float>(p + 1) / static_cast<float>(count);
        f.parts.push_back({static_cast<float>(p * kPicture), 0, kPicture, kPicture, u0, 0, u1, 1});
        f.sprites.push_back({static_cast<std::uint32_t>(p), 0, -1, kPicture / 2, kPicture / 2});
        f.groups.push_back({static_cast<std::uint32_t>(p)});
    }
    for (int p = 0; p < count; ++p) {
        const std::uint32_t sequence = sequences[static_cast<std::size_t>(p)];
        f.frames.push_back({static_cast<std::uint32_t>(p), 10, sequence});
        f.frames.push_back({static_cast<std::uint32_t>(p), 10, sequence, 0, -2});
    }
    return f.Write();
}

// The darkness, set 8: 0 the dark with a lit hole in its middle (256 x 256), 1 a fainter veil
// with a wider hole, 2 a side curtain (64 x 256) that covers the screen beyond the picture's edge.
// Each plays two frames of 10 ticks and ends.
Bytes DarknessSet() {
    constexpr int kSide = 256, kCurtain = 64, kWidth = 2 * kSide + kCurtain;
    Canvas canvas(kWidth, kSide);
    const auto holed = [&canvas](int left, int radius, std::uint8_t alpha) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const int dx = 2 * x + 1 - kSide, dy = 2 * y + 1 - kSide;
                if (dx * dx + dy * dy > 4 * radius * radius) canvas.Put(left + x, y, {10, 10, 30, alpha});
            }
    };
    holed(0, 48, 220);
    holed(kSide, 80, 110);
    canvas.Fill(2 * kSide, 0, kCurtain, kSide, {10, 10, 30, 220});
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    f.image = canvas.Image();
    const std::array<std::array<int, 2>, 3> boxes{{{0, kSide}, {kSide, kSide}, {2 * kSide, kCurtain}}};
    for (std::uint32_t k = 0; k < boxes.size(); ++k) {
        const auto [left, width] = boxes[k];
        f.parts.push_back({static_cast<float>(left), 0, static_cast<float>(width), kSide,
                           static_cast<float>(left) / kWidth, 0, static_cast<float>(left + width) / kWidth,
                           1});
        f.sprites.push_back({k, 0, -1, width / 2, kSide / 2});
        f.groups.push_back({k});
        f.frames.push_back({k, 10, k});
        f.frames.push_back({k, 10, k});
    }
    return f.Write();
}

std::vector<std::uint32_t> Range(std::uint32_t first, std::uint32_t last) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t s = first; s <= last; ++s)
        out.push_back(s);
    return out;
}

// ---- Field models ----

struct Vertex {
    float x, y, z, nx, ny, nz;
    std::uint32_t color;
    float u, v;
};
static_assert(sizeof(Vertex) == 36);

struct Primitive {
    std::uint8_t type, culling, variant, textured;
    std::int16_t blend;
    std::uint16_t unused, palette, paletteRow;
    std::uint32_t count, first;
};
static_assert(sizeof(Primitive) == 20);

struct ObjectRecord {
    std::uint32_t count, first;
};

constexpr float kHalfWidth = 180.0f;
constexpr float kHalfHeight = 120.0f;

class FieldModel {
public:
    // A textured triangle (type 0); the texture covers the rectangle (x0, y0)-(x1, y1) of the model.
    void Triangle(const std::array<std::array<float, 2>, 3>& corners, float x0, float y0, float x1,
                  float y1) {
        m_primitives.push_back({0, 0, 0, 1, -1, 0, 0, 0, 3, static_cast<std::uint32_t>(m_vertices.size())});
        for (const auto& c : corners)
            m_vertices.push_back(At(c[0], c[1], x0, y0, x1, y1, 0, 0, 1, 1));
    }
    // A textured quad as a strip (type 1) over (x0, y0)-(x1, y1), texture rectangle (u0, v0)-(u1, v1).
    void Panel(float x0, float y0, float x1, float y1, float v0, float v1) {
        m_primitives.push_back({1, 0, 0, 1, -1, 0, 0, 0, 4, static_cast<std::uint32_t>(m_vertices.size())});
        for (const auto& c : {std::array<float, 2>{x0, y0}, std::array<float, 2>{x0, y1},
                              std::array<float, 2>{x1, y0}, std::array<float, 2>{x1, y1}})
            m_vertices.push_back(At(c[0], c[1], x0, y0, x1, y1, 0, v0, 1, v1));
    }

    Bytes Finish() const {
        // A white stand-in texture: the transition puts its captured halves in the texture slot.
        Bytes white(8 * 8 * 4, 0xFF);
        ChunkList inner;
        inner.Add("Texture", ImageDescriptor(kRgba8, 8, 8, white))
            .Add("Parts", PartsPayload({{0, 0, 8, 8, 0, 0, 1, 1}}));
        ChunkList file;
        file.Add("TextureParts", inner.End());
        file.Add("Vertex", Counted(m_vertices))
            .Add("Primitive", Counted(m_primitives))
            .Add("Object",
                 Counted(std::vector<ObjectRecord>{{static_cast<std::uint32_t>(m_primitives.size()), 0}}));
        return file.End();
    }

private:
    static Vertex At(float x, float y, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                     float v1) {
        const float u = u0 + (u1 - u0) * (x - x0) / (x1 - x0);
        const float v = v0 + (v1 - v0) * (y - y0) / (y1 - y0);
        return {x, y, 0, 0, 0, -1, 0xFFFFFFFFu, u, v};
    }
    template <class T> static Bytes Counted(const std::vector<T>& list) {
        Bytes out;
        Append(out, static_cast<std::uint32_t>(list.size()));
        for (const T& t : list)
            Append(out, t);
        return out;
    }

    std::vector<Vertex> m_vertices;
    std::vector<Primitive> m_primitives;
};

// One half of the picture, x from left to left + kHalfWidth, as 6 x 8 cells of two triangles.
Bytes Half(float left) {
    FieldModel model;
    constexpr int kColumns = 6, kRows = 8;
    const float right = left + kHalfWidth;
    const float w = kHalfWidth / kColumns, h = 2 * kHalfHeight / kRows;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const float x0 = left + w * static_cast<float>(c), y0 = -kHalfHeight + h * static_cast<float>(r);
            const float x1 = x0 + w, y1 = y0 + h;
            model.Triangle({{{x0, y0}, {x0, y1}, {x1, y0}}}, left, -kHalfHeight, right, kHalfHeight);
            model.Triangle({{{x1, y0}, {x0, y1}, {x1, y1}}}, left, -kHalfHeight, right, kHalfHeight);
        }
    return model.Finish();
}

Bytes Quarter(bool rightSide, bool bottom) {
    FieldModel model;
    const float x0 = rightSide ? 0 : -kHalfWidth;
    const float y0 = bottom ? 0 : -kHalfHeight;
    model.Panel(x0, y0, x0 + kHalfWidth, y0 + kHalfHeight, bottom ? 0.5f : 0.0f, bottom ? 1.0f : 0.5f);
    return model.Finish();
}

// The box window's dictionary: one box face of 288 x 80 pixels (drawn at screen scale), an indexed
// picture over a palette whose every run of 16 colours is the same (a light frame and lid, a body
// in two shades), so that any palette row shows it. The window draws a box's icon 24 pixels and its
// label 72 pixels right of the face's left edge, both 24 pixels below its top, so the face is wide
// and tall enough for the longest item name in one line; the ten boxes at their places stay apart.
Bytes BoxWindowDictionary() {
    constexpr int W = 288, H = 80;
    Bytes pixels(W * H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool edge = x < 3 || y < 3 || x >= W - 3 || y >= H - 3;
            const bool lid = y == 16 || y == 17;
            pixels[static_cast<std::size_t>(y * W + x)] =
                static_cast<std::uint8_t>(edge || lid ? 1 : 2 + (x / 12 + y / 12) % 2);
        }
    std::vector<std::uint32_t> palette(256);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const std::size_t index = i % 16;
        palette[i] = index == 1 ? 0xFFF0F0F0u : index == 2 ? 0xFF2060C0u : index == 3 ? 0xFF3070D8u : 0u;
    }
    std::vector<Part> parts{{0, 0, float(W), float(H), 0, 0, 1, 1}};
    return TextureDictionary(ImageDescriptor(kIndex8, W, H, pixels), parts, &palette);
}

} // namespace FieldRoadLocal

MASU_DATAGEN(FieldRoad) {
    struct Set {
        int number;
        std::vector<std::uint32_t> sequences;
        bool localized;
    };
    // Set 27: the monsters' and the areas' board sprites, Hell's Door (7 opening, 8 open, 9 closing,
    // 10 its glow) among them.
    const std::vector<std::uint32_t> monsters = FieldRoadLocal::Range(0, 15);
    const std::vector<Set> sets{
        {0, FieldRoadLocal::Range(0, 2), false},  {1, FieldRoadLocal::Range(0, 7), true},
        {2, FieldRoadLocal::Range(0, 14), false}, {7, FieldRoadLocal::Range(0, 2), false},
        {8, FieldRoadLocal::Range(0, 2), false},  {27, monsters, false},
        {28, FieldRoadLocal::Range(0, 7), true},  {29, FieldRoadLocal::Range(0, 15), false}};
    char name[64];
    for (const Set& set : sets) {
        std::snprintf(name, sizeof name, "F_00_RD_%02d.spranm", set.number);
        const DataGen::Bytes bytes = set.number == 8 ? FieldRoadLocal::DarknessSet()
                                                     : FieldRoadLocal::RoadSet(set.number, set.sequences);
        ctx.Write(std::string("/Field/Map/") + name, bytes);
        if (set.localized)
            for (const char* folder : {"en/", "zh_Hans/", "zh_Hant/", "ko/"})
                ctx.Write(std::string("/Field/Map/") + folder + name, bytes);
    }
    ctx.Write("/Field/Map/F_00_RD_00.mdl", FieldRoadLocal::Half(-FieldRoadLocal::kHalfWidth));
    ctx.Write("/Field/Map/F_00_RD_01.mdl", FieldRoadLocal::Half(0));
    ctx.Write("/Field/Map/F_00_RD_02.mdl", FieldRoadLocal::Quarter(false, false));
    ctx.Write("/Field/Map/F_00_RD_03.mdl", FieldRoadLocal::Quarter(true, false));
    ctx.Write("/Field/Map/F_00_RD_04.mdl", FieldRoadLocal::Quarter(false, true));
    ctx.Write("/Field/Map/F_00_RD_05.mdl", FieldRoadLocal::Quarter(true, true));
    ctx.Write("/Field/TXD/BoxWin.txd", FieldRoadLocal::BoxWindowDictionary());
}
