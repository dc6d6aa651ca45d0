// The generated data of the board events: every background pair, frame, picture and sprite sheet
// that the events load exists under the paths the events build and parses through the real
// loaders; the sheets hold the sequences the scenes play, a sequence played once ends within a few
// frames, and the goddess's sheet has the pieces and the palette her scene works on. The texts the
// events show are in the compiled tables.
#include "event/base/EventPaths.h"
#include "foundation/records/Est.h"
#include "foundation/text/GameText.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace EventDataFilesTestLocal {

class EventDataFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    void TearDown() override {
        CurrentLanguage = m_language;
        GameWork::EstInstance().SetIllustEffect(m_illust);
    }

    static void SetIllust(bool high) {
        GameWork::EstInstance().SetIllustEffect(high ? GameWork::Est::IllustHigh
                                                     : GameWork::Est::IllustClassic);
    }

    static std::vector<std::uint32_t> Range(std::uint32_t first, std::uint32_t last) {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t id = first; id <= last; ++id)
            ids.push_back(id);
        return ids;
    }

    // Loads the sheet and checks that each sequence exists, shows groups of the sheet and plays
    // for at least one and at most kLongest ticks.
    static std::shared_ptr<QX2D::SpriteAnime> ExpectSheet(const std::string& path,
                                                          const std::vector<std::uint32_t>& sequences) {
        constexpr int kLongest = 120;
        const std::shared_ptr<QX2D::SpriteAnime> sheet = QX2D::SpriteAnime::Create(path);
        EXPECT_NE(sheet, nullptr) << path;
        if (!sheet) return sheet;
        for (std::uint32_t id : sequences) {
            int ticks = 0;
            for (const QX2D::SpriteAnime::Sequence& frame : sheet->FindSequence(id)) {
                if (frame.group >= sheet->groups.size()) {
                    ADD_FAILURE() << path << " sequence " << id << " shows a missing group";
                    return sheet;
                }
                EXPECT_FALSE(sheet->groups[frame.group].empty()) << path << " sequence " << id;
                ticks += static_cast<int>(frame.time);
            }
            EXPECT_GT(ticks, 0) << path << " lacks sequence " << id;
            EXPECT_LE(ticks, kLongest) << path << " sequence " << id;
        }
        return sheet;
    }

    static std::shared_ptr<QX2D::BG> ExpectBG(const std::string& path) {
        std::shared_ptr<QX2D::BG> bg = QX2D::BG::Create(path, false, 0);
        EXPECT_NE(bg, nullptr) << path;
        return bg;
    }

private:
    int m_language = CurrentLanguage;
    int m_illust = GameWork::EstInstance().GetIllustEffect();
};

// Backgrounds 0-53 in both illustration settings: both layers load, match in size and have the
// columns that the scenes trim.
TEST_F(EventDataFiles, EveryEventBackgroundHasBothLayers) {
    for (bool high : {false, true}) {
        SetIllust(high);
        for (int bgNo = 0; bgNo < Event::kEventBGCount; ++bgNo) {
            const std::string back = Event::MakeEventBGPath00(bgNo).c_str();
            const std::string front = Event::MakeEventBGPath01(bgNo).c_str();
            EXPECT_EQ(back.find("/H_") != std::string::npos, high) << back;
            const auto b = ExpectBG(back), f = ExpectBG(front);
            if (!b || !f) continue;
            EXPECT_GE(b->Columns(), 4u) << back;
            EXPECT_EQ(b->GetPixelSize(), f->GetPixelSize()) << front;
        }
    }
}

// The frame, the framed pictures and the sheets of the season events, the freed village (in each
// language) and the weekly world events, and the grifter.
TEST_F(EventDataFiles, FramedScenesHaveTheirPicturesAndSequences) {
    ExpectBG("/Event/EV/Frame/I_W_00.mpd");
    const char* seasons[] = {"I_HARU.spranm", "I_NATU.spranm", "I_AKI.spranm", "I_FUYU.spranm"};
    for (int eventNo = 1; eventNo <= 4; ++eventNo) {
        ExpectBG(Event::MakeEventPath(eventNo, "I_G.mpd", false, false).c_str());
        ExpectSheet(Event::MakeEventPath(eventNo, seasons[eventNo - 1], false, false).c_str(), Range(0, 2));
    }
    ExpectBG(Event::MakeEventPath(5, "I_KAIHO.mpd", false, false).c_str());
    for (int language = 0; language < 5; ++language) {
        CurrentLanguage = language;
        const std::string kaiho = Event::MakeEventPath(5, "I_KAIHO.spranm", false, true).c_str();
        EXPECT_EQ(kaiho.find("/en/") != std::string::npos, language == 1) << kaiho;
        ExpectSheet(kaiho, Range(0, 7));
    }
    CurrentLanguage = 0;

    const char* world[] = {"I_UTURN.spranm",  "I_KASO.spranm",  "I_RYOKO.spranm",  "I_JISIN.spranm",
                           "I_KAJI.spranm",   "I_EKI.spranm",   "I_SUTO.spranm",   "I_KAITO.spranm",
                           "I_HIDERI.spranm", "I_TAIFU.spranm", "I_MATURI.spranm", "I_UNDO.spranm",
                           "I_TOMIN.spranm",  "I_KANPA.spranm", "I_BAGEN.spranm"};
    for (int eventNo = 34; eventNo <= 48; ++eventNo) {
        const bool wordsInPicture = eventNo == 45 || eventNo == 48, wordsInSheet = eventNo == 45;
        for (int language : {0, 3}) {
            CurrentLanguage = language;
            for (bool high : {false, true}) {
                if (eventNo != 37)
                    ExpectBG(Event::MakeEventPath(eventNo, "I_G.mpd", high, wordsInPicture).c_str());
                // The earthquake's falling pieces and the tornado's debris play more sequences.
                const int last = eventNo == 37 ? 5 : eventNo == 43 ? 7 : 4;
                ExpectSheet(Event::MakeEventPath(eventNo, world[eventNo - 34], high, wordsInSheet).c_str(),
                            Range(0, last));
            }
        }
    }
    CurrentLanguage = 0;

    for (bool high : {false, true}) {
        SetIllust(high);
        ExpectSheet(Event::MakeEventPath(21, "N_O_16.spranm", true, false).c_str(), Range(0, 2));
    }
}

// The god's and the goddess's sheets and scenes; the goddess's frame sequence holds the eight
// pieces that her scene moves, her sequence 1 four frames, and her sheet a palette for every part.
TEST_F(EventDataFiles, GodAndGoddessSheetsHoldWhatTheirScenesUse) {
    for (bool high : {false, true}) {
        SetIllust(high);
        const auto path = [](const char* file) {
            return std::string(Event::MakeEventDirPath("EVGOD", file, true, false).c_str());
        };
        ExpectSheet(path("EVGOD_00.spranm"), {0, 2, 3, 4, 5, 6, 7, 8, 12, 13});
        ExpectBG(path("EVGOD_00.mpd"));
        const auto goddess = ExpectSheet(path("EVGODES_00.spranm"), Range(0, 6));
        ExpectBG(path("EVGODES_00.mpd"));
        ASSERT_NE(goddess, nullptr);
        const QX2D::SpriteAnime::Sequence* frame = goddess->GetSequenceFrame(5, 0);
        ASSERT_NE(frame, nullptr);
        EXPECT_GE(goddess->groups[frame->group].size(), 8u);
        EXPECT_GE(goddess->FindSequence(1).size(), 4u);
        ASSERT_NE(goddess->texture, nullptr);
        EXPECT_FALSE(goddess->texture->palettes.empty()) << "the goddess's halo is drawn in palette colours";
        EXPECT_EQ(goddess->partsColor.size(), goddess->parts.size());
    }
}

// The texts of the season events, the freed village, the money window, the grifter and the names
// the world events show.
TEST_F(EventDataFiles, EveryTextTheEventsShowIsThere) {
    std::vector<TextID> ids{1821, 1814, 1826, 1834, 1838, 1845, 1848, 1851, 1861, 1868, 1995, 2004, 2016};
    for (TextID id = 1713; id <= 1720; ++id)
        ids.push_back(id);
    for (TextID id = 817; id <= 825; ++id)
        ids.push_back(id);
    for (TextID id = 4544; id <= 4600; ++id)
        ids.push_back(id);
    // The weekly world events from the U-turn boom to the phantom thief.
    for (TextID id = 2223; id <= 2246; ++id)
        ids.push_back(id);
    for (TextID id : ids) {
        const std::string text = GetTextLang(id, 1);
        EXPECT_GT(text.size(), 2u) << "text " << id << " is missing";
        EXPECT_EQ(text.rfind("\\p", 0), 0u) << "text " << id << " does not begin a page";
    }
    // The grifter's lines are the same for every event that he visits.
    for (TextID plate : {1826, 1845, 1861})
        EXPECT_STREQ(GetTextLang(plate, 1), GetTextLang(2004, 1));
    for (TextID line : {1834, 1848, 1868})
        EXPECT_STREQ(GetTextLang(line, 1), GetTextLang(2016, 1));
    for (TextID line : {1814, 1838, 1851})
        EXPECT_STREQ(GetTextLang(line, 1), GetTextLang(1995, 1));
}

} // namespace EventDataFilesTestLocal
