// The battle loaders' file images: a read decodes the file's PNG picture, so that the game thread,
// building the graphics objects afterwards, takes those pixels instead of decoding the picture itself.
#include "battle/load/FileBuilds.h"
#include "battle/load/FileImage.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/resource/CChunk.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/graphics/Graphics.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FileImageTestLocal {

using Battle::FileImage;

class BattleFileImage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
};

// The picture's image descriptor in the file's bytes (where the texture makers look).
CChunk::Result Picture(const QX2D::ResourceBytes& bytes) {
    const CChunk::Result parts = CChunk::Find(bytes.data, bytes.size, "TextureParts");
    return parts.found ? CChunk::Find(parts.data, parts.size, "Texture") : CChunk::Result{};
}

std::vector<std::uint8_t> Pixels(Kernel::TextureHandle* t) {
    if (t == nullptr) return {};
    const std::uint64_t bytes = Kernel::TextureBytes(t->sizeCode, t->width, t->height, t->mipLevels);
    auto* p = static_cast<std::uint8_t*>(Kernel::Graphics::LockTextureAddress(t, true, true));
    std::vector<std::uint8_t> out(p, p + bytes);
    Kernel::Graphics::UnlockTextureAddress(t);
    return out;
}

// A copy of a file image in bytes of its own, with the picture decoded from the copy and then the
// copy's PNG data (after its size chunk) zeroed: only the decoded picture still holds the pixels.
FileImage DamagedCopy(const FileImage& file) {
    FileImage copy;
    copy.path = file.path;
    auto buffer = std::shared_ptr<std::uint8_t[]>(new std::uint8_t[file.bytes.size]);
    std::memcpy(buffer.get(), file.bytes.data, file.bytes.size);
    copy.bytes = {buffer, buffer.get(), file.bytes.size};
    const CChunk::Result picture = Picture(copy.bytes);
    auto pictures = std::make_shared<Kernel::Utility::DecodedImages>();
    EXPECT_TRUE(pictures->Add(picture.data, picture.size));
    copy.pictures = pictures;
    for (std::uint32_t i = 16 + 33; i < picture.size; ++i)
        buffer[static_cast<std::size_t>(picture.data - buffer.get()) + i] = 0;
    return copy;
}

TEST_F(BattleFileImage, AReadDecodesThePictureAndTheBuildsTakeIt) {
    struct Row {
        const char* what;
        std::string path;
        std::function<Kernel::TextureHandle*(const FileImage&)> build;
    };
    // What a build made lives until the end of the test, so that its texture can be read back.
    std::vector<std::shared_ptr<void>> built;
    const auto keep = [&built](auto object) {
        built.push_back(object);
        return object;
    };
    const std::vector<Row> rows = {
        {"sprite animation", "/Battle/Etc/VS.spranm",
         [&](const FileImage& f) {
             auto anime = keep(Battle::BuildSpriteAnime(f));
             return anime && anime->texture ? anime->texture->texture : nullptr;
         }},
        {"texture dictionary", "/Battle/Etc/BM_GR_03.txd",
         [&](const FileImage& f) {
             auto dictionary = keep(Battle::BuildTextureDictionary(f));
             return dictionary && dictionary->texture ? dictionary->texture->texture : nullptr;
         }},
        {"background", "/Battle/Etc/next_00.mpd",
         [&](const FileImage& f) {
             auto background = keep(Battle::BuildBackground(f));
             return background && background->GetTexture() ? background->GetTexture()->texture : nullptr;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const FileImage file = FileImage::Read(row.path);
        ASSERT_TRUE(file);
        const CChunk::Result picture = Picture(file.bytes);
        ASSERT_TRUE(picture.found);
        ASSERT_NE(file.pictures, nullptr);
        EXPECT_NE(file.pictures->Find(picture.data, picture.size), nullptr);

        const std::vector<std::uint8_t> pixels = Pixels(row.build(file));
        ASSERT_FALSE(pixels.empty());
        EXPECT_EQ(Pixels(row.build(DamagedCopy(file))), pixels);
    }
    // A picture of raw pixels is left to the texture maker, and a file without one reads as before.
    for (const std::string& path : {std::string("/Battle/Etc/BICON_00.spranm"), Battle::AnimeModelFile(5)}) {
        SCOPED_TRACE(path);
        const FileImage file = FileImage::Read(path);
        ASSERT_TRUE(file);
        EXPECT_EQ(file.pictures, nullptr);
    }
}

} // namespace FileImageTestLocal
