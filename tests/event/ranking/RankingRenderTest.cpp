// The weekly ranking on the renderer, with a person at the keyboard and two computer players: the
// net-worth page shows a podium step for each player and no more, and the history page's graph
// leaves its button hints readable. Both pages are captured (written to the build folder) and their
// texts checked against their windows.
#include "event/EventFixture.h"
#include "event/ranking/Event_Rank.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/text/TextLayoutReport.h"
#include "kernel/graphics/Graphics.h"
#include "support/BoardScene.h"
#include "support/FrameWatchdog.h"
#include "support/GlyphsOutOfPlace.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace RankingRenderTestLocal {

// The texts of windows whose letters are not seen on the frame: a glyph box without one light pixel
// (the windows' letters are light on dark) is covered by what was drawn after its window.
std::string CoveredTexts(const std::vector<std::uint8_t>& rgba, const Kernel::Graphics::Size& size,
                         const std::vector<String::TextLayoutReport::Glyph>& glyphs) {
    std::string out;
    for (const auto& g : glyphs) {
        if (g.owner == "screen" || g.box.width < 4) continue;
        int light = 0;
        for (int y = int(g.box.y); y < int(g.box.y + g.box.height) && y < int(size.height); ++y)
            for (int x = int(g.box.x); x < int(g.box.x + g.box.width) && x < int(size.width); ++x) {
                if (x < 0 || y < 0) continue;
                const std::size_t at = (std::size_t(y) * size.width + std::size_t(x)) * 4;
                light += std::max({rgba[at], rgba[at + 1], rgba[at + 2]}) > 200 ? 1 : 0;
            }
        const std::string line = g.owner + ": \"" + g.text.substr(0, 24) + "\"\n";
        if (light < 3 && out.find(line) == std::string::npos) out += line;
    }
    return out;
}

std::uint32_t PixelAt(const std::vector<std::uint8_t>& rgba, const Kernel::Graphics::Size& size, int x,
                      int y) {
    const std::size_t at = (std::size_t(y) * size.width + std::size_t(x)) * 4;
    return std::uint32_t(rgba[at]) | std::uint32_t(rgba[at + 1]) << 8 | std::uint32_t(rgba[at + 2]) << 16;
}

class RankingRender : public EventFixture {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
    static constexpr int kKeyboard = 4;

    void SetUp() override {
        EventFixture::SetUp();
        entries.push_back(
            std::make_unique<EntryScope>(Event::EventFactoryTable[0], &Event::Event_Rank::Create));
    }

    struct Page {
        std::vector<std::uint8_t> frame;
        Kernel::Graphics::Size size{};
        std::string outOfPlace;
        std::vector<String::TextLayoutReport::Glyph> glyphs;
    };

    // Runs the weekly ranking; the keyboard waits on each page until it has stood for a while, the
    // page is looked at, then it switches from the net-worth page and leaves the history page.
    void Run(Page& worth, Page& history) {
        auto scene = TestSupport::BoardScene::Steps({[](TestSupport::BoardScene& s) { s.RunEvent(0); }});
        ASSERT_TRUE(Enter(scene));
        int shown = 0, page = 0;
        const bool ended = TestSupport::FrameWatchdog().RunUntil(
            [&] {
                Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
                w = Gamepad::Words{};
                const bool worthShown = QXFramework::Behaviour::IsWindowOpen(1);
                const bool historyShown = QXFramework::Behaviour::IsWindowOpen(5);
                if (!worthShown && !historyShown) {
                    shown = 0;
                    return scene->Finished();
                }
                Page& p = historyShown ? history : worth;
                if (++shown == 40 && p.frame.empty()) {
                    Kernel::Graphics::CaptureNextPresent(&p.frame, &p.size);
                    {
                        const String::TextLayoutReport::GlyphLog log(p.glyphs);
                        GameHarness::Frame();
                    }
                    p.outOfPlace = TestSupport::GlyphsOutOfPlace(p.glyphs) +
                                   String::TextLayoutReport::DescribeOverlaps();
                    ++page;
                }
                if (shown > 44) w.hold = w.trigger = w.repeat = historyShown ? 0x20 : 0x10;
                return scene->Finished();
            },
            4000, "the weekly ranking");
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        EXPECT_TRUE(ended);
        EXPECT_EQ(page, 2);
    }
};

TEST_F(RankingRender, ThreePlayersStandOnThreeStepsAndTheGraphLeavesTheHintsReadable) {
    UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Computer().Calendar(3, 0, 0).Story(1));
    const char* names[] = {"Ann", "Bert", "Cora"};
    for (int p = 0; p < 3; ++p)
        GameWork::GetPlayerParam(p).p.name = names[p];
    Page worth, history;
    Run(worth, history);
    ASSERT_FALSE(worth.frame.empty());
    ASSERT_FALSE(history.frame.empty());
    TestSupport::WritePng("ranking-worth.png", worth.frame, worth.size.width, worth.size.height);
    TestSupport::WritePng("ranking-history.png", history.frame, history.size.width, history.size.height);
    EXPECT_EQ(worth.outOfPlace, "");
    EXPECT_EQ(history.outOfPlace, "");
    EXPECT_EQ(CoveredTexts(worth.frame, worth.size, worth.glyphs), "");
    EXPECT_EQ(CoveredTexts(history.frame, history.size, history.glyphs), "") << "the graph covers the hints";
    // The fourth place's slot (x 3 x 11 + 640 on the screen), where no piece stands, shows the floor
    // as it is beside the podium, not an empty step.
    for (const int y : {590, 610})
        EXPECT_EQ(PixelAt(worth.frame, worth.size, 673, y), PixelAt(worth.frame, worth.size, 820, y)) << y;
}

} // namespace RankingRenderTestLocal
