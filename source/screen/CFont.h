// CFont: one bitmap font. A texture atlas of fixed-size cells, a table from packed character codes
// to cells, and for proportional fonts the ink extents measured from the atlas. Text code asks a
// font for a character's placement, writes six vertices per character with MakeGlyphQuad and
// selects the font's drawing state with SetDrawState.
//
// A packed character code is the UTF-8 bytes of one character in a u32, first byte highest
// ("A" is 0x41, U+3000 is 0xE38080).
#pragma once

#include "kernel/memory/QXAllocator.h"
#include "kernel/graphics/TextureHandle.h"
#include "kernel/memory/kstring.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

class CFont {
public:
    // One glyph row of the table: the cell's top-left corner in texture coordinates.
    struct Font_s {
        std::uint32_t code = 0;
        float u = 0.0f;
        float v = 0.0f;
    };

    // Ink extents of one character: blank columns left of the ink, ink width (texture pixels) and
    // an offset added to the character's drawing y.
    struct Proportional {
        std::int32_t left = 0;
        std::int32_t width = 0;
        std::int32_t offset = 0;
    };

    // One vertex of the draw layer's 36-byte layout; the three values after the position are left
    // as they are.
    struct Vertex {
        float x, y, z;
        float nx, ny, nz;
        std::uint32_t color;
        float u, v;
    };

    // (offset, UTF-8 text): the offset is given to the text's first character.
    using VerticalOffsets = std::vector<std::pair<std::int32_t, const char*>>;

    template <class T>
    using Table = std::unordered_map<std::uint32_t, T, std::hash<std::uint32_t>, std::equal_to<std::uint32_t>,
                                     QX::Allocator<std::pair<const std::uint32_t, T>>>;

    static constexpr std::uint32_t kFallbackCode = 0xFFFFFFFFu;
    static constexpr std::uint32_t kIdeographicSpace = 0xE38080u; // U+3000
    static constexpr std::uint32_t kEmDash = 0xE28094u;           // U+2014
    static constexpr std::uint32_t kFullWidthHyphen = 0xEFBC8Du;  // U+FF0D

    // Loads the font file at path (a data path such as "/Font/Zenkaku.fnt"). size 0 keeps the
    // font's own cell width; measureList (NUL-terminated UTF-8 or null) names the characters whose
    // ink is measured. A file that cannot be read or is damaged is reported through the kernel's
    // error report and leaves an empty font (no texture, no glyphs; see LoadError).
    CFont(const std::kstring& path, std::int32_t size, const char* measureList,
          const VerticalOffsets& offsets, std::int32_t spacing);
    virtual ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // The entry of code, or the fallback entry when the code was never measured.
    const Proportional& GetProportional(std::uint32_t code) const;
    // Writes the two triangles of a character at pen (x, y). A character without a glyph gets six
    // vertices at the pen position, which draw nothing.
    void MakeGlyphQuad(Vertex out[6], float x, float y, std::uint32_t code, std::uint32_t color, float xScale,
                       float yScale) const;
    // Shader, projection, viewport, texture and blend states for drawing this font's quads.
    void SetDrawState(std::int32_t shader) const;

    // The full-width or typographic counterpart of a printable ASCII character; every other code
    // comes back unchanged.
    static std::uint32_t ToZenkaku(std::uint32_t code);
    // The packed code of the character at *position in text (length bytes), moving *position past
    // it. The lead byte tells the length (1 below 0x80, else 2, 3 with bit 0x20, 4 with bits 0x30);
    // a character cut off by the end of the text takes only the bytes that are there. 0 at the end.
    static std::uint32_t NextCode(const char* text, std::size_t length, std::size_t* position);
    // The packed code of a Unicode code point.
    static std::uint32_t PackCodePoint(std::uint32_t codePoint);

    // The glyph row of code; null when the font has none.
    const Font_s* GetGlyphRow(std::uint32_t code) const;
    bool IsLoaded() const { return loadError.empty(); }
    const std::kstring& LoadError() const { return loadError; }

    // Fields in the order the font keeps them; the text toolkit reads charWidth (the fixed-pitch
    // advance), charHeight (the line step), spacing and extraOffset directly.
    std::int32_t size = 0;
    float charWidth = 0.0f;
    float charHeight = 0.0f;
    Kernel::TextureHandle* texture = nullptr;
    std::uint32_t cellWidth = 0;
    std::uint32_t cellHeight = 0;
    std::uint32_t rawCharWidth = 0;
    std::uint32_t rawCharHeight = 0;
    std::uint32_t rowCount = 0;
    Table<Font_s> glyphs;
    float cellU = 0.0f;
    float cellV = 0.0f;
    Table<Proportional> proportional;
    std::int32_t spacing = 0;
    std::int32_t extraOffset = 0;

private:
    bool Load(const std::kstring& path, const std::uint8_t* bytes, std::uint32_t byteSize);
    void Measure(const std::kstring& path, const char* measureList);
    void Fail(const std::kstring& path, const char* format, ...) __attribute__((format(printf, 3, 4)));

    std::kstring loadError;
};
