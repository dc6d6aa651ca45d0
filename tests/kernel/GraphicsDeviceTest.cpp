/*
 * Drives the graphics layer on an OpenGL device and checks what it draws and stores by reading
 * pixels back. The tests cover texture formats, image decoding, delayed release, render targets,
 * loader threads and the fitting of the picture into the window. Most tests share one 1280 x 720
 * device, so bindings, hooks and window fit carry over from one to the next and are put back by
 * the tests that change them. Much of the work happens in EndFrame: it destroys released objects,
 * serves other threads' read-backs and carries out requested resizes, so the number of calls to it
 * matters.
 */
#include "support/GraphicsDevice.h"
#include "support/HangGuard.h"
#include "kernel/graphics/CGraphics.h"
#include "kernel/graphics/DecodedImages.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/platform/GLHelpers.h"
#include "kernel/platform/GraphicsShell.h"

#include "datagen/ChunkWriter.h"

#include "kernel/file/LZ77.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace GraphicsDeviceTestLocal {

using namespace Kernel;

// Byte i is seed + i * 7, cut to eight bits: seed 1 gives 1, 8, 15, and at i = 37 the value 260
// wraps to 4. As 7 is odd, the sequence runs through all 256 values before it repeats, so swapped
// channels or shifted rows show up.
std::vector<std::uint8_t> Pattern(std::size_t bytes, std::uint8_t seed = 1) {
    std::vector<std::uint8_t> out(bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(seed + i * 7);
    return out;
}

// Takes a read-only lock, so that unlocking does not send the copy back to the texture. The bytes
// are copied out before the unlock because the locked address is not valid after it. The size
// spans all mip levels, not just the first.
std::vector<std::uint8_t> ReadBack(TextureHandle* t) {
    const std::uint64_t bytes = TextureBytes(t->sizeCode, t->width, t->height, t->mipLevels);
    auto* p = static_cast<std::uint8_t*>(Graphics::LockTextureAddress(t, true, true));
    std::vector<std::uint8_t> out(p, p + bytes);
    Graphics::UnlockTextureAddress(t);
    return out;
}

// One device serves the whole suite. It is destroyed when the suite ends, so it is gone before
// another suite makes a device of its own. A test that leaves a target bound or a hook set would
// change what the following tests see.
class GraphicsDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_device = std::make_unique<TestSupport::GraphicsDevice>(1280, 720);
    }
    static void TearDownTestSuite() { s_device.reset(); }
    static CGraphics& Device() { return *Graphics::GetObject(); }
    static std::unique_ptr<TestSupport::GraphicsDevice> s_device;
};

std::unique_ptr<TestSupport::GraphicsDevice> GraphicsDeviceTest::s_device;

TEST_F(GraphicsDeviceTest, TexturesOfEachFormatKeepTheirPixels) {
    struct Case {
        const char* name;
        std::uint64_t flags;
        std::uint32_t width, height;
    };
    // The odd R8 width matters: a row of 5 bytes is no multiple of four, so a transfer at OpenGL's
    // default row alignment of 4 would step 8 bytes per row and the pixels would not match.
    const Case cases[] = {
        {"RGBA8", FormatFlag::Rgba8, 4, 3},
        {"R8 odd width", FormatFlag::R8, 5, 3},
        {"RGBA8 unsigned (palette)", FormatFlag::Palette, 6, 1},
        {"R32 float", 0x0810000000000040ull, 3, 2},
        {"RGBA16", 0x1010000000000800ull, 2, 2},
        {"RG16 float", 0x0810000040000000ull, 2, 2},
        {"RGBA32 signed", 0x2010020020000000ull, 2, 1},
        {"BC1", 0x0110000000000001ull, 4, 4},
        {"BC3", 0x0210000000000002ull, 8, 4},
        {"RGBA8 three mip levels", 0x0830000000004000ull, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t sizeCode = SizeCodeFromFlags(c.flags);
        const std::uint32_t levels = MipLevelsFromFlags(c.flags);
        // The pixel count follows from the size code in the flags, so the pattern has exactly the
        // length the texture reads and ReadBack returns.
        auto pixels = Pattern(TextureBytes(sizeCode, c.width, c.height, levels));
        if (FormatFromFlags(c.flags) == PixelFormat::R16G16_FLOAT) {
            // Half floats of 1.0 and 2.0: values every path keeps exactly.
            for (std::size_t i = 0; i + 1 < pixels.size(); i += 2) {
                // Stored low byte first: the pairs become 0x3C00 (1.0) for the first channel and
                // 0x4000 (2.0) for the second. Bytes of the plain pattern could form NaNs, whose
                // bits a conversion need not keep.
                pixels[i] = 0;
                pixels[i + 1] = (i / 2) % 2 ? 0x40 : 0x3C;
            }
        }
        if (FormatFromFlags(c.flags) == PixelFormat::R32_FLOAT) {
            for (std::size_t i = 0; i < pixels.size(); i += 4) {
                // Offsets step by 4, so the values are 0, 1, 2 and so on, whole numbers that a
                // float holds exactly.
                const float f = static_cast<float>(i) * 0.25f;
                std::memcpy(&pixels[i], &f, 4);
            }
        }
        TextureHandle* t = Graphics::CreateTexture(c.width, c.height, pixels.data(), c.flags);
        // An assertion, not an expectation, because the lines below read through the pointer.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->format, FormatFromFlags(c.flags));
        EXPECT_EQ(Graphics::GetTextureWidth(t), c.width);
        EXPECT_EQ(Graphics::GetTextureHeight(t), c.height);
        EXPECT_EQ(t->mipLevels, levels);
        EXPECT_EQ(ReadBack(t), pixels);
        Graphics::ReleaseTextureLater(t);
    }
}

TEST_F(GraphicsDeviceTest, FormatFlagsChooseViewsAndUnorderedAccess) {
    TextureHandle* plain = Graphics::CreateTexture(4, 4, nullptr, FormatFlag::Rgba8);
    // Bit 48 asks for an array of one slice. That is not the same as a plain texture: arraySize is
    // 1 here and stays 0 for the plain one.
    TextureHandle* array = Graphics::CreateTexture(4, 4, nullptr, FormatFlag::Rgba8 | (1ull << 48));
    TextureHandle* uav =
        Graphics::CreateTexture(4, 4, nullptr, FormatFlag::Rgba8 | FormatFlag::UnorderedAccess);
    // Unordered access on a block-compressed format is dropped rather than refused: the texture is
    // still made, only without the bind flag.
    TextureHandle* bc1 =
        Graphics::CreateTexture(4, 4, nullptr, 0x0110000000000001ull | FormatFlag::UnorderedAccess);
    ASSERT_TRUE(plain && array && uav && bc1);
    EXPECT_EQ(plain->arraySize, 0u);
    EXPECT_EQ(plain->view, plain->texture);
    EXPECT_EQ(array->arraySize, 1u);
    EXPECT_NE(array->view, array->texture); // shaders read the array through a view of its slice
    EXPECT_NE(uav->bindFlags & BindFlag::UnorderedAccess, 0u);
    EXPECT_EQ(bc1->bindFlags & BindFlag::UnorderedAccess, 0u);

    // A request past the maximum size is clamped, an unknown format refused.
    TextureHandle* wide = Graphics::CreateTexture(100000, 2, nullptr, FormatFlag::R8);
    ASSERT_NE(wide, nullptr);
    // The bound is a range, not an exact width, because the limit that applies depends on the
    // device.
    EXPECT_LE(wide->width, 16384u);
    EXPECT_GT(wide->width, 2u);
    EXPECT_EQ(Graphics::CreateTexture(4, 4, nullptr, 0x0810000000000200ull), nullptr);
    for (TextureHandle* t : {plain, array, uav, bc1, wide})
        Graphics::ReleaseTextureLater(t);
}

TEST_F(GraphicsDeviceTest, LockAndUnlockRoundTrips) {
    const auto pixels = Pattern(4 * 4 * 4);
    TextureHandle* t = Graphics::CreateTexture(4, 4, nullptr, FormatFlag::Rgba8);
    ASSERT_NE(t, nullptr);

    // A writable lock: the copy handed out becomes the texture's content when it is unlocked.
    auto* writable = static_cast<std::uint8_t*>(Graphics::LockTextureAddress(t, false, false));
    std::memcpy(writable, pixels.data(), pixels.size());
    EXPECT_EQ(Graphics::LockTextureAddress(t, false, false), writable); // locking twice: the same copy
    // Locks are not counted. One unlock ends both locks above, uploads the copy and drops it,
    // which is why cpuCopy is null right after.
    Graphics::UnlockTextureAddress(t);
    EXPECT_EQ(t->cpuCopy, nullptr);
    EXPECT_EQ(ReadBack(t), pixels);

    // A read-only lock leaves the texture as it was, whatever is written into the copy.
    auto* readOnly = static_cast<std::uint8_t*>(Graphics::LockTextureAddress(t, true, true));
    // Overwrites the whole copy with a value that differs from the pattern, so an upload at the
    // unlock would be noticed by the read-back.
    std::memset(readOnly, 0xEE, pixels.size());
    Graphics::UnlockTextureAddress(t);
    EXPECT_EQ(ReadBack(t), pixels);

    // Unlocking a texture that is not locked changes nothing.
    Graphics::UnlockTextureAddress(t);
    EXPECT_EQ(ReadBack(t), pixels);
    Graphics::ReleaseTextureLater(t);
}

// Makes a palette PNG with libpng's simplified interface, from two colours, red and blue. The
// indexes alternate over the picture as a whole, not per row, so a 2 x 2 picture has red, blue in
// both rows.
DataGen::Bytes PalettePng(std::uint32_t width, std::uint32_t height) {
    png_image image;
    // libpng wants its opaque pointer null and the fields not set below zero.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 2;
    const std::uint8_t colourMap[6] = {255, 0, 0, 0, 0, 255};
    std::vector<std::uint8_t> indexes(width * height);
    for (std::size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = static_cast<std::uint8_t>(i % 2);
    png_alloc_size_t size = 0;
    // The first call has no buffer and only finds the size needed. The second writes the PNG and
    // sets size to the bytes written, to which the vector is then cut.
    png_image_write_to_memory(&image, nullptr, &size, 0, indexes.data(), 0, colourMap);
    DataGen::Bytes out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, indexes.data(), 0, colourMap);
    out.resize(size);
    return out;
}

TEST_F(GraphicsDeviceTest, ImagesDecodeFromRawPngAndLz77Bodies) {
    using DataGen::ImageDescriptor;
    // Both pictures are 4 x 2 pixels: 32 bytes as RGBA, 8 bytes as grey.
    const auto rgba = Pattern(4 * 2 * 4);
    const auto grey = Pattern(4 * 2, 9);

    {
        SCOPED_TRACE("raw");
        const auto image = ImageDescriptor(FormatFlag::Rgba8, 4, 2, rgba);
        TextureHandle* t = Graphics::CreateTextureFromImage(image.data(), image.size());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(ReadBack(t), rgba);
        Graphics::ReleaseTextureLater(t);
    }
    {
        SCOPED_TRACE("PNG, RGBA");
        const auto image =
            ImageDescriptor(FormatFlag::Rgba8 | FormatFlag::Png, 4, 2, DataGen::EncodePng(rgba, 4, 2, true));
        TextureHandle* t = Graphics::CreateTextureFromImage(image.data(), image.size());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(ReadBack(t), rgba);
        Graphics::ReleaseTextureLater(t);
    }
    {
        SCOPED_TRACE("PNG, plain grey: one byte per pixel");
        const auto image =
            ImageDescriptor(FormatFlag::R8 | FormatFlag::Png, 4, 2, DataGen::EncodePng(grey, 4, 2, false));
        TextureHandle* t = Graphics::CreateTextureFromImage(image.data(), image.size());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(ReadBack(t), grey);
        Graphics::ReleaseTextureLater(t);
    }
    {
        SCOPED_TRACE("PNG, palette: four bytes per pixel, opaque");
        const auto image = ImageDescriptor(FormatFlag::Rgba8 | FormatFlag::Png, 2, 2, PalettePng(2, 2));
        TextureHandle* t = Graphics::CreateTextureFromImage(image.data(), image.size());
        ASSERT_NE(t, nullptr);
        // The indexes 0, 1, 0, 1 pick red and blue from the palette. The palette holds no alpha,
        // so the decoder has to fill in 255 for each pixel.
        const std::vector<std::uint8_t> expected = {255, 0, 0, 255, 0, 0, 255, 255,
                                                    255, 0, 0, 255, 0, 0, 255, 255};
        EXPECT_EQ(ReadBack(t), expected);
        Graphics::ReleaseTextureLater(t);
    }
    {
        SCOPED_TRACE("LZ77");
        // The flags and size given below are the same as in the raw case, so it is the body itself
        // that tells the loader to decompress.
        auto [block, size] = Utility::CompressLZ77ToBuffer(rgba.data(), rgba.size());
        const auto* b = static_cast<const std::uint8_t*>(block.get());
        const auto image = ImageDescriptor(FormatFlag::Rgba8, 4, 2, DataGen::Bytes(b, b + size));
        TextureHandle* t = Graphics::CreateTextureFromImage(image.data(), image.size());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(ReadBack(t), rgba);
        Graphics::ReleaseTextureLater(t);
    }
}

// A loader thread decodes the picture; the game thread's texture takes those pixels as they are,
// while the set is in use, and decodes nothing itself.
TEST_F(GraphicsDeviceTest, PicturesDecodedAheadOnAnotherThreadAreTakenAsTheyAre) {
    using DataGen::ImageDescriptor;
    const auto rgba = Pattern(4 * 2 * 4, 5);
    // Not const, because the test zeroes it later from byte 49 on. What stays is 16 bytes of image
    // head, 8 of PNG signature and 25 of the IHDR chunk, so the sizes still read correctly and
    // only the pixel data is bad.
    auto image = ImageDescriptor(FormatFlag::Rgba8 | FormatFlag::Png, 4, 2, DataGen::EncodePng(rgba, 4, 2, true));
    const auto raw = ImageDescriptor(FormatFlag::Rgba8, 4, 2, rgba);
    Utility::DecodedImages pictures;
    // Each flag starts at the opposite of what is expected, so a result that was never stored
    // fails the check.
    bool added = false, rawAdded = true;
    std::thread loader([&] {
        added = pictures.Add(image.data(), image.size());
        rawAdded = pictures.Add(raw.data(), raw.size());
    });
    // The join comes before the checks: it makes the loader's writes to the two flags and to the
    // set visible here.
    loader.join();
    EXPECT_TRUE(added);
    EXPECT_FALSE(rawAdded) << "only PNG pictures are decoded ahead";
    ASSERT_EQ(pictures.Size(), 1u);

    // The PNG's pixel data damaged after the decode (head and size chunk kept): decoded here it is
    // refused; from the set it gives the pixels decoded before.
    for (std::size_t i = 16 + 33; i < image.size(); ++i)
        image[i] = 0;
    std::string error;
    EXPECT_EQ(Graphics::CreateTextureFromImage(image.data(), image.size(), &error), nullptr);
    {
        // The set is not passed to CreateTextureFromImage. It is found only while this object
        // lives, so the inner braces decide where its use ends. The set is declared outside them
        // and therefore outlives it.
        const Utility::DecodedImages::Use use(&pictures);
        TextureHandle* t = Graphics::CreateTextureFromImage(image.data(), image.size());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(ReadBack(t), rgba);
        Graphics::ReleaseTextureLater(t);
    }
    EXPECT_EQ(Graphics::CreateTextureFromImage(image.data(), image.size(), &error), nullptr)
        << "the set is out of use once its scope ends";
}

TEST_F(GraphicsDeviceTest, DamagedImagesAreRefused) {
    using DataGen::ImageDescriptor;
    const auto rgba = Pattern(4 * 4 * 4);
    const auto png = DataGen::EncodePng(Pattern(2 * 2 * 4), 2, 2, true);
    auto pngPastEnd = ImageDescriptor(FormatFlag::Rgba8 | FormatFlag::Png, 2, 2, png);
    // Bytes 8 to 11 of the image head hold the length of the PNG. Raised by 100, it points past
    // the end of the buffer, while the PNG data itself stays intact.
    const std::uint32_t tooLong = static_cast<std::uint32_t>(png.size() + 100);
    std::memcpy(&pngPastEnd[8], &tooLong, 4);
    // Data that begins "LZ77" but is flagged PNG is decoded as PNG, and is no PNG.
    const DataGen::Bytes lz77Text = {'L', 'Z', '7', '7', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* name;
        DataGen::Bytes image;
    };
    // The inputs are close to valid ones, so each aims at one check. The cut raw image has 63 of
    // its 64 bytes, the 65535-pixel row carries all its data and is merely too wide, and the 16
    // bytes under the 8-bit size code would do for 4 x 4 pixels of one byte, where RGBA needs 64.
    const Case cases[] = {
        {"shorter than the head", DataGen::Bytes(10, 0)},
        {"raw pixels cut short",
         ImageDescriptor(FormatFlag::Rgba8, 4, 4, DataGen::Bytes(rgba.begin(), rgba.end() - 1))},
        {"PNG size past the end", pngPastEnd},
        {"PNG of another size", ImageDescriptor(FormatFlag::Rgba8 | FormatFlag::Png, 4, 4, png)},
        {"PNG bytes that are no PNG", ImageDescriptor(FormatFlag::Rgba8 | FormatFlag::Png, 2, 2, lz77Text)},
        // A 32-byte file whose size code 0 claims no pixels for 16384 x 16384 x 15 layers of RGBA.
        {"tiny image of a huge size", ImageDescriptor(0x00FF000000004000ull, 16384, 16384, DataGen::Bytes(16, 1))},
        {"size code of 8-bit pixels on RGBA",
         ImageDescriptor(0x0210000000004000ull, 4, 4, DataGen::Bytes(rgba.begin(), rgba.begin() + 16))},
        {"grey PNG for RGBA pixels",
         ImageDescriptor(FormatFlag::Rgba8 | FormatFlag::Png, 4, 2, DataGen::EncodePng(Pattern(8), 4, 2, false))},
        {"no format", ImageDescriptor(0x0810000000000004ull, 4, 4, rgba)},
        {"no pixels", ImageDescriptor(FormatFlag::Rgba8, 0, 4, rgba)},
        {"wider than the device", ImageDescriptor(FormatFlag::Rgba8, 65535, 1, Pattern(65535 * 4))},
        {"LZ77 block shorter than the pixels", [&] {
             // Compresses only the first 32 of the 64 bytes. The block itself is sound, but
             // unpacks to half of what 4 x 4 RGBA needs.
             auto [block, size] = Utility::CompressLZ77ToBuffer(rgba.data(), rgba.size() / 2);
             const auto* b = static_cast<const std::uint8_t*>(block.get());
             return ImageDescriptor(FormatFlag::Rgba8, 4, 4, DataGen::Bytes(b, b + size));
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        TextureHandle* t = Graphics::CreateTextureFromImage(c.image.data(), c.image.size(), &why);
        EXPECT_EQ(t, nullptr);
        // A texture made against expectation is still handed back, so a failing case does not
        // leave it on the shared device for the rest of the suite.
        if (t) Graphics::ReleaseTextureLater(t);
        // A refusal must come with a reason: null alone does not pass.
        EXPECT_FALSE(why.empty());
    }
}

TEST_F(GraphicsDeviceTest, ReleasedObjectsDieAtTheEndOfTheFollowingFrame) {
    Graphics::EndFrame(); // what earlier tests handed over is gone after two frame ends
    Graphics::EndFrame();
    TextureHandle* t = Graphics::CreateTexture(2, 2, nullptr, FormatFlag::Rgba8);
    BufferHandle* b = Graphics::CreateBuffer(0, 4);
    Graphics::EndFrame();
    // The counts are taken with both new objects alive, so their deaths show as exactly one less
    // each. Earlier releases have already been flushed and cannot lower the numbers in between.
    const std::size_t textures = Device().LiveTextureCount();
    const std::size_t buffers = Device().LiveBufferCount();

    Graphics::ReleaseTextureLater(t);
    Graphics::ReleaseBufferLater(b);
    Graphics::EndFrame(); // end of the frame they were handed over in: still alive
    EXPECT_EQ(Device().LiveTextureCount(), textures);
    EXPECT_EQ(Device().LiveBufferCount(), buffers);
    Graphics::EndFrame();
    EXPECT_EQ(Device().LiveTextureCount(), textures - 1);
    EXPECT_EQ(Device().LiveBufferCount(), buffers - 1);
}

TEST_F(GraphicsDeviceTest, ReleasingBoundTargetsUnbindsThem) {
    TextureHandle* screenDepth = Graphics::GetDepthBuffer();
    TextureHandle* target = Graphics::CreateRenderTarget(16, 16, FormatFlag::Rgba8);
    TextureHandle* depth = Graphics::GetObject()->CreateDepthBuffer(16, 16);
    // Slot 1 is used so that the screen target in slot 0 stays bound, which is checked at the end.
    Graphics::SetRenderTarget(1, target);
    Graphics::SetDepthBuffer(depth);
    Graphics::ReleaseRenderTargetLater(target);
    Graphics::ReleaseDepthBufferLater(depth);
    Graphics::EndFrame();
    // A release does not unbind at once: the target lives through this frame end and keeps its
    // slot. Only its destruction at the next frame end empties the slot.
    EXPECT_EQ(Graphics::GetRenderTarget(1), target);
    Graphics::EndFrame();
    EXPECT_EQ(Graphics::GetRenderTarget(1), nullptr);
    EXPECT_EQ(Graphics::GetDepthBuffer(), screenDepth); // the screen depth buffer takes its place
    EXPECT_EQ(Graphics::GetRenderTarget(0), Graphics::GetScreenRenderTarget());

    // Binding null means the screen target, all ones means none.
    Graphics::SetRenderTarget(2, nullptr);
    EXPECT_EQ(Graphics::GetRenderTarget(2), Graphics::GetScreenRenderTarget());
    Graphics::SetRenderTarget(2, Graphics::None());
    EXPECT_EQ(Graphics::GetRenderTarget(2), nullptr);
    Graphics::SetRenderTarget(1, Graphics::None());
}

TEST_F(GraphicsDeviceTest, ClearFillsTargetsOfEveryKind) {
    // One Clear has to fill three kinds of target together. OpenGL clears normalised, unsigned and
    // signed integer targets through different calls, so a single float clear would not do for all
    // three.
    TextureHandle* unorm = Graphics::CreateRenderTarget(2, 2, FormatFlag::Rgba8);
    TextureHandle* uint = Graphics::CreateRenderTarget(2, 2, FormatFlag::Palette);
    TextureHandle* sint = Graphics::CreateRenderTarget(2, 2, FormatFlag::Rgba8 | FormatFlag::Signed);
    Graphics::SetRenderTarget(0, unorm);
    Graphics::SetRenderTarget(1, uint);
    Graphics::SetRenderTarget(2, sint);
    Graphics::SetScissor(0, 0, 1, 1, false); // a clear ignores the scissor rectangle
    Graphics::Clear(Graphics::ClearColor, 0x7F40201Fu, 1.0f, 0);
    // The lowest byte of the clear colour lands in the first byte of the pixel. No byte exceeds
    // 0x7F, the largest signed 8-bit value, so the same list also fits the signed target.
    const std::vector<std::uint8_t> expected = {0x1F, 0x20, 0x40, 0x7F};
    for (TextureHandle* t : {unorm, uint, sint}) {
        const auto pixels = Graphics::ReadPixels(t);
        ASSERT_EQ(pixels.size(), 16u);
        // Looks at the last of the four pixels, which lies outside the 1 x 1 scissor rectangle.
        // The first pixel would match even if the clear kept to the rectangle.
        EXPECT_EQ(std::vector<std::uint8_t>(pixels.end() - 4, pixels.end()), expected);
    }
    // Slot 0 goes back to the screen target and the others to none before the release, so the next
    // test does not find these targets bound.
    Graphics::SetRenderTarget(0, nullptr);
    Graphics::SetRenderTarget(1, Graphics::None());
    Graphics::SetRenderTarget(2, Graphics::None());
    for (TextureHandle* t : {unorm, uint, sint})
        Graphics::ReleaseRenderTargetLater(t);
}

TEST_F(GraphicsDeviceTest, ResizeScreenReplacesTheScreenTargetEvenAtTheSameSize) {
    // Two frame ends destroy what earlier tests released. Otherwise those objects would die during
    // this test and upset the count compared at the end.
    Graphics::EndFrame();
    Graphics::EndFrame();
    TextureHandle* old = Graphics::GetScreenRenderTarget();
    const std::size_t textures = Device().LiveTextureCount();
    Graphics::ResizeScreen(1280, 720);
    TextureHandle* replacement = Graphics::GetScreenRenderTarget();
    EXPECT_NE(replacement, old);
    EXPECT_EQ(Graphics::GetTextureWidth(replacement), 1280u);
    // Slot 0 may still refer to the old screen target; null binds the current one.
    Graphics::SetRenderTarget(0, nullptr);
    Graphics::SetDepthBuffer(nullptr);
    Graphics::EndFrame();
    Graphics::EndFrame();
    EXPECT_EQ(Device().LiveTextureCount(), textures); // two new, two old gone
}

TEST_F(GraphicsDeviceTest, LoaderThreadsPrepareWhatTheGameThreadMakes) {
    const auto pixels = Pattern(8 * 2 * 4, 3);
    TextureHandle* t = nullptr;
    std::vector<std::uint8_t> seenByLoader;
    std::thread loader([&] {
        // Called away from the game thread, this makes no OpenGL object: t->texture is still 0
        // after the join. The pixels wait in the handle until the game thread first uses the
        // texture.
        t = Graphics::CreateTexture(8, 2, pixels.data(), FormatFlag::Rgba8);
        // Before the game thread has made it, a lock hands out the pixels the loader gave.
        auto* p = static_cast<std::uint8_t*>(Graphics::LockTextureAddress(t, true, true));
        seenByLoader.assign(p, p + pixels.size());
        Graphics::UnlockTextureAddress(t);
    });
    loader.join();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->texture, 0u);
    EXPECT_EQ(seenByLoader, pixels);
    EXPECT_EQ(Graphics::ReadPixels(t), pixels); // made on first use by the game thread

    // A loader's read-back of a texture on the device is served by the game thread's frame end.
    std::atomic<bool> done{false};
    // Filled by the reader thread, and therefore compared only after that thread has been joined.
    std::vector<std::uint8_t> readBack;
    std::thread reader([&] {
        // This call waits until the game thread ends a frame. Joining the reader before the loop
        // below has run would leave both threads waiting for each other.
        auto* p = static_cast<std::uint8_t*>(Graphics::LockTextureAddress(t, true, true));
        readBack.assign(p, p + pixels.size());
        Graphics::UnlockTextureAddress(t);
        done = true;
    });
    // Frames until the reader is served, however long a loaded machine keeps it from running.
    for (const auto until = std::chrono::steady_clock::now() + TestSupport::kHangGuard;
         !done && std::chrono::steady_clock::now() < until;) {
        // Each turn gives the waiting read-back a chance to be served, and the short sleep lets
        // the reader run. The loop stops at the time limit too, so a read-back that is never
        // served does not keep it going.
        Graphics::EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(done) << "the read-back was not served";
    reader.join();
    EXPECT_EQ(readBack, pixels);
    Graphics::ReleaseTextureLater(t);
}

TEST_F(GraphicsDeviceTest, FullscreenSwitchFitsThePictureToTheMonitor) {
    namespace Shell = Platform::GraphicsShell;
    // Static because the hooks below are lambdas without captures and can reach only variables of
    // static storage.
    static int resizedW = 0, resizedH = 0, afterResize = 0;
    Shell::IsFullscreen = [] { return true; };
    Shell::ResizeWindow = [](std::uint32_t w, std::uint32_t h) {
        resizedW = static_cast<int>(w);
        resizedH = static_cast<int>(h);
    };
    Shell::AfterResize = [] { ++afterResize; };
    Graphics::RequestFullscreenSwitch();
    EXPECT_TRUE(Graphics::IsFullscreenSwitchPending());
    // The request only sets a mark; the switch itself happens here, at the frame end.
    Graphics::EndFrame();
    EXPECT_FALSE(Graphics::IsFullscreenSwitchPending());

    // The largest 16:9 rectangle inside the monitor, for the fullscreen window size 1280 x 720.
    Graphics::Rect monitor;
    ASSERT_TRUE(Graphics::GetMonitorRect(&monitor));
    const double mw = monitor.right - monitor.left, mh = monitor.bottom - monitor.top;
    double scale = mw / 1280.0;
    // The width is tried first, and the height decides if the picture would be too tall. A 2560 x
    // 1080 monitor gives scale 2 and a height of 1440, which does not fit, so the scale becomes
    // 1.5 and the picture 1920 x 1080. On 1024 x 768 the scale stays 0.8, for 1024 x 576.
    if (mh < std::trunc(720.0 * scale)) scale = mh / 720.0;
    int imageW = 0, imageH = 0;
    Graphics::GetFullscreenImageSize(&imageW, &imageH);
    EXPECT_EQ(imageW, static_cast<int>(std::trunc(1280.0 * scale)));
    EXPECT_EQ(imageH, static_cast<int>(std::trunc(720.0 * scale)));
    // The window hook receives the fullscreen window size, not the scaled picture size worked out
    // above.
    EXPECT_EQ(resizedW, 1280);
    EXPECT_EQ(resizedH, 720);
    EXPECT_EQ(afterResize, 1);

    // The hooks are global and would outlive this test. With IsFullscreen null, the next switch
    // also leads back to the window.
    Shell::IsFullscreen = nullptr;
    Shell::ResizeWindow = nullptr;
    Shell::AfterResize = nullptr;
    Graphics::RequestFullscreenSwitch();
    Graphics::RequestResize();
    Graphics::EndFrame();
    int windowW = 0, windowH = 0;
    Graphics::GetWindowSize(&windowW, &windowH);
    EXPECT_EQ(windowW, 1280); // back in the window: the window size is its client size
    EXPECT_EQ(windowH, 720);
}

// Not built on the shared fixture: each parameter pair needs a device whose window has that size.
class LetterboxTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LetterboxTest, TheFrameEndScalesThePictureIntoTheWindow) {
    const auto [windowWidth, windowHeight] = GetParam();
    TestSupport::GraphicsDevice device(windowWidth, windowHeight);
    Graphics::SetRenderTarget(0, nullptr);
    // White, so that the picture stands out from the black bars around it.
    Graphics::Clear(Graphics::ClearColor, 0xFFFFFFFFu, 1.0f, 0);
    std::vector<std::uint8_t> picture;
    Graphics::Size size;
    // Only registers the two variables; the next EndFrame fills them, so they have to live until
    // then.
    Graphics::CaptureNextPresent(&picture, &size);
    Graphics::EndFrame();
    ASSERT_EQ(size.width, static_cast<std::uint32_t>(windowWidth));
    ASSERT_EQ(size.height, static_cast<std::uint32_t>(windowHeight));

    // The fitted 16:9 rectangle: full width when the window is at least as tall as 16:9.
    const float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
    // At 720 x 720 the ratio is 1, so the picture is 720 x 405 with 157 rows above it. At 1000 x
    // 400 the ratio is 0.4, so it is 711 x 400 with 144 columns to the left. 640 x 360 is exactly
    // 0.5625 and fills the window.
    const int fittedW = h / w >= 0.5625f ? windowWidth : static_cast<int>(h * 1.7777778f);
    const int fittedH = h / w >= 0.5625f ? static_cast<int>(w * 0.5625f) : windowHeight;
    const int left = (windowWidth - fittedW) / 2, top = (windowHeight - fittedH) / 2;
    const auto at = [&](int x, int y) { return ::TestSupport::PixelAt(picture, size.width, x, y); };
    EXPECT_EQ(at(windowWidth / 2, windowHeight / 2), 0xFFFFFFFFu);
    // The probes stay two pixels inside the corners, so rounding or filtering at the very edge
    // does not decide the result.
    EXPECT_EQ(at(left + 2, top + 2), 0xFFFFFFFFu);
    EXPECT_EQ(at(left + fittedW - 3, top + fittedH - 3), 0xFFFFFFFFu);
    // Bars are checked only where there are any: 640 x 360 has none, and top - 2 would lie outside
    // the picture. The mask drops the highest byte, so only the colour has to be black.
    if (top > 2) {
        EXPECT_EQ(at(windowWidth / 2, top - 2) & 0xFFFFFFu, 0u);
        EXPECT_EQ(at(windowWidth / 2, top + fittedH + 1) & 0xFFFFFFu, 0u);
    }
    if (left > 2) {
        EXPECT_EQ(at(left - 2, windowHeight / 2) & 0xFFFFFFu, 0u);
        EXPECT_EQ(at(left + fittedW + 1, windowHeight / 2) & 0xFFFFFFu, 0u);
    }
    int imageW = 0, imageH = 0;
    Graphics::GetWindowSize(&imageW, &imageH);
    // The window size includes the bars; the fitted size checked next is the picture alone.
    EXPECT_EQ(imageW, windowWidth);
    EXPECT_EQ(Graphics::GetObject()->FittedSize().width, static_cast<std::uint32_t>(fittedW));
    EXPECT_EQ(Graphics::GetObject()->FittedSize().height, static_cast<std::uint32_t>(fittedH));
}

// A square window (bars above and below), a wide one (bars left and right), exactly 16:9. (The
// offscreen surfaces of the tests end at the 1024 x 768 display, so the windows stay inside it.)
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest,
                         ::testing::Values(std::pair{720, 720}, std::pair{1000, 400}, std::pair{640, 360}));

TEST_F(GraphicsDeviceTest, WindowFitKeeps16By9) {
    struct Case {
        int clientW, clientH;
        std::uint32_t fittedW, fittedH;
    };
    // Fractions are cut off, not rounded: 1000 * 0.5625 = 562.5 gives 562.
    const Case cases[] = {
        {1000, 1000, 1000, 562}, // taller: full width, centred vertically
        {1280, 720, 1280, 720},  // exactly 16:9 counts as taller
        {2000, 720, 1280, 720},  // wider: full height
        {1920, 1200, 1920, 1080},
    };
    for (const Case& c : cases) {
        Graphics::FitWindow(c.clientW, c.clientH);
        EXPECT_EQ(Device().FittedSize().width, c.fittedW) << c.clientW << "x" << c.clientH;
        EXPECT_EQ(Device().FittedSize().height, c.fittedH) << c.clientW << "x" << c.clientH;
    }
    Graphics::FitWindow(0, 0); // a minimised window keeps the last fit
    EXPECT_EQ(Device().FittedSize().width, 1920u);
    // Also returns the shared device to its real 1280 x 720 fit after the made-up sizes above.
    Graphics::RequestResize();
    Graphics::EndFrame(); // the next frame end fits the real window again
    EXPECT_EQ(Device().FittedSize().width, 1280u);
}

// A context older than 4.5 serves only with both extensions; the device names those it lacks.
TEST(OpenGLContext, AContextOlderThan45NeedsDirectStateAccessAndClipControl) {
    const std::vector<std::string> both{"GL_ARB_direct_state_access", "GL_ARB_clip_control"};
    // The missing names come in a fixed order, joined by a comma and a space. From 4.5 on an empty
    // offer is enough, and an extension that is not needed, such as GL_ARB_texture_view, neither
    // helps nor appears in the answer.
    struct Case {
        int major, minor;
        std::vector<std::string> offered;
        std::string missing;
    } cases[] = {
        {4, 6, {}, ""},
        {4, 5, {}, ""},
        {4, 3, both, ""},
        {4, 4, {"GL_ARB_direct_state_access"}, "GL_ARB_clip_control"},
        {4, 3, {"GL_ARB_clip_control", "GL_ARB_texture_view"}, "GL_ARB_direct_state_access"},
        {4, 3, {}, "GL_ARB_direct_state_access, GL_ARB_clip_control"},
    };
    for (const Case& c : cases) {
        // Stands in for the query to the driver, so versions and extension lists can be tried
        // without a context of that kind.
        const auto has = [&c](const char* name) {
            return std::find(c.offered.begin(), c.offered.end(), name) != c.offered.end();
        };
        EXPECT_EQ(Kernel::GLHelpers::MissingExtensions(c.major, c.minor, has), c.missing)
            << c.major << "." << c.minor << " with " << c.offered.size() << " extensions";
    }
}

} // namespace GraphicsDeviceTestLocal
