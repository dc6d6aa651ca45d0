// Where a window frame's pieces land: the generated parts of "/Window.tex" drawn through a parts set
// that records each piece's place instead of drawing it, and a set whose pieces have no size.
#include "framework/window/CWindowFrameBase.h"
#include "graphics_core/2d/CSpriteParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace WindowFrameTestLocal {

struct Box {
    float left, top, right, bottom;
};

// A parts set that keeps where every piece would be drawn.
class RecordingParts : public Utility::CSpriteParts {
public:
    struct Drawn {
        std::uint32_t part;
        float x, y, scaleX, scaleY;
    };
    void Draw(std::uint32_t part, std::uint32_t, float x, float y, float scaleX, float scaleY, std::uint32_t,
              float, float, float) override {
        drawn.push_back({part, x, y, scaleX, scaleY});
    }
    Box Footprint(const Drawn& d) const {
        return {d.x, d.y, d.x + GetWidth(d.part) * d.scaleX, d.y + GetHeight(d.part) * d.scaleY};
    }
    std::vector<Drawn> drawn;
};

// Installs a parts set for the frames drawn while it lives.
class FramePartsScope {
public:
    explicit FramePartsScope(std::shared_ptr<Utility::CSpriteParts> parts)
        : m_saved(Window::GetFrameParts()) {
        Window::SetFrameParts(std::move(parts));
    }
    ~FramePartsScope() { Window::SetFrameParts(m_saved); }
    FramePartsScope(const FramePartsScope&) = delete;
    FramePartsScope& operator=(const FramePartsScope&) = delete;

private:
    std::shared_ptr<Utility::CSpriteParts> m_saved;
};

std::shared_ptr<RecordingParts> GeneratedParts() {
    std::ifstream in(std::string(MASU_BUILD_DIR) + "/GameData/app/Window.tex", std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parts = std::make_shared<RecordingParts>();
    std::string error;
    EXPECT_TRUE(parts->Load(file.data(), file.size(), &error)) << error;
    return parts;
}

// Every style's pieces together fill the window's rectangle and nothing beyond it, and the window's
// content (at its inset) starts inside the box its centre fills: a frameless window's text stands on
// its box, not half an edge left of it and above it.
TEST(WindowFrame, EachStylesPiecesFillItsRectangleAndItsContentStartsInsideItsBox) {
    const auto parts = GeneratedParts();
    ASSERT_EQ(parts->Count(), 59u);
    const FramePartsScope scope(parts);
    const float x = 376, y = 168, width = 528, height = 360;
    for (const int style : {0, 1, 4, 8, 9, 17, 18}) {
        SCOPED_TRACE(style);
        parts->drawn.clear();
        Window::CWindowFrameBase frame(style, unsigned(width), unsigned(height));
        frame.DrawFrame(x, y);
        ASSERT_EQ(parts->drawn.size(), 10u);
        Box all{1e9f, 1e9f, -1e9f, -1e9f};
        for (const RecordingParts::Drawn& d : parts->drawn) {
            const Box b = parts->Footprint(d);
            if (b.right <= b.left || b.bottom <= b.top) continue;
            all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
                   std::max(all.bottom, b.bottom)};
        }
        EXPECT_FLOAT_EQ(all.left, x);
        EXPECT_FLOAT_EQ(all.top, y);
        EXPECT_FLOAT_EQ(all.right, x + width);
        EXPECT_FLOAT_EQ(all.bottom, y + height);
        // The centre is drawn first; style 17 is clear all over and shows no box.
        if (style == 17) continue;
        const Box centre = parts->Footprint(parts->drawn.front());
        EXPECT_GE(x + frame.Inset(), centre.left);
        EXPECT_GE(y + frame.Inset(), centre.top);
        EXPECT_LE(x + frame.Inset() + frame.GetTextArea()[0], centre.right);
        EXPECT_LE(y + frame.Inset() + frame.GetTextArea()[1], centre.bottom);
    }
    // The casino's rules window: its translucent box is the window's whole rectangle.
    parts->drawn.clear();
    Window::CWindowFrameBase(18, unsigned(width), unsigned(height)).DrawFrame(x, y);
    const Box box = parts->Footprint(parts->drawn.front());
    EXPECT_FLOAT_EQ(box.left, x);
    EXPECT_FLOAT_EQ(box.top, y);
    EXPECT_FLOAT_EQ(box.right, x + width);
    EXPECT_FLOAT_EQ(box.bottom, y + height);
}

// A piece of no size (a frameless style's edges, or a damaged parts file) stretches by nothing: no
// piece is drawn at an infinite or undefined scale or place.
TEST(WindowFrame, PiecesOfNoSizeDrawAtFiniteScales) {
    const auto parts = std::make_shared<RecordingParts>();
    parts->parts.assign(59, Utility::CSpriteParts::Parts_s{0, 0, 0, 0, 0, 0, 0, 0});
    // Only the blue style's centre has a size.
    parts->parts[6] = {120, 0, 24, 24, 0.2f, 0.0f, 0.25f, 0.2f};
    const FramePartsScope scope(parts);
    for (int style = 0; style <= 18; ++style) {
        SCOPED_TRACE(style);
        parts->drawn.clear();
        Window::CWindowFrameBase(style, 300, 200).DrawFrame(40, 50);
        ASSERT_EQ(parts->drawn.size(), 10u);
        for (const RecordingParts::Drawn& d : parts->drawn) {
            EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y)) << "part " << d.part;
            EXPECT_TRUE(std::isfinite(d.scaleX) && std::isfinite(d.scaleY)) << "part " << d.part;
        }
    }
    // Style 18's centre then fills the window.
    parts->drawn.clear();
    Window::CWindowFrameBase(18, 300, 200).DrawFrame(40, 50);
    const Box box = parts->Footprint(parts->drawn.front());
    EXPECT_FLOAT_EQ(box.left, 40);
    EXPECT_FLOAT_EQ(box.right, 340);
    EXPECT_FLOAT_EQ(box.bottom, 250);
}

} // namespace WindowFrameTestLocal
