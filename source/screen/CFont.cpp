/*
 * Turns a font file into a texture, a glyph table and ink extents, and builds the quads that draw
 * its characters. The constructor runs Load, then Measure, then assigns vertical offsets, and each
 * step needs the results of the one before. Glyph rows, measured extents and lookups are all keyed
 * by the packed codes that NextCode and PackCodePoint produce, so both must build a character's
 * code the same way. Failures go through Fail, whose stored text is what makes IsLoaded false.
 */
#include "screen/CFont.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/text/GameText.h"
#include "graphics_core/resource/CChunk.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/file/CFile.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/app/ErrorReport.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>

namespace CFontLocal {

// Five 32-bit values: cell width and height, character width and height, and the row count.
constexpr std::size_t kTableHead = 20;
// A 32-bit code followed by the floats u and v.
constexpr std::size_t kGlyphRow = 12;

// Copying with memcpy lets p have any alignment, which a plain pointer cast would not. The bytes
// are taken in the machine's own order.
std::uint32_t ReadU32(const std::uint8_t* p) {
    std::uint32_t value;
    std::memcpy(&value, p, 4);
    return value;
}

float ReadF32(const std::uint8_t* p) {
    float value;
    std::memcpy(&value, p, 4);
    return value;
}

// Full-width counterparts of the ASCII characters 0x20..0x7E as code points; 0 keeps the character.
constexpr std::array<std::uint16_t, 95> MakeZenkakuTable() {
    std::array<std::uint16_t, 95> table{};
    // 'A' (0x41) becomes 0xFF21. The space is left out of the loop because the same sum would give
    // 0xFF00, not the ideographic space U+3000.
    for (std::uint32_t c = 0x21; c <= 0x7E; ++c)
        table[c - 0x20] = static_cast<std::uint16_t>(c + 0xFEE0);
    table[0] = 0x3000;           // space
    table['"' - 0x20] = 0x201D;  // closing double quotation mark
    table['\'' - 0x20] = 0x2019; // closing single quotation mark
    table['`' - 0x20] = 0x2018;  // opening single quotation mark
    // These seven stay ASCII, since ToZenkaku reads 0 as "no counterpart".
    for (char c : {'#', '$', '=', '@', '\\', '^', '|'})
        table[static_cast<std::size_t>(c - 0x20)] = 0;
    return table;
}

constexpr std::array<std::uint16_t, 95> kZenkaku = MakeZenkakuTable();

} // namespace CFontLocal

CFont::CFont(const std::kstring& path, std::int32_t size_, const char* measureList,
             const VerticalOffsets& offsets, std::int32_t spacing_)
    : size(size_), spacing(spacing_) {
    if (Kernel::g_File == nullptr || !Kernel::g_File->Exists(path)) {
        Fail(path, "the font file cannot be found.\n");
        return;
    }
    auto [bytes, byteSize] = Kernel::LoadFile(path);
    if (bytes == nullptr) {
        Fail(path, "the font file cannot be read.\n");
        return;
    }
    // Load and Measure run while `bytes` still owns the file data, because the chunk pointers used
    // in Load point into it.
    if (!Load(path, static_cast<const std::uint8_t*>(bytes.get()), byteSize)) return;
    Measure(path, measureList);
    for (const auto& [offset, text] : offsets) {
        if (text == nullptr) continue;
        std::size_t position = 0;
        const std::uint32_t code = NextCode(text, std::strlen(text), &position);
        // Only characters that already have an entry get an offset, so this must follow Measure. A
        // character that is missing from the measure list, or had no glyph or ink, is passed over.
        const auto found = proportional.find(code);
        if (found != proportional.end()) found->second.offset = offset;
    }
    // The file data goes with `bytes`; the texture holds its own pixels.
}

CFont::~CFont() {
    // Without a device (it went first at shutdown) the device has already freed every texture.
    if (texture != nullptr && Kernel::Graphics::GetObject() != nullptr)
        Kernel::Graphics::ReleaseTextureLater(texture);
}

void CFont::Fail(const std::kstring& path, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::kstring reason;
    reason._printf(format, args, true);
    va_end(args);
    // The finished reason goes in through %s, so a percent sign in the path or the reason is not
    // read as a format again.
    loadError.printf("%s: %s", path.c_str(), reason.c_str());
    Kernel::ReportError(__FILE__, __LINE__, "CFont::CFont", "%s", loadError.c_str());
}

bool CFont::Load(const std::kstring& path, const std::uint8_t* bytes, std::uint32_t byteSize) {
    std::string damage;
    // The chunk list is validated before CChunk searches it. Each later check returns before the
    // texture is made, so a false result leaves texture null.
    if (!CChunk::Validate(bytes, byteSize, &damage)) {
        Fail(path, "damaged chunk list: %s.\n", damage.c_str());
        return false;
    }
    const CChunk file(bytes, byteSize);
    const CChunk::Result image = file.Find("Texture");
    if (!image.found) {
        Fail(path, "no \"Texture\" chunk.\n");
        return false;
    }
    const CChunk::Result table = file.Find("Table");
    if (!table.found) {
        Fail(path, "no \"Table\" chunk.\n");
        return false;
    }
    const std::size_t tableOffset = static_cast<std::size_t>(table.data - bytes);
    if (table.size < CFontLocal::kTableHead) {
        Fail(path, "the \"Table\" chunk at byte %zu holds %u bytes, less than its 20-byte head.\n",
             tableOffset, table.size);
        return false;
    }
    cellWidth = CFontLocal::ReadU32(table.data);
    cellHeight = CFontLocal::ReadU32(table.data + 4);
    rawCharWidth = CFontLocal::ReadU32(table.data + 8);
    rawCharHeight = CFontLocal::ReadU32(table.data + 12);
    rowCount = CFontLocal::ReadU32(table.data + 16);
    // cellWidth is the divisor of the scaling below, and a cell without area could hold no
    // character.
    if (cellWidth == 0 || cellHeight == 0) {
        Fail(path, "the \"Table\" chunk at byte %zu gives a %u x %u cell.\n", tableOffset, cellWidth,
             cellHeight);
        return false;
    }
    // The product is taken in 64 bits: 0x15555556 rows * 12 would wrap to 8 in 32 bits and pass.
    // The subtraction cannot wrap, because the head size was checked above.
    if (static_cast<std::uint64_t>(rowCount) * CFontLocal::kGlyphRow > table.size - CFontLocal::kTableHead) {
        Fail(path, "the \"Table\" chunk at byte %zu declares %u glyph rows, its %u bytes hold %zu.\n",
             tableOffset, rowCount, table.size, (table.size - CFontLocal::kTableHead) / CFontLocal::kGlyphRow);
        return false;
    }

    if (Kernel::Graphics::GetObject() == nullptr) {
        Fail(path, "there is no graphics device to make the font's texture.\n");
        return false;
    }
    std::string why;
    texture = Kernel::Graphics::CreateTextureFromImage(image.data, image.size, &why);
    if (texture == nullptr) {
        Fail(path, "the image of the \"Texture\" chunk at byte %zu cannot be made into a texture: %s.\n",
             static_cast<std::size_t>(image.data - bytes), why.c_str());
        return false;
    }

    // Width and height share the factor size / cellWidth, which keeps the proportions: a raw width
    // of 24 in a 32-pixel cell at size 16 gives 12. Size 0 takes the cell width as the size, a
    // factor of 1.
    if (size != 0) {
        charWidth =
            static_cast<float>(rawCharWidth) * static_cast<float>(size) / static_cast<float>(cellWidth);
        charHeight =
            static_cast<float>(rawCharHeight) * static_cast<float>(size) / static_cast<float>(cellWidth);
    } else {
        size = static_cast<std::int32_t>(cellWidth);
        charWidth = static_cast<float>(rawCharWidth);
        charHeight = static_cast<float>(rawCharHeight);
    }

    glyphs.reserve(rowCount);
    const std::uint8_t* row = table.data + CFontLocal::kTableHead;
    for (std::uint32_t i = 0; i < rowCount; ++i, row += CFontLocal::kGlyphRow) {
        const Font_s glyph{CFontLocal::ReadU32(row), CFontLocal::ReadF32(row + 4), CFontLocal::ReadF32(row + 8)};
        glyphs.emplace(glyph.code, glyph); // a repeated code keeps its first row
    }

    // One cell's extent in texture coordinates, which MakeGlyphQuad adds to a glyph's corner: a
    // 32-pixel cell in a 512-pixel texture gives 0.0625.
    cellU = static_cast<float>(cellWidth) / static_cast<float>(Kernel::Graphics::GetTextureWidth(texture));
    cellV = static_cast<float>(cellHeight) / static_cast<float>(Kernel::Graphics::GetTextureHeight(texture));
    return true;
}

void CFont::Measure(const std::kstring& path, const char* measureList) {
    // Both entries are made before the early returns, so a font with no measure list still has the
    // fallback GetProportional looks for. U+3000 has no ink to measure and is given half a cell.
    proportional.emplace(kFallbackCode, Proportional{0, static_cast<std::int32_t>(charWidth), 0});
    proportional.emplace(kIdeographicSpace, Proportional{0, static_cast<std::int32_t>(cellWidth / 2), 0});
    if (measureList == nullptr) return;

    // The scan below steps four bytes per pixel and reads the fourth as alpha, so other layouts
    // are refused. The texture and glyphs remain, and characters then use the fallback extents.
    if (texture->format != Kernel::PixelFormat::R8G8B8A8_UNORM || texture->sizeCode != 8) {
        Fail(path, "the texture is not 32-bit RGBA, so its characters cannot be measured.\n");
        return;
    }
    const std::uint32_t width = Kernel::Graphics::GetTextureWidth(texture);
    const std::uint32_t height = Kernel::Graphics::GetTextureHeight(texture);
    // Read only: the pixels are looked at, never changed, so nothing needs writing back.
    const auto* pixels =
        static_cast<const std::uint8_t*>(Kernel::Graphics::LockTextureAddress(texture, true, true));
    if (pixels == nullptr) {
        Fail(path, "the texture's pixels cannot be read back.\n");
        return;
    }

    const std::size_t length = std::strlen(measureList);
    std::size_t position = 0;
    while (position < length) {
        // NextCode moves position by at least one byte while text is left, so the loop ends even
        // on a cut-off character.
        const std::uint32_t code = NextCode(measureList, length, &position);
        const Font_s* glyph = GetGlyphRow(code);
        if (glyph == nullptr) continue; // no glyph: the character keeps the fallback extents
        // Texture coordinates become the cell's top-left pixel: width 512 and u 0.0625 give column
        // 32.
        const float fx = std::trunc(static_cast<float>(width) * glyph->u);
        const float fy = std::trunc(static_cast<float>(height) * glyph->v);
        // A cell that is not wholly inside the texture (a damaged row) is not measured.
        if (!(fx >= 0.0f && fy >= 0.0f && fx + static_cast<float>(cellWidth) <= static_cast<float>(width) &&
              fy + static_cast<float>(cellHeight) <= static_cast<float>(height)))
            continue;
        const auto x0 = static_cast<std::uint32_t>(fx);
        const auto y0 = static_cast<std::uint32_t>(fy);
        // The starting values are reversed so that the first inked row replaces both. right is one
        // past the last inked column: ink in columns 5 to 20 gives left 5, right 21 and width 16.
        std::uint32_t left = cellWidth;
        std::uint32_t right = 0;
        for (std::uint32_t y = 0; y < cellHeight; ++y) {
            const std::uint8_t* line = pixels + (static_cast<std::size_t>(y0 + y) * width + x0) * 4;
            std::uint32_t first = cellWidth;
            std::uint32_t end = 0;
            for (std::uint32_t x = 0; x < cellWidth; ++x) {
                // Any alpha above 0 counts as ink, however faint.
                if (line[x * 4 + 3] == 0) continue;
                if (first == cellWidth) first = x;
                end = x + 1;
            }
            left = std::min(left, first);
            right = std::max(right, end);
        }
        // A cell without ink would measure a negative width; it keeps the fallback extents instead.
        if (right == 0) continue;
        // emplace keeps an existing entry, so a character listed twice keeps its first measurement
        // and U+3000 keeps the width set above.
        proportional.emplace(
            code, Proportional{static_cast<std::int32_t>(left),
                               static_cast<std::int32_t>(right) - static_cast<std::int32_t>(left), 0});
    }
    // The loop leaves cells with continue and never returns, so a successful lock is always
    // matched by this unlock.
    Kernel::Graphics::UnlockTextureAddress(texture);
}

const CFont::Font_s* CFont::GetGlyphRow(std::uint32_t code) const {
    const auto found = glyphs.find(code);
    return found == glyphs.end() ? nullptr : &found->second;
}

// The reference points into the map, or to the static zero entry, so it must not be kept beyond
// the font's life.
const CFont::Proportional& CFont::GetProportional(std::uint32_t code) const {
    auto found = proportional.find(code);
    if (found == proportional.end()) found = proportional.find(kFallbackCode);
    if (found == proportional.end()) {
        // Only an empty font (one that failed to load) has no fallback entry.
        static const Proportional none{};
        return none;
    }
    return found->second;
}

void CFont::MakeGlyphQuad(Vertex out[6], float x, float y, std::uint32_t code, std::uint32_t color,
                          float xScale, float yScale) const {
    // Language 2, the zh_Hans folder in FontList.cpp, keeps the em dash; the others draw U+FF0D in
    // its place. The swap comes before the glyph lookup so that the replacement's cell is used.
    if (code == kEmDash && CurrentLanguage != 2) code = kFullWidthHyphen;
    const float s = ScreenScale;
    const float X = x * s;
    const float Y = y * s;
    const Font_s* glyph = GetGlyphRow(code);
    if (glyph == nullptr) {
        // All six vertices are still written, so a caller can count six per character whether or
        // not the glyph exists.
        for (int i = 0; i < 6; ++i) {
            out[i].x = X, out[i].y = Y, out[i].z = 0.0f;
            out[i].color = color;
            out[i].u = 0.0f, out[i].v = 0.0f;
        }
        return;
    }
    // The quad covers the whole cell at its own pixel size. The font's size only affects charWidth
    // and charHeight, while xScale and yScale stretch the quad without moving the pen position.
    const float W = static_cast<float>(cellWidth) * xScale * s;
    const float H = static_cast<float>(cellHeight) * yScale * s;
    const float u = glyph->u, v = glyph->v, du = cellU, dv = cellV;
    // Two triangles share the diagonal from top left to bottom right, and both wind the same way.
    const float corners[6][4] = {
        {X, Y, u, v}, {X, Y + H, u, v + dv},          {X + W, Y + H, u + du, v + dv},
        {X, Y, u, v}, {X + W, Y + H, u + du, v + dv}, {X + W, Y, u + du, v},
    };
    for (int i = 0; i < 6; ++i) {
        out[i].x = corners[i][0], out[i].y = corners[i][1], out[i].z = 0.0f;
        out[i].color = color;
        out[i].u = corners[i][2], out[i].v = corners[i][3];
    }
}

void CFont::SetDrawState(std::int32_t shader) const {
    using namespace Kernel::Graphics;
    Draw::SetShader(shader);
    Kernel::CMatrix projection;
    Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
    Draw::SetProjection(projection);
    Draw::ResetViewport();
    // A font without a texture binds None() rather than a null handle. The render states that
    // follow are the same calls Fade::DrawQuad makes.
    SetTexture(0, texture != nullptr ? texture : None(), 2, 1, 4, 2);
    SetRenderState(0, 1, 0, 0, 0);
    SetRenderState(1, 6, 7, 6, 7, 0);
    SetRenderState(3, 1, 3, 0);
    SetRenderState(5, 0);
    SetRenderState(7, 0);
    SetRenderState(4, 15, 0);
}

std::uint32_t CFont::ToZenkaku(std::uint32_t code) {
    if (code < 0x20 || code > 0x7E) return code;
    const std::uint16_t wide = CFontLocal::kZenkaku[code - 0x20];
    // The table holds code points, while callers work with packed codes: 'A' gives U+FF21,
    // returned as 0xEFBCA1.
    return wide == 0 ? code : PackCodePoint(wide);
}

std::uint32_t CFont::NextCode(const char* text, std::size_t length, std::size_t* position) {
    std::size_t p = *position;
    if (text == nullptr || p >= length) return 0;
    const auto lead = static_cast<std::uint8_t>(text[p]);
    std::size_t count = 1;
    // A lead of 0xE3 has bit 0x20 set and bit 0x10 clear, so it takes three bytes.
    if (lead >= 0x80) count = (lead & 0x20) == 0 ? 2 : (lead & 0x10) == 0 ? 3 : 4;
    count = std::min(count, length - p);
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < count; ++i)
        code = (code << 8) | static_cast<std::uint8_t>(text[p + i]);
    *position = p + count;
    // A NUL byte inside the text also gives 0 but still moves position, so a loop should test
    // position, as Measure does, and not the code.
    return code;
}

// The result must equal what NextCode reads from the same character's UTF-8 bytes, or table
// lookups would miss. U+201D gives 0xE2809D.
std::uint32_t CFont::PackCodePoint(std::uint32_t c) {
    if (c < 0x80) return c;
    if (c < 0x800) return ((0xC0 | (c >> 6)) << 8) | (0x80 | (c & 0x3F));
    if (c < 0x10000)
        return ((0xE0 | (c >> 12)) << 16) | ((0x80 | ((c >> 6) & 0x3F)) << 8) | (0x80 | (c & 0x3F));
    return ((0xF0 | (c >> 18)) << 24) | ((0x80 | ((c >> 12) & 0x3F)) << 16) |
           ((0x80 | ((c >> 6) & 0x3F)) << 8) | (0x80 | (c & 0x3F));
}
