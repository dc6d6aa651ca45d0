// The play records and the licence texts drawn by the real renderer with the generated fonts: on
// the screens whose English words are widest for their windows (the menus, a long map heading, the
// licence window's page) every glyph stays inside its window.
#include "title/records/PlayRecordsFixture.h"

#include "framework/text/TextLayoutReport.h"
#include "framework/window/LicensesWindow.h"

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

} // namespace PlayRecordsOnScreenTestLocal
