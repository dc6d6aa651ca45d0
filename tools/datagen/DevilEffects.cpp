// The devil's effect sets under "/Field/Effect/": "EFFECT12_00.spranm" the player becoming the devil
// (0 the dark burst that rises, 1 the swirl that holds, 2 the blast, 3 the lingering shadow) and
// "EFFECT27_00.spranm" the return to the own form (0 the closing flash, 1 unused, 2 a rising aura
// mote, 3 a still aura spark, 4 an orb that flies out). Every sequence ends after its frames; the
// scenes that wait on one do not wait for ever.
#include "Canvas.h"
#include "DataGen.h"
#include "SpriteAnimeWriter.h"

#include <vector>

namespace DevilEffectsLocal {

using namespace DataGen;

// One frame: a disc of radius (in pixels) and colour in a size x size cell, shown for time frames.
struct Blob {
    int size;
    int radius;
    Rgba colour;
    std::uint32_t time;
};

// A set whose sequence k plays the blobs of sequences[k] in turn, each centred on the position.
Bytes BlobSet(const std::vector<std::vector<Blob>>& sequences) {
    constexpr std::uint32_t kWidth = 256;
    Atlas atlas(kWidth);
    std::vector<std::pair<int, int>> places;
    for (const auto& sequence : sequences)
        for (const Blob& blob : sequence)
            places.push_back(atlas.Place(blob.size, blob.size));
    const std::uint32_t height = atlas.Height();
    Canvas canvas(kWidth, height);
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    std::uint32_t index = 0;
    for (std::uint32_t s = 0; s < sequences.size(); ++s)
        for (const Blob& blob : sequences[s]) {
            const auto [left, top] = places[index];
            canvas.Disc(2 * left + blob.size, 2 * top + blob.size, 2 * blob.radius, blob.colour);
            f.sprites.push_back({index, 0, -1, blob.size / 2, blob.size / 2});
            f.groups.push_back({index});
            f.frames.push_back({index, blob.time, s});
            ++index;
        }
    f.image = ImageDescriptor(kRgba8, std::uint16_t(canvas.Width()), std::uint16_t(canvas.Height()),
                              canvas.Pixels());
    f.parts = atlas.Parts(height);
    return f.Write();
}

constexpr Rgba kDark{70, 20, 90, 255};
constexpr Rgba kPurple{150, 60, 200, 255};
constexpr Rgba kRed{220, 40, 60, 255};
constexpr Rgba kShadow{40, 10, 50, 200};
constexpr Rgba kGold{255, 230, 140, 255};
constexpr Rgba kWhite{245, 245, 255, 255};

Bytes Becoming() {
    return BlobSet({
        {{32, 6, kDark, 8}, {32, 10, kPurple, 8}, {32, 14, kDark, 8}},
        {{32, 12, kPurple, 10}, {32, 13, kDark, 10}},
        {{64, 20, kRed, 6}, {64, 28, kPurple, 6}, {64, 31, kWhite, 6}},
        {{32, 12, kShadow, 20}},
    });
}

Bytes Returning() {
    return BlobSet({
        {{64, 24, kWhite, 6}, {64, 30, kGold, 6}},
        {{8, 2, kGold, 4}},
        {{8, 3, kPurple, 12}, {8, 2, kPurple, 12}},
        {{8, 3, kGold, 8}, {8, 2, kWhite, 8}},
        {{16, 6, kPurple, 10}, {16, 7, kDark, 10}},
    });
}

} // namespace DevilEffectsLocal

MASU_DATAGEN(DevilEffects) {
    ctx.Write("/Field/Effect/EFFECT12_00.spranm", DevilEffectsLocal::Becoming());
    ctx.Write("/Field/Effect/EFFECT27_00.spranm", DevilEffectsLocal::Returning());
}
