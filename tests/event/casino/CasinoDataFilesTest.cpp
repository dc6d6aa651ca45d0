// The card casino's generated files load through the real readers under the paths the casino
// builds, in both illustration settings and every language: the room and the mask, the two sheets
// with the sequences the scene plays, the two card dictionaries with their entries (one of them
// indexed over a palette), and the texts the casino shows.
#include "event/base/EventPaths.h"
#include "foundation/records/Est.h"
#include "foundation/text/GameText.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/resource/TXD.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace CasinoDataFilesTestLocal {

class CasinoDataFiles : public ::testing::Test {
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
    static std::string Path(const char* file, bool hdPrefix, bool languageFolder) {
        return Event::MakeEventDirPath("EVCASINO", file, hdPrefix, languageFolder).c_str();
    }
    static void ExpectSequences(const std::string& path, const std::vector<std::uint32_t>& sequences) {
        const std::shared_ptr<QX2D::SpriteAnime> sheet = QX2D::SpriteAnime::Create(path);
        ASSERT_NE(sheet, nullptr) << path;
        for (std::uint32_t id : sequences) {
            const auto& frames = sheet->FindSequence(id);
            EXPECT_FALSE(frames.empty()) << path << " lacks sequence " << id;
            for (const QX2D::SpriteAnime::Sequence& frame : frames) {
                ASSERT_LT(frame.group, sheet->groups.size()) << path << " " << id;
                EXPECT_FALSE(sheet->groups[frame.group].empty()) << path << " " << id;
            }
        }
    }

private:
    int m_language = CurrentLanguage;
    int m_illust = GameWork::EstInstance().GetIllustEffect();
};

TEST_F(CasinoDataFiles, RoomSheetsAndCardDictionariesLoad) {
    for (bool high : {false, true}) {
        SetIllust(high);
        const std::string room = Path("EVCASINO_00.mpd", true, false);
        EXPECT_EQ(room.find("/H_EVCASINO_00.mpd") != std::string::npos, high) << room;
        EXPECT_NE(QX2D::BG::Create(room, false, 0), nullptr) << room;
        EXPECT_NE(QX2D::BG::Create(Path("mask_00.mpd", false, false), false, 0), nullptr);
        ExpectSequences("/Event/EVCASINO/EVCASINO_00.spranm", {0, 1, 2, 7, 8});

        struct Dictionary {
            const char* file;
            std::size_t entries;
            bool palette;
        };
        for (const Dictionary& d :
             {Dictionary{"EVCASINO_00.txd", 12, false}, Dictionary{"EVCASINO_01.txd", 11, true}}) {
            const std::string path = Path(d.file, true, false);
            EXPECT_EQ(path.find("/H_") != std::string::npos, high) << path;
            const std::shared_ptr<QX2D::TXD> txd = QX2D::TXD::Load(path, false, false);
            ASSERT_NE(txd, nullptr) << path;
            EXPECT_EQ(txd->parts.size(), d.entries) << path;
            EXPECT_EQ(txd->paletteCount != 0, d.palette) << path;
            for (const QX2D::TXD::Parts& part : txd->parts) {
                EXPECT_EQ(part.width, 144.0f) << path;
                EXPECT_EQ(part.height, 168.0f) << path;
            }
        }
    }
    for (int language = 0; language < 5; ++language) {
        CurrentLanguage = language;
        const std::string buttons = Path("EVCASINO_01.spranm", false, true);
        EXPECT_EQ(buttons.find("/en/") != std::string::npos, language == 1) << buttons;
        ExpectSequences(buttons, {3, 4, 5, 6});
    }
}

TEST_F(CasinoDataFiles, EveryCasinoTextIsThere) {
    for (TextID id = 2267; id <= 2302; ++id)
        EXPECT_GT(std::string(GetTextLang(id, 1)).size(), 2u) << id;
}

} // namespace CasinoDataFilesTestLocal
