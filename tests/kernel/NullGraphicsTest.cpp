// The null graphics device against the renderer: both make, measure and keep resources alike and
// count the same calls; the null one needs no window, no video and no OpenGL.
#include "kernel/graphics/CGraphics.h"
#include "kernel/graphics/DecodedImages.h"
#include "kernel/graphics/Graphics.h"
#include "support/GraphicsDevice.h"

#include "datagen/ChunkWriter.h"

#include "kernel/file/LZ77.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace NullGraphicsTestLocal {

using namespace Kernel;
using TestSupport::Device;

// Each test runs its whole body once per entry with the same expected values, so a difference
// between the devices fails under the trace name of the one that deviates.
constexpr Device kDevices[] = {Device::Real, Device::Null};

const char* NameOf(Device device) {
    return device == Device::Real ? "renderer" : "null device";
}

// Byte i is seed + 7 * i modulo 256, so seed 1 gives 1, 8, 15, 22. As 7 is odd, no value repeats
// within 256 bytes, and shifted or swapped pixels show. Two patterns with different seeds below
// 256 differ at every byte.
std::vector<std::uint8_t> Pattern(std::size_t bytes, std::uint8_t seed = 1) {
    std::vector<std::uint8_t> out(bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(seed + i * 7);
    return out;
}

// Returns the bytes of all mip levels, one after the other. The lock is read-only with read-back,
// and the bytes are copied out before the unlock because the locked memory is gone after it. The
// handle must not be null.
std::vector<std::uint8_t> ReadBack(TextureHandle* t) {
    const std::uint64_t bytes = TextureBytes(t->sizeCode, t->width, t->height, t->mipLevels);
    auto* p = static_cast<std::uint8_t*>(Graphics::LockTextureAddress(t, true, true));
    std::vector<std::uint8_t> out(p, p + bytes);
    Graphics::UnlockTextureAddress(t);
    return out;
}

TEST(GraphicsDevices, TexturesKeepTheirMeasuresAndPixelsOnBothDevices) {
    struct Case {
        const char* name;
        std::uint64_t flags;
        std::uint32_t width, height;
        std::uint32_t levels; // as kept: the halving allows no more
    };
    // The 5-pixel R8 row is not a multiple of four bytes, so a row alignment of 4, which is
    // OpenGL's default, would shift the later rows. A 4x4 texture halves to 2x2 and 1x1, so three
    // levels are the most it can keep, even when fifteen are asked for.
    const Case cases[] = {
        {"RGBA8", FormatFlag::Rgba8, 4, 3, 1},
        {"R8 odd width", FormatFlag::R8, 5, 3, 1},
        {"BC1", 0x0110000000000001ull, 4, 4, 1},
        {"RGBA8 three mip levels", 0x0830000000004000ull, 4, 4, 3},
        {"RGBA8 fifteen mip levels asked, three fit", 0x08F0000000004000ull, 4, 4, 3},
    };
    for (Device device : kDevices) {
        SCOPED_TRACE(NameOf(device));
        TestSupport::GraphicsDevice scope(device);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The size is worked out from the levels kept, not the levels asked for. Three RGBA8
            // levels from 4x4 take 64 + 16 + 4 = 84 bytes, and the read-back below must match all
            // of them.
            const auto pixels =
                Pattern(TextureBytes(SizeCodeFromFlags(c.flags), c.width, c.height, c.levels));
            TextureHandle* t = Graphics::CreateTexture(c.width, c.height, pixels.data(), c.flags);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->format, FormatFromFlags(c.flags));
            EXPECT_EQ(Graphics::GetTextureWidth(t), c.width);
            EXPECT_EQ(Graphics::GetTextureHeight(t), c.height);
            EXPECT_EQ(t->mipLevels, c.levels);
            EXPECT_EQ(ReadBack(t), pixels);
            Graphics::ReleaseTextureLater(t);
        }
        // Sizes past the largest are clamped; an unknown format or an empty size is refused.
        TextureHandle* wide = Graphics::CreateTexture(100000, 2, nullptr, FormatFlag::R8);
        // Checked as an upper bound rather than an exact width, which leaves room for a device
        // whose own limit is lower.
        ASSERT_NE(wide, nullptr);
        EXPECT_LE(wide->width, 16384u);
        EXPECT_EQ(Graphics::CreateTexture(4, 4, nullptr, 0x0810000000000200ull), nullptr);
        EXPECT_EQ(Graphics::CreateTexture(0, 4, nullptr, FormatFlag::Rgba8), nullptr);
        Graphics::ReleaseTextureLater(wide);

        // Writes through a lock stay, writes into a read-only lock do not; the copy lives only while
        // locked. A copy takes the source's pixels.
        const auto first = Pattern(4 * 4 * 4, 5);
        TextureHandle* t = Graphics::CreateTexture(4, 4, nullptr, FormatFlag::Rgba8);
        // Neither read-only nor read back: the copy below overwrites all 64 bytes, so the old
        // pixels are not needed.
        auto* writable = static_cast<std::uint8_t*>(Graphics::LockTextureAddress(t, false, false));
        std::memcpy(writable, first.data(), first.size());
        Graphics::UnlockTextureAddress(t);
        EXPECT_EQ(t->cpuCopy, nullptr);
        auto* readOnly = static_cast<std::uint8_t*>(Graphics::LockTextureAddress(t, true, true));
        // Scribbles over the read-only copy. If the unlock wrote it back, the next read would give
        // 0xEE instead of the first pattern.
        std::memset(readOnly, 0xEE, first.size());
        Graphics::UnlockTextureAddress(t);
        EXPECT_EQ(ReadBack(t), first);
        EXPECT_EQ(Graphics::ReadPixels(t), first);
        // One byte longer than the 64-byte texture and filled with a marker, so that a refused
        // read which had already written part of its output would be noticed.
        std::vector<std::uint8_t> into(first.size() + 1, 0xAB);
        EXPECT_FALSE(Graphics::ReadPixelsInto(t, into.data(), into.size()))
            << "more bytes than the texture holds";
        EXPECT_EQ(into, std::vector<std::uint8_t>(first.size() + 1, 0xAB));
        EXPECT_TRUE(Graphics::ReadPixelsInto(t, into.data(), first.size()));
        EXPECT_EQ(std::vector<std::uint8_t>(into.begin(), into.end() - 1), first);
        TextureHandle* copy = Graphics::CreateTexture(4, 4, nullptr, FormatFlag::Rgba8);
        Graphics::CopyTexture(copy, t);
        EXPECT_EQ(ReadBack(copy), first);
        // A lock without read-back hands out zeros, whatever an earlier lock of another texture
        // left in its copy.
        TextureHandle* smaller =
            Graphics::CreateTexture(2, 2, Pattern(2 * 2 * 4, 9).data(), FormatFlag::Rgba8);
        // The pixels of this texture start at 9 and rise by 7 to 114, so none of them is zero. An
        // all-zero block therefore comes neither from the texture itself nor from the larger locks
        // before it.
        const auto* blank =
            static_cast<const std::uint8_t*>(Graphics::LockTextureAddress(smaller, true, false));
        EXPECT_EQ(std::vector<std::uint8_t>(blank, blank + 2 * 2 * 4),
                  std::vector<std::uint8_t>(2 * 2 * 4, 0));
        Graphics::UnlockTextureAddress(smaller);
        Graphics::ReleaseTextureLater(t);
        Graphics::ReleaseTextureLater(copy);
        Graphics::ReleaseTextureLater(smaller);
    }
}

TEST(GraphicsDevices, ImagesDecodeAndDamagedOnesAreRefusedOnBothDevices) {
    using DataGen::ImageDescriptor;
    const auto rgba = Pattern(4 * 2 * 4);
    // `block` owns the compressed bytes and `lz77` only points into them; the image built below
    // takes its own copy.
    auto [block, size] = Utility::CompressLZ77ToBuffer(rgba.data(), rgba.size());
    const auto* lz77 = static_cast<const std::uint8_t*>(block.get());
    // The good images carry the same 32 bytes in three packings, so one comparison serves them
    // all. Each damaged one breaks a single rule: 10 bytes are too few for the head, 31 raw bytes
    // are one short of 4 * 2 * 4, and a 4x2 PNG sits under a head that says 2x2.
    const struct {
        const char* name;
        DataGen::Bytes image;
    } good[] =
        {
            {"raw", ImageDescriptor(FormatFlag::Rgba8, 4, 2, rgba)},
            {"PNG", ImageDescriptor(FormatFlag::Rgba8 | FormatFlag::Png, 4, 2,
                                    DataGen::EncodePng(rgba, 4, 2, true))},
            {"LZ77", ImageDescriptor(FormatFlag::Rgba8, 4, 2, DataGen::Bytes(lz77, lz77 + size))},
        },
      damaged[] = {
          {"shorter than the head", DataGen::Bytes(10, 0)},
          {"raw pixels cut short",
           ImageDescriptor(FormatFlag::Rgba8, 4, 2, DataGen::Bytes(rgba.begin(), rgba.end() - 1))},
          {"PNG of another size",
           ImageDescriptor(FormatFlag::Rgba8 | FormatFlag::Png, 2, 2, DataGen::EncodePng(rgba, 4, 2, true))},
      };
    for (Device device : kDevices) {
        SCOPED_TRACE(NameOf(device));
        TestSupport::GraphicsDevice scope(device);
        for (const auto& c : good) {
            SCOPED_TRACE(c.name);
            TextureHandle* t = Graphics::CreateTextureFromImage(c.image.data(), c.image.size());
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(ReadBack(t), rgba);
            Graphics::ReleaseTextureLater(t);
        }
        for (const auto& c : damaged) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(Graphics::CreateTextureFromImage(c.image.data(), c.image.size()), nullptr);
        }
    }
}

// Textures made from one picture a loader prepared, decoded from PNG or kept by a share of the
// file's uncompressed bytes (the null device holds either without a copy): a write to one, or a copy
// into it, reaches neither the others nor the picture; a share is taken only of uncompressed pixels.
TEST(GraphicsDevices, TexturesOfOnePreparedPictureKeepTheirPixelsApartOnBothDevices) {
    using DataGen::ImageDescriptor;
    const auto rgba = Pattern(4 * 2 * 4, 3);
    // Seeds 3 and 9 make the two pictures differ at every byte, so even a partial copy between
    // textures would show.
    const auto other = Pattern(4 * 2 * 4, 9);
    const auto png =
        ImageDescriptor(FormatFlag::Rgba8 | FormatFlag::Png, 4, 2, DataGen::EncodePng(rgba, 4, 2, true));
    const auto raw = std::make_shared<const DataGen::Bytes>(ImageDescriptor(FormatFlag::Rgba8, 4, 2, rgba));
    auto [block, size] = Utility::CompressLZ77ToBuffer(rgba.data(), rgba.size());
    const auto* lz77 = static_cast<const std::uint8_t*>(block.get());
    // Held by a shared pointer so that the refusal below can only come from the compression, not
    // from a missing owner.
    const auto packed = std::make_shared<const DataGen::Bytes>(
        ImageDescriptor(FormatFlag::Rgba8, 4, 2, DataGen::Bytes(lz77, lz77 + size)));
    {
        // Each call fails for one reason alone, and the size of 0 afterwards shows that a refused
        // picture leaves no entry behind.
        Utility::DecodedImages refused;
        EXPECT_FALSE(refused.AddShared(png.data(), png.size(), raw)) << "a PNG picture";
        EXPECT_FALSE(refused.AddShared(packed->data(), packed->size(), packed)) << "an LZ77 block";
        EXPECT_FALSE(refused.AddShared(raw->data(), raw->size(), nullptr)) << "no owner";
        EXPECT_EQ(refused.Size(), 0u);
    }
    const struct {
        const char* name;
        const DataGen::Bytes& image;
        bool shared;
    } cases[] = {{"decoded PNG", png, false}, {"shared uncompressed pixels", *raw, true}};
    for (Device device : kDevices) {
        SCOPED_TRACE(NameOf(device));
        TestSupport::GraphicsDevice scope(device);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const DataGen::Bytes& image = c.image;
            Utility::DecodedImages pictures;
            ASSERT_TRUE(c.shared ? pictures.AddShared(image.data(), image.size(), raw)
                                 : pictures.Add(image.data(), image.size()));
            // Declared after `pictures`, so it is destroyed first and never refers to a set that
            // is already gone.
            const Utility::DecodedImages::Use use(&pictures);
            // Three textures from one picture, each with its own part: one is written through a
            // lock, one is copied into, and one is left alone to show whether either change leaks.
            TextureHandle* written = Graphics::CreateTextureFromImage(image.data(), image.size());
            TextureHandle* copiedInto = Graphics::CreateTextureFromImage(image.data(), image.size());
            TextureHandle* kept = Graphics::CreateTextureFromImage(image.data(), image.size());
            TextureHandle* source = Graphics::CreateTexture(4, 2, other.data(), FormatFlag::Rgba8);
            ASSERT_TRUE(written && copiedInto && kept && source);
            EXPECT_EQ(Graphics::ReadPixels(kept), rgba);

            // Writable, but with read-back, because only the first byte is changed and the other
            // 31 must survive the unlock.
            auto* p = static_cast<std::uint8_t*>(Graphics::LockTextureAddress(written, false, true));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(std::vector<std::uint8_t>(p, p + rgba.size()), rgba) << "read back before the write";
            // Flipping all bits always changes the byte; here 3 becomes 252.
            p[0] ^= 0xFF;
            Graphics::UnlockTextureAddress(written);
            Graphics::CopyTexture(copiedInto, source);

            std::vector<std::uint8_t> changed = rgba;
            changed[0] ^= 0xFF;
            // All reads come after both the write and the copy, so a change that reached a
            // neighbour by either path is seen.
            EXPECT_EQ(Graphics::ReadPixels(written), changed);
            EXPECT_EQ(Graphics::ReadPixels(copiedInto), other);
            EXPECT_EQ(Graphics::ReadPixels(kept), rgba);
            if (c.shared) {
                const std::shared_ptr<const std::uint8_t> pixels =
                    pictures.FindShared(image.data(), image.size());
                // Compares addresses, not just contents: the shared pixels must be the caller's
                // own bytes, 16 past the start of the image, which shows that no copy was made.
                ASSERT_EQ(pixels.get(), image.data() + 16);
                EXPECT_EQ(std::vector<std::uint8_t>(pixels.get(), pixels.get() + rgba.size()), rgba);
            } else {
                // The decoded picture must still hold the original pixels after textures made from
                // it were changed.
                const Utility::CDecodePNG* picture = pictures.Find(image.data(), image.size());
                ASSERT_NE(picture, nullptr);
                EXPECT_EQ(std::vector<std::uint8_t>(picture->GetPixels(), picture->GetPixels() + rgba.size()),
                          rgba);
            }
            for (TextureHandle* t : {written, copiedInto, kept, source})
                Graphics::ReleaseTextureLater(t);
        }
    }
}

// Counts a draw only if its block carries the 7 set through SetRenderState, so a callback that
// runs with another block leaves the count at 0. `calls` is the pointer given to SetDrawCallback
// and must point to an int.
void CountCall(void* calls, const Graphics::CallbackBlock* block) {
    if (block->value1 == 7) ++*static_cast<int*>(calls);
}

TEST(GraphicsDevices, CallsAreCountedAndFrameEndsReleaseAndConvertAlike) {
    for (Device device : kDevices) {
        SCOPED_TRACE(NameOf(device));
        TestSupport::GraphicsDevice scope(device);
        // Makes sure the scope really installed the device asked for; otherwise both passes could
        // test the same one and still agree.
        EXPECT_EQ(Graphics::GetDeviceKind(),
                  device == Device::Null ? Graphics::DeviceKind::Null : Graphics::DeviceKind::OpenGL);
        // The counters need not start at zero, so the end of the test compares differences against
        // this reading.
        const Graphics::DeviceCounters before = Graphics::GetCounters();

        // Buffers keep what is written into them; a draw consumes its streams and indices and
        // hands the callback block to the draw callback.
        BufferHandle* vertices = Graphics::CreateBuffer(0, 4);
        BufferHandle* indices = Graphics::CreateBuffer(4, 6);
        ASSERT_TRUE(vertices && indices);
        EXPECT_EQ(Graphics::CreateBuffer(9, 4), nullptr);
        // Fills 4 elements of 36 bytes, 144 bytes in all. The second lock must show them again,
        // which proves that they outlast the unlock.
        const auto bytes = Pattern(4 * 36, 3);
        std::memcpy(Graphics::LockBufferAddress(vertices), bytes.data(), bytes.size());
        Graphics::UnlockBufferAddress(vertices);
        EXPECT_EQ(std::memcmp(Graphics::LockBufferAddress(vertices), bytes.data(), bytes.size()), 0);
        Graphics::UnlockBufferAddress(vertices);
        int calls = 0;
        Graphics::SetDrawCallback(&CountCall, &calls);
        Graphics::SetRenderState(3, 1, 7, 0);
        Graphics::SetVertexBuffer(vertices);
        // The same call binds the indices too. The first argument of CreateBuffer, 0 or 4, is also
        // the slot asked for after the draw, when both must be empty again.
        Graphics::SetVertexBuffer(indices);
        Graphics::DrawPrimitive(3, 2);
        // `calls` is a local variable, so the callback is removed before the pointer to it can
        // dangle.
        Graphics::SetDrawCallback(nullptr, nullptr);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Graphics::GetBuffer(0), nullptr);
        EXPECT_EQ(Graphics::GetBuffer(4), nullptr);
        Graphics::Clear(Graphics::ClearColor, 0, 1.0f, 0);

        // A conversion pass counts as done at the frame end unless cancelled before it.
        TextureHandle* target = Graphics::CreateRenderTarget(8, 8, FormatFlag::Rgba8);
        TextureHandle* planes[3] = {Graphics::CreateTexture(8, 8, nullptr, FormatFlag::R8),
                                    Graphics::CreateTexture(4, 4, nullptr, FormatFlag::R8),
                                    Graphics::CreateTexture(4, 4, nullptr, FormatFlag::R8)};
        TextureHandle* other = Graphics::CreateRenderTarget(8, 8, FormatFlag::Rgba8);
        std::uint32_t done = 0, cancelled = 0;
        // The device keeps the address of the counter until the frame end, so the variable must
        // live at least that long.
        Graphics::QueueConversion(target, planes, 8, 8, &done);
        Graphics::QueueConversion(other, planes, 8, 8, &cancelled);
        // Both conversions share the same planes, so the target must tell them apart: cancelling
        // the one into `other` has to leave the one into `target` queued.
        Graphics::CancelConversion(other, planes);
        // Taken after everything is created and before the release, so only the release can lower
        // it.
        const std::size_t textures = Graphics::GetObject()->LiveTextureCount();
        // Released while a queued conversion still reads from it. The texture has to last through
        // the first frame end, which runs that conversion, and goes at the second.
        Graphics::ReleaseTextureLater(planes[0]);
        Graphics::EndFrame();
        EXPECT_EQ(done, 1u);
        EXPECT_EQ(cancelled, 0u);
        EXPECT_EQ(Graphics::GetObject()->LiveTextureCount(), textures) << "alive until the next frame end";
        Graphics::EndFrame();
        EXPECT_EQ(Graphics::GetObject()->LiveTextureCount(), textures - 1);

        const Graphics::DeviceCounters after = Graphics::GetCounters();
        // One draw and one clear, although a conversion ran as well: conversion passes must stay
        // out of these counts on both devices. The two presents are the two frame ends.
        EXPECT_EQ(after.draws - before.draws, 1u);
        EXPECT_EQ(after.clears - before.clears, 1u);
        EXPECT_EQ(after.presents - before.presents, 2u);
        // The first plane is left out because it was released above and is already gone.
        for (TextureHandle* t : {target, other, planes[1], planes[2]})
            Graphics::ReleaseTextureLater(t);
        Graphics::ReleaseBufferLater(vertices);
        Graphics::ReleaseBufferLater(indices);
    }
}

} // namespace NullGraphicsTestLocal
