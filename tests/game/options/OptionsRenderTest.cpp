// The options screen's own drawing on the renderer (llvmpipe), a few frames each: the Config page's
// preview (the portrait and the model drawn through the board's screen target), the title's main
// menu with its frameless guide bar over the help line, and the key configuration over the frozen
// game. The frames go to build/options-frames/ to be looked at.
#include "game/options/OptionsFixture.h"

#include "framework/text/TextLayoutReport.h"
#include "game/options/CoKeyConfig.h"
#include "graphics_core/draw/CoverRecord.h"
#include "kernel/graphics/Graphics.h"
#include "support/Keyboard.h"

#include <SDL.h>
#include <png.h>

#include <array>
#include <filesystem>
#include <set>

namespace OptionsRenderTestLocal {

using namespace OptionsTest;
namespace fs = std::filesystem;

class OptionsRender : public OptionsFixture {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    struct Frame {
        Kernel::Graphics::Size size{};
        std::vector<std::uint8_t> rgba;
        std::uint32_t At(int x, int y) const {
            const std::size_t i = (std::size_t(y) * size.width + std::size_t(x)) * 4;
            return std::uint32_t(rgba[i]) | std::uint32_t(rgba[i + 1]) << 8 |
                   std::uint32_t(rgba[i + 2]) << 16;
        }
        // The colours of a box of the picture.
        std::set<std::uint32_t> Colours(int x, int y, int w, int h) const {
            std::set<std::uint32_t> colours;
            for (int j = y; j < y + h; ++j)
                for (int i = x; i < x + w; ++i)
                    colours.insert(At(i, j));
            return colours;
        }
    };
    static Frame Capture(const std::string& name) {
        Frame frame;
        Kernel::Graphics::CaptureNextPresent(&frame.rgba, &frame.size);
        GameHarness::Frame();
        const fs::path folder = fs::path(MASU_BUILD_DIR) / "options-frames";
        fs::create_directories(folder);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = frame.size.width;
        image.height = frame.size.height;
        image.format = PNG_FORMAT_RGBA;
        png_image_write_to_file(&image, (folder / (name + ".png")).c_str(), 0, frame.rgba.data(), 0, nullptr);
        return frame;
    }
};

TEST_F(OptionsRender, TheConfigPreviewDrawsThePortraitAndTheModelThroughTheBoardsScreenTarget) {
    Frame config, music;
    std::string covered;
    std::vector<Draw::CoverRecord::Cover> covers;
    // On the Config page the preview has settled after a few frames; the Music page has none.
    std::deque<Press> plan = {{kDecide, [] { EXPECT_NE(Game::BoardScreenTarget, nullptr); }},
                              {kCancel,
                               [&] {
                                   config = Capture("config-preview");
                                   covered = String::TextLayoutReport::DescribeOverlaps();
                                   covers = Draw::CoverRecord::Covers();
                               }},
                              kDown,
                              kDecide,
                              {kCancel, [&] { music = Capture("music-no-preview"); }},
                              kCancel};
    const Run run = OpenOnBoard(plan);
    ASSERT_TRUE(run.ended);
    ASSERT_FALSE(config.rgba.empty());
    ASSERT_FALSE(music.rgba.empty());
    // The portrait, drawn at half scale from (848, 16), and the model's part of the target drawn
    // from (480, 0), both inside the preview window at (976, 48) 288 x 480.
    const auto portrait = config.Colours(1000, 80, 240, 120), model = config.Colours(1000, 300, 240, 200);
    EXPECT_GT(portrait.size(), 3u) << "the portrait";
    EXPECT_GT(model.size(), 3u) << "the model";
    EXPECT_NE(portrait, music.Colours(1000, 80, 240, 120)) << "the preview is drawn only on the Config page";
    // The preview's pictures cover only what of them shows: the clear rest of the screen-sized
    // picture they are drawn through lies over the menus' texts and hides none of them.
    // The preview's pictures go through a screen-sized target that is clear but for them: they are
    // recorded where they show, inside the preview window (976, 48) 288 x 480, and the target's own
    // quads, reaching past the screen's edge, cover nothing. Whether a quad's clear parts can be told
    // hangs on reading the shared target back, which holds only the last of its pictures.
    EXPECT_EQ(covered, "");
    // The model, drawn in 3D into the target, is recorded where the target puts it: its triangles
    // stand inside the preview window.
    bool portraitShows = false;
    int modelParts = 0;
    for (const Draw::CoverRecord::Cover& c : covers) {
        EXPECT_LE(c.right, 1280.0f) << c.left << ", " << c.top << " to " << c.right << ", " << c.bottom;
        EXPECT_LE(c.bottom, 720.0f) << c.left << ", " << c.top << " to " << c.right << ", " << c.bottom;
        if (c.kind == Draw::CoverRecord::Kind::Model) {
            if (c.right <= c.left) continue;
            ++modelParts;
            EXPECT_TRUE(c.left >= 976 && c.right <= 1264 && c.top >= 48 && c.bottom <= 528)
                << "a part of the model at " << c.left << ", " << c.top << " to " << c.right << ", "
                << c.bottom;
            continue;
        }
        portraitShows |= c.left >= 1100 && c.right <= 1240 && c.top >= 48 && c.bottom <= 528;
    }
    EXPECT_TRUE(portraitShows) << "the portrait is recorded where it shows";
    EXPECT_GT(modelParts, 0) << "the model is recorded";
}

TEST_F(OptionsRender, TheGuideBarOverTheHelpLineDrawsNoFrameOfItsOwn) {
    Frame menu;
    bool bothOpen = false;
    std::deque<Press> plan = {{kCancel, [&] {
                                   bothOpen = QXFramework::Behaviour::IsWindowOpen(0) &&
                                              QXFramework::Behaviour::IsWindowOpen(9);
                                   menu = Capture("title-menu");
                               }}};
    const Run run = OpenOnTitle(plan);
    ASSERT_TRUE(run.ended);
    ASSERT_FALSE(menu.rgba.empty());
    ASSERT_TRUE(bothOpen) << "the help line and the guide bar";
    // The guide bar, at (184, 496) 768 x 96 in English, overlaps the first line of the help window at
    // (184, 528): right of the help text, the first line under the bar looks as the second line does.
    const auto mean = [&](int x, int y, int w, int h) {
        std::array<long, 3> sum{};
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                for (int c = 0; c < 3; ++c)
                    sum[std::size_t(c)] += (menu.At(i, j) >> (8 * c)) & 0xFF;
        for (long& channel : sum)
            channel /= long(w) * h;
        return sum;
    };
    const auto underTheBar = mean(700, 545, 240, 35), below = mean(700, 600, 240, 40);
    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(underTheBar[c], below[c], 16) << "channel " << c;
}

// The instruction pages are pages of how to play in the player's language: each page's lines of
// dark words stand on its paper below the title band, the next page says something else, and every
// text of the page stands on the screen.
TEST_F(OptionsRender, TheInstructionPagesCarryLinesOfWords) {
    Frame first, second;
    std::string outOfPlace;
    std::deque<Press> plan = {{kInstructions},
                              {kRight,
                               [&] {
                                   first = Capture("instructions-1");
                                   outOfPlace = String::TextLayoutReport::Describe();
                               }},
                              {kCancel, [&] { second = Capture("instructions-2"); }},
                              kCancel};
    const Run run = OpenOnBoard(plan);
    ASSERT_TRUE(run.ended);
    ASSERT_FALSE(first.rgba.empty());
    ASSERT_FALSE(second.rgba.empty());
    // The "Back" label beside its key picture stands whole on the screen, above the bottom edge.
    EXPECT_EQ(outOfPlace, "");
    // The page fills the screen (640 x 360 drawn at 1280 x 720): the band is the top 112 rows, the
    // lines stand from row 160 down. Rows with dark ink, in runs: the lines of text.
    const auto lines = [](const Frame& frame) {
        int runs = 0;
        bool inLine = false;
        for (int y = 150; y < 600; ++y) {
            int dark = 0;
            for (int x = 64; x < 1216; ++x)
                dark += (frame.At(x, y) & 0xFF) < 96 && ((frame.At(x, y) >> 8) & 0xFF) < 96;
            const bool ink = dark > 8;
            runs += ink && !inLine;
            inLine = ink;
        }
        return runs;
    };
    EXPECT_GE(lines(first), 3) << "lines on the first page";
    EXPECT_GE(lines(second), 3) << "lines on the second page";
    EXPECT_NE(first.Colours(64, 150, 1152, 300), second.Colours(64, 150, 1152, 300));
    std::size_t differ = 0;
    for (int y = 150; y < 450; y += 2)
        for (int x = 64; x < 1216; x += 2)
            differ += first.At(x, y) != second.At(x, y);
    EXPECT_GT(differ, 2000u) << "the two pages say the same";
}

TEST_F(OptionsRender, TheKeyConfigurationDrawsItsPanelsOverTheFrozenGame) {
    auto scene = TestSupport::BoardScene::Idle();
    ASSERT_TRUE(Enter(scene));
    // The key configuration shows the game frozen as its last frame left the screen: every frame
    // from here on is drawn (the renderer draws on demand), so that picture is drawn in full.
    struct EveryFrameDrawn {
        EveryFrameDrawn() { Kernel::Graphics::SetDrawOnDemand(false); }
        ~EveryFrameDrawn() { Kernel::Graphics::SetDrawOnDemand(true); }
    } everyFrameDrawn;
    GameHarness::Frame();
    TestSupport::Keyboard keyboard;
    keyboard.Hold({SDL_SCANCODE_F1});
    keyboard.ReleaseAll();
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [] {
            const auto& stack = Game::KeyConfig::GetInstance().GetCoroutines();
            const auto screen = stack.Empty()
                                    ? nullptr
                                    : std::dynamic_pointer_cast<Game::KeyConfig::CoKeyConfig>(stack.Top());
            return screen && screen->Phase() == 1;
        },
        200, "phase 1 of the key configuration"));
    const Frame frame = Capture("key-configuration");
    keyboard.Hold({SDL_SCANCODE_ESCAPE});
    GameHarness::Frame();
    keyboard.ReleaseAll();
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [] { return !Game::KeyConfig::GetInstance().IsActive(); }, 200, "the key configuration to close"));
    ASSERT_FALSE(frame.rgba.empty());
    // The controller picture with its key caps (from (590, 40)), the keyboard's caps (from (96, 392))
    // and the help window (from (130, 40)): none of them the clear colour alone.
    EXPECT_GT(frame.Colours(600, 60, 500, 280).size(), 3u) << "the controller picture";
    EXPECT_GT(frame.Colours(100, 400, 1000, 280).size(), 3u) << "the keyboard";
    EXPECT_GT(frame.Colours(140, 50, 380, 120).size(), 3u) << "the help window";
}

} // namespace OptionsRenderTestLocal
