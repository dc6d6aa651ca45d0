// Board effects: the two looks of the movement roulette "/Field/Effect/EFFECT10_00.spranm" (normal)
// and "EFFECT11_00.spranm" (Cash Spin) with sequence 0 the ring, 1-7 the small numbers 0-6, 8 the
// needle and 9-15 the large numbers 0-6, and the hits "/Field/Effect/EFFECT02_00.spranm" whose
// sequence 5 is the hit of the board's damage scene (and the Trap Dodger's) and 2 and 3 the trap's
// bolt and weight; 6-8 the Costume Set's cloud, 9 and 11 the Soul Mop and its drops. Every
// sequence that is not shown looping ends.
#include "DataGen.h"
#include "SpriteAnimeWriter.h"

#include <array>
#include <cstring>

namespace FieldEffectsLocal {

using namespace DataGen;

constexpr int kDigitCount = 7;
// 3 x 5 bitmaps of the digits 0-6, rows top first, bit 2 the left column.
constexpr std::array<std::array<std::uint8_t, 5>, kDigitCount> kDigits{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
}};

struct Canvas {
    int width, height;
    Bytes pixels;
    Canvas(int w, int h) : width(w), height(h), pixels(std::size_t(w * h * 4), 0) {}
    void Put(int x, int y, std::uint32_t c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::memcpy(&pixels[std::size_t((y * width + x) * 4)], &c, 4);
    }
    void Digit(int left, int top, int digit, int scale, std::uint32_t c) {
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (kDigits[std::size_t(digit)][std::size_t(row)] & (4 >> col))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            Put(left + 1 + col * scale + dx, top + 1 + row * scale + dy, c);
    }
    Part Cut(int x, int y, int w, int h) const {
        return {float(x),
                float(y),
                float(w),
                float(h),
                float(x) / float(width),
                float(y) / float(height),
                float(x + w) / float(width),
                float(y + h) / float(height)};
    }
};

// Atlas: the ring 48 x 48 at (0, 0), the needle 8 x 40 at (48, 0), the small numbers 8 x 12 from
// (56, 0), the large numbers 16 x 24 from (0, 48).
Bytes RouletteLook(std::uint32_t ringColour, std::uint32_t numberColour) {
    Canvas canvas(128, 80);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const int dx = 2 * x - 47, dy = 2 * y - 47;
            const int d = dx * dx + dy * dy;
            if (d <= 47 * 47 && d >= 41 * 41) canvas.Put(x, y, ringColour);
        }
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 8; ++x) {
            const int half = y < 8 ? y / 2 : 3;
            if (x >= 4 - half - 1 && x <= 4 + half) canvas.Put(48 + x, y, 0xFF2020E0u);
        }
    for (int n = 0; n < kDigitCount; ++n) {
        canvas.Digit(56 + 8 * n, 0, n, 2, numberColour);
        canvas.Digit(16 * n, 48, n, 4, numberColour);
    }
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    f.image =
        ImageDescriptor(kRgba8, std::uint16_t(canvas.width), std::uint16_t(canvas.height), canvas.pixels);
    f.parts.push_back(canvas.Cut(0, 0, 48, 48));
    f.parts.push_back(canvas.Cut(48, 0, 8, 40));
    for (int n = 0; n < kDigitCount; ++n)
        f.parts.push_back(canvas.Cut(56 + 8 * n, 0, 8, 12));
    for (int n = 0; n < kDigitCount; ++n)
        f.parts.push_back(canvas.Cut(16 * n, 48, 16, 24));
    // Sprites by sequence: the ring centred, the needle turning about its foot at the centre.
    f.sprites.push_back({0, 0, -1, 24, 24});
    for (std::uint32_t n = 0; n < kDigitCount; ++n)
        f.sprites.push_back({2 + n, 0, -1, 4, 6});
    f.sprites.push_back({1, 0, -1, 4, 36});
    for (std::uint32_t n = 0; n < kDigitCount; ++n)
        f.sprites.push_back({9 + n, 0, -1, 8, 12});
    for (std::uint32_t s = 0; s < 16; ++s) {
        f.groups.push_back({s});
        f.frames.push_back({s, 30, s});
    }
    return f.Write();
}

// Rows 3-7 of the hits' atlas, four 32 x 32 frames each: the Costume Set's cloud puffing up
// (sequence 6, held on its last frame), swirling (7, looping) and blowing away (8); the Soul Mop
// (9, two frames swaying, looping) and the drop that falls from it (11).
void Costumes(Canvas& canvas) {
    const auto disc = [&canvas](int cx, int cy, int r, std::uint32_t c) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r) canvas.Put(cx + x, cy + y, c);
    };
    constexpr std::uint32_t kCloud = 0xFFF0E8F8u, kShade = 0xFFC8B8E0u;
    const auto cloud = [&disc](int left, int top, int r) {
        disc(left + 16, top + 18, r, kShade);
        disc(left + 10, top + 14, r * 2 / 3, kCloud);
        disc(left + 22, top + 14, r * 2 / 3, kCloud);
    };
    for (int frame = 0; frame < 4; ++frame) {
        cloud(32 * frame, 96, 3 + 3 * frame);
        cloud(32 * frame, 128, 10 + frame % 2);
        cloud(32 * frame, 160, 12 - 3 * frame);
    }
    // The mop: a handle and a head of strands, leaning left then right.
    for (int frame = 0; frame < 2; ++frame)
        for (int y = 0; y < 32; ++y) {
            const int lean = (frame == 0 ? -1 : 1) * (31 - y) / 8;
            if (y < 20) {
                canvas.Put(32 * frame + 16 + lean, 192 + y, 0xFF3070A0u);
                canvas.Put(32 * frame + 17 + lean, 192 + y, 0xFF3070A0u);
            } else {
                for (int x = 8; x < 24; x += 2)
                    canvas.Put(32 * frame + x + lean, 192 + y, 0xFFE0F0F0u);
            }
        }
    // The drop: a bead of light that grows and fades.
    for (int frame = 0; frame < 4; ++frame)
        disc(32 * frame + 16, 224 + 16, 2 + (frame < 2 ? frame : 3 - frame),
             frame < 3 ? 0xFFFFF0C0u : 0xFFC09060u);
}

// Six sequences of four frames: a burst growing from the centre in sequences 0, 1, 4 and 5 (5 is the
// hit of the board's damage scene), the trap's bolt in sequence 2 (a zigzag that flickers) and its
// crushing weight in sequence 3 (a block that settles).
Bytes Hits() {
    Canvas canvas(128, 256);
    for (int frame = 0; frame < 4; ++frame) {
        const int radius = 4 + 4 * frame;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int dx = x - 16, dy = y - 16;
                const bool ray = dx == 0 || dy == 0 || dx == dy || dx == -dy;
                if (ray && dx * dx + dy * dy <= radius * radius) canvas.Put(32 * frame + x, y, 0xFF40E0FFu);
            }
    }
    // The bolt: a zigzag down the cell, its kinks shifting by frame.
    for (int frame = 0; frame < 4; ++frame)
        for (int y = 0; y < 32; ++y) {
            const int phase = (y / 4 + frame) % 4;
            const int x = 12 + (phase < 2 ? phase * 4 : (4 - phase) * 4);
            for (int w = 0; w < 3; ++w)
                canvas.Put(32 * frame + x + w, 32 + y, frame % 2 ? 0xFF60FFFFu : 0xFF20E0F0u);
        }
    // The weight: a dark block with a handle, lower each frame.
    for (int frame = 0; frame < 4; ++frame)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int top = 6 + 2 * frame;
                const bool handle =
                    y >= top - 4 && y < top && x >= 12 && x < 20 && (x < 14 || x >= 18 || y < top - 2);
                const bool block = y >= top && y < top + 20 && x >= 4 && x < 28;
                if (handle || block)
                    canvas.Put(32 * frame + x, 64 + y,
                               block && (x == 4 || x == 27) ? 0xFF202020u : 0xFF505058u);
            }
    Costumes(canvas);
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    f.image =
        ImageDescriptor(kRgba8, std::uint16_t(canvas.width), std::uint16_t(canvas.height), canvas.pixels);
    for (int row = 0; row < 8; ++row)
        for (int frame = 0; frame < 4; ++frame)
            f.parts.push_back(canvas.Cut(32 * frame, 32 * row, 32, 32));
    for (std::uint32_t part = 0; part < 32; ++part) {
        f.sprites.push_back({part, 0, -1, 16, 16});
        f.groups.push_back({part});
    }
    for (std::uint32_t s = 0; s < 6; ++s) {
        const std::uint32_t row = s == 2 ? 1 : s == 3 ? 2 : 0;
        for (std::uint32_t frame = 0; frame < 4; ++frame)
            f.frames.push_back({4 * row + frame, 4, s});
    }
    // The Costume Set's and the Soul Mop's sequences: (sequence, row, frames, ticks a frame).
    constexpr std::uint32_t kItemSequences[5][4] = {
        {6, 3, 4, 6}, {7, 4, 4, 4}, {8, 5, 4, 6}, {9, 6, 2, 8}, {11, 7, 4, 10}};
    for (const auto& [s, row, frames, time] : kItemSequences)
        for (std::uint32_t frame = 0; frame < frames; ++frame)
            f.frames.push_back({4 * row + frame, time, s});
    return f.Write();
}

} // namespace FieldEffectsLocal

MASU_DATAGEN(FieldEffects) {
    ctx.Write("/Field/Effect/EFFECT10_00.spranm", FieldEffectsLocal::RouletteLook(0xFFF0F0F0u, 0xFFFFFFFFu));
    ctx.Write("/Field/Effect/EFFECT11_00.spranm", FieldEffectsLocal::RouletteLook(0xFF30C0F0u, 0xFF40F0FFu));
    ctx.Write("/Field/Effect/EFFECT02_00.spranm", FieldEffectsLocal::Hits());
}
