// A graphics device for the 2D tests, with helpers that build small in-memory resources: solid or
// striped RGBA images, texture dictionaries whose part n has its own colour, sprite animations.
#pragma once

#include "datagen/ChunkWriter.h"
#include "datagen/SpriteAnimeWriter.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"
#include "support/DrawDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TwoD {

using DataGen::Bytes;

// Raw RGBA8 image descriptor of w x h pixels given row by row.
inline Bytes RawImage(std::uint16_t w, std::uint16_t h, const std::vector<std::uint32_t>& pixels) {
    Bytes data;
    for (std::uint32_t p : pixels)
        DataGen::Append(data, p);
    return DataGen::ImageDescriptor(DataGen::kRgba8, w, h, data);
}

inline Bytes SolidImage(std::uint16_t w, std::uint16_t h, std::uint32_t colour) {
    return RawImage(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, colour));
}

// The colour of part n (0-255) of a dictionary in the tests: blue 255, green the part, red from the
// dictionary tag (0-8).
inline std::uint32_t PartColour(int tag, int part) {
    return 0xFFFF0000u | (static_cast<std::uint32_t>(part) << 8) | static_cast<std::uint32_t>(tag * 30);
}

// A dictionary of parts 4 x 4 pixels, part n in PartColour(tag, n), in one strip of 4 rows.
inline Bytes StripDictionary(int tag, int parts, const std::int32_t* convertInfo = nullptr) {
    const std::uint16_t w = static_cast<std::uint16_t>(parts * 4);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y * w + x)] = PartColour(tag, x / 4);
    std::vector<DataGen::Part> list;
    for (int n = 0; n < parts; ++n)
        list.push_back({static_cast<float>(n * 4), 0, 4, 4, static_cast<float>(n * 4) / w, 0,
                        static_cast<float>(n * 4 + 4) / w, 1});
    return DataGen::TextureDictionary(RawImage(w, 4, pixels), list, nullptr, convertInfo);
}

inline std::shared_ptr<QX2D::TXD> MakeDictionary(const Bytes& bytes) {
    return QX2D::TXD::CreateFromFile(bytes.data(), bytes.size(), true, true, "test dictionary");
}

class Fixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_device = std::make_unique<::TestSupport::DrawDevice>(); }
    static void TearDownTestSuite() {
        QX2D::ReleaseSharedBuffers();
        s_device.reset();
    }
    void SetUp() override {
        using namespace Kernel::Graphics;
        SetRenderTarget(0, nullptr);
        SetDepthBuffer(nullptr);
        Draw::ResetViewport();
        Kernel::CMatrix projection;
        Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
        Draw::SetProjection(projection);
        SetRenderState(5, 0, 0);
        SetRenderState(10, 0);
        Clear(ClearColor | ClearDepth, 0xFF000000u, 1.0f, 0);
    }
    static std::vector<std::uint8_t> Screen() {
        return Kernel::Graphics::ReadPixels(Kernel::Graphics::GetScreenRenderTarget());
    }
    static std::uint32_t At(const std::vector<std::uint8_t>& pixels, int x, int y) {
        return ::TestSupport::PixelAt(pixels, 1280, static_cast<std::uint32_t>(x),
                                      static_cast<std::uint32_t>(y));
    }
    static std::uint32_t At(int x, int y) { return At(Screen(), x, y); }

    static std::unique_ptr<::TestSupport::DrawDevice> s_device;
};

inline std::unique_ptr<::TestSupport::DrawDevice> Fixture::s_device;

} // namespace TwoD
