// The save and load screen played through the real game loop: saving, loading, deleting, choosing
// an autosave slot, and what each leaves in the save folder.
#include "game/fileio/FileIOFixture.h"

#include "foundation/records/PlayerParam.h"

namespace {

namespace fs = std::filesystem;
using Shown = std::vector<TextID>;

constexpr TextID kAskSave = 4089, kAskOverwrite = 4088, kAskLoad = 4087, kAskDelete = 4085;
constexpr TextID kSaving = 809, kLoading = 807, kDeleting = 804, kSaveComplete = 810;
constexpr TextID kSaveFailed = 1711, kLoadFailed = 1707, kOtherLanguage = 3229;
constexpr TextID kNoData = 2604, kCorrupted = 2596;

using FileIOScreenTest = FileIOFixture;

TEST_F(FileIOScreenTest, SaveTalliesWritesTheTotalsThenTheSlotAndSaysSaveComplete) {
    TestSupport::ScopedValue<SaveData::TOTAL> total(GameWork::Ttl::GetInstance().Total(), SaveData::TOTAL{});
    // Treasure 5 found by the person: the tally folds it into the totals' treasure record.
    GameWork::GetPlayerParam(0).trs[5] = 0x81;
    Game::FileIOSlot = -7;
    // Which file was there first, frame by frame.
    int totalFrame = -1, slotFrame = -1, frame = 0;
    const Run run = Open(0, {kDecide}, {true}, [&](Game::CoFileIO&) {
        ++frame;
        if (totalFrame < 0 && fs::exists(TotalFile())) totalFrame = frame;
        if (slotFrame < 0 && fs::exists(SlotFile(1))) slotFrame = frame;
    });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.cursors, std::vector<int>{1}) << "no save yet: the first slot";
    EXPECT_EQ(run.shown, (Shown{kAskSave, kSaving, kSaveComplete}));
    ASSERT_GE(totalFrame, 0);
    ASSERT_GE(slotFrame, 0);
    EXPECT_LT(totalFrame, slotFrame) << "the totals are written before the game";
    EXPECT_NE(GameWork::Ttl::GetInstance().Total().trs[1] & 0x0C, 0) << "the tally ran before the write";
    EXPECT_EQ(run.screen->summaryStatus[1], 1) << "the new header was read back";
    EXPECT_EQ(run.screen->summaries[1].week, 5);
    EXPECT_EQ(Game::FileIOSlot, -7) << "a save leaves the chosen slot alone";
    EXPECT_EQ(Game::CoFileIO::RememberedSlots[Game::CoFileIO::SaveSlot], 1);
    for (int w = 8; w <= 10; ++w)
        EXPECT_EQ(QXFramework::Main::GetWindow(w), nullptr) << "window " << w << " is released";
}

} // namespace
