// The files of the field spells in "/Battle/Magic":
// - Rust: model 276 "M13_00" (object 0 the dark cloud, a wide flat slab), the animated model 45
//   "M13_01" (two motions) and model 277 "M13_02", loaded with the cloud but not shown;
// - Tornado: the animated model 20 "EM02_00", a funnel of stacked rings with two motions (rising,
//   spinning);
// - Tidal Wave: the animated model 21 "EM03_00", one textured wall of water with two motions; its
//   texture is 64 x 1024 palette indexes, taller than the 768-texel window the scene scrolls along
//   v, with bands that change down its length so the flowing shows;
// - Quake: the animated models 22 "EM04_00" (the boulder: falling, settling) and 23 "EM04_01" (its
//   dust: rising, settling), two motions each;
// - Curse: the animated model 38 "M04_00", the doll (body, head, arms) with two motions (hanging
//   and spinning, the last motion before it vanishes).
// Every motion is a few short frames, so a motion played once ends.
#include "DataGen.h"
#include "ModelWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace MagicFieldLocal {

using namespace DataGen;

// Colours are packed red in the low byte, alpha in the high byte.
constexpr std::uint32_t Abgr(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

Bytes RustCloud() {
    ModelWriter w;
    w.Box(420, 50, 300, Abgr(40, 36, 48, 210));
    w.Box(260, 40, 200, Abgr(70, 60, 70, 200));
    return w.Finish();
}

Bytes RustSpare(bool animated) {
    ModelWriter w;
    w.Box(30, 30, 30, Abgr(150, 90, 40, 200));
    if (animated) w.Animate(2, {{0, 0, 0, 1, 1, 1, 0, -30, 0}});
    return w.Finish();
}

// A funnel: rings widening upwards, node 1 at the bottom.
Bytes Tornado() {
    ModelWriter w;
    std::vector<Coord> places;
    constexpr int kRings = 6;
    for (int k = 0; k < kRings; ++k) {
        const float radius = 40.0f + 30.0f * float(k);
        w.Box(radius, 40, radius, Abgr(200, 210, 200, 150));
        places.push_back(k == 0 ? Coord{0, 0, 0, 1, 1, 1, 0, -40, 0}
                                : Coord{0, 15.0f * float(k), 0, 1, 1, 1, 0, -90.0f * float(k), 0});
    }
    w.Animate(2, places);
    return w.Finish();
}

// The wave: a large textured square standing on the ground. Its texture holds palette indexes
// (the draw scrolls texture coordinates of such textures only): bands of blue shades with a white
// crest every fourth band.
Bytes TidalWave() {
    constexpr std::uint32_t kWidth = 64, kHeight = 1024, kBand = 48;
    ModelWriter w;
    w.Face(450, 1.0f, 0.75f);
    w.Animate(2, {{0, 0, 0, 1, 1, 1, 0, -450, 0}});
    Bytes indexes(kWidth * kHeight);
    for (std::uint32_t y = 0; y < kHeight; ++y)
        for (std::uint32_t x = 0; x < kWidth; ++x)
            indexes[y * kWidth + x] = static_cast<std::uint8_t>(1 + ((y / kBand) % 4) * 16 + (y % kBand) / 3);
    std::array<std::uint32_t, 256> colours{};
    for (std::uint32_t i = 1; i < 65; ++i) {
        const std::uint32_t band = (i - 1) / 16, step = (i - 1) % 16;
        colours[i] = band == 3 ? Abgr(230, 240, 255, 255) : Abgr(20, 40 + 4 * step, 120 + 8 * step, 230);
    }
    w.AddPalette(colours);
    w.SetTexture(ImageDescriptor(kIndex8, kWidth, kHeight, indexes), {{0, 0, kWidth, kHeight, 0, 0, 1, 1}});
    return w.Finish();
}

Bytes Boulder() {
    ModelWriter w;
    w.Box(90, 80, 100, Abgr(110, 95, 80, 255));
    w.Box(50, 40, 60, Abgr(90, 80, 70, 255));
    w.Animate(2, {{0, 0, 0, 1, 1, 1, 0, -80, 0}, {0, 30, 0, 1, 1, 1, 30, -120, 20}});
    return w.Finish();
}

Bytes Dust() {
    ModelWriter w;
    w.Box(160, 30, 160, Abgr(170, 150, 120, 160));
    w.Animate(2, {{0, 0, 0, 1, 1, 1, 0, -30, 0}});
    return w.Finish();
}

// The doll: a body, a head and two arms.
Bytes Doll() {
    ModelWriter w;
    w.Box(40, 60, 25, Abgr(120, 40, 60, 255));
    w.Box(30, 30, 30, Abgr(230, 200, 180, 255));
    w.Box(12, 40, 12, Abgr(120, 40, 60, 255));
    w.Box(12, 40, 12, Abgr(120, 40, 60, 255));
    w.Animate(2, {{0, 0, 0, 1, 1, 1, 0, -60, 0},
                  {0, 0, 0, 1, 1, 1, 0, -90, 0},
                  {0, 0, 20, 1, 1, 1, -55, -10, 0},
                  {0, 0, -20, 1, 1, 1, 55, -10, 0}});
    return w.Finish();
}

} // namespace MagicFieldLocal

MASU_DATAGEN(MagicField) {
    const std::string magic = "/Battle/Magic/";
    ctx.Write(magic + "M13_00.mdl", MagicFieldLocal::RustCloud());
    ctx.Write(magic + "M13_01.mdl", MagicFieldLocal::RustSpare(true));
    ctx.Write(magic + "M13_02.mdl", MagicFieldLocal::RustSpare(false));
    ctx.Write(magic + "EM02_00.mdl", MagicFieldLocal::Tornado());
    ctx.Write(magic + "EM03_00.mdl", MagicFieldLocal::TidalWave());
    ctx.Write(magic + "EM04_00.mdl", MagicFieldLocal::Boulder());
    ctx.Write(magic + "EM04_01.mdl", MagicFieldLocal::Dust());
    ctx.Write(magic + "M04_00.mdl", MagicFieldLocal::Doll());
}
