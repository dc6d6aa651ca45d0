// The save and load screen played through the real game loop: saving, loading, deleting, choosing
// an autosave slot, and what each leaves in the save folder.
#include "game/fileio/FileIOFixture.h"

#include "foundation/records/PlayerParam.h"

#include <algorithm>

namespace FileIOScreenTestLocal {

namespace fs = std::filesystem;
using Shown = std::vector<TextID>;

// Plays the screen with planned keys and answers, then compares the texts it showed, the cursor's
// path, the result and the save folder with what is expected. Open drives one run and returns
// these records, while a watch callback samples what exists only during the run. Slots written
// beforehand with SaveNow decide where the list starts and which question is asked. Tests that
// open the screen more than once leave the board in between, and the remembered slots carry over
// from one opening to the next.
constexpr TextID kAskSave = 4089, kAskOverwrite = 4088, kAskLoad = 4087, kAskDelete = 4085;
// The three progress texts take the text 811 as an argument, and the fixture compares them with it
// filled in.
constexpr TextID kSaving = 809, kLoading = 807, kDeleting = 804, kSaveComplete = 810;
constexpr TextID kSaveFailed = 1711, kLoadFailed = 1707, kOtherLanguage = 3229;
// These two appear in the slot windows, not in the message window, so they are looked up with
// WindowShows and never turn up in Run::shown.
constexpr TextID kNoData = 2604, kCorrupted = 2596;

using FileIOScreenTest = FileIOFixture;

TEST_F(FileIOScreenTest, SaveTalliesWritesTheTotalsThenTheSlotAndSaysSaveComplete) {
    // The totals start out empty, so a treasure bit found in them later can only come from this
    // run's tally.
    TestSupport::ScopedValue<SaveData::TOTAL> total(GameWork::Ttl::GetInstance().Total(), SaveData::TOTAL{});
    // Treasure 5 found by the person: the tally folds it into the totals' treasure record.
    GameWork::GetPlayerParam(0).trs[5] = 0x81;
    // A value that is no slot, so that any write to FileIOSlot would show.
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
    // Treasure 5 lies in byte 1 under mask 0x0C, which fits two bits a treasure: 5 / 4 = 1 gives
    // the byte, and 5 % 4 = 1 gives the second pair of bits.
    EXPECT_NE(GameWork::Ttl::GetInstance().Total().trs[1] & 0x0C, 0) << "the tally ran before the write";
    // The status is 1 for a header that reads well, 0 for an empty slot and -1 for one that cannot
    // be read.
    EXPECT_EQ(run.screen->summaryStatus[1], 1) << "the new header was read back";
    EXPECT_EQ(run.screen->summaries[1].week, 5);
    EXPECT_EQ(Game::FileIOSlot, -7) << "a save leaves the chosen slot alone";
    EXPECT_EQ(Game::CoFileIO::RememberedSlots[Game::CoFileIO::SaveSlot], 1);
    // Windows 8 to 10 are the list's three visible rows, so row r is window 8 + r.
    for (int w = 8; w <= 10; ++w)
        EXPECT_EQ(QXFramework::Main::GetWindow(w), nullptr) << "window " << w << " is released";
}

TEST_F(FileIOScreenTest, AFailedWriteSaysSoAndTheTotalsComeFirst) {
    struct Case {
        const char* name;
        bool totalBlocked;
        TextID question;
    };
    // The question differs because the obstacle itself counts: a folder in the slot's place makes
    // the slot look used, while a blocked totals file leaves slot 1 empty.
    for (const Case& c : {Case{"the totals cannot be written", true, kAskSave},
                          Case{"the game cannot be written", false, kAskOverwrite}}) {
        SCOPED_TRACE(c.name);
        // The first case leaves its obstacle behind, which would block the totals in the second
        // case too.
        fs::remove_all(SaveFolder());
        // A folder with something in it where the file goes: nothing can replace it.
        fs::create_directories((c.totalBlocked ? TotalFile() : SlotFile(1)) / "in the way");
        // The failed save goes back to the list, so a second key is needed to leave. That is why
        // the cursor is noted twice on slot 1.
        const Run run = Open(0, {kDecide, kCancel}, {true});
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.result, 0) << "back to the list, then cancelled";
        EXPECT_EQ(run.cursors, (std::vector<int>{1, 1}));
        EXPECT_EQ(run.shown, (Shown{c.question, kSaving, kSaveFailed}));
        // Asks for a regular file and not for mere existence, since in the second case a folder
        // stands at this path.
        EXPECT_FALSE(fs::is_regular_file(SlotFile(1))) << "no game file";
        EXPECT_EQ(fs::is_regular_file(TotalFile()), !c.totalBlocked);
        EXPECT_EQ(Game::CoFileIO::RememberedSlots[Game::CoFileIO::SaveSlot], -1);
        LeaveBoard();
    }
}

TEST_F(FileIOScreenTest, ASaveFromAnotherLanguageIsRefusedBeforeAnyFileIsRead) {
    ::CurrentLanguage = 0;
    // Saved under language 0 and opened under language 1, which is the mismatch the screen has to
    // notice.
    ASSERT_EQ(SaveNow(2), SaveData::StatusOk);
    ::CurrentLanguage = 1;
    // Changed after the save, which holds week 5. A load that went through would put 5 back and
    // fail the last check.
    GameWork::World().turn.week = 9;
    bool tagged = false;
    const Run run = Open(1, {kDecide, kCancel}, {true}, [&](Game::CoFileIO& screen) {
        // The list shows it in the other colour with its language's tag (JPN).
        if (screen.list.cursor == 2) tagged = tagged || WindowShows(8 + screen.list.row, 3234);
    });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.cursors.front(), 2) << "the load screen starts on the group's last save";
    EXPECT_TRUE(tagged);
    EXPECT_EQ(run.shown, (Shown{kAskLoad, kOtherLanguage})) << "no load was tried";
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(GameWork::World().turn.week, 9) << "the game record is untouched";
}

TEST_F(FileIOScreenTest, AFailedLoadOffersDeletionAndTheDeletedSlotShowsNoData) {
    ASSERT_EQ(SaveNow(4), SaveData::StatusOk);
    // The header stays good, the body does not.
    std::vector<char> bytes = ReadBytes(SlotFile(4));
    // The header's digest covers bytes 16 to 223, so a change at byte 400 leaves the slot listed
    // as good and comes to light only when the game is loaded.
    bytes[400] ^= 0x5A;
    WriteBytes(SlotFile(4), bytes);
    // Saved last, so the load screen starts on 6 and two steps up reach the damaged slot 4.
    ASSERT_EQ(SaveNow(6), SaveData::StatusOk);
    bool noData = false;
    Game::FileIOSlot = -7;
    // The first Yes agrees to the load, the second to the deletion offered after it has failed.
    const Run run = Open(1, {kUp, kUp, kDecide, kCancel}, {true, true}, [&](Game::CoFileIO& screen) {
        if (screen.summaryStatus[4] == 0 && screen.list.cursor == 4)
            noData = noData || WindowShows(8 + screen.list.row, kNoData);
    });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.cursors, (std::vector<int>{6, 5, 4, 4}));
    EXPECT_EQ(run.shown, (Shown{kAskLoad, kLoading, kLoadFailed, kAskDelete, kDeleting}));
    EXPECT_FALSE(fs::exists(SlotFile(4)));
    EXPECT_TRUE(fs::exists(SlotFile(6))) << "only the chosen slot goes";
    EXPECT_TRUE(noData);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(Game::FileIOSlot, -7);
    // The test's own record has two players, so a size of 3 shows that the failed load did not
    // leave that record in place.
    EXPECT_EQ(GameWork::PlayerVector().size(), 3u) << "the game record is the title's default again";
}

TEST_F(FileIOScreenTest, ADeleteThatFailsIsReportedAndTheListKeepsTheSlot) {
    // A folder in the slot's place cannot be read as a save, nor removed as a file.
    fs::create_directories(SlotFile(1) / "in the way");
    // GoTo makes the plan independent of the starting slot. If the cursor is already on 1, the
    // entry is dropped and the next key is pressed at once.
    const Run run = Open(0, {GoTo(1), kDecide, kCancel}, {false});
    EXPECT_EQ(run.shown, (Shown{kAskOverwrite})) << "a save screen counts an unreadable slot as used";
    LeaveBoard();
    const Run load = Open(1, {GoTo(1), kDecide, kCancel}, {true});
    ASSERT_TRUE(load.ended);
    // The load screen goes straight to the deletion question, without asking to load or trying it,
    // because the header is already known to be unreadable.
    EXPECT_EQ(load.shown, (Shown{kAskDelete, kDeleting, 1712}));
    EXPECT_EQ(load.screen->summaryStatus[1], -1) << "the slot stays as it was";
    EXPECT_EQ(load.screen->rowStatus[std::size_t(load.screen->list.row)], -1);
    EXPECT_TRUE(fs::is_directory(SlotFile(1)));
}

TEST_F(FileIOScreenTest, ChooseModesRecordTheSlotAndWriteNoFile) {
    for (const int mode : {2, 5}) {
        SCOPED_TRACE(mode);
        // The first slot of the group each mode lists: 21 for mode 2 and 41 for mode 5.
        const int first = mode == 2 ? 21 : 41;
        const Run run = Open(mode, {kDown, kDecide}, {true});
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.result, 1);
        EXPECT_EQ(run.cursors, (std::vector<int>{first, first + 1}));
        EXPECT_EQ(run.shown, (Shown{mode == 2 ? 4761 : 4758, kAskSave}));
        EXPECT_EQ(Game::FileIOSlot, first + 1);
        // A save folder that was never created also gives an empty map, because the directory walk
        // takes an error code and does not throw.
        EXPECT_TRUE(FolderContents().empty());
        EXPECT_FALSE(fs::exists(TotalFile()));
        LeaveBoard();
    }
    // Checked after both modes have run, so it also shows that the second choice left the first
    // group's entry alone.
    EXPECT_EQ(Game::CoFileIO::RememberedSlots[Game::CoFileIO::OnlineAutosaveSlot], 22);
    EXPECT_EQ(Game::CoFileIO::RememberedSlots[Game::CoFileIO::LocalAutosaveSlot], 42);
}

TEST_F(FileIOScreenTest, RememberedSlotsCarryOverBetweenScreens) {
    // Two steps down from slot 1 reach slot 3, where the game is saved.
    const Run saved = Open(0, {kDown, kDown, kDecide}, {true});
    EXPECT_EQ(saved.cursors, (std::vector<int>{1, 2, 3}));
    LeaveBoard();
    const Run loaded = Open(1, {kDecide}, {true});
    EXPECT_EQ(loaded.cursors, std::vector<int>{3}) << "the load screen starts on the last save";
    EXPECT_EQ(loaded.result, 1);
    EXPECT_EQ(Game::FileIOSlot, 3);
    LeaveBoard();
    const Run again = Open(0, {kCancel});
    EXPECT_EQ(again.cursors, std::vector<int>{3});
    EXPECT_EQ(again.result, 0);
    LeaveBoard();

    // Continuing an online game from a slot makes it the online autosave slot's start.
    ASSERT_EQ(SaveNow(23), SaveData::StatusOk);
    const Run resumed = Open(3, {kDecide}, {true});
    // Mode 3 opens with a message of its own and asks question 108 in place of the usual load
    // question.
    EXPECT_EQ(resumed.shown, (Shown{4759, 108, kLoading}));
    EXPECT_EQ(resumed.cursors, std::vector<int>{23});
    LeaveBoard();
    const Run choose = Open(2, {kCancel});
    EXPECT_EQ(choose.cursors, std::vector<int>{23});
    LeaveBoard();

    // Each group has its own last slot (here not the newest save of the group).
    ASSERT_EQ(SaveNow(47), SaveData::StatusOk);
    // Written after 47, so the expected start is the slot saved last and not the one with the
    // highest number.
    ASSERT_EQ(SaveNow(45), SaveData::StatusOk);
    const Run local = Open(6, {kCancel});
    EXPECT_EQ(local.cursors, std::vector<int>{45});
}

TEST_F(FileIOScreenTest, ALoadSetsTheAutomaticCursorWaitsFromTheLoadedMessageSpeed) {
    // The wait is 18 - 6 * speed frames: 18, 12 and 6 for speeds 0, 1 and 2.
    for (const auto& [speed, frames] : {std::pair{0, 18}, std::pair{1, 12}, std::pair{2, 6}}) {
        SCOPED_TRACE(speed);
        // The machine's own setting is what a loaded game plays with.
        TestSupport::ScopedValue<std::int32_t> setting(Kernel::Settings::MsgSpeed, speed);
        ASSERT_EQ(SaveNow(1), SaveData::StatusOk);
        // 99 is none of the expected waits, so both intervals must have been set by the load.
        Game::AutoCursorInterval = Game::AutoMoneyInterval = 99;
        const Run run = Open(1, {GoTo(1), kDecide}, {true});
        ASSERT_EQ(run.result, 1);
        EXPECT_EQ(GameWork::EstInstance().m_msgSpeed, speed) << "the loaded options";
        EXPECT_EQ(Game::AutoCursorInterval, frames);
        EXPECT_EQ(Game::AutoMoneyInterval, frames);
        LeaveBoard();
    }
}

TEST_F(FileIOScreenTest, WithNothingRememberedTheNewestReadableSaveIsTheStart) {
    for (const int slot : {5, 9, 12, 16})
        ASSERT_EQ(SaveNow(slot), SaveData::StatusOk);
    // The stamps order the slots as 5 (the 20th), then 9 and 12 together (the 21st, second 30),
    // then 16 (the 22nd). This has to come before the damage below, because Restamp signs the
    // header again and would make a damaged one valid.
    Restamp(SlotFile(5), 20, 0);
    Restamp(SlotFile(9), 21, 30);
    Restamp(SlotFile(12), 21, 30);
    Restamp(SlotFile(16), 22, 0);
    // The newest one is damaged: it never becomes the start.
    std::vector<char> bytes = ReadBytes(SlotFile(16));
    // Byte 40 lies in the signed part of the header, so the digest no longer matches.
    bytes[40] ^= 1;
    WriteBytes(SlotFile(16), bytes);
    const Run run = Open(0, {kCancel});
    EXPECT_EQ(run.cursors, std::vector<int>{12}) << "equal stamps: the later slot";
    EXPECT_EQ(run.screen->summaryStatus[16], -1);
    // The start that was found is stored as the remembered slot even though the screen was only
    // cancelled.
    EXPECT_EQ(Game::CoFileIO::RememberedSlots[Game::CoFileIO::SaveSlot], 12);
}

TEST_F(FileIOScreenTest, DamagedAndTruncatedSlotsShowDataCorruptedAndChangeNoFile) {
    struct Case {
        const char* name;
        std::function<void(std::vector<char>&)> damage;
    };
    const std::vector<Case> cases{
        {"a broken header digest", [](std::vector<char>& b) { b[40] ^= 1; }},
        {"cut inside the header", [](std::vector<char>& b) { b.resize(100); }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(SaveFolder());
        ASSERT_EQ(SaveNow(2), SaveData::StatusOk);
        ASSERT_EQ(SaveNow(1), SaveData::StatusOk);
        std::vector<char> bytes = ReadBytes(SlotFile(1));
        c.damage(bytes);
        WriteBytes(SlotFile(1), bytes);
        const auto before = FolderContents();
        bool corrupted = false;
        const auto watch = [&](Game::CoFileIO& screen) {
            if (screen.list.cursor == 1)
                corrupted = corrupted || WindowShows(8 + screen.list.row, kCorrupted);
        };
        // Loading offers only the deletion, which is declined; saving asks to overwrite, declined.
        const Run load = Open(1, {kDecide, kCancel}, {false}, watch);
        // Slot 1 was saved last, and the load screen starts on it although its header no longer
        // reads.
        EXPECT_EQ(load.cursors.front(), 1);
        EXPECT_EQ(load.shown, (Shown{kAskDelete}));
        LeaveBoard();
        const Run save = Open(0, {kDecide, kCancel}, {false}, watch);
        // Slots 1 and 2 both have a file, so the question is about overwriting whichever of them
        // the cursor is on.
        EXPECT_EQ(save.shown, (Shown{kAskOverwrite}));
        LeaveBoard();
        EXPECT_TRUE(corrupted);
        EXPECT_EQ(FolderContents(), before) << "no file of the save folder changed";
    }
}

TEST_F(FileIOScreenTest, TheChosenRowSlidesToTheTopAndTheAutoBadgeFollowsSlotZero) {
    ASSERT_EQ(SaveNow(1), SaveData::StatusOk);
    // Slot 0 is saved last, so the list starts there with the badge in view.
    ASSERT_EQ(SaveNow(0), SaveData::StatusOk);
    bool badgeOnAuto = false, badgeAstray = false;
    std::vector<int> ys;
    int sliding = 0;
    // Down goes from 0 to 1, and deciding there slides the row up until the question is declined.
    // Right then moves three slots on, from 1 to 4, which scrolls slot 0 out of view.
    const Run run = Open(1, {kDown, kDecide, kRight, kCancel}, {false}, [&](Game::CoFileIO& screen) {
        const bool badge = m_scene->GetObject(Game::CoFileIO::kBadge) != nullptr;
        if (screen.list.Top() == 0 && QXFramework::Main::GetWindow(8) && badge) badgeOnAuto = true;
        // Scrolled away, or another slot chosen (row 0's window gone): no badge.
        if (badge && (screen.list.Top() > 0 || !QXFramework::Main::GetWindow(8))) badgeAstray = true;
        // Window 9 is row 1. Asking for cursor 1 as well keeps out positions taken while another
        // slot is selected.
        if (const auto w = QXFramework::Behaviour::GetVariousWindow(9); w && screen.list.cursor == 1) {
            const int y = w->GetMove()->Position()[1];
            if (ys.empty() || ys.back() != y) ys.push_back(y);
            // Counts the frames strictly between the two resting places, 72 and 264. Frames at
            // rest add nothing.
            if (y > 72 && y < 264) ++sliding;
        }
    });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.cursors, (std::vector<int>{0, 1, 1, 4}));
    EXPECT_EQ(run.shown, (Shown{kAskLoad}));
    EXPECT_TRUE(badgeOnAuto);
    EXPECT_FALSE(badgeAstray);
    ASSERT_FALSE(ys.empty());
    EXPECT_EQ(ys.front(), 264) << "row 1";
    EXPECT_NE(std::find(ys.begin(), ys.end(), 72), ys.end()) << "slid up by 192 pixels";
    EXPECT_EQ(ys.back(), 264) << "and back";
    EXPECT_GT(sliding, 0);
    EXPECT_LE(sliding, 2 * 8) << "8 frames each way";
}

TEST_F(FileIOScreenTest, ARememberedSlotOfAnotherGroupIsNoStart) {
    ASSERT_EQ(SaveNow(3), SaveData::StatusOk);
    for (const int remembered : {45, 99, -5}) {
        SCOPED_TRACE(remembered);
        // Set again in each round, because an opening stores the start it found here. 45 belongs
        // to the group that mode 6 lists, while 99 and -5 try values far above and below.
        Game::CoFileIO::RememberedSlots[Game::CoFileIO::SaveSlot] = remembered;
        const Run run = Open(0, {kCancel});
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.cursors, std::vector<int>{3}) << "the newest save of the group instead";
        // The start is placed in the top row, with the next two slots under it.
        EXPECT_EQ(run.screen->initialRows, (std::array<int, 3>{3, 4, 5}));
        LeaveBoard();
    }
}

TEST_F(FileIOScreenTest, ASaveWhoseHeaderDoesNotReadBackIsSavedAndListedAsDamaged) {
    bool damaged = false, shownDamaged = false;
    const Run run = Open(0, {kDecide}, {true}, [&](Game::CoFileIO& screen) {
        // Between the write's end and the header's re-read, the header goes bad.
        if (!damaged && fs::exists(SlotFile(1))) {
            std::vector<char> bytes = ReadBytes(SlotFile(1));
            bytes[40] ^= 1;
            WriteBytes(SlotFile(1), bytes);
            // The damage must be done only once: flipping the same bit on a second frame would
            // restore the byte and make the header valid again.
            damaged = true;
        }
        if (screen.summaryStatus[1] == -1)
            shownDamaged = shownDamaged || WindowShows(8 + screen.list.row, kCorrupted);
    });
    ASSERT_TRUE(run.ended);
    ASSERT_TRUE(damaged);
    EXPECT_EQ(run.shown, (Shown{kAskSave, kSaving, kSaveComplete})) << "the write's result is reported";
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.screen->summaryStatus[1], -1);
    EXPECT_TRUE(shownDamaged);
}

TEST_F(FileIOScreenTest, WithoutSavesTheLoadScreenShowsNoDataAndDecidingDoesNothing) {
    int noDataRows = 0;
    const Run run = Open(1, {kDecide, kCancel}, {}, [&](Game::CoFileIO&) {
        int rows = 0;
        for (int w = 8; w <= 10; ++w)
            rows += WindowShows(w, kNoData) ? 1 : 0;
        // Keeps the highest count seen in a single frame, so 3 means that all three rows showed
        // the text at the same time.
        noDataRows = std::max(noDataRows, rows);
    });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(noDataRows, 3);
    EXPECT_TRUE(run.shown.empty()) << "no question, no message";
    EXPECT_EQ(run.result, 0);
    // The second key was pressed at the list too, so deciding on an empty slot neither closed the
    // screen nor, as the next check shows, moved the cursor.
    EXPECT_EQ(run.cursors.size(), 2u);
    EXPECT_EQ(run.cursors[0], run.cursors[1]);
}

} // namespace FileIOScreenTestLocal
