// The bitmap fonts "/Font/*.fnt": every character of the game texts and of ASCII, the full-width
// forms the text toolkit converts ASCII into, and the characters the proportional fonts measure,
// rendered with FreeType from DejaVu Sans (Latin) and Noto Sans CJK (Japanese and Chinese) into
// white cells whose alpha is the coverage.
//
// File: a chunk list of "Texture" (an image descriptor holding a PNG atlas) and "Table" (cell
// width, cell height, character width, character height, row count, then {packed code, u, v} per
// row). Atlas sides are powers of two so that every cell corner is an exact texture coordinate.
#include "ChunkWriter.h"
#include "DataGen.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace FontsLocal {

using DataGen::Bytes;

constexpr const char* kDejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kNotoCjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Faces of the Noto CJK collection.
enum CjkFace { kJapanese = 0, kKorean = 1, kSimplifiedChinese = 2, kTraditionalChinese = 3 };

// One font file. Cells are square; the character height (line step) equals the cell. The Zenkaku
// fonts advance by the whole cell; the Hankaku fonts are half-width fonts: their fixed-pitch
// advance is half the cell and each letter stands in the cell's left half, so that text drawn in
// half-width mode steps by half a full-width character. Proportional text measures their ink at
// load and does not depend on where a letter stands in its cell. Hankaku fonts draw full-width
// Latin as half-width letters and lift the full-width g, p, q and y by the vertical offsets the
// loader gives them back.
struct Style {
    const char* name;
    std::uint32_t cell;
    bool hankaku;
    int liftG;
    int liftPQY;
    bool spaceAfterInk = false;
};

constexpr Style kZenkaku{"Zenkaku.fnt", 48, false, 0, 0};
constexpr Style kZenkakuM{"Zenkaku_m.fnt", 32, false, 0, 0};
constexpr Style kZenkakuS{"Zenkaku_s.fnt", 28, false, 0, 0};
constexpr Style kHankaku{"Hankaku.fnt", 48, true, 10, 6};
constexpr Style kHankakuSS{"Hankaku_ss.fnt", 28, true, 5, 3, true};
constexpr Style kQuarter{"Quarter.fnt", 24, false, 0, 0};

// The full-width forms of ASCII that the proportional fonts do not measure: proportional text
// advances over them by the fixed half-width advance.
constexpr char32_t kUnmeasuredHalfWidth[] = U"＂＇＝＠＼＾＿｀｜";

// The brackets of the half-width fonts, opening and closing (full-width forms of ASCII).
constexpr char32_t kOpeningBrackets[] = U"（［｛";
constexpr char32_t kClosingBrackets[] = U"）］｝";

// The full-width forms the proportional fonts measure (besides U+FF01..U+FF5E).
constexpr char32_t kMeasuredExtras[] = U"。、・ー（）「」‘’“”";

struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

class Library {
public:
    Library() {
        if (FT_Init_FreeType(&m_library) != 0) throw std::runtime_error("FreeType cannot start");
    }
    ~Library() { FT_Done_FreeType(m_library); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    Face Open(const char* path, long index, const char* package) {
        if (!std::filesystem::exists(path))
            throw std::runtime_error(std::string("font file ") + path +
                                     " is missing: install the Debian package " + package);
        FT_Face face = nullptr;
        if (FT_New_Face(m_library, path, index, &face) != 0)
            throw std::runtime_error(std::string("FreeType cannot open ") + path + " face " +
                                     std::to_string(index));
        return Face(face);
    }

private:
    FT_Library m_library = nullptr;
};

std::uint32_t Pack(char32_t c) {
    if (c < 0x80) return c;
    if (c < 0x800) return ((0xC0u | (c >> 6)) << 8) | (0x80u | (c & 0x3F));
    if (c < 0x10000)
        return ((0xE0u | (c >> 12)) << 16) | ((0x80u | ((c >> 6) & 0x3F)) << 8) | (0x80u | (c & 0x3F));
    return ((0xF0u | (c >> 18)) << 24) | ((0x80u | ((c >> 12) & 0x3F)) << 16) |
           ((0x80u | ((c >> 6) & 0x3F)) << 8) | (0x80u | (c & 0x3F));
}

// Appends the code points of valid UTF-8; bytes that start no valid character are skipped.
void DecodeUtf8(const std::string& text, std::set<char32_t>& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = lead < 0x80             ? 1
                        : (lead & 0xE0) == 0xC0 ? 2
                        : (lead & 0xF0) == 0xE0 ? 3
                        : (lead & 0xF8) == 0xF0 ? 4
                                                : 0;
        if (n == 0 || i + n > text.size()) {
            ++i;
            continue;
        }
        char32_t c = n == 1 ? lead : n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool ok = true;
        for (std::size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (b & 0x3F);
        }
        if (!ok) {
            ++i;
            continue;
        }
        if (c >= 0x20 && c != 0x7F) out.insert(c);
        i += n;
    }
}

// The game texts: the repository's data/texts.tsv, else the shared copy beside the source folder.
std::set<char32_t> TextCharacters(const std::filesystem::path& sourceDir) {
    std::set<char32_t> chars;
    std::filesystem::path path = sourceDir / "data" / "texts.tsv";
    if (!std::filesystem::exists(path)) path = sourceDir / ".." / "shared" / "data" / "texts.tsv";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "masu-datagen: no game texts at %s; fonts hold ASCII and the fixed sets only\n",
                     path.string().c_str());
        return chars;
    }
    std::string line;
    while (std::getline(in, line)) {
        // id, language, text, source
        const std::size_t a = line.find('\t');
        const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) continue;
        const std::size_t c = line.find('\t', b + 1);
        DecodeUtf8(line.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1), chars);
    }
    // The neutral words shown in place of real-world names (the last field of each line).
    std::ifstream words(path.parent_path() / "text-words.tsv", std::ios::binary);
    while (std::getline(words, line)) {
        const std::size_t last = line.rfind('\t');
        if (last != std::string::npos) DecodeUtf8(line.substr(last + 1), chars);
    }
    return chars;
}

// Every character a font holds.
std::vector<char32_t> CharacterSet(const std::filesystem::path& sourceDir) {
    std::set<char32_t> chars = TextCharacters(sourceDir);
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        chars.insert(c);
    for (char32_t c = 0xFF01; c <= 0xFF5E; ++c)
        chars.insert(c); // full-width ASCII
    for (char32_t c : {0x3000, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D})
        chars.insert(c);
    for (const char32_t* p = kMeasuredExtras; *p != 0; ++p)
        chars.insert(*p);
    return {chars.begin(), chars.end()};
}

// The two faces a font draws from (owned by the generator).
struct Faces {
    FT_Face latin;
    FT_Face cjk;
};

class Atlas {
public:
    Atlas(const Style& style, std::size_t count) : m_cell(style.cell) {
        const auto side = static_cast<std::uint32_t>(std::ceil(std::sqrt(static_cast<double>(count))));
        m_width = PowerOfTwo(side * m_cell);
        m_columns = m_width / m_cell;
        const std::uint32_t rows = static_cast<std::uint32_t>((count + m_columns - 1) / m_columns);
        m_height = PowerOfTwo(std::max<std::uint32_t>(rows, 1) * m_cell);
        if (m_width > 4096 || m_height > 4096)
            throw std::runtime_error(std::string(style.name) + ": " + std::to_string(count) +
                                     " characters do not fit a 4096 x 4096 atlas");
        m_pixels.assign(static_cast<std::size_t>(m_width) * m_height * 4, 0);
        for (std::size_t i = 0; i < m_pixels.size(); i += 4)
            m_pixels[i] = m_pixels[i + 1] = m_pixels[i + 2] = 255;
    }

    std::uint32_t CellX(std::size_t index) const {
        return static_cast<std::uint32_t>(index % m_columns) * m_cell;
    }
    std::uint32_t CellY(std::size_t index) const {
        return static_cast<std::uint32_t>(index / m_columns) * m_cell;
    }

    // Copies a coverage bitmap with its top-left at (x, y) inside the cell, clipped to the cell less
    // a one-pixel border so that linear filtering never picks up a neighbour's ink.
    void Blit(std::size_t index, const FT_Bitmap& bitmap, int x, int y) {
        const int cx = static_cast<int>(CellX(index)), cy = static_cast<int>(CellY(index));
        const int limit = static_cast<int>(m_cell) - 1;
        for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
            const int py = y + row;
            if (py < 1 || py >= limit) continue;
            const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (int col = 0; col < static_cast<int>(bitmap.width); ++col) {
                const int px = x + col;
                if (px < 1 || px >= limit || src[col] == 0) continue;
                const std::size_t at =
                    (static_cast<std::size_t>(cy + py) * m_width + static_cast<std::size_t>(cx + px)) * 4;
                m_pixels[at + 3] = std::max(m_pixels[at + 3], src[col]);
            }
        }
    }

    // Gives the pixel (x, y) of the cell the faintest alpha unless it has ink.
    void Mark(std::size_t index, int x, int y) {
        const std::size_t at =
            (static_cast<std::size_t>(CellY(index) + static_cast<std::uint32_t>(y)) * m_width + CellX(index) +
             static_cast<std::uint32_t>(x)) *
                4 +
            3;
        m_pixels[at] = std::max<std::uint8_t>(m_pixels[at], 1);
    }

    std::uint32_t Width() const { return m_width; }
    std::uint32_t Height() const { return m_height; }
    const Bytes& Pixels() const { return m_pixels; }

private:
    static std::uint32_t PowerOfTwo(std::uint32_t n) {
        std::uint32_t p = 1;
        while (p < n)
            p <<= 1;
        return p;
    }

    std::uint32_t m_cell;
    std::uint32_t m_width = 0, m_height = 0, m_columns = 1;
    Bytes m_pixels;
};

// The fixed-pitch advance: the whole cell, or half of it for a half-width font.
std::uint32_t CharacterWidth(const Style& style) {
    return style.hankaku ? style.cell / 2 : style.cell;
}

bool Has(FT_Face face, char32_t c) {
    return FT_Get_Char_Index(face, c) != 0;
}

// Renders one character into its cell; false when neither face has it.
bool RenderCharacter(const Style& style, Faces& faces, Atlas& atlas, std::size_t index, char32_t c) {
    char32_t drawn = c;
    FT_Face face = nullptr;
    if (style.hankaku && c >= 0xFF01 && c <= 0xFF5E) {
        drawn = c - 0xFEE0; // half-width letter under the full-width code
        face = faces.latin;
    } else if (c < 0x250 && Has(faces.latin, c)) {
        face = faces.latin;
    } else if (Has(faces.cjk, c)) {
        face = faces.cjk;
    } else if (Has(faces.latin, c)) {
        face = faces.latin;
    } else {
        return false;
    }
    if (c == 0x20 || c == 0x3000) return true; // blank cells
    const auto cell = static_cast<int>(style.cell);
    const int pixelSize = cell * 4 / 5;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    if (FT_Load_Char(face, drawn, FT_LOAD_RENDER) != 0) return false;
    // Text steps over a character that the loader does not measure by the half-width advance: the
    // ASCII characters (the text toolkit keeps "@", "#", "=" and a few others as they are) and the
    // unmeasured full-width forms. Such a letter wider than that advance is drawn narrower (below),
    // at its full height, so that it does not run into the next one ("@l" read as "@") and does not
    // stand as a small mark among its neighbours ("slouken@libsdl").
    const int halfAdvance = static_cast<int>(CharacterWidth(style));
    const bool unmeasured =
        c < 0x80 || std::u32string_view(kUnmeasuredHalfWidth).find(c) != std::u32string_view::npos;
    const bool wideUnmeasured =
        style.hankaku && face == faces.latin && unmeasured && (face->glyph->advance.x >> 6) > halfAdvance;
    // A half-width letter is drawn in a half cell and stands between its neighbours by that step:
    // one wider than the step less a column on each side ("W", "m") is drawn narrower, at its full
    // height, so that fixed-pitch letters do not run into each other and a word keeps to the room
    // its columns give it.
    // Kana in a half-width font are half-width kana: the loader does not measure them, so text steps
    // over them by the half-width advance, and a full-width kana there would run into the next one
    // (a Japanese name in a proportional English line read as a smudge).
    const bool kana = c >= 0x3041 && c <= 0x30FA;
    const bool narrowed =
        (face == faces.latin && (!unmeasured || wideUnmeasured)) || (face == faces.cjk && kana);
    const int fit = halfAdvance - 2;
    const long full = static_cast<long>(face->glyph->bitmap.width);
    for (int target = fit;
         style.hankaku && narrowed && static_cast<int>(face->glyph->bitmap.width) > fit && target > fit - 3;
         --target) {
        FT_Matrix narrower{static_cast<FT_Fixed>(0x10000L * target / full), 0, 0, 0x10000L};
        FT_Set_Transform(face, &narrower, nullptr);
        const bool loaded = FT_Load_Char(face, drawn, FT_LOAD_RENDER) == 0;
        FT_Set_Transform(face, nullptr, nullptr);
        if (!loaded) return false;
    }
    // A bracket of a half-width font keeps side bearings as a real font's does, the wider one on its
    // outer side: proportional text sets each character by its measured ink, so a bracket with no
    // bearing stands ink to ink with the word it encloses and with the one after a closing bracket
    // (or before an opening one), and where the next word starts at a fixed place ("]" 12 px before
    // "Status") it stands against it. The bracket is drawn narrower, its strokes as thick as
    // before, and marks of the faintest alpha keep its former width: the measured advance does not
    // change, and the bearings are blank columns between the bracket and its neighbours.
    const std::u32string_view opening(kOpeningBrackets), closing(kClosingBrackets);
    const bool bracket =
        style.hankaku && face == faces.latin &&
        (opening.find(c) != std::u32string_view::npos || closing.find(c) != std::u32string_view::npos);
    int bearing = 0, inner = 0;
    if (bracket) {
        const int wide = static_cast<int>(face->glyph->bitmap.width);
        const int wideLeft = face->glyph->bitmap_left;
        const FT_Pos wideAdvance = face->glyph->advance.x;
        // Square brackets are drawn at two fifths of their width, round and curly ones (whose curves
        // a narrower drawing would straighten) at three fifths; the strokes, a tenth of the size
        // wide, get back by emboldening what the narrowing took from them.
        const bool square = c == U'［' || c == U'］';
        const long fifths = square ? 2 : 3;
        const FT_Pos stroke = 64L * pixelSize * (5 - fifths) / 50;
        FT_Matrix narrower{0x10000L * fifths / 5, 0, 0, 0x10000L};
        FT_Set_Transform(face, &narrower, nullptr);
        const bool loaded = FT_Load_Char(face, drawn, FT_LOAD_NO_BITMAP) == 0 &&
                            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE &&
                            FT_Outline_EmboldenXY(&face->glyph->outline, stroke, 0) == 0 &&
                            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
        FT_Set_Transform(face, nullptr, nullptr);
        if (!loaded) return false;
        bearing = std::max(0, wide - static_cast<int>(face->glyph->bitmap.width));
        inner = std::min(1, bearing / 2);
        // The ink stands where the bracket stood, one column in from the inner side of its former
        // width.
        face->glyph->bitmap_left =
            opening.find(c) != std::u32string_view::npos ? wideLeft + bearing - inner : wideLeft + inner;
        face->glyph->advance.x = wideAdvance;
    }
    const FT_GlyphSlot slot = face->glyph;
    int baseline = pixelSize;
    if (style.hankaku) {
        if (c == 0xFF47) baseline -= style.liftG;
        if (c == 0xFF50 || c == 0xFF51 || c == 0xFF59) baseline -= style.liftPQY;
    }
    const int advance = static_cast<int>(slot->advance.x >> 6);
    int x = (static_cast<int>(CharacterWidth(style)) - advance) / 2 + slot->bitmap_left;
    // A letter wider than a half-width cell keeps its left edge inside the cell; a half-width kana
    // stands within its step.
    if (style.hankaku && kana) x = std::min(x, halfAdvance - 1 - static_cast<int>(slot->bitmap.width));
    if (style.hankaku) x = std::max(x, 1);
    const int y = baseline - slot->bitmap_top;
    atlas.Blit(index, slot->bitmap, x, y);
    const int markY = std::clamp(baseline - 1, 1, cell - 2);
    // The bracket's former width, its two ends marked.
    const bool opens = bracket && opening.find(c) != std::u32string_view::npos;
    const int boxLeft = x - (opens ? bearing - inner : inner);
    const int boxEnd = boxLeft + static_cast<int>(slot->bitmap.width) + bearing;
    if (bearing > 0) {
        atlas.Mark(index, std::clamp(boxLeft, 1, cell - 2), markY);
        atlas.Mark(index, std::clamp(boxEnd - 1, 1, cell - 2), markY);
    }
    // Proportional text steps by a letter's measured ink plus the font's spacing, and the small
    // half-width font has none: letters would stand ink to ink ("cl" read as "d", "li" as one
    // stroke). A mark of the faintest alpha one column after the ink makes the measured width one
    // column wider, a blank column between two letters, and stays unseen.
    if (style.spaceAfterInk && c >= 0xFF01 && c <= 0xFF5E && slot->bitmap.width > 0)
        atlas.Mark(index, std::min(boxEnd, cell - 2), markY);
    return true;
}

Bytes MakeFontFile(const Style& style, Faces& faces, const std::vector<char32_t>& chars,
                   std::size_t* missing) {
    Atlas atlas(style, chars.size());
    Bytes table;
    std::vector<std::pair<std::uint32_t, std::size_t>> rows;
    std::size_t index = 0;
    for (char32_t c : chars) {
        if (!RenderCharacter(style, faces, atlas, index, c)) {
            ++*missing;
            continue;
        }
        rows.emplace_back(Pack(c), index++);
    }
    DataGen::Append(table, style.cell);
    DataGen::Append(table, style.cell);
    DataGen::Append(table, CharacterWidth(style)); // the fixed-pitch advance
    DataGen::Append(table, style.cell);            // character height: the line step
    DataGen::Append(table, static_cast<std::uint32_t>(rows.size()));
    for (const auto& [code, cell] : rows) {
        DataGen::Append(table, code);
        DataGen::Append(table, static_cast<float>(atlas.CellX(cell)) / static_cast<float>(atlas.Width()));
        DataGen::Append(table, static_cast<float>(atlas.CellY(cell)) / static_cast<float>(atlas.Height()));
    }
    const Bytes png = DataGen::EncodePng(atlas.Pixels(), atlas.Width(), atlas.Height(), true);
    const Bytes image = DataGen::ImageDescriptor(DataGen::kRgba8 | DataGen::kPngBit,
                                                 static_cast<std::uint16_t>(atlas.Width()),
                                                 static_cast<std::uint16_t>(atlas.Height()), png);
    DataGen::ChunkList file;
    file.Add("Texture", image).Add("Table", table);
    return file.End();
}

// A language folder and the CJK face its fonts draw with; the folder's font files.
struct Folder {
    const char* path;
    CjkFace face;
    std::vector<const Style*> styles;
};

} // namespace FontsLocal

MASU_DATAGEN(Fonts) {
    const std::vector<char32_t> chars = FontsLocal::CharacterSet(ctx.sourceDir);
    const std::vector<FontsLocal::Folder> folders = {
        {"/Font/",
         FontsLocal::kJapanese,
         {&FontsLocal::kZenkaku, &FontsLocal::kZenkakuM, &FontsLocal::kZenkakuS, &FontsLocal::kHankaku,
          &FontsLocal::kHankakuSS, &FontsLocal::kQuarter}},
        {"/Font/en/", FontsLocal::kJapanese, {&FontsLocal::kHankaku, &FontsLocal::kHankakuSS}},
        {"/Font/zh_Hans/",
         FontsLocal::kSimplifiedChinese,
         {&FontsLocal::kZenkaku, &FontsLocal::kZenkakuM, &FontsLocal::kZenkakuS, &FontsLocal::kHankaku,
          &FontsLocal::kHankakuSS}},
        {"/Font/zh_Hant/",
         FontsLocal::kTraditionalChinese,
         {&FontsLocal::kZenkaku, &FontsLocal::kZenkakuM, &FontsLocal::kZenkakuS, &FontsLocal::kHankaku,
          &FontsLocal::kHankakuSS}},
        {"/Font/ko/",
         FontsLocal::kKorean,
         {&FontsLocal::kZenkaku, &FontsLocal::kZenkakuM, &FontsLocal::kZenkakuS, &FontsLocal::kHankaku,
          &FontsLocal::kHankakuSS}},
    };
    FontsLocal::Library library;
    FontsLocal::Face latin = library.Open(FontsLocal::kDejaVuPath, 0, "fonts-dejavu-core");
    std::map<FontsLocal::CjkFace, FontsLocal::Face> cjkFaces;
    // The same style drawn with the same faces is the same file.
    std::map<std::pair<const FontsLocal::Style*, FontsLocal::CjkFace>, DataGen::Bytes> made;
    std::size_t missing = 0;
    for (const FontsLocal::Folder& folder : folders) {
        auto& cjk = cjkFaces[folder.face];
        if (!cjk) cjk = library.Open(FontsLocal::kNotoCjkPath, folder.face, "fonts-noto-cjk");
        for (const FontsLocal::Style* style : folder.styles) {
            DataGen::Bytes& bytes = made[{style, folder.face}];
            if (bytes.empty()) {
                FontsLocal::Faces faces{latin.get(), cjk.get()};
                std::size_t missingHere = 0;
                bytes = MakeFontFile(*style, faces, chars, &missingHere);
                missing = std::max(missing, missingHere);
            }
            ctx.Write(std::string(folder.path) + style->name, bytes);
        }
    }
    if (missing != 0)
        std::fprintf(stderr, "masu-datagen: %zu characters of the game texts have no glyph in the fonts\n",
                     missing);
}
