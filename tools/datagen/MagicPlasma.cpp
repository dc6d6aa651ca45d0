// The models of the plasma spells in "/Battle/Magic":
// - the animated models 31-35 "M02_00" ... "M02_04": lightning bolts, a column of zigzag segments
//   hanging down to the ground (y 0) from high above, each with two short motions (the descent and
//   the strike), so that a motion played once ends within a few frames;
// - model 269 "M02_05": object (part) 0 the storm cloud, a wide flat slab; object 1 the flash in it,
//   a smaller white slab.
#include "DataGen.h"
#include "ModelWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace MagicPlasmaLocal {

using DataGen::Bytes;
using DataGen::Coord;
using DataGen::ModelWriter;

// Colours are packed red in the low byte, alpha in the high byte.
constexpr std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

// A bolt of kind k: `segments` thin boxes stacked from the ground upwards, offset alternately to
// either side; bolt kind 0 is the heaviest.
Bytes Bolt(int kind) {
    ModelWriter w;
    const int segments = 4 + kind;
    const float width = kind == 0 ? 14.0f : 10.0f;
    const float half = 90.0f;
    std::vector<Coord> places;
    for (int s = 0; s < segments; ++s) {
        w.Box(width, half, width, Rgba(200, 220, 255, 230));
        const float side = (s % 2 == 0 ? 1.0f : -1.0f) * float(12 + 6 * kind);
        // Node 1 drives the first segment at the bottom; the others hang from it (their places are
        // relative to it).
        if (s == 0)
            places.push_back({0, 0, 0, 1, 1, 1, 0, -half, 0});
        else
            places.push_back({0, 0, 0, 1, 1, 1, side, -2.0f * half * float(s), 0});
    }
    w.Animate(2, places);
    return w.Finish();
}

Bytes Cloud() {
    ModelWriter w;
    w.Box(700, 60, 700, Rgba(60, 60, 80, 200));
    w.Box(220, 30, 220, Rgba(255, 255, 255, 255));
    return w.Finish();
}

} // namespace MagicPlasmaLocal

MASU_DATAGEN(MagicPlasma) {
    const std::string magic = "/Battle/Magic/";
    constexpr std::array<const char*, 5> kBolts{"M02_00", "M02_01", "M02_02", "M02_03", "M02_04"};
    for (std::size_t k = 0; k < kBolts.size(); ++k)
        ctx.Write(magic + kBolts[k] + ".mdl", MagicPlasmaLocal::Bolt(static_cast<int>(k % 4)));
    ctx.Write(magic + "M02_05.mdl", MagicPlasmaLocal::Cloud());
}
