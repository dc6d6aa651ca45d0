// A texture dictionary (.txd file): one texture and a table of parts, the rectangles of the image
// with their texture coordinates. Every window, HUD element, icon and mark is drawn from one.
#pragma once

#include "graphics_core/resource/CChunk.h"
#include "graphics_core/resource/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QX2D {

class TXD {
public:
    // One part, 32 bytes in the file and in memory.
    struct Parts {
        float x, y;                         // left and top edge in the image, pixels
        float width, height;                // drawn size at scale 1, pixels
        float uLeft, vTop, uRight, vBottom; // texture coordinates
    };
    static_assert(sizeof(Parts) == 32);

    virtual ~TXD() = default;
    TXD(const TXD&) = delete;
    TXD& operator=(const TXD&) = delete;

    // Reads a whole .txd file (LZ77-compressed or plain) from the data folder.
    static std::shared_ptr<TXD> Load(std::string_view path, bool makeTexture, bool makeSprite);
    // Builds a dictionary from a chunk list; name appears in the error report of a damaged file.
    static std::shared_ptr<TXD> Create(const CChunk& file, bool makeTexture, bool makeSprite,
                                       std::string_view name = "texture dictionary");
    // The same on the bytes of a whole file, expanding them first when they begin with "LZ77".
    static std::shared_ptr<TXD> CreateFromFile(const void* bytes, std::size_t size, bool makeTexture,
                                               bool makeSprite, std::string_view name);

    void BeginDraw();
    void BeginDrawPalette(std::uint32_t paletteRow, std::int32_t blendKind);

    std::shared_ptr<Texture> texture;
    // The sprite drawer is made with the sprite primitives; the dictionary only records the request.
    bool spriteRequested = false;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> paletteColours;
    std::vector<Parts> parts;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t paletteFormat = 2;
    std::uint16_t paletteCount = 0;

protected:
    TXD() = default;

private:
    struct CreateHelper;
    bool Build(const CChunk& file, bool makeTexture, bool makeSprite, std::string* error);
};

} // namespace QX2D
