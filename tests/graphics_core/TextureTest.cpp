/*
 * Exercises texture and texture dictionary loading, shader choice and drawing on a graphics
 * device, mostly with chunk files built in memory. SpriteFile and Dictionary produce the bytes,
 * Make and CreateFromFile turn them into objects, and the tests then check fields or draw a square
 * and read the screen target back. Tests on the first fixture share one device and the static dot
 * effect, which therefore has to return to 0 after each test. The second fixture builds a file
 * layer and a device per test and loads through paths in a temporary data folder. Two tests also
 * read generated files from the build directory, so those must exist before the run.
 */
#include "graphics_core/resource/Texture.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "kernel/graphics/CGraphics.h"
#include "support/DrawDevice.h"
#include "support/ScopedScheduler.h"
#include "support/TempDir.h"

#include "datagen/ChunkWriter.h"

#include "kernel/file/LZ77.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace TextureTestLocal {

using DataGen::Bytes;
using TestSupport::PixelAt;
using TestSupport::Vertex;

constexpr std::uint64_t kIndexFlags = DataGen::kIndex8; // 8-bit indexes

// 256 colours of a mode-0 palette: 0 blue, 1 red, 2 green, the rest grey.
Bytes Palette256() {
    Bytes out;
    // The leading word is the number of palettes; DamagedFilesAreRefused overwrites its low byte
    // to declare nine. Each colour keeps red in its lowest byte and alpha in its highest, so
    // 0xFFFF0000 is opaque blue and 0xFF0000FF opaque red.
    DataGen::Append(out, std::uint32_t{1});
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t c = i == 0   ? 0xFFFF0000u
                                : i == 1 ? 0xFF0000FFu
                                : i == 2 ? 0xFF00FF00u
                                         : 0xFF808080u;
        DataGen::Append(out, c);
    }
    return out;
}

// A chunk file of the sprite-animation kind: "TextureParts" > "Texture", optional mode-0 "Palette",
// optional "ConvertInfo".
Bytes SpriteFile(const Bytes& indexes, std::uint16_t w, std::uint16_t h, bool palette, int convertInfo) {
    const Bytes image = DataGen::ImageDescriptor(kIndexFlags, w, h, indexes);
    DataGen::ChunkList file;
    file.Add("TextureParts", DataGen::ChunkList().Add("Texture", image).End());
    if (palette) file.Add("Palette", Palette256());
    // A negative value leaves the chunk out, while 0 is a real value and is written. The two cases
    // differ for the reader: a file without the chunk loads with convertInfo 3.
    if (convertInfo >= 0) {
        Bytes value;
        DataGen::Append(value, std::int32_t{convertInfo});
        file.Add("ConvertInfo", value);
    }
    return file.End();
}

// The chunk only gets a pointer and a size, so the bytes have to live through the call. Callers
// may pass a temporary, which lasts until the end of the full expression; the texture is used
// after those bytes are gone.
std::shared_ptr<QX2D::Texture> Make(const Bytes& file, std::string* error = nullptr) {
    return QX2D::Texture::Create(CChunk(file.data(), file.size()), 0, error);
}

class TextureTest : public ::testing::Test {
protected:
    // One device serves the whole suite. Textures are locals of the tests, so they are gone before
    // TearDownTestSuite resets the device.
    static void SetUpTestSuite() { s_device = std::make_unique<TestSupport::DrawDevice>(); }
    static void TearDownTestSuite() { s_device.reset(); }
    // The dot effect is static state that also reaches textures made later. Several tests finish
    // with effect 2, and a failed ASSERT leaves a test early; without this reset the next test
    // would start with other shaders than it expects.
    void TearDown() override { QX2D::Texture::SetDotEffect(0); }
    static std::unique_ptr<TestSupport::DrawDevice> s_device;
};

std::unique_ptr<TestSupport::DrawDevice> TextureTest::s_device;

TEST_F(TextureTest, PaletteDecidesShaderAndFilter) {
    const Bytes indexes = {1, 2, 0, 1};
    auto plain = Make(SpriteFile(indexes, 2, 2, false, 1));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->shader, 14);
    EXPECT_EQ(plain->filterMode, 1);
    EXPECT_TRUE(plain->palettes.empty());
    auto withPalette = Make(SpriteFile(indexes, 2, 2, true, -1));
    ASSERT_NE(withPalette, nullptr);
    EXPECT_EQ(withPalette->shader, 3);
    EXPECT_EQ(withPalette->filterMode, 0);
    ASSERT_EQ(withPalette->palettes.size(), 1u);
    EXPECT_EQ(withPalette->palettes[0]->format, Kernel::PixelFormat::R8G8B8A8_UINT);
    // No ConvertInfo chunk was written for this file (-1), so 3 is the value a texture takes by
    // default.
    EXPECT_EQ(withPalette->convertInfo, 3);

    // Neither takes the dot effect: no palette, or an image not authored at one third scale.
    QX2D::Texture::SetDotEffect(2);
    EXPECT_EQ(plain->shader, 14);
    EXPECT_EQ(withPalette->shader, 3);
    EXPECT_EQ(withPalette->dotTexture, nullptr);
}

TEST_F(TextureTest, DotEffectSwapsShadersAndRemakesTheAuxiliaryTexture) {
    // ConvertInfo 1 and 0 both let a palette texture take the dot effect, unlike the default 3 in
    // the test above.
    auto sprite = Make(SpriteFile({1, 1, 2, 1}, 2, 2, true, 1));
    auto map = Make(SpriteFile({1, 1, 2, 1}, 2, 2, true, 0));
    ASSERT_TRUE(sprite && map);
    // Set before SetDotEffect, because that call picks the shader of textures that already exist:
    // with the flag the same image gets 9 instead of 6, and 13 instead of 10.
    map->mapTexture = 1;
    QX2D::Texture::SetDotEffect(1);
    EXPECT_EQ(sprite->shader, 6);
    EXPECT_EQ(map->shader, 9);
    ASSERT_NE(sprite->dotTexture, nullptr);
    // The auxiliary texture has the size of the scaled image: 2 pixels times 2 under effect 1, and
    // 2 times 3, so 6 x 6, under effect 2. It is dropped again when the effect is 0.
    EXPECT_EQ(sprite->dotTexture->width, 4u);
    QX2D::Texture::SetDotEffect(2);
    EXPECT_EQ(sprite->shader, 10);
    EXPECT_EQ(map->shader, 13);
    EXPECT_EQ(sprite->dotTexture->width, 6u);
    EXPECT_EQ(sprite->dotTexture->height, 6u);
    QX2D::Texture::SetDotEffect(0);
    EXPECT_EQ(sprite->shader, 3);
    EXPECT_EQ(map->shader, 3);
    EXPECT_EQ(sprite->dotTexture, nullptr);
}

TEST_F(TextureTest, ShaderKindsAndGroups) {
    auto palette = Make(SpriteFile({1, 1, 1, 1}, 2, 2, true, 1));
    auto direct = Make(SpriteFile({1, 1, 1, 1}, 2, 2, false, 1));
    struct Case {
        QX2D::Texture* texture;
        int dotEffect, kind, shader, group;
    };
    // Columns are texture, dot effect, kind, expected shader, expected group. The group equals the
    // kind in each row, while the shader also depends on palette and effect: kind 1 with a palette
    // gives 5, 8 or 12 for effects 0, 1 and 2. Kind 3 ignores the effect (19 twice), and kind 2
    // without effect gives 4 with or without a palette.
    const Case cases[] = {
        {palette.get(), 0, 0, 3, 0},  {palette.get(), 0, 1, 5, 1},  {palette.get(), 1, 1, 8, 1},
        {palette.get(), 2, 1, 12, 1}, {palette.get(), 0, 2, 4, 2},  {palette.get(), 1, 2, 7, 2},
        {palette.get(), 0, 3, 19, 3}, {palette.get(), 1, 3, 19, 3}, {direct.get(), 0, 0, 14, 0},
        {direct.get(), 0, 1, 15, 1},  {direct.get(), 0, 2, 4, 2},   {direct.get(), 2, 3, 20, 3},
    };
    for (const Case& c : cases) {
        QX2D::Texture::SetDotEffect(c.dotEffect);
        // Goes back to kind 0 first, so a row does not depend on the kind the previous row left on
        // the same texture.
        c.texture->SetShaderByType(0);
        c.texture->SetShaderByType(c.kind);
        EXPECT_EQ(c.texture->shader, c.shader) << "kind " << c.kind << " under dot effect " << c.dotEffect;
        EXPECT_EQ(c.texture->GetShaderGroup(), c.group) << "shader " << c.shader;
    }
    QX2D::Texture::SetDotEffect(0);
    palette->SetShaderByType(7); // other kinds leave the shader
    // 19 is left over from the last palette row of the table, kind 3. It has to survive the later
    // SetDotEffect calls as well as the unknown kind 7.
    EXPECT_EQ(palette->shader, 19);
}

TEST_F(TextureTest, DamagedFilesAreRefused) {
    std::string error;
    const Bytes noParts = DataGen::ChunkList().Add("Palette", Palette256()).End();
    EXPECT_EQ(Make(noParts, &error), nullptr);
    EXPECT_NE(error.find("TextureParts"), std::string::npos);

    Bytes palette = Palette256();
    palette[0] = 9; // nine palettes declared, one held
    const Bytes image = DataGen::ImageDescriptor(kIndexFlags, 2, 2, Bytes(4, 1));
    const Bytes tooMany = DataGen::ChunkList()
                              .Add("TextureParts", DataGen::ChunkList().Add("Texture", image).End())
                              .Add("Palette", palette)
                              .End();
    EXPECT_EQ(Make(tooMany, &error), nullptr);
    EXPECT_NE(error.find("9 palettes"), std::string::npos);
}

// Draws the texture's image over a size x size square at the top left through its shader.
std::vector<std::uint8_t> DrawSquare(QX2D::Texture& texture, float size) {
    using namespace Kernel::Graphics;
    // The texture needs at least one palette, since palettes[0] is read without a check. Clearing
    // to opaque black keeps the result of an earlier draw on the shared device from passing for
    // this one. The texture's own state and binding come first, then the palette on stage 1 and
    // its row.
    SetRenderTarget(0, nullptr);
    Draw::ResetViewport();
    Kernel::CMatrix projection;
    Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
    Draw::SetProjection(projection);
    Clear(ClearColor, 0xFF000000u, 1.0f, 0);
    texture.SetDrawState();
    texture.Bind();
    SetTexture(1, texture.palettes[0], 2, 0, 4, 2);
    Draw::SetPaletteRow(0);
    Kernel::BufferHandle* quad = CreateBuffer(0, 4);
    auto* v = static_cast<Vertex*>(LockBufferAddress(quad));
    // Corners run top left, bottom left, top right, bottom right, with texture coordinates from 0
    // to 1. The image thus fills the square whatever its size: at 40 screen pixels, a 2 x 2 image
    // shows each source pixel as 20 x 20.
    v[0] = {0, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 0};
    v[1] = {0, size, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 1};
    v[2] = {size, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 1, 0};
    v[3] = {size, size, 0, 0, 0, 0, 0xFFFFFFFFu, 1, 1};
    UnlockBufferAddress(quad);
    Draw::DrawPrimitives(3, quad, 4, nullptr, 0, 0);
    ReleaseBufferLater(quad);
    return ReadPixels(GetScreenRenderTarget());
}

TEST_F(TextureTest, DotEffectShadersScaleByThePixelArtRules) {
    // Indexes 1 1 / 2 1 with palette 0 blue, 1 red, 2 green; outside the image reads index 0.
    constexpr std::uint32_t blue = 0xFFFF0000u, red = 0xFF0000FFu, green = 0xFF00FF00u;
    auto sprite = Make(SpriteFile({1, 1, 2, 1}, 2, 2, true, 1));
    auto map = Make(SpriteFile({1, 1, 2, 1}, 2, 2, true, 1));
    ASSERT_TRUE(sprite && map);
    map->mapTexture = 1;

    // Without the effect: one source pixel per quarter.
    auto pixels = DrawSquare(*sprite, 40);
    EXPECT_EQ(PixelAt(pixels, 1280, 5, 5), red);
    EXPECT_EQ(PixelAt(pixels, 1280, 5, 25), green);

    // Scale2x: the top-left output of the top-left source pixel takes its left and upper
    // neighbours (both index 0, the border) - except in the map variant, where two 0 indexes never
    // count as equal.
    QX2D::Texture::SetDotEffect(1);
    ASSERT_EQ(sprite->shader, 6);
    // At (5, 25) lies output column 0, row 2: the top-left output of the source pixel with index
    // 2. Its left neighbour is the border (0) and its upper one is 1; they differ, so it stays
    // green. At (15, 15) the right and lower neighbours are 1 and 2, so that output stays red.
    pixels = DrawSquare(*sprite, 40); // 4 x 4 output pixels of 10 x 10
    EXPECT_EQ(PixelAt(pixels, 1280, 5, 5), blue);
    EXPECT_EQ(PixelAt(pixels, 1280, 15, 15), red);
    EXPECT_EQ(PixelAt(pixels, 1280, 5, 25), green);
    pixels = DrawSquare(*map, 40);
    EXPECT_EQ(PixelAt(pixels, 1280, 5, 5), red);

    // Scale3x: the corner output of the corner source pixel, and its unchanged centre.
    QX2D::Texture::SetDotEffect(2);
    ASSERT_EQ(sprite->shader, 10);
    // Each source pixel becomes 3 x 3 outputs of 10 screen pixels. (15, 15) is output (1, 1), the
    // centre of the first source pixel, and (15, 45) is output (1, 4), the centre of the one below
    // it, index 2.
    pixels = DrawSquare(*sprite, 60); // 6 x 6 output pixels of 10 x 10
    EXPECT_EQ(PixelAt(pixels, 1280, 5, 5), blue);
    EXPECT_EQ(PixelAt(pixels, 1280, 15, 15), red);
    EXPECT_EQ(PixelAt(pixels, 1280, 15, 45), green);
    pixels = DrawSquare(*map, 60);
    EXPECT_EQ(PixelAt(pixels, 1280, 5, 5), red);
}

TEST_F(TextureTest, RegistryFollowsTextureLifetimes) {
    // The count is compared with this starting value, so the test does not rely on an empty
    // registry. Leaving the inner scope drops the test's only reference, which must take the
    // texture off the registry.
    const std::size_t before = QX2D::Texture::RegistrySize();
    {
        auto texture = Make(SpriteFile({1}, 1, 1, false, 3));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(QX2D::Texture::RegistrySize(), before + 1);
    }
    EXPECT_EQ(QX2D::Texture::RegistrySize(), before);
}

// -----------------------------------------------------------------------------------------------
// Texture dictionaries

Bytes Dictionary(std::uint16_t w, std::uint16_t h, bool palette, int convertInfo,
                 std::vector<DataGen::Part> parts = {{0, 0, 8, 8, 0, 0, 0.5f, 0.5f},
                                                     {8, 0, 8, 8, 0.5f, 0, 1, 0.5f}}) {
    const std::vector<std::uint32_t> colours = {0xFF000000u, 0xFF0000FFu, 0xFE1E140Au};
    // One byte per pixel for indexes, four for RGBA, all set to 1: 40 x 16 with a palette takes
    // 640 bytes, and a palette image shows index 1 everywhere. Widening before the multiplication
    // matters because two 16-bit values are otherwise multiplied as int, which large sizes
    // overflow.
    const Bytes pixels(static_cast<std::size_t>(w) * h * (palette ? 1 : 4), 1);
    const Bytes image = DataGen::ImageDescriptor(palette ? kIndexFlags : DataGen::kRgba8, w, h, pixels);
    const std::int32_t info = convertInfo;
    return DataGen::TextureDictionary(image, parts, palette ? &colours : nullptr,
                                      convertInfo >= 0 ? &info : nullptr);
}

TEST_F(TextureTest, DictionaryReadsPartsAndSizes) {
    const Bytes file = Dictionary(40, 16, true, 1);
    auto txd = QX2D::TXD::CreateFromFile(file.data(), file.size(), true, false, "test.txd");
    ASSERT_NE(txd, nullptr);
    ASSERT_EQ(txd->parts.size(), 2u);
    EXPECT_FLOAT_EQ(txd->parts[1].x, 8.0f);
    // The coordinates come from the file and are not worked out from the image size: 16 of 40
    // pixels would give 0.4, not the stored 1.
    EXPECT_FLOAT_EQ(txd->parts[1].uRight, 1.0f);
    // 40 x 3 = 120 and 16 x 3 = 48. The factor applies when a texture is made; the same file
    // loaded further down without one reports its stored width of 40.
    EXPECT_EQ(txd->width, 120); // one-third-scale images report their drawn size
    EXPECT_EQ(txd->height, 48);
    EXPECT_EQ(txd->paletteFormat, 0);
    EXPECT_EQ(txd->paletteCount, 3);
    ASSERT_NE(txd->texture, nullptr);
    EXPECT_EQ(txd->texture->palettes[0]->width, 3u);
    EXPECT_TRUE(txd->pixels.empty());

    // Without a texture the dictionary keeps the pixels: 4 bytes each without a palette.
    const Bytes direct = Dictionary(4, 2, false, -1);
    auto cpu = QX2D::TXD::CreateFromFile(direct.data(), direct.size(), false, false, "cpu.txd");
    ASSERT_NE(cpu, nullptr);
    EXPECT_EQ(cpu->paletteFormat, 2);
    EXPECT_EQ(cpu->pixels.size(), 4u * 2u * 4u);
    EXPECT_EQ(cpu->width, 4);
    auto cpuPalette = QX2D::TXD::CreateFromFile(file.data(), file.size(), false, false, "cpu.txd");
    ASSERT_NE(cpuPalette, nullptr);
    EXPECT_EQ(cpuPalette->pixels.size(), 40u * 16u);
    // Three colours of 4 bytes each.
    EXPECT_EQ(cpuPalette->paletteColours.size(), 12u);
    EXPECT_EQ(cpuPalette->width, 40);

    // CreateFromFile takes the packed bytes through the same call and must give the same parts and
    // drawn width as the plain file.
    auto [block, size] = Kernel::Utility::CompressLZ77ToBuffer(file.data(), file.size());
    auto compressed = QX2D::TXD::CreateFromFile(block.get(), size, true, false, "packed.txd");
    ASSERT_NE(compressed, nullptr);
    EXPECT_EQ(compressed->parts.size(), 2u);
    EXPECT_EQ(compressed->width, 120);
}

TEST_F(TextureTest, DictionaryDrawsThroughItsPalette) {
    const Bytes file = Dictionary(2, 2, true, 3);
    auto txd = QX2D::TXD::CreateFromFile(file.data(), file.size(), true, false, "draw.txd");
    ASSERT_NE(txd, nullptr);
    using namespace Kernel::Graphics;
    SetRenderTarget(0, nullptr);
    Draw::ResetViewport();
    Kernel::CMatrix projection;
    Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
    Draw::SetProjection(projection);
    Clear(ClearColor, 0xFF000000u, 1.0f, 0);
    txd->BeginDrawPalette(1, -1); // row 1: index 1 shows colour 2, opaque under blend kind -1
    Kernel::BufferHandle* quad = CreateBuffer(0, 4);
    auto* v = static_cast<Vertex*>(LockBufferAddress(quad));
    v[0] = {0, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 0};
    v[1] = {0, 10, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 1};
    v[2] = {10, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 1, 0};
    v[3] = {10, 10, 0, 0, 0, 0, 0xFFFFFFFFu, 1, 1};
    UnlockBufferAddress(quad);
    Draw::DrawPrimitives(3, quad, 4, nullptr, 0, 0);
    // Index 1 in row 1 picks 0xFE1E140A. The colour bytes arrive unchanged, while the stored alpha
    // FE reads back as FF.
    EXPECT_EQ(PixelAt(ReadPixels(GetScreenRenderTarget()), 1280, 5, 5), 0xFF1E140Au);
    ReleaseBufferLater(quad);
    SetRenderState(0, 0, 0, 0, -1);
}

TEST_F(TextureTest, DamagedDictionariesAreRefused) {
    Bytes tooManyParts = Dictionary(4, 4, false, -1);
    // The "Parts" count sits after the outer header, the inner "Texture" chunk and the inner header.
    const Bytes image = DataGen::ImageDescriptor(DataGen::kRgba8, 4, 4, Bytes(64, 1));
    // A chunk has a 24-byte header and is padded to a multiple of 8. An image of 80 bytes, for
    // instance, makes a chunk of (80 + 31) & ~7 = 104 bytes, which puts the count at 24 + 104 + 24
    // = 152.
    const std::size_t partsCount = 24 + 24 + ((image.size() + 24 + 7) & ~std::size_t{7}) - 24 + 24;
    // Checks the offset before the byte is changed: the default dictionary holds two parts. If the
    // layout moved, the test would stop here instead of damaging some other byte.
    ASSERT_EQ(tooManyParts[partsCount], 2);
    // At 32 bytes a part, 200 parts would need 6400 bytes, far more than the chunk has.
    tooManyParts[partsCount] = 200;
    // A 4 x 4 RGBA image needs 64 bytes of pixels and gets 10. The case runs with and without a
    // texture, since the dictionary either uploads the pixels or keeps them itself.
    Bytes shortPixels =
        DataGen::TextureDictionary(DataGen::ImageDescriptor(DataGen::kRgba8, 4, 4, Bytes(10, 1)), {});
    Bytes noEnd = Dictionary(4, 4, false, -1);
    noEnd.resize(noEnd.size() - 8);
    const Bytes noParts =
        DataGen::ChunkList().Add("TextureParts", DataGen::ChunkList().Add("Texture", image).End()).End();
    struct Case {
        const char* name;
        Bytes file;
        bool makeTexture;
    };
    const Case cases[] = {
        {"more parts than the chunk holds", tooManyParts, true},
        {"pixels cut short", shortPixels, false},
        {"pixels cut short, with a texture", shortPixels, true},
        {"no end marker", noEnd, true},
        {"no parts", noParts, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QX2D::TXD::CreateFromFile(c.file.data(), c.file.size(), c.makeTexture, false, c.name),
                  nullptr);
    }
}

TEST_F(TextureTest, GeneratedWindowPartsFileIsReadable) {
    std::ifstream in(std::string(MASU_BUILD_DIR) + "/GameData/app/Window.tex", std::ios::binary);
    ASSERT_TRUE(in);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // The whole file is validated before the chunk is searched, so a malformed file fails here
    // with its error text rather than in Find.
    ASSERT_TRUE(CChunk::Validate(file.data(), file.size(), &error)) << error;
    const CChunk chunk(file.data(), file.size());
    const CChunk::Result image = chunk.Find("Texture");
    ASSERT_TRUE(image.found);
    Kernel::TextureHandle* texture = Kernel::Graphics::CreateTextureFromImage(image.data, image.size);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 512u);
    const CChunk::Result parts = chunk.Find("Parts");
    ASSERT_TRUE(parts.found);
    std::uint32_t count = 0;
    std::memcpy(&count, parts.data, 4);
    EXPECT_EQ(count, 59u); // parts 0-58, as the frame styles number them
    // The count word followed by 32 bytes a part: 4 + 59 x 32 = 1892, with nothing left over.
    EXPECT_EQ(parts.size, 4 + count * 32);
    EXPECT_TRUE(chunk.Find("Anime").found);
    Kernel::Graphics::ReleaseTextureLater(texture);
}

} // namespace TextureTestLocal

namespace TextureTestLocal {

// Files read through the kernel's file layer from a data folder of the test's own.
class TextureFileTest : public ::testing::Test {
protected:
    // The program folder is set before the file layer is created. Unlike the suite-wide device
    // above, the file layer and the device are new for each test.
    void SetUp() override {
        Kernel::SetProgramFolder(m_dir.Folder());
        Kernel::g_File = new Kernel::CFile();
        m_device = std::make_unique<TestSupport::DrawDevice>();
    }
    // The device goes first, while the file layer still exists. Clearing the global pointer after
    // the delete keeps it from dangling into later tests.
    void TearDown() override {
        m_device.reset();
        delete Kernel::g_File;
        Kernel::g_File = nullptr;
    }
    // The stream is a temporary, so the file is closed at the end of the statement and can be
    // loaded on the next line. The folder has to exist already: the stream creates none, and a
    // failed write is not reported here.
    void Write(const char* name, const Bytes& bytes) {
        std::ofstream(m_dir.Path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    TestSupport::ScopedScheduler m_scheduler;
    TestSupport::TempDir m_dir;
    std::unique_ptr<TestSupport::DrawDevice> m_device;
};

TEST_F(TextureFileTest, DictionariesAndTexturesLoadFromTheDataFolder) {
    const Bytes file = Dictionary(40, 16, true, 1);
    auto [block, size] = Kernel::Utility::CompressLZ77ToBuffer(file.data(), file.size());
    const auto* packed = static_cast<const std::uint8_t*>(block.get());
    Write("plain.txd", file);
    Write("packed.txd", Bytes(packed, packed + size));
    Write("image.tex", DataGen::ImageDescriptor(DataGen::kRgba8, 2, 2, Bytes(16, 7)));

    // Load paths begin with a slash that stands for the data folder, whereas Write takes names
    // relative to it. Both the plain and the packed file must give the same dictionary.
    for (const char* path : {"/plain.txd", "/packed.txd"}) {
        auto txd = QX2D::TXD::Load(path, true, false);
        ASSERT_NE(txd, nullptr) << path;
        EXPECT_EQ(txd->parts.size(), 2u);
        EXPECT_EQ(txd->width, 120);
    }
    Kernel::TextureHandle* texture = Kernel::Graphics::LoadTexture("/image.tex");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Kernel::Graphics::ReadPixels(texture), Bytes(16, 7));
    Kernel::Graphics::ReleaseTextureLater(texture);

    // Missing files give nothing, and the program goes on.
    EXPECT_EQ(QX2D::TXD::Load("/missing.txd", true, false), nullptr);
    EXPECT_EQ(Kernel::Graphics::LoadTexture("/missing.tex"), nullptr);
}

// The generated start-up logo with its size code damaged: the pixels would be copied by one size and
// uploaded by another. The image is refused by name and field, and nothing is read past its bytes.
TEST_F(TextureFileTest, DamagedLogoIsRefusedWithItsNameAndTheField) {
    std::ifstream in(std::string(MASU_BUILD_DIR) + "/GameData/app/Title/studio_logo.tex", std::ios::binary);
    ASSERT_TRUE(in);
    const Bytes logo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The test reads and changes header bytes up to index 15, so a shorter file must stop it here.
    ASSERT_GT(logo.size(), 16u);
    std::filesystem::create_directories(m_dir.Path() / "Title");

    Write("Title/studio_logo.tex", logo);
    // The intact logo is loaded from the same path first, so the refusals below can be put down to
    // the changed bytes and not to the path.
    Kernel::TextureHandle* good = Kernel::Graphics::LoadTexture("/Title/studio_logo.tex");
    ASSERT_NE(good, nullptr) << "the undamaged logo loads";
    Kernel::Graphics::ReleaseTextureLater(good);

    std::uint16_t width = 0, height = 0;
    std::memcpy(&width, &logo[12], 2);
    std::memcpy(&height, &logo[14], 2);
    Bytes eightBit = logo;
    eightBit[7] = 2; // size code of one byte per pixel on a 32-bit RGBA image
    // Here the pixel data has the length that the wrong size code asks for, one byte per pixel. A
    // 100 x 50 image would carry 5000 bytes where RGBA needs 20000. A check of the length against
    // the size code alone would let this one through, so the code must also be compared with the
    // format.
    Bytes rawEightBit = DataGen::ImageDescriptor(DataGen::kRgba8, width, height, Bytes(width * height, 9));
    rawEightBit[7] = 2;
    for (const Bytes& damaged : {eightBit, rawEightBit}) {
        Write("Title/studio_logo.tex", damaged);
        // Capturing starts just before the load and ends just after it, so the report holds the
        // output of this one image.
        testing::internal::CaptureStderr();
        Kernel::TextureHandle* texture = Kernel::Graphics::LoadTexture("/Title/studio_logo.tex");
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture, nullptr);
        if (texture) Kernel::Graphics::ReleaseTextureLater(texture);
        EXPECT_NE(report.find("\"/Title/studio_logo.tex\""), std::string::npos) << report;
        EXPECT_NE(report.find("size code 2"), std::string::npos) << report;
    }
}

} // namespace TextureTestLocal
