// The board effects of the story scenes, every sequence a finite list of frames (so one played
// once ends, and one created looping loops):
// - "/Field/Effect/EFFECT20_00.spranm": the first road opening, 0 a spark, 1 the beam that breaks
//   the barrier;
// - "EFFECT29_00.spranm": 0 a shard of the necklace, also Squall's whirlwind; for Squall 1 a small
//   whirl and 2 the landing gust (3 frames of 6 ticks each);
// - "EFFECT32_00.spranm": the falling ice, 0, 2 and 4 three sizes of ice block falling, 1, 3 and 5
//   each block shattering (short, ends); for the Ice spells 6 the frozen target (3 frames of 8
//   ticks), 8 the growing crystal (2 frames of 200 ticks) and 9 the falling crystal (2 of 20);
//   "EFFECT32_01.spranm": 0 the glitter of the ice, 1 a flake; for Ice DX 3 the breaking block (3
//   frames of 6 ticks), 4 a sparkle (2 of 8), 5-8 snowflakes and 11-12 snow drops (2 of 40), 9 a
//   falling shard (2 of 40), 10 a shard shattering (3 of 4);
// - "EFFECT44_00.spranm": the boss's arrival, 0 the dark burst (ends), 1 the swirling glow under
//   the swoop, 2 the landing burst (ends), 3 the fading ring (ends within 60 frames);
// - "EFFECT45_00.spranm": the last area's exits, 0 a mote of light (the wall's sparks and the
//   motes that float up in heaven), 1 and 2 two sparks falling in the quake;
// - "/Field/Whale/WHALE_00.spranm": 0-5 the whale's spouts and waves, 6 the whale rising from the
//   sea, 7 the whale with its mouth open.
#include "DataGen.h"
#include "EventArt.h"

#include <array>
#include <string>
#include <vector>

namespace StoryEffectsLocal {

using namespace DataGen;
using namespace DataGen::EventArt;

constexpr Rgba kWhite{255, 255, 255, 255};

void Frames(Sheet& s, std::uint32_t sequence, const std::vector<Sheet::Draw>& frames, int w, int h,
            std::uint32_t time) {
    for (const Sheet::Draw& draw : frames)
        s.AddPictureFrame(sequence, w, h, draw, time);
}

// A ring of the given diameter centred in a square box of box pixels (a disc when small).
Sheet::Draw Ring(int box, int size, Rgba colour) {
    return [box, size, colour](Canvas& c, int l, int t) {
        c.Disc(2 * l + box, 2 * t + box, size - 1, colour);
        if (size > 12) c.Disc(2 * l + box, 2 * t + box, size - 7, {0, 0, 0, 0});
    };
}

// A block of ice: a pale square with a bright edge and a glint, split by its cracks.
Sheet::Draw Ice(int size, int crack) {
    return [size, crack](Canvas& c, int l, int t) {
        c.Fill(l, t, size, size, {190, 230, 255, 230});
        c.Frame(l, t, size, size, kWhite, 1);
        for (int k = 0; k < crack; ++k)
            c.Fill(l + (k + 1) * size / (crack + 1), t, 1, size, {0, 0, 0, 0});
        c.Fill(l + 2, t + 2, size / 4, 2, kWhite);
    };
}

Sheet::Draw Beam(int w, int h, Rgba colour) {
    return [w, h, colour](Canvas& c, int l, int t) {
        c.Fill(l + w / 4, t, w / 2, h, colour);
        c.Fill(l + w / 2 - 2, t, 4, h, kWhite);
        c.Fill(l, t + h - w, w, w, colour);
    };
}

// A shard of the necklace: a gem of two triangles with a glint.
Sheet::Draw Shard(int size, Rgba colour) {
    return [size, colour](Canvas& c, int l, int t) {
        c.Arrow(l + 4, t + 2, size - 8, size / 3, false, colour);
        c.Arrow(l + 4, t + 2 + size / 3, size - 8, size * 2 / 3 - 4, true, Scaled(colour, 80));
        c.Fill(l + size / 2 - 4, t + size / 4, 3, 3, kWhite);
    };
}

Bytes Effect20() {
    Sheet s;
    Frames(s, 0, {Ring(16, 12, {255, 255, 200, 255}), Ring(16, 16, {255, 240, 160, 255})}, 16, 16, 6);
    Frames(s, 1,
           {Beam(32, 96, {255, 250, 200, 255}), Beam(32, 96, {255, 230, 150, 255}),
            Beam(32, 96, {255, 255, 255, 255})},
           32, 96, 5);
    return s.Write();
}

Bytes Effect29() {
    Sheet s;
    Frames(s, 0, {Shard(40, {80, 200, 220, 255}), Shard(40, {120, 230, 250, 255})}, 40, 40, 10);
    Frames(s, 1,
           {Ring(24, 12, {200, 230, 240, 200}), Ring(24, 18, {220, 240, 250, 180}),
            Ring(24, 24, {240, 250, 255, 160})},
           24, 24, 6);
    Frames(s, 2,
           {Ring(48, 24, {220, 240, 250, 220}), Ring(48, 36, {230, 245, 255, 180}),
            Ring(48, 48, {240, 250, 255, 120})},
           48, 48, 6);
    return s.Write();
}

Bytes Effect32First() {
    Sheet s;
    const std::array<int, 3> sizes = {16, 24, 32};
    for (std::uint32_t k = 0; k < 3; ++k) {
        const int size = sizes[k];
        Frames(s, 2 * k, {Ice(size, 0), Ice(size, 0)}, size, size, 10);
        Frames(s, 2 * k + 1, {Ice(size, 1), Ice(size, 2), Ice(size, 3)}, size, size, 4);
    }
    Frames(s, 6, {Ice(32, 0), Ice(32, 1), Ice(32, 0)}, 32, 32, 8);
    Frames(s, 8, {Ring(40, 36, {200, 240, 255, 220}), Ring(40, 40, {230, 250, 255, 220})}, 40, 40, 200);
    Frames(s, 9, {Ice(24, 0), Ice(24, 1)}, 24, 24, 20);
    return s.Write();
}

Bytes Effect32Second() {
    Sheet s;
    Frames(s, 0, {Ring(28, 20, {200, 240, 255, 200}), Ring(28, 28, {230, 250, 255, 160})}, 28, 28, 6);
    Frames(s, 1, {Ring(8, 8, kWhite), Ring(8, 6, kWhite)}, 8, 8, 8);
    Frames(s, 3, {Ice(32, 1), Ice(32, 2), Ice(32, 3)}, 32, 32, 6);
    Frames(s, 4, {Ring(12, 12, kWhite), Ring(12, 8, kWhite)}, 12, 12, 8);
    for (std::uint32_t k = 5; k <= 12; ++k) {
        if (k == 9) {
            Frames(s, 9, {Ice(12, 0), Ice(12, 1)}, 12, 12, 40);
        } else if (k == 10) {
            Frames(s, 10, {Ice(12, 1), Ice(12, 2), Ice(12, 3)}, 12, 12, 4);
        } else {
            const int size = 4 + int(k % 4) * 2;
            Frames(s, k, {Ring(12, size, kWhite), Ring(12, size, {220, 240, 255, 255})}, 12, 12, 40);
        }
    }
    return s.Write();
}

Bytes Effect44() {
    Sheet s;
    Frames(s, 0,
           {Ring(96, 24, {80, 30, 110, 255}), Ring(96, 48, {100, 40, 140, 255}),
            Ring(96, 72, {120, 50, 160, 255}), Ring(96, 96, {90, 30, 120, 255})},
           96, 96, 6);
    Frames(s, 1, {Ring(64, 64, {150, 80, 200, 160}), Ring(64, 60, {170, 100, 220, 160})}, 64, 64, 8);
    Frames(s, 2,
           {Ring(80, 32, {255, 230, 150, 255}), Ring(80, 56, {255, 200, 120, 255}),
            Ring(80, 80, {255, 170, 90, 255})},
           80, 80, 6);
    Frames(s, 3,
           {Ring(96, 80, {255, 170, 90, 180}), Ring(96, 88, {255, 150, 80, 120}),
            Ring(96, 96, {255, 130, 70, 60})},
           96, 96, 12);
    return s.Write();
}

Bytes Effect45() {
    Sheet s;
    Frames(s, 0, {Ring(12, 8, {255, 255, 220, 255}), Ring(12, 12, {255, 250, 200, 200})}, 12, 12, 8);
    Frames(s, 1, {Ring(8, 6, {255, 220, 120, 255}), Ring(8, 8, {255, 200, 90, 255})}, 8, 8, 6);
    Frames(s, 2, {Ring(12, 10, {255, 180, 80, 255}), Ring(12, 8, {255, 150, 60, 255})}, 12, 12, 6);
    return s.Write();
}

// The whale: a dark blue back with an eye, higher out of the water frame by frame.
Sheet::Draw Whale(int rise, bool mouthOpen) {
    return [rise, mouthOpen](Canvas& c, int l, int t) {
        constexpr int w = 128, h = 80, sea = 16;
        const int top = t + h - sea - rise;
        if (rise > 0) {
            c.Fill(l + 16, top, w - 32, rise, {40, 70, 140, 255});
            c.Fill(l + 88, top + 4, 6, 6, kWhite);
            if (mouthOpen) c.Fill(l + 24, top + rise / 2, 48, rise / 3, {150, 40, 60, 255});
        }
        c.Fill(l, t + h - sea, w, sea, {60, 120, 200, 255});
        for (int x = 0; x < w; x += 16) // wave crests
            c.Fill(l + x, t + h - sea, 8, 2, kWhite);
    };
}

Bytes WhaleSheet() {
    Sheet s;
    // The spouts (even sequences) and the waves (odd ones), each rising and falling.
    for (std::uint32_t q = 0; q < 6; ++q) {
        const bool spout = q % 2 == 0;
        const auto draw = [spout](int height) {
            return [spout, height](Canvas& c, int l, int t) {
                const Rgba water{spout ? std::uint8_t{220} : std::uint8_t{80},
                                 spout ? std::uint8_t{240} : std::uint8_t{150}, 255, 255};
                if (spout) {
                    c.Fill(l + 14, t + 16 - height, 4, height, water);
                    c.Disc(2 * l + 32, 2 * (t + 16 - height) + 2, 6, water);
                } else {
                    c.Arrow(l + 4, t + 16 - height, 24, height, false, water);
                }
            };
        };
        Frames(s, q, {draw(8 + 2 * static_cast<int>(q / 2)), draw(12 + 2 * static_cast<int>(q / 2))}, 32, 16,
               10);
    }
    Frames(s, 6, {Whale(0, false), Whale(12, false), Whale(24, false), Whale(36, false)}, 128, 80, 10);
    Frames(s, 7, {Whale(36, true), Whale(36, false)}, 128, 80, 16);
    return s.Write();
}

} // namespace StoryEffectsLocal

MASU_DATAGEN(StoryEffects) {
    ctx.Write("/Field/Effect/EFFECT20_00.spranm", StoryEffectsLocal::Effect20());
    ctx.Write("/Field/Effect/EFFECT29_00.spranm", StoryEffectsLocal::Effect29());
    ctx.Write("/Field/Effect/EFFECT32_00.spranm", StoryEffectsLocal::Effect32First());
    ctx.Write("/Field/Effect/EFFECT32_01.spranm", StoryEffectsLocal::Effect32Second());
    ctx.Write("/Field/Effect/EFFECT44_00.spranm", StoryEffectsLocal::Effect44());
    ctx.Write("/Field/Effect/EFFECT45_00.spranm", StoryEffectsLocal::Effect45());
    ctx.Write("/Field/Whale/WHALE_00.spranm", StoryEffectsLocal::WhaleSheet());
}
