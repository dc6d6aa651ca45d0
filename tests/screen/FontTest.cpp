#include "datagen/ChunkWriter.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/text/GameText.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/memory/KernelMemory.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"
#include "screen/CFont.h"
#include "screen/FontList.h"
#include "support/DrawDevice.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace FontTestLocal {

using DataGen::Bytes;
namespace fs = std::filesystem;

constexpr std::uint32_t kA = 0x41;
constexpr std::uint32_t kB = 0x42;
constexpr std::uint32_t kZ = 0x5A;

// A hand-made font: an RGBA atlas (raw pixels) and its table rows.
struct FontFile {
    std::uint32_t texWidth = 64, texHeight = 64;
    std::uint32_t cellWidth = 32, cellHeight = 16, charWidth = 30, charHeight = 40;
    Bytes pixels = Bytes(64 * 64 * 4, 0);
    struct Row {
        std::uint32_t code;
        float u, v;
    };
    std::vector<Row> rows;
    std::int64_t rowCountOverride = -1;

    void Ink(std::uint32_t x, std::uint32_t y, std::uint8_t alpha = 255) {
        const std::size_t i = (static_cast<std::size_t>(y) * texWidth + x) * 4;
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = alpha;
    }
    Bytes Image() const { return DataGen::ImageDescriptor(DataGen::kRgba8, texWidth, texHeight, pixels); }
    Bytes Table() const {
        Bytes t;
        for (std::uint32_t v : {cellWidth, cellHeight, charWidth, charHeight})
            DataGen::Append(t, v);
        DataGen::Append(t,
                        static_cast<std::uint32_t>(rowCountOverride >= 0 ? rowCountOverride : rows.size()));
        for (const Row& r : rows) {
            DataGen::Append(t, r.code);
            DataGen::Append(t, r.u);
            DataGen::Append(t, r.v);
        }
        return t;
    }
    Bytes File() const {
        DataGen::ChunkList list;
        list.Add("Texture", Image()).Add("Table", Table());
        return list.End();
    }
};

class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Kernel::CreateKernelMemory();
        Kernel::g_Thread = new Kernel::CThread(0);
        Kernel::g_File = new Kernel::CFile();
        s_device = std::make_unique<TestSupport::DrawDevice>();
        s_folder = std::make_unique<TestSupport::TempDir>();
    }
    static void TearDownTestSuite() {
        FontList.clear();
        s_folder.reset();
        s_device.reset();
        delete Kernel::g_File;
        Kernel::g_File = nullptr;
        delete Kernel::g_Thread;
        Kernel::g_Thread = nullptr;
        Kernel::DestroyKernelMemory();
    }
    void SetUp() override {
        CurrentLanguage = 0;
        ScreenScale = 1.0f;
        UseGeneratedData();
    }
    void TearDown() override { FontList.clear(); }

    // Data paths resolve into the generated data folder of the build.
    static void UseGeneratedData() {
        Kernel::SetProgramFolder(MASU_BUILD_DIR "/");
        Kernel::g_File->SetBaseFolder("GameData/app");
    }
    // Data paths resolve into the test's own folder, where fixtures are written.
    static void UseFixtures() {
        Kernel::SetProgramFolder(s_folder->Folder());
        Kernel::g_File->SetBaseFolder("");
    }
    static std::shared_ptr<CFont> LoadFixture(const Bytes& bytes, std::int32_t size = 0,
                                              const char* measure = nullptr,
                                              const CFont::VerticalOffsets& offsets = {}) {
        UseFixtures();
        {
            std::ofstream out(s_folder->Path() / "f.fnt", std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        return std::make_shared<CFont>(std::kstring(std::string_view("/f.fnt")), size, measure, offsets, 0);
    }

    static std::unique_ptr<TestSupport::DrawDevice> s_device;
    static std::unique_ptr<TestSupport::TempDir> s_folder;
};

std::unique_ptr<TestSupport::DrawDevice> FontTest::s_device;
std::unique_ptr<TestSupport::TempDir> FontTest::s_folder;

// The box of a character's cell that a person sees inked (alpha of 48 or more), in cell pixels:
// left and top the first inked column and row, right and bottom one past the last ones.
struct InkBox {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
InkBox CellInk(const CFont& font, const std::uint8_t* pixels, std::uint32_t code) {
    const std::uint32_t width = Kernel::Graphics::GetTextureWidth(font.texture);
    const std::uint32_t height = Kernel::Graphics::GetTextureHeight(font.texture);
    const CFont::Font_s* glyph = font.GetGlyphRow(code);
    const auto x0 = static_cast<std::uint32_t>(static_cast<float>(width) * glyph->u);
    const auto y0 = static_cast<std::uint32_t>(static_cast<float>(height) * glyph->v);
    InkBox box{static_cast<std::int32_t>(font.cellWidth), static_cast<std::int32_t>(font.cellHeight), 0, 0};
    for (std::uint32_t y = 0; y < font.cellHeight; ++y)
        for (std::uint32_t x = 0; x < font.cellWidth; ++x)
            if (pixels[((y0 + y) * width + x0 + x) * 4 + 3] >= 48) {
                box.left = std::min(box.left, static_cast<std::int32_t>(x));
                box.top = std::min(box.top, static_cast<std::int32_t>(y));
                box.right = std::max(box.right, static_cast<std::int32_t>(x) + 1);
                box.bottom = std::max(box.bottom, static_cast<std::int32_t>(y) + 1);
            }
    return box;
}

std::vector<std::uint32_t> Codes(std::string_view text) {
    std::vector<std::uint32_t> codes;
    std::size_t p = 0;
    while (p < text.size())
        codes.push_back(CFont::NextCode(text.data(), text.size(), &p));
    return codes;
}

TEST(FontText, PackedCodesSplitByLeadByteAndNeverReadPastTheEnd) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> codes;
    };
    const Case cases[] = {
        {"A\xE3\x80\x80z", {0x41, 0xE38080, 0x7A}},
        {"\xC3\x97\xF0\x9F\x98\x80", {0xC397, 0xF09F9880}},
        {"\xE3\x80", {0xE380}},           // cut off after two of three bytes
        {"A\xF0\x9F", {0x41, 0xF09F}},    // four-byte lead with two bytes left
        {"\x80\x41\xBF", {0x8041, 0xBF}}, // stray continuation bytes lead as the rule says
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Codes(c.text), c.codes) << c.text;
    std::size_t p = 3;
    EXPECT_EQ(CFont::NextCode("abc", 3, &p), 0u);
    EXPECT_EQ(p, 3u);
    EXPECT_EQ(CFont::NextCode(nullptr, 5, &p), 0u);
}

TEST(FontText, ToZenkakuConvertsPrintableAsciiOnly) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {' ', 0xE38080},      {'!', 0xEFBC81}, {'"', 0xE2809D}, {'\'', 0xE28099}, {'`', 0xE28098},
        {'0', 0xEFBC90},      {'9', 0xEFBC99}, {'A', 0xEFBCA1}, {'Z', 0xEFBCBA},  {'a', 0xEFBD81},
        {'z', 0xEFBD9A},      {'<', 0xEFBC9C}, {'>', 0xEFBC9E}, {'_', 0xEFBCBF},  {'~', 0xEFBD9E},
        {'[', 0xEFBCBB},      {']', 0xEFBCBD}, {'{', 0xEFBD9B}, {'}', 0xEFBD9D},  {'-', 0xEFBC8D},
        {'#', '#'},           {'$', '$'},      {'=', '='},      {'@', '@'},       {'\\', '\\'},
        {'^', '^'},           {'|', '|'},      {0x7F, 0x7F},    {0x0A, 0x0A},     {0xE38080, 0xE38080},
        {0xEFBCA1, 0xEFBCA1},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CFont::ToZenkaku(in), out) << std::hex << in;
}

TEST(FontText, MeasurementListHoldsTheFullWidthSet) {
    EXPECT_EQ(std::string_view(FontMeasureList).size(), 285u);
    const auto codes = Codes(FontMeasureList);
    EXPECT_EQ(codes.size(), 95u);
    EXPECT_EQ(std::set<std::uint32_t>(codes.begin(), codes.end()).size(), 95u);
}

TEST(FontText, FontPathsFollowTheLanguageFolders) {
    struct Case {
        std::int32_t entry, language;
        const char* path;
    };
    const Case cases[] = {
        {0, 0, "/Font/Zenkaku.fnt"},           {0, 1, "/Font/Zenkaku.fnt"},
        {1, 2, "/Font/zh_Hans/Zenkaku_m.fnt"}, {2, 3, "/Font/zh_Hant/Zenkaku_s.fnt"},
        {2, 4, "/Font/ko/Zenkaku_s.fnt"},      {3, 0, "/Font/Hankaku.fnt"},
        {3, 1, "/Font/en/Hankaku.fnt"},        {4, 2, "/Font/zh_Hans/Hankaku_ss.fnt"},
        {5, 1, "/Font/Quarter.fnt"},           {6, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontPath(c.entry, c.language).str(), c.path) << c.entry << " " << c.language;
}

TEST_F(FontTest, SizeScalesTheCharacterMetrics) {
    FontFile file;
    file.rows = {{kA, 0.0f, 0.0f}};
    const Bytes bytes = file.File();
    const auto native = LoadFixture(bytes, 0);
    ASSERT_TRUE(native->IsLoaded()) << native->LoadError().str();
    EXPECT_EQ(native->size, 32);
    EXPECT_EQ(native->charWidth, 30.0f);
    EXPECT_EQ(native->charHeight, 40.0f);
    EXPECT_EQ(native->cellU, 0.5f);
    EXPECT_EQ(native->cellV, 0.25f);
    const auto scaled = LoadFixture(bytes, 16);
    EXPECT_EQ(scaled->size, 16);
    EXPECT_EQ(scaled->charWidth, 15.0f);
    EXPECT_EQ(scaled->charHeight, 20.0f);
    // The fallback width follows the scaled character width; U+3000 is half the cell either way.
    EXPECT_EQ(scaled->GetProportional(kA).width, 15);
    EXPECT_EQ(scaled->GetProportional(CFont::kIdeographicSpace).width, 16);
}

TEST_F(FontTest, MeasuresInkAndAppliesVerticalOffsets) {
    FontFile file;
    // 'A' in cell (0, 0): the earliest ink is column 3 (row 5), the widest reaches column 20 (row 7).
    for (std::uint32_t x = 5; x <= 12; ++x)
        file.Ink(x, 2);
    for (std::uint32_t x = 3; x <= 8; ++x)
        file.Ink(x, 5, 1);
    for (std::uint32_t x = 10; x <= 20; ++x)
        file.Ink(x, 7);
    // 'B' in cell (32, 0): one column of ink at 31, the cell's last column.
    for (std::uint32_t y = 0; y < 16; ++y)
        file.Ink(63, y);
    // U+3000 in cell (0, 16) is fully inked but keeps its fixed extents.
    for (std::uint32_t y = 16; y < 32; ++y)
        for (std::uint32_t x = 0; x < 32; ++x)
            file.Ink(x, y);
    // 'C' (cell 32, 16) is blank; 'D' has a cell outside the texture; 'Z' has no glyph.
    file.rows = {{kA, 0.0f, 0.0f},   {kB, 0.5f, 0.0f},  {CFont::kIdeographicSpace, 0.0f, 0.25f},
                 {'C', 0.5f, 0.25f}, {'D', 0.9f, 0.9f}, {kA, 0.5f, 0.0f} /* repeated: first row stays */};
    const auto font = LoadFixture(file.File(), 0,
                                  "ABC\xE3\x80\x80"
                                  "DZ",
                                  {{7, "A"}, {9, "Z"}, {4, "B\xE3\x80\x80"}});
    ASSERT_TRUE(font->IsLoaded()) << font->LoadError().str();

    const auto& a = font->GetProportional(kA);
    EXPECT_EQ(a.left, 3);
    EXPECT_EQ(a.width, 18);
    EXPECT_EQ(a.offset, 7);
    const auto& b = font->GetProportional(kB);
    EXPECT_EQ(b.left, 31);
    EXPECT_EQ(b.width, 1);
    EXPECT_EQ(b.offset, 4);
    const auto& space = font->GetProportional(CFont::kIdeographicSpace);
    EXPECT_EQ(space.left, 0);
    EXPECT_EQ(space.width, 16);
    EXPECT_EQ(space.offset, 0);
    // Blank, out-of-texture, glyph-less and never-measured characters all read the fallback.
    for (std::uint32_t code : {std::uint32_t{'C'}, std::uint32_t{'D'}, kZ, std::uint32_t{'Q'}}) {
        const auto& p = font->GetProportional(code);
        EXPECT_EQ(&p, &font->GetProportional(CFont::kFallbackCode)) << code;
        EXPECT_EQ(p.left, 0);
        EXPECT_EQ(p.width, 30);
        EXPECT_EQ(p.offset, 0);
    }
    ASSERT_NE(font->GetGlyphRow(kA), nullptr);
    EXPECT_EQ(font->GetGlyphRow(kA)->u, 0.0f);
}

TEST_F(FontTest, GlyphQuadsCoverTheCell) {
    FontFile file;
    file.rows = {{kA, 0.5f, 0.25f}, {CFont::kFullWidthHyphen, 0.0f, 0.5f}, {CFont::kEmDash, 0.5f, 0.75f}};
    const auto font = LoadFixture(file.File());
    ASSERT_TRUE(font->IsLoaded()) << font->LoadError().str();
    ScreenScale = 2.0f;
    CFont::Vertex v[6];
    font->MakeGlyphQuad(v, 10.0f, 20.0f, kA, 0x80FF00FFu, 1.5f, 0.5f);
    // X = 20, Y = 40, W = 32 * 1.5 * 2 = 96, H = 16 * 0.5 * 2 = 16; du = 0.5, dv = 0.25.
    const float expected[6][4] = {{20, 40, 0.5f, 0.25f}, {20, 56, 0.5f, 0.5f},  {116, 56, 1.0f, 0.5f},
                                  {20, 40, 0.5f, 0.25f}, {116, 56, 1.0f, 0.5f}, {116, 40, 1.0f, 0.25f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_EQ(v[i].z, 0.0f);
        EXPECT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_EQ(v[i].v, expected[i][3]) << i;
        EXPECT_EQ(v[i].color, 0x80FF00FFu);
    }
    // The em dash draws with the full-width hyphen except in language 2.
    ScreenScale = 1.0f;
    for (std::int32_t language : {0, 1, 2, 3}) {
        CurrentLanguage = language;
        font->MakeGlyphQuad(v, 0, 0, CFont::kEmDash, 0xFFFFFFFFu, 1, 1);
        EXPECT_EQ(v[0].v, language == 2 ? 0.75f : 0.5f) << language;
    }
    // A character without a glyph collapses all six vertices onto the pen.
    for (auto& vertex : v)
        vertex = {1, 1, 1, 7, 7, 7, 0, 1, 1};
    font->MakeGlyphQuad(v, 5.0f, 6.0f, kZ, 0x11223344u, 1, 1);
    for (const auto& vertex : v) {
        EXPECT_EQ(vertex.x, 5.0f);
        EXPECT_EQ(vertex.y, 6.0f);
        EXPECT_EQ(vertex.u, 0.0f);
        EXPECT_EQ(vertex.nx, 7.0f); // left untouched
    }
}

TEST_F(FontTest, DamagedFilesAreRefusedWithTheirReason) {
    FontFile good;
    good.rows = {{kA, 0.0f, 0.0f}};
    const Bytes image = good.Image();
    const Bytes table = good.Table();
    const auto list = [](std::vector<std::pair<const char*, Bytes>> chunks) {
        DataGen::ChunkList l;
        for (auto& [name, payload] : chunks)
            l.Add(name, payload);
        return l.End();
    };
    FontFile tooManyRows = good;
    tooManyRows.rowCountOverride = 2;
    FontFile emptyCell = good;
    emptyCell.cellWidth = 0;
    Bytes truncated = good.File();
    truncated.resize(truncated.size() / 2);
    const Bytes shortImage(image.begin(), image.begin() + 100);

    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"cut in half", truncated, "damaged chunk list"},
        {"no texture", list({{"Table", table}}), "no \"Texture\" chunk"},
        {"no table", list({{"Texture", image}}), "no \"Table\" chunk"},
        {"short table", list({{"Texture", image}, {"Table", Bytes(table.begin(), table.begin() + 16)}}),
         "less than its 20-byte head"},
        {"rows past the end", tooManyRows.File(), "declares 2 glyph rows"},
        {"empty cell", emptyCell.File(), "0 x 16 cell"},
        {"short pixels", list({{"Texture", shortImage}, {"Table", table}}), "cannot be made into a texture"},
        {"empty file", Bytes{}, "damaged chunk list"},
    };
    for (const Case& c : cases) {
        const auto font = LoadFixture(c.bytes, 0, FontMeasureList);
        EXPECT_FALSE(font->IsLoaded()) << c.what;
        EXPECT_NE(font->LoadError().str().find(c.reason), std::string::npos)
            << c.what << ": " << font->LoadError().str();
        EXPECT_NE(font->LoadError().str().find("/f.fnt"), std::string::npos) << c.what;
        EXPECT_EQ(font->texture, nullptr) << c.what;
        EXPECT_EQ(font->GetGlyphRow(kA), nullptr) << c.what;
        EXPECT_EQ(font->GetProportional(kA).width, 0) << c.what;
    }
    UseGeneratedData();
    const CFont missing(std::kstring(std::string_view("/Font/Missing.fnt")), 0, nullptr, {}, 0);
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_NE(missing.LoadError().str().find("/Font/Missing.fnt: the font file cannot be found"),
              std::string::npos);
}

// The characters of the game texts (the repository's copy, else the shared one).
std::set<std::uint32_t> GameTextCodes() {
    fs::path path = fs::path(MASU_SOURCE_DIR) / "data" / "texts.tsv";
    if (!fs::exists(path)) path = fs::path(MASU_SOURCE_DIR) / ".." / "shared" / "data" / "texts.tsv";
    std::ifstream in(path, std::ios::binary);
    std::set<std::uint32_t> codes;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        for (std::uint32_t code : Codes(std::string_view(line).substr(b + 1, c - b - 1)))
            if (code >= 0x20) codes.insert(code);
    }
    return codes;
}

TEST_F(FontTest, GeneratedFontsLoadForEveryLanguage) {
    const std::set<std::uint32_t> texts = GameTextCodes();
    EXPECT_GT(texts.size(), 60u);
    const std::vector<std::uint32_t> measured = Codes(FontMeasureList);
    for (std::int32_t language : {0, 1, 2, 3}) {
        SCOPED_TRACE(language);
        CurrentLanguage = language;
        ResetFontList();
        LoadFonts();
        ASSERT_EQ(FontList.size(), 7u);
        EXPECT_EQ(FontList[5], nullptr);
        EXPECT_EQ(FontList[6], nullptr);
        for (std::size_t entry = 0; entry < 5; ++entry) {
            const CFont& font = *FontList[entry];
            ASSERT_TRUE(font.IsLoaded()) << font.LoadError().str();
            // The half-width fonts advance by half their cell in fixed-pitch text.
            EXPECT_EQ(static_cast<float>(font.size) / (entry >= 3 ? 2.0f : 1.0f), font.charWidth);
            for (std::uint32_t code : texts)
                EXPECT_NE(font.GetGlyphRow(code), nullptr) << entry << " " << std::hex << code;
            for (std::uint32_t c = 0x20; c < 0x7F; ++c) {
                EXPECT_NE(font.GetGlyphRow(c), nullptr) << entry << " " << c;
                EXPECT_NE(font.GetGlyphRow(CFont::ToZenkaku(c)), nullptr) << entry << " " << c;
            }
        }
        for (std::size_t entry = 0; entry < 3; ++entry) {
            EXPECT_EQ(FontList[entry]->spacing, 0);
            EXPECT_EQ(FontList[entry]->proportional.size(), 2u); // fallback and U+3000 only
        }
        // The proportional fonts measured every listed character to a width inside its cell.
        for (std::size_t entry : {3u, 4u}) {
            const CFont& font = *FontList[entry];
            EXPECT_EQ(font.proportional.size(), measured.size() + 2);
            for (std::uint32_t code : measured) {
                const auto& p = font.GetProportional(code);
                EXPECT_GT(p.width, 0) << std::hex << code;
                EXPECT_LE(p.left + p.width, static_cast<std::int32_t>(font.cellWidth)) << std::hex << code;
            }
            // An I is narrower than an M.
            EXPECT_LT(font.GetProportional(CFont::ToZenkaku('I')).width,
                      font.GetProportional(CFont::ToZenkaku('M')).width);
        }
        const CFont& hankaku = *FontList[3];
        const CFont& small = *FontList[4];
        EXPECT_EQ(hankaku.spacing, 1);
        EXPECT_EQ(small.spacing, 0);
        EXPECT_EQ(hankaku.GetProportional(CFont::ToZenkaku('g')).offset, 10);
        EXPECT_EQ(small.GetProportional(CFont::ToZenkaku('g')).offset, 5);
        for (char c : {'p', 'q', 'y'}) {
            EXPECT_EQ(hankaku.GetProportional(CFont::ToZenkaku(c)).offset, 6);
            EXPECT_EQ(small.GetProportional(CFont::ToZenkaku(c)).offset, 3);
        }
        EXPECT_EQ(hankaku.GetProportional(CFont::ToZenkaku('h')).offset, 0);
    }
    const CFont quarter(std::kstring(std::string_view(kQuarterFontPath)), 0, nullptr, {}, 0);
    ASSERT_TRUE(quarter.IsLoaded()) << quarter.LoadError().str();
    EXPECT_NE(quarter.GetGlyphRow('7'), nullptr);
}

// Proportional text sets each letter its measured width (plus the font's spacing) after the one
// before. In the generated half-width fonts of the English folder, the visible ink of two letters
// that follow each other never touches: "cl" does not read as "d", nor "li" as one stroke, and an
// unmeasured "@" keeps to its advance.
TEST_F(FontTest, ProportionalLettersOfTheGeneratedFontsStandApart) {
    CurrentLanguage = 1;
    ResetFontList();
    LoadFonts();
    for (std::size_t entry : {3u, 4u}) {
        const CFont& font = *FontList[entry];
        ASSERT_TRUE(font.IsLoaded()) << font.LoadError().str();
        const std::uint32_t width = Kernel::Graphics::GetTextureWidth(font.texture);
        const std::uint32_t height = Kernel::Graphics::GetTextureHeight(font.texture);
        const auto* pixels =
            static_cast<const std::uint8_t*>(Kernel::Graphics::LockTextureAddress(font.texture, true, true));
        ASSERT_NE(pixels, nullptr);
        // The columns of the cell that a person sees inked: {first, one past the last}.
        const auto visible = [&](char c) {
            const CFont::Font_s* glyph = font.GetGlyphRow(CFont::ToZenkaku(static_cast<std::uint32_t>(c)));
            const auto x0 = static_cast<std::uint32_t>(static_cast<float>(width) * glyph->u);
            const auto y0 = static_cast<std::uint32_t>(static_cast<float>(height) * glyph->v);
            std::int32_t first = static_cast<std::int32_t>(font.cellWidth), last = 0;
            for (std::uint32_t y = 0; y < font.cellHeight; ++y)
                for (std::uint32_t x = 0; x < font.cellWidth; ++x)
                    if (pixels[((y0 + y) * width + x0 + x) * 4 + 3] >= 48) {
                        first = std::min(first, static_cast<std::int32_t>(x));
                        last = std::max(last, static_cast<std::int32_t>(x) + 1);
                    }
            return std::pair{first, last};
        };
        for (const char* pair : {"cl", "li", "ll", "il", "rn", "ld", "sl", "ib", "@l", "n@"}) {
            const auto& a = font.GetProportional(CFont::ToZenkaku(static_cast<std::uint32_t>(pair[0])));
            const auto& b = font.GetProportional(CFont::ToZenkaku(static_cast<std::uint32_t>(pair[1])));
            const std::int32_t aLast = visible(pair[0]).second, bFirst = visible(pair[1]).first;
            // Pen x of a at 0: a's ink ends at aLast - a.left, b's begins at a.width + spacing +
            // bFirst - b.left.
            const std::int32_t gap = a.width + font.spacing + bFirst - b.left - (aLast - a.left);
            EXPECT_GE(gap, 1) << "font " << entry << ": \"" << pair << "\" touch";
        }
        Kernel::Graphics::UnlockTextureAddress(font.texture);
    }
}

// The generated half-width fonts of the English folder draw every measured Latin letter within its
// half-width step, with the font's spacing to spare: fixed-pitch letters do not run into each
// other, and a three-letter word in proportional letters keeps to two full-width columns.
TEST_F(FontTest, HalfWidthLettersOfTheGeneratedFontsFitTheirStep) {
    CurrentLanguage = 1;
    ResetFontList();
    LoadFonts();
    for (std::size_t entry : {3u, 4u}) {
        const CFont& font = *FontList[entry];
        ASSERT_TRUE(font.IsLoaded()) << font.LoadError().str();
        std::string wide;
        for (std::uint32_t code : Codes(FontMeasureList)) {
            if (code < 0xEFBC81u || code > 0xEFBD9Eu) continue; // the full-width forms of ASCII
            const CFont::Proportional& p = font.GetProportional(code);
            if (p.width + font.spacing >= static_cast<std::int32_t>(font.charWidth))
                wide += std::to_string(code & 0xFF) + ": " + std::to_string(p.width) + "; ";
        }
        EXPECT_EQ(wide, "") << "font " << entry << ", step " << font.charWidth;
    }
}

// Kana in the half-width fonts are half-width kana: the loader measures none, so text steps over each
// by the font's fixed advance, and each stands within that step, in the Japanese and the English
// folders' fonts alike (a Japanese name in a half-width or proportional line reads letter by letter).
TEST_F(FontTest, KanaOfTheGeneratedHalfWidthFontsStandWithinTheirStep) {
    const char kana[] = "あいうえおかきくけこさしすせそぬねのはまみむめもゆよわをんアイウエオカキクケコ"
                        "サシスセソタチツテトヌネノハマミムメモヤユヨワヲンヴ";
    for (std::int32_t language : {0, 1})
        for (std::int32_t entry : {3, 4}) {
            const CFont font(FontPath(entry, language), 0, kana, {}, 1);
            ASSERT_TRUE(font.IsLoaded()) << font.LoadError().str();
            std::string wide;
            for (std::uint32_t code : Codes(kana)) {
                const CFont::Proportional& p = font.GetProportional(code);
                if (p.left < 0 || p.left + p.width > static_cast<std::int32_t>(font.charWidth))
                    wide += std::to_string(code) + ": " + std::to_string(p.left) + "+" +
                            std::to_string(p.width) + "; ";
            }
            EXPECT_EQ(wide, "") << "font " << entry << " of language " << language << ", step "
                                << font.charWidth;
        }
}

// Proportional text sets a character where its measured width begins. The brackets of every
// language's generated half-width fonts keep a blank column of that width on their outer side, as a
// real font's side bearing: after "]" the next word, and before "[" the one before, stand apart from
// the bracket's ink.
TEST_F(FontTest, BracketsOfTheGeneratedHalfWidthFontsKeepABearingOnTheirOuterSide) {
    const char opening[] = "（［｛", closing[] = "）］｝";
    std::string measured = opening;
    measured += closing;
    for (std::int32_t language = 0; language <= 4; ++language)
        for (std::int32_t entry : {3, 4}) {
            const CFont font(FontPath(entry, language), 0, measured.c_str(), {}, 0);
            ASSERT_TRUE(font.IsLoaded()) << font.LoadError().str();
            const auto* pixels = static_cast<const std::uint8_t*>(
                Kernel::Graphics::LockTextureAddress(font.texture, true, true));
            ASSERT_NE(pixels, nullptr);
            std::string bare;
            for (const auto& [brackets, opens] : {std::pair{opening, true}, std::pair{closing, false}})
                for (std::uint32_t code : Codes(brackets)) {
                    const CFont::Proportional& p = font.GetProportional(code);
                    const InkBox ink = CellInk(font, pixels, code);
                    const std::int32_t bearing = opens ? ink.left - p.left : p.left + p.width - ink.right;
                    if (bearing < 1) bare += std::to_string(code) + ": " + std::to_string(bearing) + "; ";
                }
            Kernel::Graphics::UnlockTextureAddress(font.texture);
            EXPECT_EQ(bare, "") << "font " << entry << " of language " << language;
        }
}

// The text toolkit keeps "@" and "#" as they are, and text steps over them by the half-width
// advance; the generated half-width fonts draw them narrower to fit that step, at the height of the
// letters around them (not as a small mark low in the line: "slouken@libsdl").
TEST_F(FontTest, WideMarksOfTheGeneratedHalfWidthFontsStandAsTallAsTheLetters) {
    for (std::int32_t language : {0, 1})
        for (std::int32_t entry : {3, 4}) {
            const CFont font(FontPath(entry, language), 0, nullptr, {}, 0);
            ASSERT_TRUE(font.IsLoaded()) << font.LoadError().str();
            const auto* pixels = static_cast<const std::uint8_t*>(
                Kernel::Graphics::LockTextureAddress(font.texture, true, true));
            ASSERT_NE(pixels, nullptr);
            // A character's inked height and its inked columns' extent.
            const auto ink = [&](std::uint32_t code) {
                const InkBox box = CellInk(font, pixels, code);
                return std::array<std::int32_t, 3>{box.bottom - box.top, box.left, box.right};
            };
            const std::int32_t letter = ink(CFont::ToZenkaku('O'))[0];
            for (const char mark : {'@', '#'}) {
                const auto [tall, left, right] = ink(static_cast<std::uint32_t>(mark));
                EXPECT_GE(tall * 10, letter * 9)
                    << mark << " in font " << entry << " of language " << language;
                EXPECT_LE(right - left, static_cast<std::int32_t>(font.charWidth))
                    << mark << " in font " << entry << " of language " << language;
            }
            Kernel::Graphics::UnlockTextureAddress(font.texture);
        }
}

// Fonts are made on the start-up loader thread and drawn on the game thread.
TEST_F(FontTest, FontMadeOnALoaderThreadMatchesOneMadeHere) {
    const CFont::VerticalOffsets offsets = {{10, "ｇ"}};
    std::shared_ptr<CFont> loaded;
    auto worker = Utility::Thread::Create(
        [&] { loaded = std::make_shared<CFont>(FontPath(3, 0), 0, FontMeasureList, offsets, 1); });
    worker->Start("Load Thread", 5);
    while (worker->IsRunning())
        Kernel::SleepTicks(1);
    ASSERT_TRUE(loaded && loaded->IsLoaded());
    const CFont here(FontPath(3, 0), 0, FontMeasureList, offsets, 1);
    for (std::uint32_t code : Codes(FontMeasureList)) {
        EXPECT_EQ(loaded->GetProportional(code).left, here.GetProportional(code).left) << std::hex << code;
        EXPECT_EQ(loaded->GetProportional(code).width, here.GetProportional(code).width) << std::hex << code;
        EXPECT_EQ(loaded->GetProportional(code).offset, here.GetProportional(code).offset)
            << std::hex << code;
    }
    // Its texture reaches the device: the atlas reads back as the game thread's copy does.
    EXPECT_EQ(Kernel::Graphics::ReadPixels(loaded->texture), Kernel::Graphics::ReadPixels(here.texture));
}

TEST_F(FontTest, StringDrawsIntoTheScreen) {
    using namespace Kernel::Graphics;
    const CFont font(std::kstring(std::string_view("/Font/Zenkaku.fnt")), 0, nullptr, {}, 0);
    ASSERT_TRUE(font.IsLoaded()) << font.LoadError().str();
    SetRenderTarget(0, nullptr);
    SetRenderTarget(1, None());
    SetRenderTarget(2, None());
    SetDepthBuffer(nullptr);
    Clear(ClearColor | ClearDepth, 0xFF000000u, 1.0f, 0);

    const std::vector<std::uint32_t> text = Codes("Hi\xE7\xB5\x82"); // "Hi" and a kanji
    const float penX = 100.0f, penY = 200.0f;
    Kernel::BufferHandle* buffer = CreateBuffer(0, static_cast<std::uint32_t>(text.size() * 6));
    auto* vertices = static_cast<CFont::Vertex*>(LockBufferAddress(buffer));
    for (std::size_t i = 0; i < text.size(); ++i)
        font.MakeGlyphQuad(vertices + i * 6, penX + static_cast<float>(i) * font.charWidth, penY, text[i],
                           0xFF0000FFu, 1.0f, 1.0f);
    UnlockBufferAddress(buffer);
    font.SetDrawState(1); // texture times vertex colour
    Draw::DrawPrimitives(2, buffer, static_cast<std::uint32_t>(text.size() * 6), nullptr, 0, 0);
    const auto screen = ReadPixels(GetScreenRenderTarget());
    const auto atlas = ReadPixels(font.texture);
    ReleaseBufferLater(buffer);

    // Each cell lands 1:1 on the screen: red follows the atlas alpha, green and blue stay 0.
    const std::uint32_t texWidth = GetTextureWidth(font.texture), texHeight = GetTextureHeight(font.texture);
    std::uint32_t inked = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const CFont::Font_s* glyph = font.GetGlyphRow(text[i]);
        ASSERT_NE(glyph, nullptr);
        const auto cx = static_cast<std::uint32_t>(glyph->u * static_cast<float>(texWidth));
        const auto cy = static_cast<std::uint32_t>(glyph->v * static_cast<float>(texHeight));
        for (std::uint32_t y = 0; y < font.cellHeight; ++y) {
            for (std::uint32_t x = 0; x < font.cellWidth; ++x) {
                const std::uint32_t alpha = TestSupport::PixelAt(atlas, texWidth, cx + x, cy + y) >> 24;
                const std::uint32_t pixel = TestSupport::PixelAt(
                    screen, 1280,
                    static_cast<std::uint32_t>(penX) + static_cast<std::uint32_t>(i) * font.cellWidth + x,
                    static_cast<std::uint32_t>(penY) + y);
                const auto red = static_cast<std::int32_t>(pixel & 0xFF);
                ASSERT_LE(std::abs(red - static_cast<std::int32_t>(alpha)), 1) << i << " " << x << "," << y;
                ASSERT_EQ(pixel & 0x00FFFF00u, 0u) << i << " " << x << "," << y;
                if (alpha == 255) ++inked;
            }
        }
    }
    EXPECT_GT(inked, 100u);
    // Nothing outside the three cells.
    for (std::uint32_t x = 0; x < 1280; x += 3) {
        EXPECT_EQ(TestSupport::PixelAt(screen, 1280, x, static_cast<std::uint32_t>(penY) - 1) & 0xFFFFFFu, 0u)
            << x;
        EXPECT_EQ(TestSupport::PixelAt(screen, 1280, x, static_cast<std::uint32_t>(penY) + font.cellHeight) &
                      0xFFFFFFu,
                  0u);
    }
    EXPECT_EQ(
        TestSupport::PixelAt(screen, 1280, static_cast<std::uint32_t>(penX) + 3 * font.cellWidth + 1, 220) &
            0xFFFFFFu,
        0u);
}

} // namespace FontTestLocal
