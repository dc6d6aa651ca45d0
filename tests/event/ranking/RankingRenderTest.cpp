// The weekly ranking on the renderer, with a person at the keyboard and two computer players: the
// net-worth page shows a podium step for each player and no more, and the history page's graph
// stands in its window, each player's line ending at that player's mark, and leaves its button hints
// readable. Both pages are captured (written to the build folder) and their texts checked against
// their windows.
#include "event/EventFixture.h"
#include "event/ranking/Event_Rank.h"
#include "event/ranking/RankingWork.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/VariousWindow.h"
#include "graphics_core/2d/Mark.h"
#include "graphics_core/resource/TXD.h"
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

// Where the pixels of one colour lie in a picture: their bounding box and the rightmost one.
struct ColourSpan {
    int count = 0;
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int rightY = -1; // y of the rightmost pixel
};

ColourSpan SpanOf(const std::vector<std::uint8_t>& rgba, const Kernel::Graphics::Size& size,
                  std::uint32_t colour) {
    ColourSpan s;
    for (int y = 0; y < int(size.height); ++y)
        for (int x = 0; x < int(size.width); ++x) {
            if (PixelAt(rgba, size, x, y) != colour) continue;
            ++s.count;
            s.left = std::min(s.left, x);
            s.top = std::min(s.top, y);
            s.bottom = std::max(s.bottom, y);
            if (x > s.right) s.right = x, s.rightY = y;
        }
    return s;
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
        // The window's frame and the corner its marks are drawn from, on the screen.
        float x = 0, y = 0, width = 0, height = 0, contentX = 0, contentY = 0;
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
                    if (const auto window = QXFramework::Behaviour::GetVariousWindow(historyShown ? 5 : 1)) {
                        const auto offsets = window->GetMove()->GetOffsets();
                        p.x = float(window->GetMove()->Position()[0]) + offsets[0];
                        p.y = float(window->GetMove()->Position()[1]) + offsets[1];
                        p.width = window->GetWidth();
                        p.height = window->GetHeight();
                        p.contentX = p.x + window->Inset();
                        p.contentY = p.y + window->Inset();
                    }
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

TEST_F(RankingRender, ThreePlayersStandOnThreeStepsAndTheGraphStandsInItsWindowEndingAtTheMarks) {
    UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Computer().Calendar(3, 0, 0).Story(1));
    const char* names[] = {"Ann", "Bert", "Cora"};
    // Two weeks recorded and this week's net worth: three lines apart from each other, Cora's falling
    // to the bottom of the graph and Bert's rising to its top.
    const int values[3][3] = {{4000, 6000, 5000}, {1000, 3000, 9000}, {7000, 2000, 500}};
    for (int p = 0; p < 3; ++p) {
        GameWork::PlayerParam& param = GameWork::GetPlayerParam(p);
        param.p.name = names[p];
        param.p.type = static_cast<unsigned>(p);
        GameWork::World().graph[p][0] = values[p][0];
        GameWork::World().graph[p][1] = values[p][1];
        param.total = values[p][2];
        param.p.money = values[p][2];
    }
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

    // Each player's line, in the colour of the player's character, lies inside the history window and
    // ends where the player's mark stands: at the mark's left edge, at the height of its middle.
    ASSERT_GT(history.width, 0.0f);
    const std::shared_ptr<QX2D::TXD>& marks = QX2D::Mark::Current().GetDictionary();
    ASSERT_TRUE(marks && !marks->parts.empty());
    const float markHalf = marks->parts.front().height / 2.0f;
    for (int p = 0; p < 3; ++p) {
        const Event::Ranking::Colour c = Event::Ranking::CharacterColour(static_cast<unsigned>(p));
        const ColourSpan line =
            SpanOf(history.frame, history.size,
                   std::uint32_t(c.r) | std::uint32_t(c.g) << 8 | std::uint32_t(c.b) << 16);
        ASSERT_GT(line.count, 100) << names[p] << "'s line is not drawn";
        EXPECT_GE(line.left, history.x) << names[p];
        EXPECT_LE(line.right, history.x + history.width) << names[p];
        EXPECT_GE(line.top, history.y) << names[p];
        EXPECT_LE(line.bottom, history.y + history.height) << names[p];
        const float markX = history.contentX + 609.0f;
        const float markY =
            history.contentY + float(Event::Ranking::MarkY(values[p][2], Event::RankWork.scale)) + markHalf;
        EXPECT_NEAR(float(line.right), markX, 3.0f) << names[p] << "'s line does not reach its mark";
        EXPECT_NEAR(float(line.rightY), markY, 3.0f) << names[p] << "'s line ends away from its mark";
        // The graph spans the window's width to the left of the marks, not a sliver of it.
        EXPECT_GT(line.right - line.left, 400) << names[p];
    }
}

} // namespace RankingRenderTestLocal
