// The button pictures of a new game's setup on the running program, with the keyboard as the only
// controller: a person goes from the title's menu through the setup to the board game, and every
// pad glyph that a guide or a message asks for in a frame is drawn as a picture in that frame: the
// title's button guide, the setup's Back guide, the play order's "Press the" button and the
// controller step's two buttons to press at the same time among them.
#include "game/Milestone3Setup.h"

#include "foundation/records/Est.h"
#include "foundation/save/SaveDataService.h"
#include "framework/text/TextLayoutReport.h"
#include "graphics_core/2d/UIPad.h"
#include "random/CRandom.h"
#include "shell/GameMain.h"
#include "support/BoardGame.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace SetupGlyphsTestLocal {

using namespace Milestone3;
using Counts = QX2D::UIPad::GlyphCounts;

class SetupGlyphs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    void TearDown() override { GameHarness::beforeFrame = nullptr; }

    // Plays a new game's setup from the title with the keyboard, as the plan says, saving into a
    // folder of its own; eachFrame sees every frame before the script's buttons are given. What it
    // says where the setup stopped, empty when the setup is through.
    static std::string PlaySetup(const Plan& plan, const std::string& folderName,
                                 const std::function<void(const SetupScript&)>& eachFrame) {
        if (!TestSupport::WaitForLoader()) return "the loader";
        const std::string folder = SaveData::Service::FullPath("") + folderName + "/";
        std::filesystem::remove_all(folder);
        SaveData::Service::RootScope saves(folder);
        if (!TestSupport::EnterTitleMode([] { return CurrentTitle() != nullptr; })) return "the title";
        CRandom::GetInstance()->SetState({1, 20261216});
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;

        SetupScript setup(plan);
        GameHarness::beforeFrame = [&] {
            eachFrame(setup);
            Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
            words.hold = words.trigger = words.repeat = setup.Done() ? 0u : setup.Buttons();
        };
        const bool done =
            TestSupport::FrameWatchdog().RunUntil([&setup] { return setup.Done(); }, 6000, "the setup");
        GameHarness::beforeFrame = nullptr;
        SaveData::Service::Instance().Finish();
        return done ? std::string() : "the setup script waits at: " + setup.Waiting();
    }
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
    Seen seen;
    const std::string stopped =
        PlaySetup(Plan{"ＡＡＡＡ", 2, 0, 3}, "setup-glyphs", [&](const SetupScript& setup) {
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
        });
    ASSERT_EQ(stopped, "");

    EXPECT_EQ(seen.firstMissing, "");
    EXPECT_GE(seen.menuGuide, 3) << "Back, Secret and Settings";
    EXPECT_GE(seen.playOrderGuide, 1) << "the setup's Back guide";
    EXPECT_GE(seen.playOrderMarkup, 1) << "\"Press the\" and its button";
    EXPECT_GE(seen.controllerMarkup, 2) << "the two buttons to press at the same time";
}

// At the controller step each local player's name stands on its own row's plate (190 pixels wide,
// centred on x 316 + 216 × row), also a name of eight full-width letters, which the half-width label
// draws in eight half-width cells of 24 pixels.
TEST_F(SetupGlyphs, EachNameAtTheControllerStepStandsOnItsOwnPlate) {
    std::vector<String::TextLayoutReport::Glyph> glyphs;
    const String::TextLayoutReport::GlyphLog log(glyphs);
    // Per row, the widest reach of its name's glyphs left and right of the plate's centre.
    std::array<float, 4> left{}, right{};
    int framesSeen = 0;
    const std::string stopped =
        PlaySetup(Plan{"ＴＯＵＲＩＳＴＳ", 2, 0, 3}, "setup-names", [&](const SetupScript&) {
            if (OnSetupStack<Game::CoPadSelect>()) {
                // Each label's glyphs, by the text that drew them; its row is the plate its middle is over.
                std::map<const void*, std::pair<float, float>> spans;
                for (const String::TextLayoutReport::Glyph& g : glyphs) {
                    if (g.box.y < 250.0f || g.box.y > 320.0f || g.box.width <= 0.0f) continue;
                    auto [it, added] = spans.try_emplace(g.source, g.box.x, g.box.x + g.box.width);
                    it->second.first = std::min(it->second.first, g.box.x);
                    it->second.second = std::max(it->second.second, g.box.x + g.box.width);
                }
                for (const auto& span : spans) {
                    const float mid = (span.second.first + span.second.second) / 2;
                    const int row = static_cast<int>(std::lround((mid - 316.0f) / 216.0f));
                    if (row < 0 || row > 3) continue;
                    const float centre = 316.0f + 216.0f * static_cast<float>(row);
                    left[std::size_t(row)] = std::max(left[std::size_t(row)], centre - span.second.first);
                    right[std::size_t(row)] = std::max(right[std::size_t(row)], span.second.second - centre);
                }
                ++framesSeen;
            }
            glyphs.clear();
        });
    ASSERT_EQ(stopped, "");
    ASSERT_GT(framesSeen, 0);
    for (std::size_t row = 0; row < 4; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_GT(left[row] + right[row], 40.0f) << "no name drawn on the row";
        // Half the plate's width and the report's slack of two pixels.
        EXPECT_LE(left[row], 97.0f) << "the name starts left of its plate";
        EXPECT_LE(right[row], 97.0f) << "the name runs past its plate";
    }
}

} // namespace SetupGlyphsTestLocal
