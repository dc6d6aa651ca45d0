// The generated data of the end of a game: the ranking screen's backdrop (both illustration
// settings) and its sheet in every language with the four sequences the ranking plays, the two
// titles held at their end; the ending hall's models and its two animated figures, whose
// animations end; every character model's four ending poses; and the texts the closing question,
// the ranking and the entrances show.
#include "event/base/EventPaths.h"
#include "foundation/records/Est.h"
#include "foundation/text/GameText.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/AnimationLists.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/PlayerModel.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace EndDataFilesTestLocal {

class EndDataFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    void TearDown() override {
        CurrentLanguage = m_language;
        GameWork::EstInstance().SetIllustEffect(m_illust);
    }

    // Plays the animation once from its start; true when it stops within a few seconds.
    static bool AnimationEnds(QX3D::AnimeModel& m, std::uint32_t index) {
        m.animation = index;
        m.loop = 0;
        m.stopped = 0;
        m.Rewind();
        for (int frames = 0; frames < 600 && !m.stopped; ++frames) {
            m.Update();
            m.Draw(true);
        }
        return m.stopped != 0;
    }

private:
    int m_language = CurrentLanguage;
    int m_illust = GameWork::EstInstance().GetIllustEffect();
};

TEST_F(EndDataFiles, RankingBackdropAndSheetInEverySetting) {
    for (int illust : {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
        GameWork::EstInstance().SetIllustEffect(illust);
        const std::string path = Event::MakeEventDirPath("EVRAPI", "EVRAPI_00.mpd", true, false).c_str();
        EXPECT_EQ(path.find("/H_") != std::string::npos, illust == GameWork::Est::IllustHigh) << path;
        EXPECT_NE(QX2D::BG::Create(path, false, 0), nullptr) << path;
    }
    for (int language = 0; language < 5; ++language) {
        CurrentLanguage = language;
        const std::string path = Event::MakeEventDirPath("EVRAPI", "EVRAPI_00.spranm", false, true).c_str();
        const auto sheet = QX2D::SpriteAnime::Create(path);
        ASSERT_NE(sheet, nullptr) << path;
        for (std::uint32_t id = 0; id < 4; ++id) {
            int ticks = 0;
            for (const QX2D::SpriteAnime::Sequence& frame : sheet->FindSequence(id)) {
                ASSERT_LT(frame.group, sheet->groups.size()) << path << " sequence " << id;
                EXPECT_FALSE(sheet->groups[frame.group].empty()) << path << " sequence " << id;
                ticks += static_cast<int>(frame.time);
            }
            EXPECT_GT(ticks, 0) << path << " lacks sequence " << id;
            // The ranking's animation runs 171 frames: the titles and the sparks must be done by then.
            EXPECT_LE(ticks, 120) << path << " sequence " << id;
        }
    }
}

TEST_F(EndDataFiles, HallModelsAndFiguresLoadAndTheirAnimationsEnd) {
    for (int id = 289; id <= 292; ++id) {
        const auto model = QX3D::ModelData::Load(id);
        ASSERT_NE(model, nullptr) << id;
        EXPECT_FALSE(model->objects.empty()) << id;
    }
    // The host plays animation 0, the side figures animation 1.
    for (const auto& [number, needed] : {std::pair{73, 1u}, std::pair{74, 2u}}) {
        auto data = QX3D::AnimeModelData::Load(number);
        ASSERT_NE(data, nullptr) << number;
        ASSERT_GE(data->animations.size(), needed) << number;
        auto figure = QX3D::AnimeModel::Create(data);
        ASSERT_NE(figure, nullptr) << number;
        for (std::uint32_t a = 0; a < data->animations.size(); ++a)
            EXPECT_TRUE(AnimationEnds(*figure, a)) << "anime model " << number << " animation " << a;
    }
}

TEST_F(EndDataFiles, EveryCharacterModelHasFourEndingPosesThatEnd) {
    for (int c = 0; c < QX3D::kPlayerModels; ++c) {
        auto model = QX3D::PlayerModel::Load(c, 0);
        ASSERT_NE(model, nullptr) << c;
        const QX3D::AnimationRange poses = QX3D::PlayerEndingPoses(c);
        ASSERT_EQ(poses.count, 4) << "character " << c;
        EXPECT_EQ(model->Data().animations.size(),
                  static_cast<std::size_t>(QX3D::PlayerFileAnimationCount(c)))
            << "character " << c;
        for (std::int32_t k = 0; k < 4; ++k) {
            const auto index = static_cast<std::uint32_t>(poses.first + k);
            ASSERT_LT(index, model->Data().animations.size()) << "character " << c;
            EXPECT_TRUE(AnimationEnds(*model, index)) << "character " << c << " pose " << k;
        }
    }
}

TEST_F(EndDataFiles, EveryTextTheEndOfAGameShowsIsThere) {
    std::vector<TextID> ids{2305, 2311, 2312, 2313, 2314, 2317, 2319, 2321, 2322, 3877};
    for (TextID id = 3964; id <= 3995; ++id)
        ids.push_back(id);
    for (TextID id : ids) {
        const std::string text = GetTextLang(id, 1);
        EXPECT_GT(text.size(), 2u) << "text " << id << " is missing";
        EXPECT_EQ(text.rfind("\\p", 0), 0u) << "text " << id << " does not begin a page";
    }
    // Arguments in the order the screens pass them: the status page's ten, one name, one number.
    const auto conversions = [](TextID id) {
        std::string kinds;
        const std::string text = GetTextLang(id, 1);
        for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
            std::size_t end = at + 1;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '\''))
                ++end;
            if (end < text.size() && (text[end] == 's' || text[end] == 'd')) kinds += text[end];
        }
        return kinds;
    };
    EXPECT_EQ(conversions(2319), "sdddddddsd");
    EXPECT_EQ(conversions(2317), "s");
    EXPECT_EQ(conversions(2321), "d");
    EXPECT_EQ(conversions(2322), "d");
    EXPECT_EQ(conversions(3877), "s");
    // The entrances speak by character: each character's lines are its own.
    for (TextID first : {3964, 3972, 3980, 3988}) {
        std::set<std::string> lines;
        for (TextID type = 0; type < 8; ++type)
            lines.insert(GetTextLang(first + type, 1));
        EXPECT_EQ(lines.size(), 8u) << "texts " << first << " onwards";
    }
    // Sixty-five titles, each its own.
    std::set<std::string> titles;
    for (TextID id = 722; id <= 786; ++id) {
        const std::string title = GetTextLang(id, 1);
        EXPECT_GT(title.size(), 2u) << "title " << id << " is missing";
        titles.insert(title);
    }
    EXPECT_EQ(titles.size(), 65u);
}

} // namespace EndDataFilesTestLocal
