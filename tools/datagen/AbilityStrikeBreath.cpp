// The files of the aiming, fire-breath, flight and transformation abilities:
// - "/Battle/Ability/SP20_00.spranm": the scope (sequence 0, looping), the lock-on (1, played once
//   and ending) and the lock-on hold (2, looping);
// - "/Battle/Magic/EM01_00.mdl" (animated model 19): the flame, one motion that ends;
// - "/Battle/Magic/EM01_00.spranm": the smoke (sequence 0); "/Battle/Magic/EM01_01.spranm": the
//   mouth flame (sequences 0 and 1);
// - "/Battle/Ability/SP08_00.mdl" (animated model 64): the puff, one motion played looping;
// - "/Battle/Ability/SP30_00.mdl" (animated model 72): the transformation's intro, one motion that
//   ends.
#include "Canvas.h"
#include "DataGen.h"
#include "ModelWriter.h"
#include "SpriteAnimeWriter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace AbilityStrikeBreathLocal {

using namespace DataGen;

// A strip of square pictures drawn by draw(canvas, picture index, left x); sequence s plays the
// pictures listed for it, each for `time` ticks.
template <class Draw>
Bytes Strip(int cell, int pictures, const std::vector<std::vector<std::uint32_t>>& sequences,
            std::uint32_t time, Draw draw) {
    Canvas canvas(static_cast<std::uint32_t>(pictures * cell), static_cast<std::uint32_t>(cell));
    for (int p = 0; p < pictures; ++p)
        draw(canvas, p, p * cell);
    SpriteAnimeFile file;
    file.image = canvas.Image();
    const float width = static_cast<float>(canvas.Width());
    const float c = static_cast<float>(cell);
    for (int p = 0; p < pictures; ++p) {
        const float x = static_cast<float>(p * cell);
        file.parts.push_back({x, 0, c, c, x / width, 0, (x + c) / width, 1});
        file.sprites.push_back({static_cast<std::uint32_t>(p), 0, -1, cell / 2, cell / 2});
        file.groups.push_back({static_cast<std::uint32_t>(p)});
    }
    for (std::uint32_t s = 0; s < sequences.size(); ++s)
        for (std::uint32_t picture : sequences[s])
            file.frames.push_back({picture, time, s});
    return file.Write();
}

// Scope: a ring with a cross; lock-on: a shrinking ring; hold: a small red ring.
Bytes Scope() {
    return Strip(64, 5, {{0}, {1, 2, 3}, {4}}, 4, [](Canvas& canvas, int p, int x) {
        const Rgba green{96, 255, 96, 255}, red{255, 64, 64, 255};
        if (p == 0) {
            canvas.Disc(2 * x + 64, 64, 30, green);
            canvas.Disc(2 * x + 64, 64, 27, {0, 0, 0, 0});
            canvas.Disc(2 * x + 64, 64, 2, green);
        } else {
            const int r = p == 4 ? 10 : 28 - (p - 1) * 7;
            canvas.Disc(2 * x + 64, 64, r, red);
            canvas.Disc(2 * x + 64, 64, r - 3, {0, 0, 0, 0});
        }
    });
}

// Smoke: one grey puff that thins out.
Bytes Smoke() {
    return Strip(32, 3, {{0, 1, 2}}, 4, [](Canvas& canvas, int p, int x) {
        const std::uint8_t grey = static_cast<std::uint8_t>(160 - p * 30);
        canvas.Disc(2 * x + 32, 32, 14 - p * 2, {grey, grey, grey, 200});
    });
}

// Mouth flame: sequence 0 a flicker, 1 a larger flame.
Bytes MouthFlame() {
    return Strip(32, 4, {{0, 1}, {2, 3}}, 3, [](Canvas& canvas, int p, int x) {
        canvas.Disc(2 * x + 32, 32, 8 + p * 2, {255, 160, 32, 255});
        canvas.Disc(2 * x + 32, 32, 4 + p, {255, 240, 128, 255});
    });
}

// An animated model of boxes with one motion.
Bytes Figure(const std::vector<std::array<float, 3>>& boxes, std::uint32_t colour) {
    ModelWriter w;
    std::vector<Coord> places;
    float y = 0;
    for (const auto& b : boxes) {
        w.Box(b[0], b[1], b[2], colour);
        places.push_back({0, 0, 0, 1, 1, 1, 0, y, 0});
        y -= b[1] * 2;
    }
    w.Animate(1, places);
    return w.Finish();
}

} // namespace AbilityStrikeBreathLocal

MASU_DATAGEN(AbilityStrikeBreath) {
    ctx.Write("/Battle/Ability/SP20_00.spranm", AbilityStrikeBreathLocal::Scope());
    ctx.Write("/Battle/Magic/EM01_00.mdl",
              AbilityStrikeBreathLocal::Figure({{60, 80, 60}, {40, 60, 40}}, 0xFF2080F0u));
    ctx.Write("/Battle/Magic/EM01_00.spranm", AbilityStrikeBreathLocal::Smoke());
    ctx.Write("/Battle/Magic/EM01_01.spranm", AbilityStrikeBreathLocal::MouthFlame());
    ctx.Write("/Battle/Ability/SP08_00.mdl",
              AbilityStrikeBreathLocal::Figure({{50, 40, 50}, {30, 30, 30}}, 0xFFD0D0D0u));
    ctx.Write("/Battle/Ability/SP30_00.mdl", AbilityStrikeBreathLocal::Figure({{40, 100, 40}}, 0xFFF0F0F0u));
}
