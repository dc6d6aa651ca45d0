// The board pieces "/Field/Player/F_C_nnA.spranm" and "...B.spranm" of the nine characters and the
// face portraits "/Field/Face/[H_]FACEnnX_00.spranm" with their overlays "..._01.spranm" (of every
// set for faces 0-8, of set A for the others but face 10). Pieces are paletted (a base palette and
// three colour variants); each sequence shows a small figure in one of four poses with a shadow
// sprite of blend kind 2. Portraits show a coloured face per sequence.
#include "CharacterLooks.h"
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

// Four 16 x 16 poses side by side, palette indexes: 0 clear, 1 outline, 2 clothes, 3 skin, 4 feet,
// 5 hair. The outline rims the figure so that a piece reads on light and dark ground alike.
Bytes PieceIndexes() {
    constexpr int W = 64, H = 16;
    Bytes pixels(W * H, 0);
    for (int pose = 0; pose < 4; ++pose)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < 16; ++x) {
                const int dx = x - 8, lean = pose - 1;
                std::uint8_t c = 0;
                if (y >= 2 && y < 8 && dx * dx + (y - 5) * (y - 5) <= 7)
                    c = y < 4 ? 5 : 3;
                else if (y >= 8 && y < 13 && dx - lean * (y - 8) / 4 >= -3 && dx - lean * (y - 8) / 4 <= 3)
                    c = 2;
                else if (y >= 13 && y < 15 && (dx == -2 - (pose & 1) || dx == 2 + (pose & 1)))
                    c = 4;
                pixels[static_cast<std::size_t>(y * W + pose * 16 + x)] = c;
            }
    Bytes rimmed = pixels;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (pixels[static_cast<std::size_t>(y * W + x)] != 0) continue;
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx / 16 != x / 16 || nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                    near = near || pixels[static_cast<std::size_t>(ny * W + nx)] != 0;
                }
            if (near) rimmed[static_cast<std::size_t>(y * W + x)] = 1;
        }
    return rimmed;
}

std::uint32_t Rgb(Rgba c) {
    return Rgb(c.r, c.g, c.b);
}

Bytes PieceFile(int character, char set) {
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    f.image = ImageDescriptor(kIndex8, 64, 16, PieceIndexes());
    for (int p = 0; p < 4; ++p)
        f.parts.push_back({static_cast<float>(p * 16), 0, 16, 16, p / 4.0f, 0, (p + 1) / 4.0f, 1});
    f.parts.push_back({0, 12, 16, 4, 0, 0.75f, 0.25f, 1}); // the shadow: the feet row
    // Every part is coloured by the piece's palette (palette 0 plus the player's variant).
    for (std::size_t p = 0; p < f.parts.size(); ++p)
        f.partsColor.push_back({0, 0});
    for (std::uint32_t p = 0; p < 4; ++p)
        f.sprites.push_back({p, 0, -1, 8, 16});
    f.sprites.push_back({4, 0, 2, 8, 4, 1, 1, 0});
    for (std::uint32_t p = 0; p < 4; ++p)
        f.groups.push_back({4, p});
    // The character's own colours and three variants in the player colours.
    const EventArt::Look& look = CharacterLook(character);
    for (int v = 0; v < 4; ++v) {
        std::vector<std::uint32_t> palette(256, 0);
        const Rgba clothes = CharacterClothes(character, v);
        palette[1] = Rgb(16, 16, 24);
        palette[2] = Rgb(clothes);
        palette[3] = Rgb(look.skin);
        palette[4] = Rgb(EventArt::Scaled(clothes, 55));
        palette[5] = Rgb(look.hair);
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

// One texel of a portrait part, at (x, y) of its 32 x 32 cell (fractions for a larger drawing of
// the same portrait): shoulders in the character's clothes, the head in its skin under its hair, the
// mouth lower from part to part. The illustrated set has a lighter rim.
Rgba PortraitTexel(const EventArt::Look& look, Rgba rim, float x, float y, int part, char set) {
    const float dx = x - 16, dy = y - 14;
    const float shoulders = (x - 16) * (x - 16) + (y - 34) * (y - 34) * 3;
    Rgba c{0, 0, 0, 0};
    if (dx * dx + dy * dy < 100)
        c = y < 9 ? look.hair : look.skin;
    else if (dx * dx + dy * dy < 124)
        c = rim;
    else if (shoulders < 260)
        c = look.body;
    else if (shoulders < 320)
        c = rim;
    if (y >= 12 && y < 14 && ((x >= 12 && x < 13) || (x >= 19 && x < 20))) c = {20, 20, 20, 255};
    if (y >= 17 + part / 2 && y < 18 + part / 2 && x >= 14 && x < 19 + (set - 'A') % 2)
        c = {140, 40, 40, 255};
    return c;
}

void PutTexel(Bytes& pixels, int width, int x, int y, Rgba c) {
    const std::uint32_t u = Rgb(c) & (0x00FFFFFFu | (static_cast<std::uint32_t>(c.a) << 24));
    std::memcpy(&pixels[static_cast<std::size_t>((y * width + x) * 4)], &u, 4);
}

// The Data pages' portrait (sequence 10 of a character's face): the same face drawn kBust texels
// square, standing with its shoulders on the drawing position. The pages put that position on the
// left of their "Title" line, so the bust fills the free cell above the line and left of the page's
// columns. It lies below the four parts with a clear row above and below it and a clear column
// beside it, so that no neighbour bleeds into its edges, nor it into the parts' top edge.
constexpr int kBust = 72, kBustTop = 65;

// The lessons' pointer: an upward arrow drawn in lines one texel thick, its tip at the top middle of
// its kPointerSize x kPointerSize texels: the head's two strokes and the stem. It is short, so that
// it fits between two rows of the status panel, and thin, so that where its way crosses a row's
// letters it hides little of them and they still read through it.
constexpr int kPointerSize = 5;

bool PointerTexel(int x, int y) {
    const int dx = x - kPointerSize / 2;
    return dx == 0 || (y > 0 && y < 3 && (dx == y || dx == -y));
}

Bytes FaceFile(int face, char set, bool overlay, bool high) {
    // The guide's portrait (face 10) also carries the pointer of its lessons, beside the face; the
    // characters' portraits carry the Data pages' bust below their parts.
    const bool pointer = face == 10 && !overlay;
    const bool bust = face != 10 && !overlay;
    const int W = pointer ? 96 : bust ? kBust + 1 : 64, H = bust ? kBustTop + kBust + 1 : 64;
    Bytes pixels(static_cast<std::size_t>(W * H * 4), 0);
    const EventArt::Look& look = CharacterLook(face);
    const Rgba rim = high ? Rgba{250, 250, 240, 255} : Rgba{20, 20, 28, 255};
    for (int part = 0; part < 4; ++part)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Rgba c =
                    overlay ? Rgba{40, 40, 60, 192} : PortraitTexel(look, rim, float(x), float(y), part, set);
                PutTexel(pixels, W, (part % 2) * 32 + x, (part / 2) * 32 + y, c);
            }
    if (bust)
        for (int y = 0; y < kBust; ++y)
            for (int x = 0; x < kBust; ++x) {
                const float scale = 32.0f / kBust;
                PutTexel(
                    pixels, W, x, kBustTop + y,
                    PortraitTexel(look, rim, (float(x) + 0.5f) * scale, (float(y) + 0.5f) * scale, 0, set));
            }
    // The pointer stands right of the portrait's parts, in a vivid blue that the panel's dark
    // letters and light ground both set off.
    if (pointer)
        for (int y = 0; y < kPointerSize; ++y)
            for (int x = 0; x < kPointerSize; ++x)
                if (PointerTexel(x, y)) PutTexel(pixels, W, 64 + x, y, Rgba{40, 96, 232, 255});
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    f.image = ImageDescriptor(kRgba8, static_cast<std::uint16_t>(W), H, pixels);
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    for (int p = 0; p < 4; ++p)
        f.parts.push_back({static_cast<float>((p % 2) * 32), static_cast<float>((p / 2) * 32), 32, 32,
                           static_cast<float>((p % 2) * 32) / w, static_cast<float>((p / 2) * 32) / h,
                           static_cast<float>((p % 2 + 1) * 32) / w,
                           static_cast<float>((p / 2 + 1) * 32) / h});
    // A character's portrait and its overlay stand on the drawing position: a face message puts it
    // on the message window's top edge, so the whole face shows above the window. The guide's large
    // portrait is centred on its place.
    const std::int32_t standing = face == 10 ? 16 : 32;
    for (std::uint32_t p = 0; p < 4; ++p)
        f.sprites.push_back({p, 0, -1, 16, standing});
    for (std::uint32_t p = 0; p < 4; ++p)
        f.groups.push_back({p});
    // Portrait sets carry sequences 0-13 (face 10 names up to 13); an overlay only sequence 0.
    const std::uint32_t count = overlay ? 1 : 14;
    constexpr std::uint32_t kBustSequence = 10;
    for (std::uint32_t s = 0; s < count; ++s) {
        if (bust && s == kBustSequence) continue;
        f.frames.push_back({s % 4, 40, s});
        if (s % 3 == 1) f.frames.push_back({(s + 1) % 4, 6, s}); // a blink
    }
    if (pointer) {
        // Sequence 14, the pointer, its tip 9 units above the drawing position and its foot 4 units
        // above it; it bobs 2 units higher. The lessons place it 22 to 24 units below the top of the
        // status row it names (a row is 16 units high): the arrow stands in the gap under that row's
        // letters, above the letters of the row below, and it moves along that gap without touching
        // them. Only where it comes down from the first row's fields to the stats does its way cross
        // a row's letters.
        constexpr float kSize = static_cast<float>(kPointerSize);
        f.parts.push_back({64, 0, kSize, kSize, 64 / w, 0, (64 + kSize) / w, kSize / h});
        f.sprites.push_back({4, 0, -1, kPointerSize / 2, 9});
        f.sprites.push_back({4, 0, -1, kPointerSize / 2, 11});
        f.groups.push_back({4});
        f.groups.push_back({5});
        f.frames.push_back({4, 20, 14});
        f.frames.push_back({5, 20, 14});
    }
    if (bust) {
        const auto part = static_cast<std::uint32_t>(f.parts.size());
        f.parts.push_back({0, static_cast<float>(kBustTop), kBust, kBust, 0, kBustTop / h, kBust / w,
                           (kBustTop + kBust) / h});
        f.sprites.push_back({part, 0, -1, kBust / 2, kBust});
        f.groups.push_back({static_cast<std::uint32_t>(f.sprites.size() - 1)});
        f.frames.push_back({static_cast<std::uint32_t>(f.groups.size() - 1), 40, kBustSequence});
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
