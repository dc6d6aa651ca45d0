// The Data screen's text pages as the real renderer draws them: each item's first page once its
// portrait has slid in and its window has come to rest. The frames go to build/data-frames/ to be
// looked at.
#include "game/inspect/ViewsFixture.h"

#include "framework/text/TextLayoutReport.h"
#include "game/rules/DataRules.h"
#include "kernel/graphics/Graphics.h"
#include "support/GameLanguage.h"
#include "support/PngFile.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace DataPagesRenderTestLocal {

using namespace ViewsTest;

constexpr int kJapanese = 0, kEnglish = 1, kTraditionalChinese = 3;
using TestSupport::BoardRecord;

class DataPagesRender : public ViewsFixture {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    // One page as it stood on the screen.
    struct Page {
        std::vector<std::uint8_t> rgba;
        Kernel::Graphics::Size size{};
        std::array<int, 2> body{};
        std::string faults, overlaps;
        std::uint32_t At(int x, int y) const {
            const std::size_t i = (std::size_t(y) * size.width + std::size_t(x)) * 4;
            return std::uint32_t(rgba[i]) | std::uint32_t(rgba[i + 1]) << 8 |
                   std::uint32_t(rgba[i + 2]) << 16;
        }
    };

    // Opens each item in turn on its first page and looks at the frame drawn kSettle frames after
    // the page began to wait for its key.
    std::vector<Page> FirstPages(const std::vector<int>& items) {
        constexpr int kSettle = 24, kLookAt = 16;
        std::vector<Page> pages;
        Plan plan;
        plan.commands = {kDataRow};
        for (const int item : items) {
            plan.lists.push_back(item);
            plan.keys.push_back(kCancel);
        }
        plan.lists.push_back(-1);
        handSettle = kSettle;
        std::size_t seen = 0;
        int countdown = -1;
        bool armed = false;
        eachFrame = [&] {
            if (hand && hand->sights.size() != seen) {
                seen = hand->sights.size();
                countdown = kLookAt;
            }
            if (countdown >= 0 && countdown-- == 0) {
                pages.emplace_back();
                Kernel::Graphics::CaptureNextPresent(&pages.back().rgba, &pages.back().size);
                armed = true;
            }
        };
        afterFrame = [&] {
            if (!armed) return;
            armed = false;
            Page& page = pages.back();
            page.body = QXFramework::Behaviour::WindowGetPosition(Game::CoData::kBodySlot);
            page.faults = String::TextLayoutReport::Describe();
            page.overlaps = String::TextLayoutReport::DescribeOverlaps();
        };
        EXPECT_TRUE(Play(std::move(plan)));
        eachFrame = nullptr;
        afterFrame = nullptr;
        return pages;
    }
};

// The portrait is a bust standing on the page's "Title" line: it fills the cell above the line, left
// of the page's columns, and covers none of the page's words. The body window rests where the page
// places it (184, 144), not part-way along its slide.
TEST_F(DataPagesRender, ThePortraitStandsOnTheTitleLineAndCoversNoWordOfThePage) {
    // In a Japanese game too, which shows the English texts at the English widths.
    for (const auto& [language, suffix] :
         {std::pair{kEnglish, ""}, std::pair{kJapanese, "-ja"}, std::pair{kTraditionalChinese, "-zh_Hant"}}) {
        SCOPED_TRACE(suffix);
        const TestSupport::GameLanguage shown(language);
        UseRecord(BoardRecord().Human(4).Computer().Computer());
        const std::vector<int> items{Game::kDataStrength, Game::kDataWealth, Game::kDataAlliance,
                                     Game::kDataBattleRecord};
        const std::vector<Page> pages = FirstPages(items);
        ASSERT_EQ(pages.size(), items.size());
        const char* names[] = {"strength", "wealth", "alliance", "battle-record"};
        const std::filesystem::path folder = std::filesystem::path(MASU_BUILD_DIR) / "data-frames";
        std::filesystem::create_directories(folder);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const Page& page = pages[i];
            SCOPED_TRACE(names[i]);
            ASSERT_FALSE(page.rgba.empty());
            TestSupport::WritePng(folder / (std::string(names[i]) + suffix + ".png"), page.rgba,
                                  page.size.width, page.size.height);
            // (184, 144), read back in layout units (x / 3 - 160, y / 3, cut to whole units).
            EXPECT_EQ(page.body, (std::array<int, 2>{static_cast<int>(184 / 3.0f - 160.0f), 144 / 3}));
            EXPECT_EQ(page.faults, "");
            EXPECT_EQ(page.overlaps, "");
            // The window's own colour beside the bust, above its head.
            const std::uint32_t window = page.At(200, 190);
            // Rows of the portrait's cell (x 230-460, above the Title line at y 456) in which the bust
            // shows, and rows just under that line left of the "Title" label, where it must not reach.
            const auto shows = [&](int y, int left, int right) {
                for (int x = left; x < right; ++x)
                    if (page.At(x, y) != window) return true;
                return false;
            };
            int bustRows = 0, below = 0;
            for (int y = 150; y < 456; ++y)
                bustRows += shows(y, 230, 460);
            for (int y = 458; y < 470; ++y)
                below += shows(y, 220, 310);
            EXPECT_GE(bustRows, 150) << "the bust fills its cell above the Title line";
            EXPECT_EQ(below, 0) << "the bust ends on the Title line";
        }
        LeaveBoard();
    }
}

// The Strength page's title line "[ Just Some Guy ]Status" sets "]" 12 px before "Status": the
// bracket's ink takes at most half of those 12 px, and the columns between it and the "S" show the
// bare window, so that the bracket and the word stand apart. The Japanese game shows the same English
// line in its own fonts.
TEST_F(DataPagesRender, TheTitlesClosingBracketStandsApartFromStatus) {
    for (const auto& [language, name] : {std::pair{kEnglish, "English"}, std::pair{kJapanese, "Japanese"}}) {
        SCOPED_TRACE(name);
        const TestSupport::GameLanguage shown(language);
        UseRecord(BoardRecord().Human(4).Computer().Computer());
        const std::vector<Page> pages = FirstPages({Game::kDataStrength});
        ASSERT_EQ(pages.size(), 1u);
        const Page& page = pages[0];
        ASSERT_FALSE(page.rgba.empty());
        const std::uint32_t window = page.At(200, 190);
        // The line's band (y 505-550); "]" stands at x 484 (the text's left edge at 208, 11 cells and
        // 12 px in), "Status" at 496. Columns in which the band shows anything but the window.
        const auto inked = [&](int x) {
            for (int y = 505; y < 550; ++y)
                if (page.At(x, y) != window) return true;
            return false;
        };
        std::vector<std::pair<int, int>> runs; // {first, one past the last} inked columns
        for (int x = 470; x < 520; ++x)
            if (inked(x)) {
                if (runs.empty() || runs.back().second != x) runs.push_back({x, x});
                runs.back().second = x + 1;
            }
        ASSERT_GE(runs.size(), 2u) << "the bracket and the word's first letter";
        const auto& [bracket, word] = std::pair{runs[0], runs[1]};
        EXPECT_LE(bracket.second - bracket.first, 6) << "the bracket from x " << bracket.first;
        EXPECT_GE(word.first - bracket.second, 6)
            << "bare columns between " << bracket.second << " and " << word.first;
        EXPECT_GE(word.second - word.first, 8) << "the S";
        LeaveBoard();
    }
}

} // namespace DataPagesRenderTestLocal
