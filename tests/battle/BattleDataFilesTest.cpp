// The generated data of the battle: every sprite animation, texture dictionary, background and model
// that the battle's loaders read exists in the data folder and parses through the real loaders on
// the null device; every sequence and motion the battle plays exists and a one-shot one ends within
// a few frames; the fighters' files hold the motion groups their animation lists give.
#include "foundation/text/GameText.h"
#include "foundation/text/ResourcePath.h"
#include "graphics/3d/AnimationLists.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/BossModel.h"
#include "graphics/3d/EnemyModel.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/resource/TXD.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace BattleDataFilesTestLocal {

class BattleDataFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    void TearDown() override {
        CurrentLanguage = m_language;
        QX3D::AnimeModel::SetTimeUnit(2);
    }

    // The frames a model takes to play animation a once, or -1 when it has not ended after 600.
    static int FramesToEnd(QX3D::AnimeModel& model, std::uint32_t a) {
        model.animation = a;
        model.loop = 0;
        model.stopped = 0;
        model.Rewind();
        for (int frames = 1; frames <= 600; ++frames) {
            model.Update();
            model.Draw(true);
            if (model.stopped) return frames;
        }
        return -1;
    }

    // The longest play of any of the given sequences, in ticks; -1 when one of them is missing.
    static int LongestSequence(const QX2D::SpriteAnime& anime, const std::vector<std::uint32_t>& ids) {
        int longest = 0;
        for (std::uint32_t id : ids) {
            if (!anime.HasSequence(id)) return -1;
            int ticks = 0;
            for (const QX2D::SpriteAnime::Sequence& frame : anime.FindSequence(id)) {
                if (frame.group >= anime.groups.size()) return -1;
                ticks += static_cast<int>(frame.time);
            }
            longest = std::max(longest, ticks);
        }
        return longest;
    }

    static std::vector<std::uint32_t> Range(std::uint32_t first, std::uint32_t last) {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t id = first; id <= last; ++id)
            ids.push_back(id);
        return ids;
    }

private:
    int m_language = CurrentLanguage;
};

// A one-shot sprite sequence or effect motion ends within this many ticks (one second).
constexpr int kShortPlay = 60;

TEST_F(BattleDataFiles, EverySpriteAnimationHasTheSequencesTheBattlePlays) {
    struct Row {
        const char* name;
        bool localized;
        std::vector<std::uint32_t> sequences;
    };
    const std::vector<Row> rows{
        {"BICON_00.spranm", false, Range(0, 13)}, // class faces 0-8, rank faces 9-13
        {"BICON_01.spranm", false, Range(0, 2)},  // rank faces
        {"VS.spranm", false, {5}},
        {"EFCT_00.spranm", false, Range(0, 23)}, // smoke 2, spark 5, particle 14, absorb 0
        {"EFCT_01.spranm", false, Range(0, 15)}, // scatter 0
        {"B_MK_00.spranm", false, Range(0, 10)}, // the eleven status marks
        {"HANA_00A.spranm", false, {0}},
        {"HANA_00B.spranm", false, {0}},
        {"dead0_00.spranm", false, {0}},
        {"B_MG.spranm", true, Range(0, 3)}, // coin faces 0-1, cursors 2-3
        {"LEVEL.spranm", true, {5}},
    };
    for (int language = 0; language < 5; ++language) {
        CurrentLanguage = language;
        for (const Row& row : rows) {
            if (language > 0 && !row.localized) continue;
            const std::string path =
                GameWork::ResourcePath("/Battle/Etc/", row.name, false, row.localized).c_str();
            const std::shared_ptr<QX2D::SpriteAnime> anime = QX2D::SpriteAnime::Create(path);
            ASSERT_NE(anime, nullptr) << path;
            const int longest = LongestSequence(*anime, row.sequences);
            EXPECT_GT(longest, 0) << path << " lacks a sequence the battle plays";
            EXPECT_LE(longest, kShortPlay) << path;
        }
    }
    CurrentLanguage = 0;
    // The level-up sign is made again looping at its fourth frame, so sequence 5 has one.
    EXPECT_GE(QX2D::SpriteAnime::Create("/Battle/Etc/LEVEL.spranm")->FindSequence(5).size(), 4u);
    // The face icons carry the base palette and the colour variants the faces pick by the player's
    // palette index: count - 4 + (1..3), one less for classes 6 and 7.
    const auto icons = QX2D::SpriteAnime::Create("/Battle/Etc/BICON_00.spranm");
    ASSERT_NE(icons->texture, nullptr);
    EXPECT_GE(icons->texture->palettes.size(), 5u);
    EXPECT_EQ(icons->partsColor.size(), icons->parts.size());
}

TEST_F(BattleDataFiles, DictionariesAndBackgroundsHoldTheirPictures) {
    // BM_GR_03: the miss mark and ten digits. bcoin_00: the card .. counter sign (0-20) and the
    // skills 1-35 at 22-56. bcoin_01: attack magic 1-36 at 0-35, defence magic 1-15 at 40-54.
    struct Row {
        const char* name;
        bool localized;
        std::size_t pictures;
    };
    const std::vector<Row> rows{
        {"BM_GR_03.txd", false, 11}, {"bcoin_00.txd", true, 57}, {"bcoin_01.txd", true, 55}};
    for (int language = 0; language < 5; ++language) {
        CurrentLanguage = language;
        for (const Row& row : rows) {
            if (language > 0 && !row.localized) continue;
            const std::string path =
                GameWork::ResourcePath("/Battle/Etc/", row.name, false, row.localized).c_str();
            const std::shared_ptr<QX2D::TXD> txd = QX2D::TXD::Load(path, true, false);
            ASSERT_NE(txd, nullptr) << path;
            EXPECT_GE(txd->parts.size(), row.pictures) << path;
            for (const QX2D::TXD::Parts& part : txd->parts) {
                EXPECT_GT(part.width, 0.0f) << path;
                EXPECT_LE(part.uRight, 1.0f) << path;
                EXPECT_LE(part.vBottom, 1.0f) << path;
            }
        }
    }
    for (const char* name : {"/Battle/Etc/next_00.mpd", "/Battle/Etc/H_next_00.mpd"})
        EXPECT_NE(QX2D::BG::Create(name, false, 0), nullptr) << name;
}

TEST_F(BattleDataFiles, EffectModelsHaveTheMotionsTheAnimationTableAsks) {
    // Anime models 0-13 and the animations the battle plays on each (its animation table entries
    // 39-52 name these by index): the barrier three, the special two, the sleep beast five, the
    // revival up to three, the nitro two.
    const std::vector<std::pair<int, int>> needs{{0, 1}, {1, 3}, {2, 1}, {3, 1},  {4, 2},  {5, 1},  {6, 5},
                                                 {7, 2}, {8, 3}, {9, 2}, {10, 2}, {11, 2}, {12, 1}, {13, 1}};
    // At the battle's own speed (the models' time unit 2) the sleep beast's motions last what its
    // sequence waits through: the camera coming to it (120 frames), its bite and shake, the camera
    // going back (180), its fade (60).
    constexpr int kSleepBeast = 6;
    const std::vector<int> beastFrames{120, 40, 40, 180, 60};
    const std::uint32_t unit = QX3D::AnimeModel::TimeUnit();
    QX3D::AnimeModel::SetTimeUnit(2);
    for (const auto& [number, motions] : needs) {
        const std::shared_ptr<QX3D::AnimeModelData> data = QX3D::AnimeModelData::Load(number);
        ASSERT_NE(data, nullptr) << QX3D::AnimeModelData::AnimePath(number);
        ASSERT_GE(data->animations.size(), static_cast<std::size_t>(motions))
            << QX3D::AnimeModelData::AnimePath(number);
        const std::shared_ptr<QX3D::AnimeModel> model = QX3D::AnimeModel::Create(data);
        ASSERT_NE(model, nullptr);
        for (std::uint32_t a = 0; a < data->animations.size(); ++a) {
            const int frames = FramesToEnd(*model, a);
            EXPECT_GT(frames, 0) << QX3D::AnimeModelData::AnimePath(number) << " animation " << a;
            if (number == kSleepBeast && a < beastFrames.size())
                EXPECT_NEAR(frames, beastFrames[a], 3) << "sleep beast animation " << a;
            else
                EXPECT_LE(frames, kShortPlay)
                    << QX3D::AnimeModelData::AnimePath(number) << " animation " << a;
        }
    }
    QX3D::AnimeModel::SetTimeUnit(unit);
    // Plain models: the shadow, the coin, the death and angel models, the bullets and arrows, the
    // counter-pose doll.
    for (int id :
         {192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 261, 262, 263, 264, 265}) {
        const std::shared_ptr<QX3D::ModelData> data = QX3D::ModelData::Load(id);
        ASSERT_NE(data, nullptr) << QX3D::ModelData::ModelPath(id, 0);
        EXPECT_FALSE(data->objects.empty()) << QX3D::ModelData::ModelPath(id, 0);
    }
}

// The direction scripts name motions by (motion group, index) and are checked against the
// animation lists; the models the battle loads must hold exactly those groups, and every motion must
// end within a few frames, so that a script that waits for a motion's end goes on.
TEST_F(BattleDataFiles, FighterMotionGroupsMatchTheLists) {
    const auto expect = [](const QX3D::AnimationList& list, const auto& slots, const auto& counts,
                           std::size_t animations, const std::string& what, int fileAnimations = -1) {
        auto wanted = counts, starts = counts;
        QX3D::BuildActionTable(list, slots, &wanted, &starts);
        EXPECT_EQ(counts, wanted) << what;
        EXPECT_EQ(animations,
                  static_cast<std::size_t>(fileAnimations < 0 ? QX3D::AnimationCount(list) : fileAnimations))
            << what;
    };
    // A player's file may hold its ending poses after the animations its row claims.
    for (int c = 0; c < QX3D::kPlayerModels; ++c) {
        const auto model = QX3D::PlayerModel::Load(c, 0);
        ASSERT_NE(model, nullptr) << c;
        expect(QX3D::PlayerAnimationList(c), QX3D::kPlayerKindSlots, model->counts,
               model->Data().animations.size(), "player " + std::to_string(c),
               QX3D::PlayerFileAnimationCount(c));
        for (std::uint32_t a = 0; a < model->Data().animations.size(); ++a) {
            const int frames = FramesToEnd(*model, a);
            EXPECT_GT(frames, 0) << "player " << c << " animation " << a;
            EXPECT_LE(frames, kShortPlay) << "player " << c << " animation " << a;
        }
    }
    for (int e = 0; e < QX3D::kEnemyModels; ++e) {
        const auto model = QX3D::EnemyModel::Create(QX3D::EnemyModel::LoadData(e));
        ASSERT_NE(model, nullptr) << e;
        expect(QX3D::EnemyAnimationList(e), QX3D::kEnemyKindSlots, model->counts,
               model->Data().animations.size(), "enemy " + std::to_string(e));
    }
    for (int b = 0; b < QX3D::kBossModels; ++b) {
        const auto model = QX3D::BossModel::Create(QX3D::BossModel::LoadData(b));
        ASSERT_NE(model, nullptr) << b;
        expect(QX3D::BossAnimationList(b), QX3D::kEnemyKindSlots, model->counts,
               model->Data().animations.size(), "boss " + std::to_string(b));
    }
}

} // namespace BattleDataFilesTestLocal
