// The credits and the licence texts from the title menu through the real title loop: the staff
// roll's slide frame by frame, the buttons that do and do not close each screen, the sound of
// closing, the licence window's heading, scrolling and closing movement, and the menu's idle count.
#include "title/shell/TitleFixture.h"

#include "foundation/core/Service.h"
#include "framework/display/BGObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundLog.h"
#include "framework/window/LicensesWindow.h"
#include "framework/window/VariousWindow.h"
#include "support/BoardGame.h"
#include "support/ScopedValue.h"
#include "support/ShownCharacters.h"

#include <algorithm>
#include <vector>

namespace CreditsLicencesTestLocal {

using Title::TitleExec;

// Keeps the sound numbers in the order they were played. A test notes the size before a press and
// looks only at what was added after it.
class Sounds : public QXFramework::ISoundLog {
public:
    void PlayedSE(int n, bool) override { played.push_back(n); }
    int Count(int n) const { return static_cast<int>(std::count(played.begin(), played.end(), n)); }
    std::vector<int> played;
};

class CreditsLicences : public TitleTest {
protected:
    // Runs once for the suite, so the tests share one running game and each enters the title again
    // for itself.
    static void SetUpTestSuite() {
        ASSERT_TRUE(TestSupport::StartGame());
        ASSERT_TRUE(TestSupport::WaitForLoader());
    }
    // 9999 stands for no roll, whether the slot is empty or holds something else. The slide-out
    // list uses it as the sign that the roll has gone.
    static int RollY() {
        auto roll = std::dynamic_pointer_cast<QXFramework::BGObject>(Menu()->GetBGObject(4));
        return roll ? roll->GetY() : 9999;
    }
    // Null while the slot is empty or holds another kind of window, so waiting code tests it
    // before looking at pending.
    static std::shared_ptr<QXFramework::LicensesWindow> Licences() {
        return std::dynamic_pointer_cast<QXFramework::LicensesWindow>(QXFramework::Main::GetWindow(13));
    }
    Sounds sounds;
    // Declared after the log it refers to: members are destroyed in reverse order, so the scope
    // ends while the log still exists.
    Utility::Service<QXFramework::ISoundLog>::Scope soundScope{sounds};
};

TEST_F(CreditsLicences, TheStaffRollSlidesInStaysUntilTheCreditsButtonAndSlidesOut) {
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenu());
    const auto exec = Menu();
    // The menu idles for a while first, so the count of 0 checked later means a restart and not a
    // menu that had just opened.
    Frames(100);
    Press(TitleExec::kCredits);
    GameHarness::Frame();
    EXPECT_EQ(RollY(), -240) << "made above the screen";
    std::vector<int> in;
    for (int c = 0; c < 12; ++c) {
        GameHarness::Frame();
        in.push_back(RollY());
    }
    // The positions follow a cubic that slows towards the end: -8 - 232 * (1 - c/12)^3, cut
    // towards zero. At c = 1 this is -186.7, so -186; at c = 6 it is -8 - 29 = -37.
    EXPECT_EQ(in, (std::vector<int>{-240, -186, -142, -105, -76, -54, -37, -24, -16, -11, -9, -8}));
    EXPECT_NE(QXFramework::Main::GetWindow(11), nullptr) << "the back hint";
    EXPECT_EQ(exec->IdleCount(), 0) << "the menu's idle count was restarted and stands";
    // Decide and cancel do nothing.
    Press(TitleExec::kDecide);
    Press(TitleExec::kCancel);
    Frames(5);
    // The roll rests at its final place and the menu has not returned, so neither button was taken
    // as a way out.
    EXPECT_EQ(RollY(), -8);
    EXPECT_NE(QXFramework::Main::GetWindow(11), nullptr);
    EXPECT_FALSE(exec->InMenu());
    const std::size_t before = sounds.played.size();
    Press(TitleExec::kCredits);
    // Comparing the whole slice demands exactly one sound; a second one, or a different one, would
    // fail.
    EXPECT_EQ(
        std::vector<int>(sounds.played.begin() + static_cast<std::ptrdiff_t>(before), sounds.played.end()),
        std::vector<int>{58});
    EXPECT_EQ(QXFramework::Main::GetWindow(11), nullptr) << "the hint's slot is emptied";
    EXPECT_EQ(exec->GetObject(25)->GetVisible(), 0) << "and its mark hidden";
    GameHarness::Frame(); // the pause
    std::vector<int> out;
    // The slot is tested before each frame, so the frame in which the roll disappears still adds
    // its 9999 and then the loop ends.
    for (int c = 0; c < 12 && exec->GetBGObject(4); ++c) {
        GameHarness::Frame();
        out.push_back(RollY());
    }
    // The same curve run away from the rest position: -240 + 232 * (1 - c/12)^3, so c = 6 gives
    // -240 + 29 = -211. The step for c = 11 would be -239, but the roll is already gone when that
    // frame can be looked at.
    EXPECT_EQ(out, (std::vector<int>{-8, -61, -105, -142, -171, -193, -211, -223, -231, -236, -238, 9999}))
        << "the roll goes right after its last step (-239)";
    EXPECT_EQ(exec->GetBGObject(4), nullptr);
    Frames(2);
    EXPECT_TRUE(exec->InMenu());
    EXPECT_EQ(exec->GetObject(21)->GetVisible(), 1) << "the button guide is back";
}

TEST_F(CreditsLicences, TheLicencesScrollWithinTheTextAndCancelClosesThemWithOneSound) {
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenu());
    const auto exec = Menu();
    Frames(50);
    Press(TitleExec::kLicences);
    GameHarness::Frame();
    const auto window = Licences();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(exec->IdleCount(), 0);
    // The heading: the licence text's title in the English layout.
    const auto heading = QXFramework::Behaviour::GetVariousWindow(12);
    ASSERT_NE(heading, nullptr);
    // Asserted because the first text is indexed right after it.
    ASSERT_EQ(heading->GetTexts().size(), 1u);
    const auto& tokens = heading->GetTexts()[0].text->GetTokens();
    // Finds a token only when both kind and value match, so the pen position and the move are
    // checked with their exact numbers.
    const auto has = [&](String::CStringBase::TokenKind kind, int value) {
        return std::find(tokens.begin(), tokens.end(), String::CStringBase::Data_s{kind, value}) !=
               tokens.end();
    };
    EXPECT_TRUE(has(String::CStringBase::KPenX, 6));
    EXPECT_TRUE(has(String::CStringBase::KMove, 12));
    EXPECT_EQ(TestSupport::ShownCharacters(heading->GetTexts()[0].text.get()), "Licenses");
    // No scrolling while the window opens.
    Press(TitleExec::kDown);
    // The press falls in the opening movement, while pending is set, and must be dropped, not kept
    // for later.
    EXPECT_EQ(window->GetChoice().GetTop(), 0);
    ASSERT_TRUE(Run([&] { return !window->pending; }, 120, "the licence window to open"));
    const int rows = window->GetChoice().GetRowCount(), page = window->GetChoice().GetVisibleRows();
    // Without more rows than fit on the screen there would be nothing to scroll and the steps
    // below would prove nothing.
    ASSERT_GT(rows, page);
    struct Step {
        std::uint32_t button;
        int top;
    };
    // One row down and up, then a page forward and back, with a second press at the top each time
    // to show that it stays at 0. A full page forward needs at least two pages of text; with less
    // it would stop early at rows - page.
    for (const Step s : {Step{TitleExec::kDown, 1}, Step{TitleExec::kUp, 0}, Step{TitleExec::kUp, 0},
                         Step{0x8, page}, Step{0x4, 0}, Step{0x4, 0}}) {
        Press(s.button);
        EXPECT_EQ(window->GetChoice().GetTop(), s.top);
    }
    // Paging on stops at the last page.
    for (int i = 0; i < rows / page + 2; ++i)
        Press(0x8);
    // The presses go well past the end. With 25 rows and 10 on the screen there are 4 of them, yet
    // the top row stops at 15, so the last page stays full.
    EXPECT_EQ(window->GetChoice().GetTop(), rows - page);
    Press(TitleExec::kDown);
    EXPECT_EQ(window->GetChoice().GetTop(), rows - page);

    const std::size_t before = sounds.played.size();
    Press(TitleExec::kCancel);
    Frames(2);
    // The window pointer taken earlier keeps the object alive, so it can be compared with the slot
    // now and still be asked whether it is closed once the slot is empty.
    EXPECT_EQ(QXFramework::Main::GetWindow(13), window) << "held until its closing movement has ended";
    ASSERT_TRUE(
        Run([] { return QXFramework::Main::GetWindow(13) == nullptr; }, 120, "the licence window to go"));
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(QXFramework::Main::GetWindow(12), nullptr);
    EXPECT_EQ(QXFramework::Main::GetWindow(11), nullptr);
    const std::vector<int> closing(sounds.played.begin() + static_cast<std::ptrdiff_t>(before),
                                   sounds.played.end());
    // Only this sound is counted, so other sounds during the closing do not matter, but playing it
    // both for the press and for the window's end would.
    EXPECT_EQ(std::count(closing.begin(), closing.end(), 58), 1) << "one sound, the cancel test's";
    ASSERT_TRUE(Run([&] { return exec->InMenu(); }, 10, "the menu"));

    // The credits button closes them too, with its own sound.
    Press(TitleExec::kLicences);
    ASSERT_TRUE(Run([] { return Licences() && !Licences()->pending; }, 120, "the licence window"));
    const std::size_t second = sounds.played.size();
    Press(TitleExec::kCredits);
    ASSERT_TRUE(
        Run([] { return QXFramework::Main::GetWindow(13) == nullptr; }, 120, "the licence window to go"));
    const std::vector<int> credits(sounds.played.begin() + static_cast<std::ptrdiff_t>(second),
                                   sounds.played.end());
    EXPECT_EQ(std::count(credits.begin(), credits.end(), 58), 1);
}

TEST_F(CreditsLicences, TheLicenceHeadingHasTheOtherLanguagesLayout) {
    // Set before the title is entered, so that the heading is laid out for language 2 when the
    // window is made.
    TestSupport::ScopedValue<int> language(CurrentLanguage, 2);
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenu());
    Press(TitleExec::kLicences);
    GameHarness::Frame();
    const auto heading = QXFramework::Behaviour::GetVariousWindow(12);
    ASSERT_NE(heading, nullptr);
    const auto& tokens = heading->GetTexts()[0].text->GetTokens();
    EXPECT_NE(
        std::find(tokens.begin(), tokens.end(), String::CStringBase::Data_s{String::CStringBase::KPenX, 4}),
        tokens.end());
    // Counted by kind alone, because this layout must have no move of any size, not just none of
    // 12.
    EXPECT_EQ(std::count_if(tokens.begin(), tokens.end(),
                            [](const auto& t) { return t.kind == String::CStringBase::KMove; }),
              0);
    // Cancel is pressed only once the window has finished opening, since input during the opening
    // is dropped.
    ASSERT_TRUE(Run([] { return Licences() && !Licences()->pending; }, 120, "the licence window"));
    Press(TitleExec::kCancel);
    ASSERT_TRUE(
        Run([] { return QXFramework::Main::GetWindow(13) == nullptr; }, 120, "the licence window to go"));
}

} // namespace CreditsLicencesTestLocal
