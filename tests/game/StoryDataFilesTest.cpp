// The generated board data of the story scenes: the effects and the whale hold the sequences the
// scenes play, those a scene waits on end; the board sprite sets that every board behaviour keeps
// (road sets 3, 4 and 5) and the map sets that land at entries 8 and 9 on the maps where the
// scenes play hold every sequence those scenes name; the ten title cards exist in every language;
// every text the story scenes show is there, the lines given only by their start keeping it.
#include "foundation/text/GameText.h"
#include "foundation/text/ResourcePath.h"
#include "game/mode/FieldResources.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/board/FieldMap.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace StoryDataFilesTestLocal {

class StoryDataFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    void TearDown() override { CurrentLanguage = m_language; }

    // The ticks a sequence plays for once; 0 when the sheet lacks it or it shows a missing group.
    static int Ticks(const QX2D::SpriteAnime& sheet, std::uint32_t id) {
        int ticks = 0;
        for (const QX2D::SpriteAnime::Sequence& frame : sheet.FindSequence(id)) {
            if (frame.group >= sheet.groups.size() || sheet.groups[frame.group].empty()) return 0;
            ticks += static_cast<int>(frame.time);
        }
        return ticks;
    }

    // Every listed sequence is there; those in waited end within limit ticks.
    static void ExpectSequences(const std::shared_ptr<QX2D::SpriteAnime>& sheet, const std::string& what,
                                const std::vector<std::uint32_t>& sequences,
                                const std::vector<std::uint32_t>& waited = {}, int limit = 120) {
        ASSERT_NE(sheet, nullptr) << what << " is missing";
        for (std::uint32_t id : sequences)
            EXPECT_GT(Ticks(*sheet, id), 0) << what << " lacks sequence " << id;
        for (std::uint32_t id : waited) {
            const int ticks = Ticks(*sheet, id);
            EXPECT_GT(ticks, 0) << what << " lacks sequence " << id;
            EXPECT_LE(ticks, limit) << what << " sequence " << id << " is waited on and must end";
        }
    }

private:
    int m_language = CurrentLanguage;
};

TEST_F(StoryDataFiles, EffectsAndWhaleHoldTheScenesSequences) {
    struct Case {
        const char* path;
        std::vector<std::uint32_t> sequences, waited;
        int limit;
    };
    const std::vector<Case> cases{
        {"/Field/Effect/EFFECT20_00.spranm", {0, 1}, {}, 120},
        {"/Field/Effect/EFFECT29_00.spranm", {0}, {}, 120},
        {"/Field/Effect/EFFECT32_00.spranm", {0, 1, 2, 3, 4, 5}, {}, 120},
        {"/Field/Effect/EFFECT32_01.spranm", {0}, {}, 120},
        // The arrival waits on 0 and 2 and shows 3 for 60 frames.
        {"/Field/Effect/EFFECT44_00.spranm", {1}, {0, 2, 3}, 60},
        {"/Field/Whale/WHALE_00.spranm", {6, 7}, {}, 120},
    };
    for (const Case& c : cases)
        ExpectSequences(QX2D::SpriteAnime::Create(c.path), c.path, c.sequences, c.waited, c.limit);
}

// Entry 3: the bank heist's coin; entry 4: the three layers of the darkness; entry 5: the boss and
// its companions (the boss picture, sequence 3, is also the swooping polygon's texture).
TEST_F(StoryDataFiles, FixedBoardSetsHoldTheStorySequences) {
    Game::PreloadFieldResources();
    const auto& sets = Game::GetFieldResources().roadSprites;
    ExpectSequences(sets[3], "board sprite entry 3", {2});
    ExpectSequences(sets[4], "board sprite entry 4", {0, 1, 2});
    ExpectSequences(sets[5], "board sprite entry 5", {0, 3, 6, 12, 13, 15});
}

// Entries 8 and 9 are the first two sprite sets of the loaded map: map 0 shows the season's board
// (kinds 0-3, the sky castle's rise), the bosses charge on maps 10 (the storm), 18 (the ice), 20
// (the castle), 23 (the fried egg) and 33 (Heaven's envoy). The castle's gate (entry 9, sequence 1)
// is waited on.
TEST_F(StoryDataFiles, MapSetsAtEntriesEightAndNineHoldTheStorySequences) {
    struct Case {
        int kind;
        std::size_t entry;
        std::vector<std::uint32_t> sequences, waited;
    };
    const std::vector<Case> cases{
        {0, 9, {2, 7}, {}}, {1, 9, {2, 7}, {}}, {2, 9, {2, 7}, {}}, {3, 9, {2, 7}, {}}, {10, 8, {0}, {}},
        {18, 9, {3}, {}},   {20, 9, {2}, {1}},  {23, 8, {5}, {}},   {33, 9, {2}, {1}},
    };
    constexpr std::size_t kFirstMapEntry = 8;
    for (const Case& c : cases) {
        const auto layers = QX2D::FieldMap::LoadLayers(c.kind);
        const std::string what = "map " + std::to_string(c.kind) + " sprite entry " + std::to_string(c.entry);
        ASSERT_GT(layers.size(), c.entry - kFirstMapEntry) << what << " is missing";
        ExpectSequences(layers[c.entry - kFirstMapEntry], what, c.sequences, c.waited);
    }
}

TEST_F(StoryDataFiles, TenTitleCardsInEveryLanguage) {
    char name[32];
    for (int language = 0; language < 5; ++language) {
        CurrentLanguage = language;
        for (int n = 0; n < 10; ++n) {
            std::snprintf(name, sizeof name, "S_TIT%02d_00.mpd", n);
            const std::string path = GameWork::ResourcePath("/Field/S_Title/", name, false, true).c_str();
            EXPECT_EQ(path.find("/en/") != std::string::npos, language == 1) << path;
            const auto card = QX2D::BG::Create(path, false, 0);
            ASSERT_NE(card, nullptr) << path;
            // One full-screen picture.
            EXPECT_GE(card->Columns(), 20u) << path;
            EXPECT_GE(card->Rows(), 14u) << path;
        }
    }
}

TEST_F(StoryDataFiles, EveryTextTheStoryShowsIsThere) {
    std::vector<TextID> ids{1188, 1189, 1798, 1799, 1800, 1801, 1802, 2362, 2363, 2393, 3205, 3901};
    for (const auto& [first, last] : {std::pair{257, 285}, std::pair{2607, 2608}, std::pair{2610, 2613},
                                      std::pair{3045, 3073}, std::pair{3266, 3302}, std::pair{3892, 3899},
                                      std::pair{4251, 4255}, std::pair{4267, 4272}, std::pair{4762, 4767}})
        for (int id = first; id <= last; ++id)
            ids.push_back(static_cast<TextID>(id));
    for (TextID id : ids)
        EXPECT_GT(std::string(GetTextLang(id, 1)).size(), 2u) << "text " << id << " is missing";

    // Lines known by their start or their end: the words given, and the arguments in their order.
    struct Line {
        TextID id;
        const char* start;
        const char* end;
        int arguments;
    };
    const std::vector<Line> lines{
        {258, "Ooh, ooh, ha, ha-haa! You thought", "", 0},
        {261, "Ungah bungah! You are supremely", "", 0},
        {263, "Ooh, ooh, nah-ah-ah! Don't even think", "", 0},
        {264, "That's all I can stand! I shall see", "", 0},
        {266, "Tch, another failure!", "", 0},
        {268, "All right! Just a bit more!", "", 0},
        {280, "Did you really think I'd fall", "", 0},
        {281, "I'd intended for Friday to weaken", "", 0},
        {285, "Drat! Another failure!", "", 0},
        {257, "Dangit! Don't you dare gloat!", "", 0},
        {4252, "", "Willst ye return it?", 0},
        {4267, "", "Why not join my ranks?", 1},
        // Heaven's envoy names the gift and the player who went over to the Demon Lord.
        {4764, "I say, what are you doing?!", "", 2},
    };
    for (const Line& line : lines) {
        const std::string text = GetTextLang(line.id, 1);
        EXPECT_EQ(text.rfind(line.start, 0), 0u) << "text " << line.id << ": " << text;
        const std::string end = line.end;
        EXPECT_TRUE(text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0)
            << "text " << line.id << ": " << text;
        int arguments = 0;
        for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2))
            ++arguments;
        EXPECT_EQ(arguments, line.arguments) << "text " << line.id << ": " << text;
    }
}

} // namespace StoryDataFilesTestLocal
