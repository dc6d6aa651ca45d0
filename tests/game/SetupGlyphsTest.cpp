// The button pictures of a new game's setup on the running program, with the keyboard as the only
// controller: a person goes from the title's menu through the setup to the board game, and every
// pad glyph that a guide or a message asks for in a frame is drawn as a picture in that frame: the
// title's button guide, the setup's Back guide, the play order's "Press the" button and the
// controller step's two buttons to press at the same time among them.
#include "game/Milestone3Setup.h"

#include "foundation/records/Est.h"
#include "foundation/save/SaveDataService.h"
#include "shell/GameMain.h"
#include "random/CRandom.h"
#include "graphics_core/2d/UIPad.h"
#include "support/BoardGame.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace SetupGlyphsTestLocal {

using namespace Milestone3;
using Counts = QX2D::UIPad::GlyphCounts;

class SetupGlyphs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    void TearDown() override { GameHarness::beforeFrame = nullptr; }
};

// What the frames of the setup asked for and drew.
struct Seen {
    int frames = 0;
    // The first frame whose glyphs were not all drawn, described.
    std::string firstMissing;
    // The most glyphs one frame asked for: the guide of the title's menu, the guide and the markup
    // while the play order runs, the markup while the controller step runs.
    int menuGuide = 0, playOrderGuide = 0, playOrderMarkup = 0, controllerMarkup = 0;

    void Frame(const Counts& c, const std::string& where) {
        ++frames;
        if (firstMissing.empty() &&
            (c.guideDrawn != c.guideAsked || c.markupDrawn != c.markupAsked || c.noKey))
            firstMissing = where + ": guide " + std::to_string(c.guideDrawn) + " of " +
                           std::to_string(c.guideAsked) + ", markup " + std::to_string(c.markupDrawn) +
                           " of " + std::to_string(c.markupAsked) + ", no-key caps " +
                           std::to_string(c.noKey);
    }
};

TEST_F(SetupGlyphs, EveryGlyphAGuideOrAMessageAsksForIsDrawnFromTheTitleToTheBoard) {
    ASSERT_TRUE(TestSupport::WaitForLoader());
    const std::string folder = SaveData::Service::FullPath("") + "setup-glyphs/";
    std::filesystem::remove_all(folder);
    SaveData::Service::RootScope saves(folder);
    ASSERT_TRUE(TestSupport::EnterTitleMode([] { return CurrentTitle() != nullptr; }));
    CRandom::GetInstance()->SetState({1, 20261216});
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;

    SetupScript setup(Plan{"ＡＡＡＡ", 2, 0, 3});
    Seen seen;
    GameHarness::beforeFrame = [&] {
        // The counts of the frame presented last, with the screen it showed.
        const Counts& c = QX2D::UIPad::GetFrameCounts();
        const auto menu = TitleMenu();
        if (menu && menu->InMenu()) seen.menuGuide = std::max(seen.menuGuide, c.guideAsked);
        if (OnSetupStack<Title::TitleGo::SplTrn>()) {
            seen.playOrderGuide = std::max(seen.playOrderGuide, c.guideAsked);
            seen.playOrderMarkup = std::max(seen.playOrderMarkup, c.markupAsked);
        }
        if (OnSetupStack<Game::CoPadSelect>())
            seen.controllerMarkup = std::max(seen.controllerMarkup, c.markupAsked);
        seen.Frame(c, "frame " + std::to_string(seen.frames) + " at " + setup.Waiting());
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words.hold = words.trigger = words.repeat = setup.Done() ? 0u : setup.Buttons();
    };
    const bool done =
        TestSupport::FrameWatchdog().RunUntil([&setup] { return setup.Done(); }, 6000, "the setup");
    GameHarness::beforeFrame = nullptr;
    SaveData::Service::Instance().Finish();
    ASSERT_TRUE(done) << "the setup script waits at: " << setup.Waiting();

    EXPECT_EQ(seen.firstMissing, "");
    EXPECT_GE(seen.menuGuide, 3) << "Back, Secret and Settings";
    EXPECT_GE(seen.playOrderGuide, 1) << "the setup's Back guide";
    EXPECT_GE(seen.playOrderMarkup, 1) << "\"Press the\" and its button";
    EXPECT_GE(seen.controllerMarkup, 2) << "the two buttons to press at the same time";
}

} // namespace SetupGlyphsTestLocal
