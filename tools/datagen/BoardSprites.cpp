// Sprite sets of the board maps: the decoration sets "/Field/Map/F_nn_MD_ss.spranm" that the map
// object table and the per-kind extras name, the sky castle's cloud puffs (sequences 1 and 2 of
// its set 0), the village signboard "/Field/Map/F_00_RD_03.spranm" and the village plate
// dictionary "F_00_FD_02_txt.txd" of every language folder (part 55 the plate, parts 0-53 names).
#include "Canvas.h"
#include "DataGen.h"
#include "SpriteAnimeWriter.h"
#include "SquareSymbols.h"

#include "graphics/board/MapObjectTable.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace BoardSpritesLocal {

using namespace DataGen;

void Put(Bytes& pixels, int width, int x, int y, std::uint32_t c) {
    std::memcpy(&pixels[static_cast<std::size_t>((y * width + x) * 4)], &c, 4);
}

// A place beside its square on the main board: a house in the colours of the place with the sign
// of its kind of square over the door, so that the castle, the bank, the church, the inn and each
// kind of shop tell apart at a glance. Sequence numbers as the map object table gives them.
struct Place {
    int sequence;
    std::uint32_t walls, roof;
    const SquareSymbol& sign;
};
const std::array<Place, 7> kPlaces{{
    {0, 0xFFF0F0F0u, 0xFFE07040u, kCastleSymbol},
    {1, 0xFF90D0F0u, 0xFF206080u, kBankSymbol},
    {2, 0xFFF0E0F8u, 0xFF803050u, kChurchSymbol},
    {3, 0xFFB08070u, 0xFF402820u, kArmsShopSymbol},
    {4, 0xFF70B040u, 0xFF204010u, kItemShopSymbol},
    {5, 0xFFA05050u, 0xFF401020u, kMagicShopSymbol},
    {9, 0xFF60A0E0u, 0xFF204080u, kInnSymbol},
}};

void DrawPlace(Bytes& pixels, int width, int left, const Place& place) {
    Canvas c(24, 24);
    const auto colour = [](std::uint32_t v) {
        return Rgba{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                    static_cast<std::uint8_t>(v >> 16), 255};
    };
    c.Fill(2, 9, 20, 15, {20, 20, 28, 255});
    c.Fill(3, 10, 18, 13, colour(place.walls));
    for (int j = 0; j < 9; ++j) // the roof
        c.Fill(12 - j - 2, j, 2 * j + 4, 1, j == 0 ? Rgba{20, 20, 28, 255} : colour(place.roof));
    c.Fill(4, 11, 16, 12, {30, 30, 40, 255}); // the sign's board
    place.sign.Draw(c, 5, 12, 1);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const std::uint8_t* p = &c.Pixels()[static_cast<std::size_t>((y * 24 + x) * 4)];
            const std::uint32_t v =
                p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
            Put(pixels, width, left + x, y, v);
        }
}

// Sixteen sequences of one 24 x 24 picture each: a tree, a tower, a flag or a cloud puff (by the
// sequence number mod 4), tinted by the set, or on the main board's places the place's house; each
// sequence shows its picture and then the picture raised by two units, 20 ticks each, and ends when
// played once.
Bytes DecorationSet(int seed, bool places) {
    constexpr int kSequences = 16, W = 24 * kSequences, H = 24;
    Bytes pixels(W * H * 4, 0);
    const std::uint32_t tint = static_cast<std::uint32_t>((seed * 37) % 128);
    for (int s = 0; s < kSequences; ++s) {
        const int p = s % 4;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < 24; ++x) {
                const int dx = x - 12, dy = y - 12;
                std::uint32_t c = 0;
                if (p == 0 && dx * dx + (dy + 3) * (dy + 3) < 60) c = 0xFF208020u + (tint << 16);
                if (p == 0 && y > 14 && dx * dx < 4) c = 0xFF204060u;
                if (p == 1 && dx * dx < 25 && y > 3) c = 0xFF909090u + tint;
                if (p == 2 && x == 6) c = 0xFF303030u;
                if (p == 2 && x > 6 && x < 18 && y > 2 && y < 10) c = 0xFF2020E0u + (tint << 8);
                if (p == 3 && dx * dx / 2 + dy * dy < 40) c = 0xC0FFFFFFu;
                Put(pixels, W, s * 24 + x, y, c);
            }
        if (places)
            for (const Place& place : kPlaces)
                if (place.sequence == s) DrawPlace(pixels, W, s * 24, place);
        // The main board's caves (sequence 10), where the roads lead down to the dungeons: a rock
        // with a dark mouth.
        if (places && s == 10)
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < 24; ++x) {
                    const int dx = x - 12, dy = y - 24;
                    std::uint32_t c = 0;
                    if (dx * dx + dy * dy < 150) c = 0xFF506070u;
                    if (dx * dx + dy * dy < 130) c = 0xFF8090A0u;
                    if (dx * dx * 3 + (y - 24) * (y - 24) < 120) c = 0xFF101014u;
                    Put(pixels, W, s * 24 + x, y, c);
                }
    }
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    f.image = ImageDescriptor(kRgba8, W, H, pixels);
    for (int s = 0; s < kSequences; ++s)
        f.parts.push_back({static_cast<float>(s * 24), 0, 24, 24, static_cast<float>(s) / kSequences, 0,
                           static_cast<float>(s + 1) / kSequences, 1});
    for (std::uint32_t s = 0; s < kSequences; ++s) {
        f.sprites.push_back({s, 0, -1, 12, 12});
        f.groups.push_back({s});
    }
    for (std::uint32_t s = 0; s < kSequences; ++s) {
        f.frames.push_back({s, 20, s});
        f.frames.push_back({s, 20, s, 0, -2});
    }
    return f.Write();
}

Bytes PlateDictionary() {
    constexpr int W = 64, H = 64;
    Bytes pixels(W * H * 4, 0);
    // Parts 0-53: 8 x 4 name bars in a 8 x 7 grid (grey shades tinted by the draw colour); part 55
    // the plate, a white 16 x 6 frame.
    std::vector<Part> parts;
    for (int i = 0; i < 56; ++i) {
        const int px = (i % 8) * 8, py = (i / 8) * 8;
        const bool plate = i == 55;
        for (int y = 0; y < (plate ? 6 : 4); ++y)
            for (int x = 0; x < (plate ? 8 : 8); ++x)
                if (i <= 53 || plate)
                    Put(pixels, W, px + x, py + y,
                        plate ? 0xFFFFFFFFu : 0xFF000000u | ((x * 31 + i) % 2 ? 0xFFFFFFu : 0xC0C0C0u));
        parts.push_back({static_cast<float>(px), static_cast<float>(py), 8, plate ? 6.0f : 4.0f, px / 64.0f,
                         py / 64.0f, (px + 8) / 64.0f, (py + (plate ? 6 : 4)) / 64.0f});
    }
    const std::int32_t convert = 1;
    return TextureDictionary(ImageDescriptor(kRgba8, W, H, pixels), parts, nullptr, &convert);
}

} // namespace BoardSpritesLocal

MASU_DATAGEN(BoardSprites) {
    std::set<std::string> written;
    const auto write = [&](const std::string& path, int seed, bool places) {
        if (written.insert(path).second) ctx.Write(path, BoardSpritesLocal::DecorationSet(seed, places));
    };
    char path[64];
    for (int kind = 0; kind < 34; ++kind) {
        for (const QX2D::MapObjectEntry& e : QX2D::MapObjectTable(kind)) {
            std::snprintf(path, sizeof path, "/Field/Map/F_%02d_MD_%02d.spranm", kind, e.anime / 16);
            write(path, kind * 4 + e.anime / 16, kind < 4 && e.anime < 16);
        }
    }
    for (const char* extra :
         {"/Field/Map/F_04_MD_01.spranm", "/Field/Map/F_18_MD_01.spranm", "/Field/Map/F_33_MD_00.spranm",
          "/Field/Map/F_33_MD_01.spranm", "/Field/Map/F_19_MD_00.spranm", "/Field/Map/F_20_MD_00.spranm",
          "/Field/Map/F_00_RD_03.spranm"})
        write(extra, static_cast<int>(written.size()), false);
    const DataGen::Bytes plates = BoardSpritesLocal::PlateDictionary();
    for (const char* folder : {"", "en/", "zh_Hans/", "zh_Hant/", "ko/"})
        ctx.Write(std::string("/Field/TXD/") + folder + "F_00_FD_02_txt.txd", plates);
}
