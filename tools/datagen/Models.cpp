// Battle figures: "/Battle/Enemy/E000.mdl" ... , "/Battle/Boss/B150.mdl" ... , "/Battle/Player/P00.mdl"
// ... with their edge files, and the weapons "/Battle/Player/P00_WPN_00.mdl" ... "P03_DOLL_00.mdl".
// Each figure is a few coloured boxes placed by animation nodes, distinct in colour and layout per
// number, lit by the battle's lights; its animations follow the figure's animation list
// (graphics/AnimationLists) so that every action slot finds its animations and every animation ends after a
// few ticks.
#include "DataGen.h"
#include "ModelWriter.h"

// The generator does not link the graphics library: it compiles the lists itself.
#include "graphics/3d/AnimationLists.cpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace ModelsLocal {

using DataGen::Append;
using DataGen::Bytes;
using DataGen::Coord;
using DataGen::ModelWriter;

std::uint32_t Hue(int n, int k) {
    const float h = static_cast<float>((n * 47 + k * 29) % 360);
    const auto channel = [h](float offset) {
        const float x = std::fmod(h + offset, 360.0f);
        const float v = x < 120 ? 1 - std::fabs(x - 60) / 60 : 0;
        return static_cast<std::uint32_t>(64 + 191 * std::max(0.0f, v));
    };
    return channel(0) | (channel(120) << 8) | (channel(240) << 16) | 0xFF000000u;
}

// A figure of objects boxes: a body and the rest in a ring of its own radius around it.
std::vector<Coord> Layout(int n, std::size_t objects, float size) {
    std::vector<Coord> places;
    places.push_back({0, 0, 0, 1, 1, 1, 0, -size, 0});
    const float radius = size * (0.8f + static_cast<float>(n % 5) * 0.15f);
    for (std::size_t k = 1; k < objects; ++k) {
        const float a =
            static_cast<float>(k) * 6.2831855f / static_cast<float>(objects - 1) + static_cast<float>(n);
        const float s = 0.4f + static_cast<float>((n + k) % 3) * 0.15f;
        places.push_back({0, 0, 0, s, s, s, radius * std::cos(a), radius * 0.6f * std::sin(a) - size * 0.2f,
                          radius * 0.3f * std::sin(a * 2)});
    }
    return places;
}

Bytes Figure(int n, std::size_t objects, float size, int animations,
             const std::vector<std::uint32_t>& colors) {
    ModelWriter w;
    w.SetLit(true);
    for (std::size_t k = 0; k < objects; ++k) {
        const float h = size * (k == 0 ? 0.6f : 0.35f);
        const std::uint32_t c = k < colors.size() ? colors[k] : Hue(n, static_cast<int>(k));
        w.Box(h, h * (1.0f + static_cast<float>((n + k) % 3) * 0.3f), h, c);
    }
    w.Animate(animations, Layout(n, objects, size));
    return w.Finish();
}

// Edge file entries: whole objects, then one batch's listed vertices.
Bytes EdgeFile(const std::vector<std::uint32_t>& wholeObjects, std::uint32_t object,
               std::vector<std::uint32_t> vertices) {
    Bytes out;
    Append(out, static_cast<std::uint32_t>(wholeObjects.size() + 1));
    for (std::uint32_t o : wholeObjects)
        Append(out, o | 0x80000000u);
    Append(out, object);
    Append(out, std::uint32_t{1});
    Append(out, std::uint32_t{0});
    Append(out, static_cast<std::uint32_t>(vertices.size()));
    for (std::uint32_t v : vertices)
        Append(out, v);
    return out;
}

// The first colour key of each character, so that colour variants show on the model.
constexpr std::array<std::uint32_t, 9> kKeyColors{0x664c4c, 0xd87f99, 0x4c2633, 0x598c00, 0x1966e5,
                                                  0xe5664c, 0x994c33, 0x99d8ea, 0x808080};

Bytes PlayerFigure(int c) {
    constexpr std::uint32_t kTexW = 64, kTexH = 32, kFace = 16;
    ModelWriter w;
    w.SetLit(true);
    w.Face(20, 0.25f, 0.5f);
    for (std::size_t k = 1; k < 12; ++k) {
        const float h = k == 1 ? 30.0f : 14.0f;
        w.Box(h, h * 1.3f, h,
              k == 1 || k == 2 ? (kKeyColors[static_cast<std::size_t>(c)] | 0xFF000000u)
                               : Hue(c + 200, static_cast<int>(k)));
    }
    w.Animate(QX3D::PlayerFileAnimationCount(c), Layout(c + 100, 12, 50));
    Bytes pixels(kTexW * kTexH * 4);
    for (std::uint32_t i = 0; i < kTexW * kTexH; ++i) {
        const std::uint32_t color = Hue(c, static_cast<int>(i % 7));
        std::memcpy(&pixels[i * 4], &color, 4);
    }
    w.SetTexture(DataGen::ImageDescriptor(DataGen::kRgba8, kTexW, kTexH, pixels),
                 {{0, 0, 16, 16, 0, 0, 0.25f, 0.5f}, {16, 0, 16, 16, 0.25f, 0, 0.5f, 0.5f}});
    // Four faces of 16 x 16: eyes open, closed, wide and hurt.
    Bytes sheet(4 * kFace * kFace * 4);
    for (std::uint32_t y = 0; y < kFace; ++y)
        for (std::uint32_t x = 0; x < 4 * kFace; ++x) {
            const std::uint32_t f = x / kFace, fx = x % kFace;
            const bool eye = (fx == 4 || fx == 11) && y >= 5 && y < 5 + (f == 1 ? 1 : f == 2 ? 4 : 2);
            const std::uint32_t color = eye ? 0xFF202020u : (f == 3 ? 0xFF8080F0u : 0xFFC0D8F0u);
            std::memcpy(&sheet[(y * 4 * kFace + x) * 4], &color, 4);
        }
    w.SetFaceSheet(4 * kFace, kFace, kFace, sheet);
    return w.Finish();
}

Bytes Weapon(int id) {
    ModelWriter w;
    const int c = id / 24;
    const std::uint32_t blade = c == 7 ? (0x99d8ea | 0xFF000000u) : Hue(id, 1);
    w.Box(4, 30 + static_cast<float>(id % 24), 4, blade);
    w.Box(6, 8, 6, Hue(id, 5));
    // The second attachment (weapon 23) carries an emblem field: part 0 of a 16 x 16 texture.
    if (id % 24 == 23) {
        w.Face(8, 0.5f, 0.5f);
        Bytes pixels(16 * 16 * 4);
        for (std::size_t i = 0; i < 16 * 16; ++i) {
            const std::uint32_t color = Hue(id, static_cast<int>(i % 3));
            std::memcpy(&pixels[i * 4], &color, 4);
        }
        w.SetTexture(DataGen::ImageDescriptor(DataGen::kRgba8, 16, 16, pixels),
                     {{0, 0, 8, 8, 0, 0, 0.5f, 0.5f}});
    }
    return w.Finish();
}

// The emblem dictionary: six 8 x 8 emblems side by side, each a ring of its own colour.
Bytes Emblems() {
    constexpr int W = 48, H = 8;
    Bytes pixels(W * H * 4);
    std::vector<DataGen::Part> parts;
    for (int e = 0; e < 6; ++e) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < 8; ++x) {
                const int d = (x - 4) * (x - 4) + (y - 4) * (y - 4);
                const std::uint32_t c = d >= 4 && d < 14 ? Hue(e * 60, 0) : 0xFFFFFFFFu;
                std::memcpy(&pixels[static_cast<std::size_t>((y * W + e * 8 + x) * 4)], &c, 4);
            }
        parts.push_back({e * 8.0f, 0, 8, 8, e / 6.0f, 0, (e + 1) / 6.0f, 1});
    }
    return DataGen::TextureDictionary(DataGen::ImageDescriptor(DataGen::kRgba8, W, H, pixels), parts);
}

constexpr std::array<const char*, 5> kLanguageFolders{"", "en", "zh_Hans", "zh_Hant", "ko"};

} // namespace ModelsLocal

MASU_DATAGEN(Models) {
    char name[64];
    for (int e = 0; e < QX3D::kEnemyModels; ++e) {
        std::snprintf(name, sizeof name, "/Battle/Enemy/E%03d.mdl", e);
        ctx.Write(name,
                  ModelsLocal::Figure(e, 14, 40, QX3D::AnimationCount(QX3D::EnemyAnimationList(e)), {}));
    }
    for (int b = 0; b < QX3D::kBossModels; ++b) {
        const int number = b <= 28 ? 150 + b : b <= 30 ? 180 + b - 29 : 200 + b - 31;
        std::vector<std::uint32_t> colors;
        // Bosses whose outlines follow a colour carry that colour on their third object.
        if (b == 16) colors = {ModelsLocal::Hue(b, 0), ModelsLocal::Hue(b, 1), 0xff666666u};
        if (b == 47) colors = {ModelsLocal::Hue(b, 0), ModelsLocal::Hue(b, 1), 0xff4b898du};
        if (b == 65) colors = {ModelsLocal::Hue(b, 0), ModelsLocal::Hue(b, 1), 0xff7f667fu};
        if (b == 83) colors = {ModelsLocal::Hue(b, 0), ModelsLocal::Hue(b, 1), 0xff19337fu};
        std::snprintf(name, sizeof name, "/Battle/Boss/B%03d.mdl", number);
        ctx.Write(name, ModelsLocal::Figure(b + 150, 22, 70, QX3D::AnimationCount(QX3D::BossAnimationList(b)),
                                            colors));
    }
    ctx.Write("/Battle/Boss/B159_edge.bin", ModelsLocal::EdgeFile({3, 4}, 1, {0, 1, 2}));
    ctx.Write("/Battle/Boss/B178_edge.bin", ModelsLocal::EdgeFile({2}, 6, {0, 1, 2, 3, 4, 5}));
    for (int c = 0; c < QX3D::kPlayerModels; ++c) {
        std::snprintf(name, sizeof name, "/Battle/Player/P%02d.mdl", c);
        ctx.Write(name, ModelsLocal::PlayerFigure(c));
        std::snprintf(name, sizeof name, "/Battle/Player/P%02d_edge.bin", c);
        ctx.Write(name, ModelsLocal::EdgeFile({1, 3}, 2, {0, 1, 2, 3, 4, 5}));
    }
    for (int id = 0; id < 192; ++id) {
        std::snprintf(name, sizeof name, "P%02d_WPN_%02d.mdl", id / 24, id % 24);
        const DataGen::Bytes bytes = ModelsLocal::Weapon(id);
        ctx.Write(std::string("/Battle/Player/") + name, bytes);
        if (id % 24 == 12)
            for (int l = 1; l < 5; ++l)
                ctx.Write(std::string("/Battle/Player/") +
                              ModelsLocal::kLanguageFolders[static_cast<std::size_t>(l)] + "/" + name,
                          bytes);
    }
    ctx.Write("/Battle/Player/P03_DOLL_00.mdl", ModelsLocal::Weapon(192));
    ctx.Write("/Battle/Etc/BM_GR_00.txd", ModelsLocal::Emblems());
}
