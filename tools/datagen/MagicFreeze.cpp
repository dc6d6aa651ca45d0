// The files of the freeze spells in "/Battle/Magic":
// - the animated models "M01_00" (Freeze's icicle, two motions: falling, after landing) and
//   "M01_01" (Freezara's icicle, three motions: falling, first and second after landing), each a
//   long ice body (object 0) with a cluster of smaller pieces at its tip (object 1, the part that
//   shatters on landing), and "M01_02" (Freezdara's ice block, one motion, object 0 the block);
// - the model 268 "M01_03" (the frost patch on the ground, one flat plate);
// - the sprite animation "M01_00.spranm" (the mist of the rings: sequences 0 and 1, a pale puff
//   growing over a few short frames).
#include "Canvas.h"
#include "DataGen.h"
#include "ModelWriter.h"
#include "SpriteAnimeWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MagicFreezeLocal {

using namespace DataGen;

constexpr std::uint32_t kIce = 0xD0FFE0B0u;     // pale blue, a little see-through (ABGR)
constexpr std::uint32_t kIceDark = 0xE0F0B080u; // deeper blue
constexpr std::uint32_t kFrost = 0x90FFF8E8u;   // white frost

// An icicle: a long body pointing down (object 0) and a tip of smaller shards (object 1).
Bytes Icicle(int motions, float length) {
    ModelWriter w;
    w.Box(40, length * 0.5f, 40, kIce);
    w.Box(24, 30, 24, kIceDark);
    w.Animate(motions, {{0, 0, 0, 1, 1, 1, 0, -length * 0.5f, 0}, {0, 45, 0, 1, 1, 1, 0, -10, 0}});
    return w.Finish();
}

// The ice block that grows around the target: one box (object 0) standing on the ground.
Bytes IceBlock() {
    ModelWriter w;
    w.Box(160, 220, 160, kIce);
    w.Animate(1, {{0, 0, 0, 1, 1, 1, 0, -220, 0}});
    return w.Finish();
}

Bytes FrostPatch() {
    ModelWriter w;
    w.Box(600, 1, 600, kFrost);
    return w.Finish();
}

// Mist puffs: two sequences of four frames, a pale disc growing and fading.
Bytes Mist() {
    constexpr int kCell = 32, kFrames = 4, kSequences = 2;
    Canvas canvas(kCell * kFrames * kSequences, kCell);
    SpriteAnimeFile file;
    const float width = float(canvas.Width()), height = float(canvas.Height());
    for (int s = 0; s < kSequences; ++s)
        for (int f = 0; f < kFrames; ++f) {
            const int p = s * kFrames + f, x = p * kCell;
            const auto alpha = static_cast<std::uint8_t>(230 - f * 50);
            canvas.Disc(2 * x + kCell, kCell, 10 + f * 6, {220, 235, 255, alpha});
            if (s == 1) canvas.Disc(2 * x + kCell, kCell, 4 + f * 3, {255, 255, 255, alpha});
            const float fx = float(x);
            file.parts.push_back({fx, 0, float(kCell), float(kCell), fx / width, 0,
                                  (fx + float(kCell)) / width, float(kCell) / height});
            file.sprites.push_back({static_cast<std::uint32_t>(p), 0, -1, kCell / 2, kCell / 2});
            file.groups.push_back({static_cast<std::uint32_t>(p)});
            file.frames.push_back({static_cast<std::uint32_t>(p), 4, static_cast<std::uint32_t>(s)});
        }
    file.image = canvas.Image();
    return file.Write();
}

} // namespace MagicFreezeLocal

MASU_DATAGEN(MagicFreeze) {
    const std::string folder = "/Battle/Magic/";
    ctx.Write(folder + "M01_00.mdl", MagicFreezeLocal::Icicle(2, 600));
    ctx.Write(folder + "M01_01.mdl", MagicFreezeLocal::Icicle(3, 800));
    ctx.Write(folder + "M01_02.mdl", MagicFreezeLocal::IceBlock());
    ctx.Write(folder + "M01_03.mdl", MagicFreezeLocal::FrostPatch());
    ctx.Write(folder + "M01_00.spranm", MagicFreezeLocal::Mist());
}
