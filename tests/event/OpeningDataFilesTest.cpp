// The generated data of the opening ceremony: the backdrops, illustrations and text pictures of
// "/Event/EVOP/" in both illustration settings and every language, its two classic pictures, and
// the throne room of "/Event/EVKING/" with the king's sheet, whose eight sequences are there and
// whose courtiers' bows (played once, then restarted at random) end.
#include "event/base/EventPaths.h"
#include "foundation/records/Est.h"
#include "foundation/text/GameText.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "kernel/graphics/Graphics.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace OpeningDataFilesTestLocal {

// The game is started once and shared by both tests, so a language or illustration setting changed
// in one would carry over to the next unless put back.
class OpeningDataFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    // Runs even when a failed ASSERT leaves the test body early, so the saved settings come back
    // on that path too.
    void TearDown() override {
        CurrentLanguage = m_language;
        GameWork::EstInstance().SetIllustEffect(m_illust);
    }

    static void SetIllust(bool high) {
        GameWork::EstInstance().SetIllustEffect(high ? GameWork::Est::IllustHigh
                                                     : GameWork::Est::IllustClassic);
    }

    // A failure here is not fatal: the path is reported and the remaining pictures are still
    // checked.
    static void ExpectBG(const std::string& path) {
        EXPECT_NE(QX2D::BG::Create(path, false, 0), nullptr) << path;
    }

private:
    // GoogleTest builds a new fixture for each test, so these initialisers capture the settings
    // before the test body changes them.
    int m_language = CurrentLanguage;
    int m_illust = GameWork::EstInstance().GetIllustEffect();
};

TEST_F(OpeningDataFiles, OpeningPicturesInEverySettingAndLanguage) {
    for (bool high : {false, true}) {
        SetIllust(high);
        // Copied into a std::string because the path returned by the call is a temporary.
        const std::string backdrop = Event::MakeEventDirPath("EVOP", "EVOP_00.mpd", true, false).c_str();
        // The "/H_" prefix must appear with the high setting and must be absent with the classic
        // one.
        EXPECT_EQ(backdrop.find("/H_") != std::string::npos, high) << backdrop;
        ExpectBG(backdrop);
        for (const char* picture : {"H_EVOP_01.mpd", "H_EVOP_02.mpd"})
            ExpectBG(Event::MakeEventDirPath("EVOP", picture, false, false).c_str());
        for (const char* bg : {"EVKING_00.mpd", "EVKING_01.mpd"})
            ExpectBG(Event::MakeEventDirPath("EVKING", bg, true, false).c_str());
    }
    // The illustration setting stays high here, left by the last pass of the loop above.
    for (int language = 0; language < 5; ++language) {
        CurrentLanguage = language;
        const std::string text = Event::MakeEventDirPath("EVOP", "EVOP_03.mpd", false, true).c_str();
        // Language 4 must be the only one of the five whose path goes through "/ko/".
        EXPECT_EQ(text.find("/ko/") != std::string::npos, language == 4) << text;
        ExpectBG(text);
    }
    for (const char* texture : {"/Event/EVOP/event_bg_01.tex", "/Event/EVOP/event_bg_02.tex"}) {
        auto* handle = Kernel::Graphics::LoadTexture(texture);
        EXPECT_NE(handle, nullptr) << texture;
        // The check above does not stop the test, so a failed load still reaches this line with
        // null.
        if (handle) Kernel::Graphics::ReleaseTextureLater(handle);
    }
}

TEST_F(OpeningDataFiles, KingSheetHasItsSequencesAndTheBowsEnd) {
    for (bool high : {false, true}) {
        SetIllust(high);
        const std::string path = Event::MakeEventDirPath("EVKING", "EVKING_00.spranm", true, false).c_str();
        const auto sheet = QX2D::SpriteAnime::Create(path);
        // Fatal, because the sheet is dereferenced below; a failure in the classic pass also skips
        // the high one.
        ASSERT_NE(sheet, nullptr) << path;
        for (std::uint32_t id = 0; id < 8; ++id) {
            int ticks = 0;
            for (const QX2D::SpriteAnime::Sequence& frame : sheet->FindSequence(id)) {
                // Guards the indexing on the next line: with 5 groups, group 4 passes and group 5
                // ends the test.
                ASSERT_LT(frame.group, sheet->groups.size()) << path << " sequence " << id;
                EXPECT_FALSE(sheet->groups[frame.group].empty()) << path << " sequence " << id;
                ticks += static_cast<int>(frame.time);
            }
            // A sequence without frames adds nothing and leaves the sum at 0, as does one whose
            // frames all have time 0.
            EXPECT_GT(ticks, 0) << path << " lacks sequence " << id;
            // The bows are restarted once they have played out: they must end soon.
            if (id == 3 || id == 6) {
                // The limit is inclusive: frames of 20, 20 and 20 pass, one tick more fails.
                EXPECT_LE(ticks, 60) << path << " sequence " << id;
            }
        }
    }
}

} // namespace OpeningDataFilesTestLocal
