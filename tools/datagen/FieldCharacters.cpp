// The board pieces "/Field/Player/F_C_nnA.spranm" and "...B.spranm" of the nine characters and the
// face portraits "/Field/Face/[H_]FACEnnX_00.spranm" with their overlays "..._01.spranm" (of every
// set for faces 0-8, of set A for the others but face 10). Pieces are paletted (a base palette and
// three colour variants); each sequence shows a small figure in one of four poses with a shadow
// sprite of blend kind 2. Portraits show a coloured face per sequence.
#include "DataGen.h"
#include "SpriteAnimeWriter.h"

#include <cstdio>
#include <cstring>

namespace FieldCharactersLocal {

using namespace DataGen;

std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16) | 0xFF000000u;
}

// Four 16 x 16 poses side by side, palette indexes: 0 clear, 1 outline, 2 body, 3 head, 4 feet.
Bytes PieceIndexes() {
    constexpr int W = 64, H = 16;
    Bytes pixels(W * H, 0);
    for (int pose = 0; pose < 4; ++pose)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < 16; ++x) {
                const int dx = x - 8, lean = pose - 1;
                std::uint8_t c = 0;
                if (y >= 2 && y < 7 && dx * dx + (y - 4) * (y - 4) <= 6)
                    c = 3;
                else if (y >= 7 && y < 13 && dx - lean * (y - 7) / 4 >= -3 && dx - lean * (y - 7) / 4 <= 3)
                    c = 2;
                else if (y >= 13 && (dx == -2 - (pose & 1) || dx == 2 + (pose & 1)))
                    c = 4;
                pixels[static_cast<std::size_t>(y * W + pose * 16 + x)] = c;
            }
    return pixels;
}

Bytes PieceFile(int character, char set) {
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    f.image = ImageDescriptor(kIndex8, 64, 16, PieceIndexes());
    for (int p = 0; p < 4; ++p)
        f.parts.push_back({static_cast<float>(p * 16), 0, 16, 16, p / 4.0f, 0, (p + 1) / 4.0f, 1});
    f.parts.push_back({0, 12, 16, 4, 0, 0.75f, 0.25f, 1}); // the shadow: the feet row
    for (std::uint32_t p = 0; p < 4; ++p)
        f.sprites.push_back({p, 0, -1, 8, 16});
    f.sprites.push_back({4, 0, 2, 8, 4, 1, 1, 0});
    for (std::uint32_t p = 0; p < 4; ++p)
        f.groups.push_back({4, p});
    // Base palette and three colour variants of the character.
    for (int v = 0; v < 4; ++v) {
        std::vector<std::uint32_t> palette(256, 0);
        const int hue = (character * 40 + v * 90) % 256;
        palette[1] = Rgb(16, 16, 24);
        palette[2] = Rgb(hue, 255 - hue, 128 + v * 30 % 128);
        palette[3] = Rgb(240, 200, 160);
        palette[4] = Rgb(hue / 2, 60, 255 - hue / 2);
        f.palettes.push_back(palette);
    }
    // Sequences 0-15 (the doll has fewer, but the ranking's poses 15 and 20): two poses each, eight
    // frames a pose.
    const std::uint32_t count = character == 8 ? (set == 'A' ? 8u : 5u) : 16u;
    for (std::uint32_t s = 0; s < count; ++s) {
        f.frames.push_back({s % 4, 8, s});
        f.frames.push_back({(s + 1) % 4, 8, s});
    }
    if (character == 8 && set == 'A') {
        f.frames.push_back({3, 8, 15});
        f.frames.push_back({0, 8, 15});
    }
    return f.Write();
}

Bytes FaceFile(int face, char set, bool overlay, bool high) {
    // The guide's portrait (face 10) also carries the pointer of its lessons, beside the face.
    const bool pointer = face == 10 && !overlay;
    const int W = pointer ? 96 : 64, H = 64;
    Bytes pixels(static_cast<std::size_t>(W * H * 4), 0);
    for (int part = 0; part < 4; ++part)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int ox = (part % 2) * 32, oy = (part / 2) * 32;
                const int dx = x - 16, dy = y - 16;
                std::uint32_t c = 0;
                if (overlay)
                    c = Rgb(40, 40, 60) & 0xC0FFFFFFu;
                else if (dx * dx + dy * dy < 180)
                    c = Rgb(200 + face * 5, 170 + (set - 'A') * 20, high ? 150 : 120);
                if (!overlay && (y == 12 || y == 13) && (x == 11 || x == 20)) c = Rgb(20, 20, 20);
                if (!overlay && y == 22 + part && x > 12 && x < 20) c = Rgb(120, 40, 40);
                std::memcpy(&pixels[static_cast<std::size_t>(((oy + y) * W + ox + x) * 4)], &c, 4);
            }
    // The pointer: a small white arrow with a dark rim pointing up, its tip at the top middle.
    if (pointer)
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 32; ++x) {
                const int half = y < 8 ? y / 2 + 1 : 2;
                const int dx = x - 16;
                std::uint32_t c = 0;
                if (dx >= -half - 1 && dx <= half) c = Rgb(20, 20, 30);
                if (dx >= -half && dx < half && y > 0 && y < 13) c = Rgb(255, 250, 210);
                std::memcpy(&pixels[static_cast<std::size_t>((y * W + 64 + x) * 4)], &c, 4);
            }
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    f.image = ImageDescriptor(kRgba8, static_cast<std::uint16_t>(W), H, pixels);
    const float w = static_cast<float>(W);
    for (int p = 0; p < 4; ++p)
        f.parts.push_back({static_cast<float>((p % 2) * 32), static_cast<float>((p / 2) * 32), 32, 32,
                           static_cast<float>((p % 2) * 32) / w, (p / 2) / 2.0f,
                           static_cast<float>((p % 2 + 1) * 32) / w, (p / 2 + 1) / 2.0f});
    for (std::uint32_t p = 0; p < 4; ++p)
        f.sprites.push_back({p, 0, -1, 16, 16});
    for (std::uint32_t p = 0; p < 4; ++p)
        f.groups.push_back({p});
    // Portrait sets carry sequences 0-13 (face 10 names up to 13); an overlay only sequence 0.
    const std::uint32_t count = overlay ? 1 : 14;
    for (std::uint32_t s = 0; s < count; ++s) {
        f.frames.push_back({s % 4, 40, s});
        if (s % 3 == 1) f.frames.push_back({(s + 1) % 4, 6, s}); // a blink
    }
    if (pointer) {
        // Sequence 14, the pointer, its tip 9 units above the drawing position; it bobs 2 units
        // higher. The lessons place it 22 to 24 units below the top of the status row it names (a
        // row is 16 units high), so the tip stands in that row's lower half, under its letters.
        f.parts.push_back({64, 0, 32, 14, 64 / w, 0, 1, 14 / 64.0f});
        f.sprites.push_back({4, 0, -1, 16, 9});
        f.sprites.push_back({4, 0, -1, 16, 11});
        f.groups.push_back({4});
        f.groups.push_back({5});
        f.frames.push_back({4, 20, 14});
        f.frames.push_back({5, 20, 14});
    }
    return f.Write();
}

} // namespace FieldCharactersLocal

MASU_DATAGEN(FieldCharacters) {
    char name[64];
    for (int c = 0; c < 9; ++c)
        for (char set : {'A', 'B'}) {
            std::snprintf(name, sizeof name, "/Field/Player/F_C_%02d%c.spranm", c, set);
            ctx.Write(name, FieldCharactersLocal::PieceFile(c, set));
        }
    for (int face = 0; face <= 10; ++face)
        for (const char* prefix : {"", "H_"}) {
            const bool high = prefix[0] != 0;
            for (char set = 'A'; set <= (face == 10 ? 'A' : 'D'); ++set) {
                std::snprintf(name, sizeof name, "/Field/Face/%sFACE%02d%c_00.spranm", prefix, face, set);
                ctx.Write(name, FieldCharactersLocal::FaceFile(face, set, false, high));
            }
            if (face != 10) {
                std::snprintf(name, sizeof name, "/Field/Face/%sFACE%02dA_01.spranm", prefix, face);
                ctx.Write(name, FieldCharactersLocal::FaceFile(face, 'A', true, high));
            }
            // The Data screen reads the overlays of every set of the characters' faces (0-8).
            for (char set = 'B'; face <= 8 && set <= 'D'; ++set) {
                std::snprintf(name, sizeof name, "/Field/Face/%sFACE%02d%c_01.spranm", prefix, face, set);
                ctx.Write(name, FieldCharactersLocal::FaceFile(face, set, true, high));
            }
        }
}
