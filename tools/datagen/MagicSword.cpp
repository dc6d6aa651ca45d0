// The files of the grand spells Sword Dancer and Heavensgate and of the coin spells, in
// "/Battle/Magic":
// - Sword Dancer: "MM04_00.mdl" (model 286, the crater: a flat ring), "MM04_01.mdl" (animated 59,
//   the aura, one motion), "MM04_02.mdl" (animated 60, the rising swordsman, three motions),
//   "MM04_03.mdl" (animated 61, the sword dancer, nine motions; objects 0-5 are its six blades,
//   long along z so that their tips trail, object 6 its body), "MM04B_00.mdl" (animated 62, a great
//   sword, three motions) and "MM04B_01.mdl" (model 287, the falling blades: objects 0-2 three
//   sizes);
// - Heavensgate: "MM03_00.mdl" (animated 56, the dragon, two motions), "MM03_01.mdl" (model 284,
//   the gate), "MM03_02.mdl" (model 285, the sheet of light), "MM03_03.mdl" (animated 57, the
//   heavens, two motions) and "MM03B_00.mdl" (animated 58, the devouring dragon: one motion in
//   which its first node travels from far up and away down to the model's origin, the target);
// - the coins: "M07_00.mdl" (animated 40) and "M07_01.mdl" (animated 41, the coin), one motion each.
// Every motion plays once and ends.
#include "DataGen.h"
#include "ModelWriter.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace MagicSwordLocal {

using namespace DataGen;

std::uint32_t Colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return r | (std::uint32_t{g} << 8) | (std::uint32_t{b} << 16) | (std::uint32_t{a} << 24);
}

const Coord kHere{0, 0, 0, 1, 1, 1, 0, 0, 0};

Coord At(float x, float y, float z) {
    return {0, 0, 0, 1, 1, 1, x, y, z};
}

// One box on one node, with the given number of motions.
Bytes Figure(float hx, float hy, float hz, std::uint32_t colour, int motions) {
    ModelWriter w;
    w.Box(hx, hy, hz, colour);
    w.Animate(motions, {At(0, -hy, 0)});
    return w.Finish();
}

// The crater: a dark rim around a glowing floor.
Bytes Crater() {
    ModelWriter w;
    w.BoxAt(0, 0, 0, 500, 4, 500, Colour(50, 40, 60, 230));
    w.BoxAt(0, -2, 0, 380, 4, 380, Colour(140, 140, 255, 200));
    return w.Finish();
}

// The dancer: six blades fanned around its body (objects 0-5), the body last.
Bytes Dancer() {
    ModelWriter w;
    std::vector<Coord> places;
    for (int k = 0; k < 6; ++k) {
        w.Box(8, 8, 160, Colour(200, 210, 255, 230));
        const float a = static_cast<float>(k) * 1.0471976f;
        places.push_back(
            {0, static_cast<float>(k) * 60.0f, 0, 1, 1, 1, 220 * std::cos(a), -300 + 80 * std::sin(a), 0});
    }
    w.Box(60, 160, 40, Colour(120, 130, 230, 255));
    places.push_back(At(0, -160, 0));
    w.Animate(9, places);
    return w.Finish();
}

// The falling blades: three sizes, one object each, pointing down.
Bytes Blades() {
    ModelWriter w;
    w.BoxAt(0, 0, 0, 6, 90, 3, Colour(220, 230, 255, 255));
    w.BoxAt(0, 0, 0, 5, 70, 3, Colour(200, 210, 255, 255));
    w.BoxAt(0, 0, 0, 4, 50, 2, Colour(180, 190, 255, 255));
    return w.Finish();
}

// The dragon: a head and a long body.
Bytes Dragon(int motions) {
    ModelWriter w;
    w.Box(120, 100, 160, Colour(230, 220, 170, 255));
    w.Box(80, 80, 500, Colour(200, 180, 120, 255));
    w.Animate(motions, {At(0, -600, 0), At(0, 0, -500)});
    return w.Finish();
}

Bytes Gate() {
    ModelWriter w;
    w.BoxAt(-700, -900, 0, 120, 900, 120, Colour(230, 200, 120, 255));
    w.BoxAt(700, -900, 0, 120, 900, 120, Colour(230, 200, 120, 255));
    w.BoxAt(0, -1850, 0, 900, 100, 140, Colour(250, 220, 140, 255));
    return w.Finish();
}

Bytes Light() {
    ModelWriter w;
    w.BoxAt(0, -900, 0, 580, 800, 10, Colour(255, 255, 230, 160));
    return w.Finish();
}

Bytes Heavens() {
    ModelWriter w;
    w.Box(6000, 4000, 50, Colour(150, 190, 255, 200));
    w.Animate(2, {kHere});
    return w.Finish();
}

// The devouring dragon: its head (object 0, on the first node) flies from far up and away down
// to the origin, where the target stands, and the body follows.
Bytes Maw() {
    ModelWriter w;
    w.Box(200, 160, 260, Colour(240, 230, 180, 255));
    w.Box(120, 120, 700, Colour(210, 190, 130, 255));
    const Coord far{0, 0, 0, 1, 1, 1, 24000, -6000, 0};
    const Coord near{0, 0, 0, 1, 1, 1, 2000, -800, 0};
    w.AnimateTravel({far, At(0, 0, -700)}, {{20, near}, {30, At(0, -150, 0)}, {34, At(0, -150, 0)}});
    return w.Finish();
}

Bytes Coin() {
    ModelWriter w;
    w.Box(20, 20, 3, Colour(255, 210, 60, 255));
    w.Animate(1, {kHere});
    return w.Finish();
}

} // namespace MagicSwordLocal

MASU_DATAGEN(MagicSword) {
    const std::string folder = "/Battle/Magic/";
    ctx.Write(folder + "MM04_00.mdl", MagicSwordLocal::Crater());
    ctx.Write(folder + "MM04_01.mdl",
              MagicSwordLocal::Figure(150, 260, 150, MagicSwordLocal::Colour(128, 128, 255, 120), 1));
    ctx.Write(folder + "MM04_02.mdl",
              MagicSwordLocal::Figure(70, 180, 50, MagicSwordLocal::Colour(200, 200, 255, 255), 3));
    ctx.Write(folder + "MM04_03.mdl", MagicSwordLocal::Dancer());
    ctx.Write(folder + "MM04B_00.mdl",
              MagicSwordLocal::Figure(60, 700, 20, MagicSwordLocal::Colour(210, 220, 255, 255), 3));
    ctx.Write(folder + "MM04B_01.mdl", MagicSwordLocal::Blades());
    ctx.Write(folder + "MM03_00.mdl", MagicSwordLocal::Dragon(2));
    ctx.Write(folder + "MM03_01.mdl", MagicSwordLocal::Gate());
    ctx.Write(folder + "MM03_02.mdl", MagicSwordLocal::Light());
    ctx.Write(folder + "MM03_03.mdl", MagicSwordLocal::Heavens());
    ctx.Write(folder + "MM03B_00.mdl", MagicSwordLocal::Maw());
    ctx.Write(folder + "M07_00.mdl", MagicSwordLocal::Coin());
    ctx.Write(folder + "M07_01.mdl", MagicSwordLocal::Coin());
}
