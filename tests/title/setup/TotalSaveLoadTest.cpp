// The setup's save steps through the real game loop: the totals written from the saved players of
// the play mode under the saving message, the totals read back with their older terminal id brought
// to the new form, every kind of bad "Total" reported by its status without a file touched, the copy
// kept before a damaged file is written anew, and a saved game loaded from its slot.
#include "title/setup/SaveAccessFixture.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/message/MessageWindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace TotalSaveLoadTestLocal {

using SaveAccess::Flow;
using SaveAccess::PlayModeScope;
using SaveAccess::SaveFolderScope;
namespace fs = std::filesystem;

using Bytes = std::vector<char>;

// A file that cannot be opened gives an empty vector, just as an empty file does, because the
// stream iterators meet at once. Binary mode keeps the bytes as they are on disk, which the digest
// and backup comparisons need.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncation drops the old contents first, so bytes shortened by a test leave no tail of the
// longer file behind them.
void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file of the save folder with its bytes.
std::map<std::string, Bytes> Snapshot() {
    // The map is ordered by path, so two snapshots are equal exactly when the same names hold the
    // same bytes. Folders go in with empty bytes, so one that appears or vanishes counts as a
    // change too.
    std::map<std::string, Bytes> files;
    const fs::path folder = SaveFolderScope::File("");
    // With the error code, a folder that does not exist gives an end iterator instead of an
    // exception, and the snapshot is then empty.
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        files[entry.path().string()] = entry.is_regular_file() ? ReadFile(entry.path()) : Bytes{};
    return files;
}

// Writes "Total" through the save data, as the game writes it.
void WriteTotal(SaveData::TOTAL& total) {
    // The status is read only after Finish. A failed assertion here ends just this helper: the
    // calling test is marked as failed but runs on.
    SaveData::Service::Instance().SaveTotal(total);
    SaveData::Service::Instance().Finish();
    ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk) << SaveData::Service::Instance().LastProblem();
}

// A totals record with a saved player in row `row`: "Ann", 3 games.
SaveData::TOTAL TotalWithPlayer(int row) {
    // Entry 2 and nPlay[1] are the same places that the tests fill and check in the flow's
    // savedPlayers, so one name and one number show whether a row was carried over.
    SaveData::TOTAL total;
    total.Reset();
    total.p[row][2].SetName("Ann");
    total.p[row][2].nPlay[1] = 3;
    return total;
}

// The refused loads are compared with this text, so a leftover in any field that Write puts out
// shows, not just one in the player's entry.
std::string ResetText() {
    SaveData::TOTAL reset;
    reset.Reset();
    return reset.Write();
}

TEST_F(SaveAccessTest, TotalSaveWritesThePlayModesRowUnderTheSavingMessageAndOnlyWhenAsked) {
    struct Case {
        int playMode;
        int row; // -1: no row takes the saved players
    };
    // Modes 0 and 1 each own the row of their number. Mode -1 owns none, yet the save must still
    // succeed and leave both rows without the player.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{-1, -1}}) {
        SCOPED_TRACE("play mode " + std::to_string(c.playMode));
        // Adding one keeps the sign out of the folder name: mode -1 uses "save0", mode 0 "save1"
        // and mode 1 "save2".
        SaveFolderScope folder("save" + std::to_string(c.playMode + 1));
        PlayModeScope mode(c.playMode);
        // Starting from 7 lets the first run, where saveNeeded has not been set, show that the
        // flow did not write to the word.
        int status = 7;
        Flow flow(&status);
        flow.savedPlayers[2].SetName("Ann");
        flow.savedPlayers[2].nPlay[1] = 3;
        bool savingShown = false;
        RunSteps({[&](TestSupport::BoardScene& scene) { flow.TotalSave(Self(scene)); }});
        EXPECT_FALSE(fs::exists(SaveFolderScope::File("Total"))) << "nothing asked to be saved";
        EXPECT_EQ(status, 7) << "the status word stays as it was";
        LeaveBoard();

        flow.saveNeeded = 1;
        // The window is open for only some of the frames, so the flag gathers what each frame saw.
        // The hook refers to a local variable and must be taken off before that variable goes out
        // of scope.
        GameHarness::beforeFrame = [&savingShown] { savingShown |= Game::MessageWindowIsOpen(); };
        RunSteps({[&](TestSupport::BoardScene& scene) { flow.TotalSave(Self(scene)); }});
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(status, SaveData::StatusOk);
        EXPECT_TRUE(savingShown);
        EXPECT_FALSE(Game::MessageWindowIsOpen()) << "the message window is closed again";

        SaveData::TOTAL read;
        // The file is read back through the service and not through the flow's own load, so a
        // fault in TotalLoad cannot hide one in TotalSave. The reset makes an entry that was not
        // saved come out as an empty name and 0.
        read.Reset();
        SaveData::Service::Instance().LoadTotal(read);
        SaveData::Service::Instance().Finish();
        ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk);
        // For mode 1, row 0 must be empty and row 1 must hold "Ann" with 3. For mode -1 no index
        // equals the row, so both must be empty.
        for (int row = 0; row < 2; ++row) {
            const bool taken = row == c.row;
            EXPECT_EQ(read.p[row][2].Name(), taken ? "Ann" : "") << "row " << row;
            EXPECT_EQ(read.p[row][2].nPlay[1], taken ? 3 : 0) << "row " << row;
        }
        LeaveBoard();
    }
}

TEST_F(SaveAccessTest, ATotalThatCannotBeWrittenReportsTheFileFailure) {
    SaveFolderScope folder("blocked");
    PlayModeScope mode(0);
    // This makes "Total" itself a folder, and one with something in it, so it can neither be
    // opened for writing nor replaced by renaming a file over it.
    fs::create_directories(SaveFolderScope::File("Total") / "in the way");
    int status = -1;
    Flow flow(&status);
    flow.saveNeeded = 1;
    RunSteps({[&](TestSupport::BoardScene& scene) { flow.TotalSave(Self(scene)); }});
    EXPECT_EQ(status, SaveData::StatusTransferFailed);
    // The failed save must not have cleared the obstacle away.
    EXPECT_TRUE(fs::is_directory(SaveFolderScope::File("Total") / "in the way"));
}

// Each kind of "Total" that TotalLoad meets: what it reports, and whether the flow takes the file's
// saved players. A refused file leaves the flow's totals reset and every file of the folder as it was.
TEST_F(SaveAccessTest, TotalLoadReportsEachKindOfTotalAndTouchesNoFile) {
    struct Case {
        const char* name;
        std::function<void()> make;
        int status;
        bool taken;
    };
    const auto valid = [] {
        SaveData::TOTAL total = TotalWithPlayer(1);
        WriteTotal(total);
    };
    // Turns a change of bytes into a maker that first writes a good file and then damages it, so
    // the change is the only thing wrong with it. Both functions are captured by value because the
    // maker is kept in the case table and runs long after this call has returned.
    const auto changed = [valid](const std::function<void(Bytes&)>& change) {
        return [valid, change] {
            valid();
            Bytes bytes = ReadFile(SaveFolderScope::File("Total"));
            change(bytes);
            WriteFile(SaveFolderScope::File("Total"), bytes);
        };
    };
    // A missing file counts as success with nothing taken, since there is simply nothing to read
    // yet. The damaged cases differ by what is left: a file cut to nine bytes is bad data, whereas
    // an emptied one is a failed transfer, like a folder standing in its place.
    const std::vector<Case> cases = {
        {"missing", [] {}, SaveData::StatusOk, false},
        {"valid", valid, SaveData::StatusOk, true},
        {"version word 0",
         [] {
             // A reset gives version 1000. The record is written with 0 through the normal save,
             // so its digest is right and only the version word is unusual; it must still be
             // taken.
             SaveData::TOTAL total = TotalWithPlayer(1);
             total.version = 0;
             WriteTotal(total);
         },
         SaveData::StatusOk, true},
        {"written in another language",
         [] {
             // Only the building of the record happens under language 1. The old language is back
             // before the file is written, so the load meets a record whose default names were
             // made under another setting.
             const int saved = CurrentLanguage;
             CurrentLanguage = 1;
             SaveData::TOTAL total = TotalWithPlayer(1);
             CurrentLanguage = saved;
             WriteTotal(total);
         },
         SaveData::StatusOk, true},
        {"broken digest", changed([](Bytes& b) { b[3] = static_cast<char>(b[3] ^ 0x40); }),
         SaveData::StatusBadData, false},
        {"damaged body", changed([](Bytes& b) { b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 1); }),
         SaveData::StatusBadData, false},
        {"truncated", changed([](Bytes& b) { b.resize(b.size() / 2); }), SaveData::StatusBadData, false},
        {"cut inside the digest", changed([](Bytes& b) { b.resize(9); }), SaveData::StatusBadData, false},
        {"empty", changed([](Bytes& b) { b.clear(); }), SaveData::StatusTransferFailed, false},
        {"unreadable (a folder)", [] { fs::create_directories(SaveFolderScope::File("Total") / "inside"); },
         SaveData::StatusTransferFailed, false},
    };
    // Mode 1 goes with the row that TotalWithPlayer(1) fills; under another mode the good files
    // would not give "Ann" either.
    PlayModeScope mode(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFolderScope folder("load");
        c.make();
        // Taken after the maker has run, so it is the damaged file itself that must survive the
        // load byte for byte.
        const auto before = Snapshot();
        int status = -1;
        Flow flow(&status);
        // Old values are planted in both places a load fills. A refused or missing file must clear
        // them, not merely leave them alone, which is why the untaken cases expect an empty name.
        flow.total.p[1][2].SetName("stale");
        flow.savedPlayers[2].SetName("stale");
        RunSteps({[&](TestSupport::BoardScene& scene) { flow.TotalLoad(Self(scene)); }});
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(flow.savedPlayers[2].Name(), c.taken ? "Ann" : "");
        EXPECT_EQ(flow.savedPlayers[2].nPlay[1], c.taken ? 3 : 0);
        if (!c.taken) {
            EXPECT_EQ(flow.total.Write(), ResetText()) << "the flow's totals stay reset";
        }
        EXPECT_EQ(Snapshot(), before) << "no file of the save folder changes";
        LeaveBoard();
    }
}

TEST_F(SaveAccessTest, TheOlderNumericTerminalIdBecomesTheFirstBytesOfTheNewOne) {
    SaveFolderScope folder("ntid");
    PlayModeScope mode(0);
    struct Case {
        unsigned int ntid;
        unsigned char firstByte; // of nTId in the file; 0 for an all-zero id
        std::array<unsigned char, 16> expected;
    };
    // The number goes in lowest byte first: 0x01020304 becomes 4, 3, 2, 1 and then twelve zeros.
    // The third case already has a new id, so its ntid of 7 is ignored and the id stays whole.
    // With both at zero the id stays zero.
    const std::vector<Case> cases = {
        {7, 0, {7}},
        {0x01020304, 0, {4, 3, 2, 1}},
        {7, 0x55, {0x55, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x66}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ntid " + std::to_string(c.ntid) + ", first byte " + std::to_string(c.firstByte));
        SaveData::TOTAL total;
        total.Reset();
        total.ntid = c.ntid;
        // Setting the last byte as well as the first shows that all sixteen bytes of an existing
        // id come through.
        if (c.firstByte) {
            total.nTId[0] = c.firstByte;
            total.nTId[15] = 0x66;
        }
        WriteTotal(total);
        int status = -1;
        Flow flow(&status);
        RunSteps({[&](TestSupport::BoardScene& scene) { flow.TotalLoad(Self(scene)); }});
        ASSERT_EQ(status, SaveData::StatusOk);
        EXPECT_TRUE(std::equal(c.expected.begin(), c.expected.end(), flow.total.nTId));
        // The older number is copied into the new id, not moved: the field keeps its value.
        EXPECT_EQ(flow.total.ntid, c.ntid);
        LeaveBoard();
    }
}

TEST_F(SaveAccessTest, ADamagedTotalIsCopiedWholeBesideItBeforeItIsWrittenAnew) {
    SaveFolderScope folder("backup");
    EXPECT_FALSE(Flow::BackupTotal()) << "no totals to keep";
    EXPECT_FALSE(fs::exists(SaveFolderScope::File("Total.bak")));

    SaveData::TOTAL total = TotalWithPlayer(0);
    WriteTotal(total);
    Bytes damaged = ReadFile(SaveFolderScope::File("Total"));
    // One flipped bit is enough to make the file damaged, and the copy must carry that same bit,
    // since it keeps what was on disk and repairs nothing.
    damaged[5] = static_cast<char>(damaged[5] ^ 0x10);
    WriteFile(SaveFolderScope::File("Total"), damaged);
    ASSERT_TRUE(Flow::BackupTotal());
    EXPECT_EQ(ReadFile(SaveFolderScope::File("Total.bak")), damaged);
    // A later backup replaces the older one whole.
    WriteFile(SaveFolderScope::File("Total"), Bytes(10, 'x'));
    // Ten bytes are far fewer than a totals record, so a copy written over the old backup without
    // dropping its contents would keep a tail and fail the comparison.
    ASSERT_TRUE(Flow::BackupTotal());
    EXPECT_EQ(ReadFile(SaveFolderScope::File("Total.bak")), Bytes(10, 'x'));
    EXPECT_FALSE(fs::exists(SaveFolderScope::File("Total.bak.tmp")));
}

TEST_F(SaveAccessTest, GameLoadTakesASavedSlotAndReportsTwoForAnyFailureWithoutTouchingTheGame) {
    SaveFolderScope folder("game");
    constexpr SaveData::Slot kSaved = 3, kDamaged = 4, kEmpty = 5;
    // Level 2 is what the saved slots hold. The record in memory is set to 1 before each load, so
    // the level tells which of the two is in place.
    GameWork::World().gameLevel = 2;
    SaveData::Service::Instance().SaveGame(kSaved);
    SaveData::Service::Instance().Finish();
    ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk);
    SaveData::Service::Instance().SaveGame(kDamaged);
    SaveData::Service::Instance().Finish();
    const fs::path damagedPath = SaveData::Service::FullPath(SaveData::Service::MakeSlotPath(kDamaged, "GameData"));
    Bytes bytes = ReadFile(damagedPath);
    // The slot is first saved properly and then loses its last 40 bytes. The subtraction is
    // unsigned, so the saved file has to be longer than that.
    bytes.resize(bytes.size() - 40);
    WriteFile(damagedPath, bytes);

    // A slot without a file, a cut file and two slot numbers out of range all end in the same
    // status. An empty slot is thus a failure here, while a missing "Total" is not.
    for (const SaveData::Slot slot : {kEmpty, kDamaged, SaveData::Slot{99}, SaveData::Slot{-1}}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        int status = -1;
        Flow flow(&status);
        // Set anew on each pass, so a load that fails only after copying part of the damaged save
        // into the record would show as 2.
        GameWork::World().gameLevel = 1;
        RunSteps({[&](TestSupport::BoardScene& scene) { flow.GameLoad(Self(scene), slot); }});
        EXPECT_EQ(status, SaveData::StatusBadData);
        EXPECT_EQ(GameWork::World().gameLevel, 1) << "the game record is untouched";
        LeaveBoard();
    }
    int status = -1;
    Flow flow(&status);
    GameWork::World().gameLevel = 1;
    RunSteps({[&](TestSupport::BoardScene& scene) { flow.GameLoad(Self(scene), kSaved); }});
    EXPECT_EQ(status, SaveData::StatusOk);
    EXPECT_EQ(GameWork::World().gameLevel, 2) << "the saved game is the game record";
}

} // namespace TotalSaveLoadTestLocal
