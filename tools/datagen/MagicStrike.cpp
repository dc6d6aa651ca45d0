// The files of the spells that end in a weapon strike and of Troll Toll, in "/Battle/Magic":
// - "M11_00.spranm": the warp of Teleport and Mirror Image, sequence 0: a ring of light that swells
//   and fades over twelve pictures, played once (about 48 frames, long enough for Mirror Image's copy
//   to slide its full 300 out);
// - "EM00_00.mdl" (animated model 18): Berserk's aura, a low glowing column with one motion that ends;
// - "EM06_00.mdl" (animated model 24) and "EM06_01.mdl" (animated model 25): Troll Toll's pair, a
//   heavy sack and the coins riding in it, two motions each (the fall, then the landing), which end.
#include "Canvas.h"
#include "DataGen.h"
#include "ModelWriter.h"
#include "SpriteAnimeWriter.h"

#include <cstdint>
#include <string>

namespace MagicStrikeLocal {

using namespace DataGen;

std::uint32_t Colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return r | (std::uint32_t{g} << 8) | (std::uint32_t{b} << 16) | (std::uint32_t{a} << 24);
}

Bytes Warp() {
    constexpr int kCell = 32, kPictures = 12;
    Canvas canvas(kPictures * kCell, kCell);
    SpriteAnimeFile file;
    for (int p = 0; p < kPictures; ++p) {
        const int x = p * kCell;
        const auto alpha = static_cast<std::uint8_t>(255 - p * 18);
        canvas.Disc(2 * x + kCell, kCell, 8 + p * 2, {140, 200, 255, alpha});
        canvas.Disc(2 * x + kCell, kCell, 4 + p * 2, {255, 255, 255, static_cast<std::uint8_t>(alpha / 2)});
    }
    file.image = canvas.Image();
    const float width = static_cast<float>(canvas.Width());
    for (int p = 0; p < kPictures; ++p) {
        const float x = static_cast<float>(p * kCell);
        file.parts.push_back({x, 0, float(kCell), float(kCell), x / width, 0, (x + kCell) / width, 1});
        file.sprites.push_back({static_cast<std::uint32_t>(p), 0, -1, kCell / 2, kCell / 2});
        file.groups.push_back({static_cast<std::uint32_t>(p)});
        file.frames.push_back({static_cast<std::uint32_t>(p), 4, 0});
    }
    return file.Write();
}

Bytes Aura() {
    ModelWriter w;
    w.Box(60, 90, 60, Colour(235, 174, 63, 140));
    w.Animate(1, {{0, 0, 0, 1, 1, 1, 0, -90, 0}});
    return w.Finish();
}

Bytes Sack() {
    ModelWriter w;
    w.Box(70, 60, 70, Colour(150, 110, 60, 255));
    w.Animate(2, {{0, 0, 0, 1, 1, 1, 0, -60, 0}});
    return w.Finish();
}

Bytes Coins() {
    ModelWriter w;
    w.Box(40, 10, 40, Colour(250, 210, 60, 230));
    w.Animate(2, {{0, 0, 0, 1, 1, 1, 0, -130, 0}});
    return w.Finish();
}

} // namespace MagicStrikeLocal

MASU_DATAGEN(MagicStrike) {
    const std::string magic = "/Battle/Magic/";
    ctx.Write(magic + "M11_00.spranm", MagicStrikeLocal::Warp());
    ctx.Write(magic + "EM00_00.mdl", MagicStrikeLocal::Aura());
    ctx.Write(magic + "EM06_00.mdl", MagicStrikeLocal::Sack());
    ctx.Write(magic + "EM06_01.mdl", MagicStrikeLocal::Coins());
}
