// The play records and the licence texts drawn by the real renderer with the generated fonts: on
// the screens whose English words are widest for their windows (the menus, a long map heading, the
// licence window's page) every glyph stays inside its window.
#include "title/records/PlayRecordsFixture.h"

#include "framework/text/TextLayoutReport.h"
#include "framework/window/LicensesWindow.h"
#include "kernel/graphics/Graphics.h"
#include "support/GameLanguage.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace PlayRecordsOnScreenTestLocal {

using Title::TitleData;

class PlayRecordsOnScreen : public PlayRecordsTest {
public:
    static void SetUpTestSuite() {
        ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real));
        ASSERT_TRUE(TestSupport::WaitForLoader());
    }
    // The next drawn frame has no text out of place.
    static void ExpectInPlace(const char* what) {
        GameHarness::Frame();
        EXPECT_TRUE(String::TextLayoutReport::Faults().empty())
            << what << ": " << String::TextLayoutReport::Describe();
    }
};

TEST_F(PlayRecordsOnScreen, EveryTextStaysInsideItsWindow) {
    SaveData::TOTAL total = Fresh();
    total.p[0][0].SetName("ALEXANDRA");
    total.tm[0][0].minus[0] = -123456789, total.tm[0][0].wMinus[0] = 1;
    WriteTotal(total);
    ASSERT_TRUE(OpenRecords());
    ExpectInPlace("the main menu");
    OpenPlayerData();
    ExpectInPlace("the Player Data menu");
    OpenRecordPage(1, 0, TitleData::kListKeys);
    ExpectInPlace("Battle Record > Player");
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kRecordMenuKey));
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kPlayerMenuKey));
    Press(kCancel);
    ASSERT_TRUE(WaitAt(TitleData::kMainMenuKey));
    OpenMapPages(0);
    ExpectInPlace("the category menu");
    Choose(0, 1, 6);
    ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
    Press(kDecide);
    ASSERT_TRUE(WaitAt(TitleData::kMapKeys, TitleData::kPageSlot));
    ExpectInPlace("Money 2/2, the longest heading");
    ASSERT_TRUE(LeaveToTitleMenu());
    Press(Title::TitleExec::kLicences);
    ASSERT_TRUE(Run(
        [] {
            auto w = std::dynamic_pointer_cast<QXFramework::LicensesWindow>(QXFramework::Main::GetWindow(13));
            return w && !w->pending;
        },
        120, "the licence window"));
    ExpectInPlace("the licence texts");
    Press(kCancel);
    ASSERT_TRUE(
        Run([] { return QXFramework::Main::GetWindow(13) == nullptr; }, 120, "the licence window to go"));
}

// The data holds no Japanese "Switch" and "Back" for the records' switch hint and the licences' back
// hint, so a Japanese game shows the English words, and draws them as English does: in the English
// font at the English places, letter for letter (not in the larger half-width font of Japanese
// text, where "Switch" stood over its key picture and its underline).
TEST_F(PlayRecordsOnScreen, TheHintsEnglishStandInsInAJapaneseGameLookAsInEnglish) {
    // The columns and rows of a box of the frame in which light ink shows: the letters, the gaps
    // between them and the line's height.
    struct Ink {
        std::vector<std::pair<int, int>> columns; // runs {first, one past the last}
        std::pair<int, int> rows{0, 0};
        bool operator==(const Ink&) const = default;
    };
    const auto capture = [] {
        std::vector<std::uint8_t> rgba;
        Kernel::Graphics::Size size{};
        Kernel::Graphics::CaptureNextPresent(&rgba, &size);
        GameHarness::Frame();
        return std::pair{rgba, size.width};
    };
    const auto ink = [](const std::pair<std::vector<std::uint8_t>, std::uint32_t>& frame, int left, int top,
                        int right, int bottom) {
        const auto light = [&](int x, int y) {
            const std::uint8_t* p = &frame.first[(std::size_t(y) * frame.second + std::size_t(x)) * 4];
            return p[0] > 180 && p[1] > 180 && p[2] > 180;
        };
        Ink found;
        found.rows = {bottom, top};
        for (int x = left; x < right; ++x) {
            bool any = false;
            for (int y = top; y < bottom; ++y)
                if (light(x, y)) {
                    any = true;
                    found.rows = {std::min(found.rows.first, y), std::max(found.rows.second, y + 1)};
                }
            if (!any) continue;
            if (found.columns.empty() || found.columns.back().second != x) found.columns.push_back({x, x});
            found.columns.back().second = x + 1;
        }
        return found;
    };
    // {switch hint, back hint} of English (1) and Japanese (0).
    std::vector<std::pair<Ink, Ink>> hints;
    for (const int language : {1, 0}) {
        SCOPED_TRACE(language);
        const TestSupport::GameLanguage shown(language);
        SaveData::TOTAL total = Fresh();
        WriteTotal(total);
        ASSERT_TRUE(OpenRecords());
        OpenPlayerData();
        const Ink switchHint = ink(capture(), 40, 100, 200, 170);
        ASSERT_TRUE(LeaveToTitleMenu());
        Press(Title::TitleExec::kLicences);
        ASSERT_TRUE(Run(
            [] {
                auto w =
                    std::dynamic_pointer_cast<QXFramework::LicensesWindow>(QXFramework::Main::GetWindow(13));
                return w && !w->pending;
            },
            120, "the licence window"));
        const Ink backHint = ink(capture(), 40, 630, 110, 700);
        Press(kCancel);
        ASSERT_TRUE(
            Run([] { return QXFramework::Main::GetWindow(13) == nullptr; }, 120, "the licence window to go"));
        EXPECT_GE(switchHint.columns.size(), 5u) << "the letters of \"Switch\"";
        EXPECT_GE(backHint.columns.size(), 4u) << "the letters of \"Back\"";
        hints.push_back({switchHint, backHint});
    }
    ASSERT_EQ(hints.size(), 2u);
    const auto describe = [](const Ink& a) {
        std::string out = "rows " + std::to_string(a.rows.first) + "-" + std::to_string(a.rows.second) + ":";
        for (const auto& [first, end] : a.columns)
            out += " " + std::to_string(first) + "-" + std::to_string(end);
        return out;
    };
    EXPECT_EQ(describe(hints[1].first), describe(hints[0].first)) << "\"Switch\"";
    EXPECT_EQ(describe(hints[1].second), describe(hints[0].second)) << "\"Back\"";
}

} // namespace PlayRecordsOnScreenTestLocal
