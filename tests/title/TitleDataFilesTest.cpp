// The generated data of the title and game setup screens under "/Title/", read through the game's
// own loaders and resource path in every language: the backgrounds (two of them with eight
// patterns side by side), the staff roll, every sprite sequence the screens show, each of which
// ends when played once, and the character pictures.
#include "foundation/core/DataDigest.h"
#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"
#include "kernel/file/CFile.h"
#include "kernel/graphics/Graphics.h"
#include "support/GameRun.h"
#include "title/shell/TitleResourcePath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TitleDataFilesTestLocal {

constexpr int kLanguages = 5;

class TitleDataFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    void TearDown() override { CurrentLanguage = m_language; }

    static std::string Path(const char* name, bool localized) {
        return QXFramework::Behaviour::ResourcePath("/Title/", name, false, localized).c_str();
    }

private:
    int m_language = CurrentLanguage;
};

TEST_F(TitleDataFiles, BackgroundsInEveryLanguage) {
    struct Case {
        const char* name;
        bool localized;
        int patterns; // screens of 320 pixels side by side
    };
    const std::vector<Case> cases = {{"INTROPI_00.mpd", false, 1}, {"INTROPI_01.mpd", true, 8},
                                     {"INTROPI_02.mpd", false, 1}, {"INTROPI_03.mpd", false, 1},
                                     {"INTROPI_04.mpd", true, 8},  {"CREDIT.mpd", true, 1}};
    for (int language = 0; language < kLanguages; ++language) {
        CurrentLanguage = language;
        for (const Case& c : cases) {
            const std::string path = Path(c.name, c.localized);
            const auto bg = QX2D::BG::Create(path, false, 0);
            ASSERT_NE(bg, nullptr) << path;
            const auto [w, h] = bg->GetPixelSize();
            EXPECT_GE(w, static_cast<std::uint32_t>(320 * c.patterns)) << path;
            EXPECT_GE(h, 240u) << path;
        }
    }
    // The staff roll is taller than the screen, so that it has somewhere to scroll.
    EXPECT_GT(QX2D::BG::Create(Path("CREDIT.mpd", true), false, 0)->GetPixelSize().second, 480u);
}

// Each sheet with the sequences the screens address; every one of them, played once, ends.
TEST_F(TitleDataFiles, SpriteSheetsHaveTheirSequencesAndEachEnds) {
    struct Case {
        std::string name;
        bool localized;
        std::vector<std::uint32_t> sequences;
    };
    auto range = [](std::uint32_t first, std::uint32_t last) {
        std::vector<std::uint32_t> v;
        for (std::uint32_t s = first; s <= last; ++s)
            v.push_back(s);
        return v;
    };
    std::vector<Case> cases = {
        {"INTROPI_00.spranm", true, range(0, 15)},
        {"INTROPI_01.spranm", true, range(0, 11)},
        {"INTROPI_02.spranm", true, range(0, 15)},
        {"INTROPI_03.spranm", false, {0}},
        {"INTROPI_04.spranm", true, range(0, 7)},
        {"CSFIX_00.spranm", false, range(0, 8)},
        {"CSFIX_01.spranm", false, range(0, 7)},
        {"CSFIX_03.spranm", true, range(0, 2)},
        {"CSFIX_04.spranm", true, range(0, 7)},
        {"NEW_TITLE_00.spranm", true, range(0, 15)},
        {"NEW_TITLE_00.spranm", false, range(0, 15)},
        {"NEW_TITLE_01.spranm", false, range(0, 13)},
        {"NEW_TITLE_02.spranm", false, {0}},
        {"NEW_TITLE_03.spranm", true, {0}},
    };
    for (int n = 0; n < 8; ++n)
        cases.push_back({"CSFIX_02_" + std::to_string(n) + ".spranm", false, {0}});

    for (int language = 0; language < kLanguages; ++language) {
        CurrentLanguage = language;
        for (const Case& c : cases) {
            const std::string path = Path(c.name.c_str(), c.localized);
            const auto sheet = QX2D::SpriteAnime::Create(path);
            ASSERT_NE(sheet, nullptr) << path;
            for (std::uint32_t id : c.sequences) {
                const auto& frames = sheet->FindSequence(id);
                ASSERT_FALSE(frames.empty()) << path << " lacks sequence " << id;
                for (const auto& frame : frames) {
                    ASSERT_LT(frame.group, sheet->groups.size()) << path << " sequence " << id;
                    EXPECT_FALSE(sheet->groups[frame.group].empty()) << path << " sequence " << id;
                }
                const auto player = QX2D::SpriteAnimePlayer::Create(sheet);
                ASSERT_GT(player->Start(id, false), 0) << path << " sequence " << id;
                int steps = 0;
                while (player->Step() && steps < 600)
                    ++steps;
                EXPECT_LT(steps, 600) << path << " sequence " << id << " does not end";
            }
        }
    }
}

// The group screens address the setup's sprite list by entry, as the setup loads it: every sequence
// they show is there in every language and, played once, ends, so that a screen waiting for one
// goes on.
TEST_F(TitleDataFiles, GroupScreensFindTheirSequencesInTheSetupsSpriteList) {
    struct Case {
        std::size_t entry;
        std::vector<std::uint32_t> sequences;
        const char* shows;
    };
    const std::vector<Case> cases = {
        {1, {0}, "a human seat's icon"},
        {1, {6}, "the level plate"},
        {1, {7, 8, 9, 10, 11}, "the composition icons"},
        {2, {5, 6, 7, 8}, "the pad numbers"},
        {2, {9}, "the computer mark"},
        {2, {14, 15}, "the cursors of the group kind menu and the finder"},
        {16, {1, 3}, "the button frames"},
        {17, {3, 4, 5}, "the composition icons with guests"},
        {17, {6, 7}, "the friends-only and password marks"},
        {17, {8}, "the spare group mark"},
        {17, {9, 10}, "the computer seat's and the free seat's icons"},
    };
    for (int language = 0; language < kLanguages; ++language) {
        CurrentLanguage = language;
        const QXFramework::Behaviour::PathList paths = Title::TitleSpritePaths("NEW_TITLE_01.spranm", false);
        ASSERT_EQ(paths.size(), 18u);
        for (const Case& c : cases) {
            const std::string path = paths[c.entry].c_str();
            const auto sheet = QX2D::SpriteAnime::Create(path);
            ASSERT_NE(sheet, nullptr) << path;
            for (std::uint32_t id : c.sequences) {
                ASSERT_FALSE(sheet->FindSequence(id).empty()) << path << " lacks " << c.shows << " (" << id << ")";
                const auto player = QX2D::SpriteAnimePlayer::Create(sheet);
                ASSERT_GT(player->Start(id, false), 0) << path << " sequence " << id;
                int steps = 0;
                while (player->Step() && steps < 600)
                    ++steps;
                EXPECT_LT(steps, 600) << path << ": " << c.shows << " (" << id << ") does not end";
            }
        }
    }
}

TEST_F(TitleDataFiles, CharacterPicturesLoad) {
    for (const char* set : {"CSTIM1", "CSTIM2"})
        for (int n = 0; n < 4; ++n) {
            const std::string path = std::string("/Title/") + set + "_0" + std::to_string(n) + ".tex";
            Kernel::TextureHandle* texture = Kernel::Graphics::LoadTexture(path.c_str());
            EXPECT_NE(texture, nullptr) << path;
            if (texture) Kernel::Graphics::ReleaseTextureLater(texture);
        }
}

// The generator leaves the folder's digest at its root, and the program runs with it.
TEST_F(TitleDataFiles, TheDataDigestIsReadAtStart) {
    const auto [bytes, size] = Kernel::LoadFile(kDataDigestFile);
    ASSERT_NE(bytes, nullptr);
    const DataDigest written = ParseDataDigest(std::string_view(static_cast<const char*>(bytes.get()), size));
    EXPECT_NE(written, DataDigest{});
    EXPECT_EQ(ProgramDataDigest, written);
}

} // namespace TitleDataFilesTestLocal
