// The title on the real renderer, with the generated pictures: the background is one picture over
// the whole screen, and the menu's cursor stands at the row of its entry.
#include "TitleFixture.h"

#include "framework/object/Object.h"
#include "kernel/graphics/Graphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace TitleOnScreenTestLocal {

using Title::TitleExec;

class TitleOnScreen : public TitleTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    struct Frame {
        std::vector<std::uint8_t> pixels;
        Kernel::Graphics::Size size;
        const std::uint8_t* At(std::uint32_t x, std::uint32_t y) const {
            return &pixels[(static_cast<std::size_t>(y) * size.width + x) * 4];
        }
        bool Same(std::uint32_t x, std::uint32_t y, const Frame& other, std::uint32_t ox,
                  std::uint32_t oy) const {
            const std::uint8_t *a = At(x, y), *b = other.At(ox, oy);
            return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
        }
    };
    static Frame Capture() {
        Frame frame;
        Kernel::Graphics::CaptureNextPresent(&frame.pixels, &frame.size);
        GameHarness::Frame();
        return frame;
    }
    // The runs of rows from first to last for which hit holds somewhere in the row, gaps of up to 8
    // rows (between a line's letters) closed.
    template <class Hit>
    static std::vector<std::pair<std::uint32_t, std::uint32_t>> RowRuns(std::uint32_t first,
                                                                        std::uint32_t last, Hit hit) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
        for (std::uint32_t y = first; y < last; ++y) {
            if (!hit(y)) continue;
            if (runs.empty() || y > runs.back().second + 9) runs.push_back({y, y});
            runs.back().second = y;
        }
        return runs;
    }
};

TEST_F(TitleOnScreen, TheBackgroundIsOnePictureOverTheScreen) {
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenu());
    const Frame frame = Capture();
    ASSERT_EQ(frame.size.width, 1280u);
    ASSERT_EQ(frame.size.height, 720u);
    // A picture of a third of the screen's height, repeated down it, would match itself 240 rows
    // further down nearly everywhere.
    std::size_t same = 0, all = 0;
    for (std::uint32_t y = 0; y < 240; ++y)
        for (std::uint32_t x = 0; x < 1280; ++x, ++all)
            same += frame.Same(x, y, frame, x, y + 240) ? 1 : 0;
    EXPECT_LT(same * 2, all) << same << " of " << all << " pixels repeat 240 rows further down";
}

TEST_F(TitleOnScreen, TheMenuCursorStandsAtTheRowOfItsEntry) {
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenu());
    const auto exec = Menu();
    // Without the scrolling backgrounds, the cursor's move is the only change between two frames a
    // whole blink (two pictures of 20 frames) apart.
    for (int id : {1, 3})
        if (auto bg = exec->GetBGObject(id)) bg->SetVisible(0);
    Frames(2);
    const Frame first = Capture();
    Press(TitleExec::kDown);
    Frames(40 - 2);
    const Frame second = Capture();
    ASSERT_EQ(exec->Cursor(), 1);
    // The entries' words: rows of light pixels in the menu's middle, below the logo.
    const auto words = RowRuns(360, 720, [&](std::uint32_t y) {
        for (std::uint32_t x = 540; x < 740; ++x) {
            const std::uint8_t* p = first.At(x, y);
            if (p[0] > 160 && p[1] > 160 && p[2] > 160) return true;
        }
        return false;
    });
    // The cursor before and after its move: the rows that change on the menu's left.
    const auto cursor = RowRuns(0, 720, [&](std::uint32_t y) {
        for (std::uint32_t x = 0; x < 470; ++x)
            if (!first.Same(x, y, second, x, y)) return true;
        return false;
    });
    ASSERT_EQ(words.size(), 3u) << "three entries";
    ASSERT_EQ(cursor.size(), 2u) << "the cursor in two places";
    for (std::size_t k = 0; k < 2; ++k) {
        const std::uint32_t middle = (words[k].first + words[k].second) / 2;
        EXPECT_LE(cursor[k].first, middle) << "entry " << k;
        EXPECT_GE(cursor[k].second, middle) << "entry " << k;
    }
}

} // namespace TitleOnScreenTestLocal
