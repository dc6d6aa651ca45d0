// Writes sprite animation files (.spranm): the texture and its parts, the sprites, the sprite groups
// and the frames of the sequences.
#pragma once

#include "ChunkWriter.h"

#include <cstdint>
#include <vector>

namespace DataGen {

struct AnimeSprite {
    std::uint32_t part;
    std::uint32_t flags = 0;
    std::int32_t blend = -1;
    // How far the part's left-top edge lies left of and above the drawing position: (w / 2, h / 2)
    // centres a part of w x h on it, (0, 0) hangs the part right and down from it.
    std::int32_t x = 0, y = 0;
    float scaleX = 1, scaleY = 1, angle = 0;
};

struct AnimeFrame {
    std::uint32_t group;
    std::uint32_t time;
    std::uint32_t sequence;
    std::int32_t x = 0, y = 0;
};

struct PartColour {
    std::uint32_t palette, row;
};

struct SpriteAnimeFile {
    Bytes image;
    std::vector<Part> parts;
    std::vector<AnimeSprite> sprites;
    std::vector<std::vector<std::uint32_t>> groups;
    std::vector<AnimeFrame> frames;
    std::vector<PartColour> partsColor;
    const std::int32_t* convertInfo = nullptr;
    // Palette mode 0: count, then 256 colours a palette.
    std::vector<std::vector<std::uint32_t>> palettes;

    Bytes Write() const {
        ChunkList inner;
        inner.Add("Texture", image).Add("Parts", PartsPayload(parts));
        ChunkList file;
        file.Add("TextureParts", inner.End());
        if (!palettes.empty()) {
            Bytes p;
            Append(p, static_cast<std::uint32_t>(palettes.size()));
            for (const auto& palette : palettes)
                for (std::size_t i = 0; i < 256; ++i)
                    Append(p, i < palette.size() ? palette[i] : 0u);
            file.Add("Palette", p);
        }
        if (convertInfo) {
            Bytes c;
            Append(c, *convertInfo);
            file.Add("ConvertInfo", c);
        }
        if (!partsColor.empty()) {
            Bytes c;
            Append(c, static_cast<std::uint32_t>(partsColor.size()));
            for (const PartColour& pc : partsColor)
                Append(c, pc);
            file.Add("PartsColor", c);
        }
        Bytes seq;
        Append(seq, static_cast<std::uint32_t>(frames.size()));
        for (const AnimeFrame& f : frames) {
            Append(seq, f.group);
            Append(seq, f.time);
            Append(seq, f.sequence);
            Append(seq, f.x);
            Append(seq, f.y);
        }
        file.Add("Sequence", seq);
        Bytes spr;
        Append(spr, static_cast<std::uint32_t>(sprites.size()));
        for (const AnimeSprite& s : sprites)
            Append(spr, s);
        file.Add("Sprite", spr);
        Bytes gp;
        Append(gp, static_cast<std::uint32_t>(groups.size()));
        for (const auto& g : groups)
            Append(gp, static_cast<std::uint32_t>(g.size()));
        for (const auto& g : groups)
            for (std::uint32_t i : g)
                Append(gp, i);
        file.Add("SpriteGp", gp);
        return file.End();
    }
};
static_assert(sizeof(AnimeSprite) == 32);

} // namespace DataGen
