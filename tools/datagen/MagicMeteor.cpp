// The meteor spells' files in "/Battle/Magic":
// - "M00_00.mdl" (animated model 26): the meteor, object 0 its burning shell and object 1 the rock
//   that shatters on impact, with one motion (its flight, played looped);
// - "M00_01.mdl" (animated model 27): Meteodara's explosion, one motion that ends after a few
//   frames;
// - "M00_02.mdl" (model 267): the crater, a flat dark slab;
// - "M00_00.spranm": the flames, sequences 0 to 7 (the scene plays 0 and 3-7), each a few frames of
//   a flickering flame that loops.
#include "Canvas.h"
#include "DataGen.h"
#include "ModelWriter.h"
#include "SpriteAnimeWriter.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace MagicMeteorLocal {

using namespace DataGen;

std::uint32_t Colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return r | (std::uint32_t{g} << 8) | (std::uint32_t{b} << 16) | (std::uint32_t{a} << 24);
}

// Object 0 the glowing shell around object 1, the rock.
Bytes Meteor() {
    ModelWriter w;
    w.Box(130, 130, 130, Colour(255, 120, 30, 150));
    w.Box(90, 90, 90, Colour(110, 70, 50, 255));
    w.Animate(1, {{0, 0, 0, 1, 1, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 1, 0, 0, 0}});
    return w.Finish();
}

// A fiery core and four lobes around it.
Bytes Blast() {
    ModelWriter w;
    std::vector<Coord> places{{0, 0, 0, 1, 1, 1, 0, -200, 0}};
    w.Box(200, 200, 200, Colour(255, 180, 60, 180));
    for (int k = 0; k < 4; ++k) {
        const float a = static_cast<float>(k) * 1.5707964f;
        w.Box(120, 120, 120, Colour(255, 90, 20, 160));
        places.push_back({0, 0, 0, 1, 1, 1, 260 * std::cos(a), -160, 260 * std::sin(a)});
    }
    w.Animate(1, places);
    return w.Finish();
}

Bytes Crater() {
    ModelWriter w;
    w.Box(220, 4, 220, Colour(40, 30, 25, 220));
    return w.Finish();
}

// Eight looping flame sequences of four frames each, one picture per frame.
Bytes Flames() {
    constexpr int kCell = 32, kSequences = 8, kFrames = 4;
    constexpr int kPictures = kSequences * kFrames;
    Canvas canvas(16 * kCell, ((kPictures + 15) / 16) * kCell);
    SpriteAnimeFile file;
    for (int p = 0; p < kPictures; ++p) {
        const int x = (p % 16) * kCell, y = (p / 16) * kCell;
        const int s = p / kFrames, f = p % kFrames;
        // A tall orange tongue over a yellow heart, flickering from frame to frame.
        const std::uint8_t g = static_cast<std::uint8_t>(90 + (s * 17) % 60);
        canvas.Disc(2 * x + kCell, 2 * y + kCell + 8, 20 + ((f + s) % 3) * 3, {255, g, 20, 220});
        canvas.Disc(2 * x + kCell, 2 * y + kCell - 6 - f * 2, 12 + f, {255, g, 40, 180});
        canvas.Disc(2 * x + kCell, 2 * y + kCell + 12, 10, {255, 240, 120, 255});
    }
    file.image = canvas.Image();
    const float width = static_cast<float>(canvas.Width()), height = static_cast<float>(canvas.Height());
    for (int p = 0; p < kPictures; ++p) {
        const float x = static_cast<float>((p % 16) * kCell), y = static_cast<float>((p / 16) * kCell);
        file.parts.push_back({x, y, float(kCell), float(kCell), x / width, y / height, (x + kCell) / width,
                              (y + kCell) / height});
        file.sprites.push_back({static_cast<std::uint32_t>(p), 0, -1, kCell / 2, kCell});
        file.groups.push_back({static_cast<std::uint32_t>(p)});
    }
    for (int s = 0; s < kSequences; ++s)
        for (int f = 0; f < kFrames; ++f)
            file.frames.push_back(
                {static_cast<std::uint32_t>(s * kFrames + f), 4, static_cast<std::uint32_t>(s)});
    return file.Write();
}

} // namespace MagicMeteorLocal

MASU_DATAGEN(MagicMeteor) {
    const std::string magic = "/Battle/Magic/";
    ctx.Write(magic + "M00_00.mdl", MagicMeteorLocal::Meteor());
    ctx.Write(magic + "M00_01.mdl", MagicMeteorLocal::Blast());
    ctx.Write(magic + "M00_02.mdl", MagicMeteorLocal::Crater());
    ctx.Write(magic + "M00_00.spranm", MagicMeteorLocal::Flames());
}
