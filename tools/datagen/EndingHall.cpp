// The ending hall's models under "/Ending/":
// - "ENDING_00.mdl" (model 289): the hall, a floor, a red carpet up the middle to the throne dais
//   at the far end (z -2300) and pillars along both sides;
// - "ENDING_03.mdl" (model 290): a pedestal, a low two-step slab on the floor;
// - "ENDING_04.mdl" and "ENDING_05.mdl" (models 291 and 292): the spotlight cones, tall
//   see-through columns of light, the second one paler;
// - "ENDING_01.mdl" (animated model 73): the host, a figure with a crown, two short motions;
// - "ENDING_02.mdl" (animated model 74): the side figures (guards), two short motions.
// Every animation is a few ticks long, so each one played once ends.
#include "DataGen.h"
#include "ModelWriter.h"

#include <string>

namespace EndingHallLocal {

using DataGen::Bytes;
using DataGen::Coord;
using DataGen::ModelWriter;

constexpr std::uint32_t Colour(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a = 255) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

Bytes Hall() {
    ModelWriter w;
    const auto PlacedBox = [&w](float hx, float hy, float hz, float x, float y, float z,
                                std::uint32_t colour) { w.BoxAt(x, y, z, hx, hy, hz, colour); };
    // Floor (its top at y 0; the layout's y grows downwards), carpet and dais.
    PlacedBox(900, 10, 1400, 0, 10, -1200, Colour(150, 140, 120));
    PlacedBox(120, 2, 1300, 0, -1, -1150, Colour(170, 30, 40));
    PlacedBox(400, 20, 150, 0, -10, -2450, Colour(200, 170, 60));
    // Back wall.
    PlacedBox(900, 500, 10, 0, -500, -2610, Colour(90, 70, 110));
    for (int k = 0; k < 4; ++k) { // pillars on both sides
        const float z = -300.0f - 600.0f * static_cast<float>(k);
        PlacedBox(40, 400, 40, -750, -400, z, Colour(220, 215, 200));
        PlacedBox(40, 400, 40, 750, -400, z, Colour(220, 215, 200));
    }
    return w.Finish();
}

Bytes Pedestal() {
    ModelWriter w;
    // Low enough that a figure standing at the same place still shows whole.
    w.BoxAt(0, -2, 0, 55, 2, 55, Colour(190, 180, 160));
    w.BoxAt(0, -5, 0, 45, 1, 45, Colour(220, 200, 120));
    return w.Finish();
}

Bytes Cone(std::uint32_t colour) {
    ModelWriter w;
    w.BoxAt(0, -500, 0, 50, 500, 50, colour);
    w.BoxAt(0, -2, 0, 80, 2, 80, colour);
    return w.Finish();
}

// A standing figure: body, head and a hat or helmet in its own colour.
Bytes Figure(std::uint32_t body, std::uint32_t hat, float height) {
    ModelWriter w;
    w.Box(25, height / 2, 18, body);
    w.Box(18, 18, 18, Colour(240, 200, 170));
    w.Box(20, 10, 20, hat);
    // Node 1 holds the body, its feet at the origin; the head and the hat hang from it.
    w.Animate(2, {{0, 0, 0, 1, 1, 1, 0, -height / 2, 0},
                  {0, 0, 0, 1, 1, 1, 0, -height / 2 - 18, 0},
                  {0, 0, 0, 1, 1, 1, 0, -height / 2 - 46, 0}});
    return w.Finish();
}

} // namespace EndingHallLocal

MASU_DATAGEN(EndingHall) {
    const std::string dir = "/Ending/";
    ctx.Write(dir + "ENDING_00.mdl", EndingHallLocal::Hall());
    ctx.Write(dir + "ENDING_01.mdl", EndingHallLocal::Figure(EndingHallLocal::Colour(120, 40, 160),
                                                             EndingHallLocal::Colour(240, 200, 40), 90));
    ctx.Write(dir + "ENDING_02.mdl", EndingHallLocal::Figure(EndingHallLocal::Colour(60, 80, 150),
                                                             EndingHallLocal::Colour(170, 170, 180), 80));
    ctx.Write(dir + "ENDING_03.mdl", EndingHallLocal::Pedestal());
    ctx.Write(dir + "ENDING_04.mdl", EndingHallLocal::Cone(EndingHallLocal::Colour(255, 250, 200, 90)));
    ctx.Write(dir + "ENDING_05.mdl", EndingHallLocal::Cone(EndingHallLocal::Colour(255, 255, 240, 50)));
}
