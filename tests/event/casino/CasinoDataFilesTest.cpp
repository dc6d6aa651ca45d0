// The card casino's generated files load through the real readers under the paths the casino
// builds, in both illustration settings and every language: the room and the mask, the two sheets
// with the sequences the scene plays, the two card dictionaries with their entries (one of them
// indexed over a palette) and what their cards show, and the texts the casino shows.
#include "event/base/EventPaths.h"
#include "foundation/records/Est.h"
#include "foundation/text/GameText.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/resource/TXD.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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

// What a card shows is what the game reads from it: a number face its number in the middle, a
// picture face its picture, the blank card nothing; no face carries marks in its corners (the
// shuffle game's cards once read "1" and "0" there), and the ten pictures of the second dictionary
// differ in their shapes, not only in their colours, so that a pair is told by its picture. A
// back shows its stripes only.
TEST_F(CasinoDataFiles, CardFacesShowTheirPicturesAndNothingInTheirCorners) {
    constexpr int kFrame = 3, kCornerWidth = 28, kCornerHeight = 32;
    for (bool high : {false, true}) {
        SetIllust(high);
        for (const char* file : {"EVCASINO_00.txd", "EVCASINO_01.txd"}) {
            const std::string path = Path(file, true, false);
            const std::shared_ptr<QX2D::TXD> txd = QX2D::TXD::Load(path, false, false);
            ASSERT_NE(txd, nullptr) << path;
            const bool indexed = txd->paletteCount != 0;
            const std::size_t bytes = indexed ? 1 : 4;
            ASSERT_EQ(txd->pixels.size(), std::size_t(txd->width) * std::size_t(txd->height) * bytes) << path;
            const auto pixel = [&](int x, int y) {
                const std::size_t at = (std::size_t(y) * std::size_t(txd->width) + std::size_t(x)) * bytes;
                std::uint32_t value = 0;
                for (std::size_t k = 0; k < bytes; ++k)
                    value = value << 8 | txd->pixels[at + k];
                return value;
            };
            // The faces: entries 1-10 of the first dictionary (0 and 11 are backs), all of the second.
            const std::size_t first = indexed ? 0 : 1, last = 10;
            std::vector<std::vector<bool>> shapes;
            for (std::size_t entry = first; entry <= last; ++entry) {
                SCOPED_TRACE(path + " entry " + std::to_string(entry));
                const QX2D::TXD::Parts& part = txd->parts.at(entry);
                const int l = int(part.x), t = int(part.y), w = int(part.width), h = int(part.height);
                const std::uint32_t ground = pixel(l + kFrame + 1, t + kFrame + 1);
                int cornerMarks = 0;
                std::vector<bool> shape;
                for (int y = kFrame; y < h - kFrame; ++y)
                    for (int x = kFrame; x < w - kFrame; ++x) {
                        const bool marked = pixel(l + x, t + y) != ground;
                        shape.push_back(marked);
                        const bool corner = (x < kCornerWidth && y < kCornerHeight) ||
                                            (x >= w - kCornerWidth && y >= h - kCornerHeight);
                        cornerMarks += corner && marked ? 1 : 0;
                    }
                EXPECT_EQ(cornerMarks, 0);
                const auto painted = std::count(shape.begin(), shape.end(), true);
                // The blank card (value 0) is the one face with nothing on it.
                if (indexed && entry == 0)
                    EXPECT_EQ(painted, 0);
                else
                    EXPECT_GT(painted, 400);
                if (indexed && entry != 0) shapes.push_back(shape);
            }
            // A back shows its ground and its stripes and nothing else: a number on it would read as
            // the card's value.
            for (std::size_t entry : indexed ? std::vector<std::size_t>{} : std::vector<std::size_t>{0, 11}) {
                const QX2D::TXD::Parts& part = txd->parts.at(entry);
                const int l = int(part.x), t = int(part.y), w = int(part.width), h = int(part.height);
                std::set<std::uint32_t> colours;
                for (int y = kFrame; y < h - kFrame; ++y)
                    for (int x = kFrame; x < w - kFrame; ++x)
                        colours.insert(pixel(l + x, t + y));
                EXPECT_EQ(colours.size(), 2u) << path << ": back " << entry;
            }
            for (std::size_t a = 0; a < shapes.size(); ++a)
                for (std::size_t b = a + 1; b < shapes.size(); ++b)
                    EXPECT_NE(shapes[a], shapes[b])
                        << path << ": faces " << a + 1 << " and " << b + 1 << " have one shape";
        }
    }
}

TEST_F(CasinoDataFiles, EveryCasinoTextIsThere) {
    for (TextID id = 2267; id <= 2302; ++id)
        EXPECT_GT(std::string(GetTextLang(id, 1)).size(), 2u) << id;
}

} // namespace CasinoDataFilesTestLocal
