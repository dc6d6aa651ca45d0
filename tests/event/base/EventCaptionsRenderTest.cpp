// The place caption of an event's scene on the renderer ("Forest (Winter)", "The Heavens"): while the
// event runs, the caption's plate shows whole on the captured frames, no window that the event
// opens stands over it and no text is drawn on it.
#include "event/character/EventFrameFixture.h"

#include "datagen/SceneCaption.h"
#include "event/base/EventFactoryTable.h"
#include "framework/script/Main.h"
#include "framework/text/TextLayoutReport.h"
#include "kernel/graphics/Graphics.h"
#include "support/GameLanguage.h"
#include "support/GameRun.h"
#include "support/PngFile.h"
#include "support/TextLayoutWatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace EventCaptionsRenderTestLocal {

using Box = String::TextLayoutReport::Rect;

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The share of the caption's pixels that are the plate's (dark; the letters are light): the plate is
// dark and the skies, figures and rays the scenes draw are light.
double PlateShare(const std::vector<std::uint8_t>& rgba, const Kernel::Graphics::Size& size) {
    const DataGen::SceneCaptionBox& b = DataGen::kSceneCaption;
    int dark = 0;
    for (int y = b.y + 4; y < b.y + b.height - 4; ++y)
        for (int x = b.x + 4; x < b.x + b.width - 4; ++x) {
            const std::size_t at = (std::size_t(y) * size.width + std::size_t(x)) * 4;
            const int luma = (rgba[at] * 3 + rgba[at + 1] * 6 + rgba[at + 2]) / 10;
            dark += luma < 110 ? 1 : 0;
        }
    return double(dark) / double((b.width - 8) * (b.height - 8));
}

class EventCaptionsRender : public EventFrameTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
};

// A travelling doctor on a country square (its money window open) and the god's reward (the god's
// figure, its rays and the roulette's windows), looked at every 100 frames of their first 1200, in
// English and in Japanese; in no frame of either does a text stand outside its window, over another
// text or under a window or sprite drawn after it.
TEST_F(EventCaptionsRender, ThePlaceCaptionShowsWholeAboveTheWindowsAndFigures) {
    const DataGen::SceneCaptionBox& b = DataGen::kSceneCaption;
    const Box caption{float(b.x), float(b.y), float(b.width), float(b.height)};
    struct Case {
        int event, background;
        const char* name;
        int language;
    };
    for (const Case c : {Case{12, 8, "doctor", 1}, Case{6, 0, "god", 1}, Case{12, 8, "doctor-ja", 0},
                         Case{6, 0, "god-ja", 0}}) {
        const TestSupport::GameLanguage shown(c.language);
        const auto made = Event::CreateEvent(c.event, c.background, 0);
        ASSERT_TRUE(made);
        int frames = 0, looked = 0;
        double least = 1.0;
        std::string covering, overlaps;
        TestSupport::TextLayoutWatch layout;
        layout.overlapsWhen = [] { return true; };
        RunEvent(
            TestSupport::BoardRecord().Computer().Computer(), made, {},
            [&] {
                TestSupport::TextLayoutWatch::AfterFrame();
                if (++frames % 100 != 0 || frames > 1200) return;
                std::vector<std::uint8_t> frame;
                Kernel::Graphics::Size size{};
                std::vector<String::TextLayoutReport::Glyph> glyphs;
                Kernel::Graphics::CaptureNextPresent(&frame, &size);
                {
                    const String::TextLayoutReport::GlyphLog log(glyphs);
                    GameHarness::Frame();
                    TestSupport::TextLayoutWatch::AfterFrame();
                }
                ASSERT_EQ(size.width, 1280u);
                overlaps += String::TextLayoutReport::DescribeOverlaps();
                ++looked;
                const double share = PlateShare(frame, size);
                if (share < least) {
                    least = share;
                    TestSupport::WritePng(std::string("event-caption-") + c.name + ".png", frame, size.width,
                                          size.height);
                }
                for (const auto& g : glyphs)
                    if ((g.owner != "screen" && Overlap(g.bounds, caption)) || Overlap(g.box, caption))
                        covering += g.owner + " \"" + g.text.substr(0, 24) + "\" at frame " +
                                    std::to_string(frames) + "\n";
            },
            20000);
        EXPECT_GE(looked, 10) << c.name;
        EXPECT_GT(least, 0.5) << c.name << ": the caption's plate is covered (see event-caption-" << c.name
                              << ".png)";
        EXPECT_EQ(covering.substr(0, 400), "") << c.name;
        EXPECT_EQ(overlaps.substr(0, 400), "") << c.name;
        EXPECT_EQ(layout.Faults(), "") << c.name;
    }
}

// Events whose windows are sized by the language, played to their end: the travellers' name plates
// (Zorid, the grifter, the blacksmith) in Japanese, which shows their English names; the Footrace's
// rules in both languages; and the grudge's row of targets (entry 20) in English and Traditional
// Chinese, whose marks stand one a cell between the pictures. In no frame does a text stand outside
// its window, over another or under a window or sprite drawn after it, but for the row's cursor
// passing over it (the cursor's picture is 36 pixels across, the targets' 31), from the marks onto
// "End".
TEST_F(EventCaptionsRender, TextsOfTheLanguagesWindowsStandInThem) {
    struct Case {
        int event, language;
    };
    constexpr int kGrudge = 20;
    for (const Case c : {Case{13, 0}, Case{21, 0}, Case{23, 0}, Case{45, 0}, Case{45, 1}, Case{kGrudge, 1},
                         Case{kGrudge, 3}}) {
        const TestSupport::GameLanguage shown(c.language);
        const auto made = Event::CreateEvent(c.event, 8, 0);
        ASSERT_TRUE(made) << c.event;
        {
            TestSupport::TextLayoutWatch layout;
            layout.overlapsWhen = [] { return true; };
            if (c.event == kGrudge)
                layout.known = [](const String::TextLayoutReport::Overlap& o) {
                    return o.otherOwner == "sprite" && o.over.width >= 34.0f;
                };
            // The grudge's computer plays the row on this seed.
            TestSupport::BoardRecord board = TestSupport::BoardRecord().Computer().Computer();
            if (c.event == kGrudge) board.Computer().CurrentPlayer(0).Seed(11);
            // The grudge's row stands on one line: "Start", its marks under the pictures and "End".
            std::vector<String::TextLayoutReport::Glyph> glyphs;
            std::optional<String::TextLayoutReport::GlyphLog> log;
            if (c.event == kGrudge) log.emplace(glyphs);
            RunEvent(
                board, made, {}, [] { TestSupport::TextLayoutWatch::AfterFrame(); }, 12000);
            log.reset();
            // Each draw of the row logs its glyphs from its "S" on (the window slides as a whole).
            int rowGlyphs = 0;
            std::uint32_t first = 0;
            float rowY = 0.0f;
            for (const auto& g : glyphs) {
                if (g.text.rfind("Start", 0) != 0) continue;
                if (rowGlyphs++ == 0) first = g.code;
                if (g.code == first) rowY = g.box.y;
                EXPECT_EQ(g.box.y, rowY) << "the row breaks in language " << c.language;
                if (g.box.y != rowY) break;
            }
            EXPECT_EQ(rowGlyphs > 0, c.event == kGrudge) << "the row in language " << c.language;
            EXPECT_GT(layout.Frames(), 100) << c.event;
            EXPECT_EQ(layout.Faults().substr(0, 600), "") << c.event << " in language " << c.language;
        }
        // As the event manager does after an event (under its fade): the event's windows go.
        for (int slot = 0; slot < 10; ++slot)
            QXFramework::Main::ClearWindow(static_cast<QXFramework::WinType>(slot));
    }
}

} // namespace EventCaptionsRenderTestLocal
