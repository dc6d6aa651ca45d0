/*
 * Runs the save service end to end in a temporary folder: fill the live game, save it, wipe it,
 * load it and compare the texts built from it. Games, rules and options are process-wide, so
 * MakeGame sets them and Scrub clears most of them between steps. A request normally stays pending
 * until it is driven on: the first fixture completes it with Finish, the second polls Update while
 * the kernel's file thread moves the bytes. Other tests damage the file or the texts and check
 * that a refusal leaves the live game as it was.
 */
#include "foundation/save/SaveDataService.h"
#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "foundation/records/IGameTables.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/Data.h"
#include "foundation/save/Md5Digest.h"
#include "foundation/text/GameText.h"
#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "kernel/file/Settings.h"
#include "kernel/memory/KernelMemory.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"
#include "kernel/thread/ThreadRecord.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string_view>

namespace SaveDataServiceTestLocal {

using namespace GameWork;
namespace fs = std::filesystem;

// A four-player game in the middle of week 5, with every kind of record filled.
void MakeGame(int players = 4) {
    // Clears what an earlier game left, since only some of the records are written below.
    ResetWorldState();
    PlayerVector().clear();
    for (int i = 0; i < players; ++i) {
        Player player(i * 2, 1);
        PlayerParam& pp = player.m_param;
        // Player 2 gets a name of 3-byte UTF-8 characters, so each round trip also covers text
        // outside ASCII.
        pp.p.name =
            i == 2 ? "\xE3\x82\xA2\xE3\x83\xAB\xE3\x83\x95\xE3\x82\xA1" : "Player " + std::to_string(i);
        pp.w_name = pp.p.name;
        // Player 0 starts at -500, which puts a negative amount through the save.
        pp.p.money = 1000 * i - 500;
        pp.p.bt_stat.accum = i;
        // Ranks run backwards, 4 to 1 for four players; the summary check relies on player 3
        // having rank 1.
        pp.rank = unsigned(4 - i);
        pp.no = static_cast<signed char>(i);
        pp.pad_slot = i;
        pp.trs[i * 10] = 0x81;
        pp.paletteIndex = i;
        pp.netPlayerId = 1000 + unsigned(i);
        pp.rfcTerminalId[0] = static_cast<unsigned char>(i + 1);
        PlayerVector().push_back(player);
    }
    WorldRecord& w = World();
    w.currentPlayer = players - 1;
    w.turn.week = 5;
    w.turn.day = 3;
    w.turn.map_size = 1;
    w.enemies[10].m_param.p.name = "Goblin";
    w.enemies[10].m_param.rank = 2;
    w.villages[53].owner = 2;
    w.villages[53].continent = 8;
    w.banks[8].total = {0, 0, 500, 0};
    w.traps[19].pno = 3;
    w.rocks[7].attr = {1, 1, 0, 0};
    w.graph[3][24] = 77;
    w.unionTreasures[1][99] = 3;
    w.freeWork[WorldRecord::kFreeFlagNow] = 1;
    w.ability = 4;
    w.gameMode = 2;
    w.gameLevel = 1;
    w.autosave = 25;
    w.uuid[15] = 0xAB;
    w.nTId[0] = 9;
    PevInstance().Reset();
    PevInstance().m_DevilDay = 21;
    PevInstance().m_handi[3] = Pev::Off;
    EstInstance().m_msgSpeed = Est::SpeedFast;
    EstInstance().m_SeVolume = 0.3f;
    // A load takes the effect volume from the settings and not from the save, so the options go
    // there as well. Otherwise a load would bring back whatever volume the settings last held
    // instead of 0.3.
    StoreOptionsInSettings(EstInstance());
}

// The whole live game as texts, for comparisons.
SaveData::TextList Snapshot() {
    return SaveData::BuildGameTexts();
}

// Empties world, players and rules but leaves the options in EstInstance alone.
void Scrub() {
    ResetWorldState();
    PlayerVector().clear();
    PevInstance().Reset();
}

std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

class SaveDataServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Slot paths hang off the program folder, so it is pointed at the temporary folder before
        // any request is made.
        Kernel::SetProgramFolder(m_dir.Folder());
        CurrentLanguage = 0;
        MakeGame();
    }
    void TearDown() override {
        CurrentLanguage = 0;
        Scrub();
    }

    // Expects a request that is still pending, so one that failed at once shows up here. Finish
    // then completes it without a file thread.
    int Run() {
        EXPECT_EQ(SaveData::GetStatus(), SaveData::StatusPending);
        SaveData::Service::Instance().Finish();
        return SaveData::GetStatus();
    }
    int Save(SaveData::Slot slot) {
        SaveData::SaveGame(slot);
        return Run();
    }
    // A load can fail before it becomes pending, as with a slot that has no file. That status is
    // returned directly, because Run would report the missing pending state as an error.
    int Load(SaveData::Slot slot) {
        SaveData::LoadGame(slot);
        if (SaveData::GetStatus() != SaveData::StatusPending) return SaveData::GetStatus();
        return Run();
    }
    fs::path SlotFile(SaveData::Slot slot) const {
        return m_dir.Path() / "GameData/Windows/Save" / SaveData::SlotFileName(slot);
    }

    TestSupport::TempDir m_dir;
};

TEST_F(SaveDataServiceTest, EverySlotKindSavesLoadsAndDeletes) {
    // The first and last slot of each numbered group, plus the automatic one. Numbers restart in
    // each group: slot 40 is Online_20, as 40 - 20 = 20.
    const struct {
        SaveData::Slot slot;
        const char* file;
    } cases[] = {{0, "Auto_GameData"},      {1, "No_1_GameData"},       {20, "No_20_GameData"},
                 {21, "Online_1_GameData"}, {40, "Online_20_GameData"}, {41, "Local_1_GameData"},
                 {60, "Local_20_GameData"}};
    for (const auto& c : cases) {
        MakeGame();
        // Varies the saved day with the slot, for example 20 % 7 = 6 and 60 % 7 = 4, so the
        // summary check is not the same for every file.
        World().turn.day = c.slot % 7;
        const SaveData::TextList saved = Snapshot();
        ASSERT_EQ(Save(c.slot), SaveData::StatusOk) << c.file;
        EXPECT_TRUE(fs::exists(m_dir.Path() / "GameData/Windows/Save" / c.file));
        // The image is written to a .tmp file first, which must be gone once it has taken the
        // slot's place.
        EXPECT_FALSE(fs::exists(m_dir.Path() / "GameData/Windows/Save" / (std::string(c.file) + ".tmp")));

        Scrub();
        ASSERT_EQ(Load(c.slot), SaveData::StatusOk) << c.file << SaveData::Service::Instance().LastProblem();
        EXPECT_EQ(Snapshot(), saved) << c.file;

        SaveData::SlotSummary summary;
        // The summary is filled when the pending request completes, so the variable has to live
        // until Run returns.
        SaveData::Service::Instance().ReadSlotSummary(c.slot, summary);
        ASSERT_EQ(Run(), SaveData::StatusOk);
        EXPECT_EQ(summary.week, 5);
        EXPECT_EQ(summary.day, c.slot % 7);
        EXPECT_EQ(summary.playerCount, 4);
        EXPECT_EQ(summary.players[2].name, "\xE3\x82\xA2\xE3\x83\xAB\xE3\x83\x95\xE3\x82\xA1");
        EXPECT_EQ(summary.players[3].rank, 1);

        // Deleting needs no Run: its status is final when the call returns.
        SaveData::Service::Instance().DeleteGame(c.slot);
        EXPECT_EQ(SaveData::GetStatus(), SaveData::StatusOk);
        EXPECT_FALSE(fs::exists(SlotFile(c.slot)));
    }
    // One remembered slot per group, still known after the files have been deleted.
    EXPECT_EQ(SaveData::Service::Instance().LastSlot(0), 20);
    EXPECT_EQ(SaveData::Service::Instance().LastSlot(1), 40);
    EXPECT_EQ(SaveData::Service::Instance().LastSlot(2), 60);
    // A missing file or a failed delete is a status, not the end of the program.
    EXPECT_EQ(Load(5), SaveData::StatusTransferFailed);
    SaveData::Service::Instance().DeleteGame(5);
    EXPECT_EQ(SaveData::GetStatus(), SaveData::StatusTransferFailed);
}

TEST_F(SaveDataServiceTest, TotalsRoundTripAndTakeTheReadersNames) {
    SaveData::TOTAL total;
    total.Reset();
    total.p[0][1].SetName("Rex");
    total.p[1][4].nRank[1][3] = 12;
    total.tm[0][2].level[0] = 3;
    total.trs[7] = 0x0D;
    EXPECT_FALSE(SaveData::TotalExists());
    SaveData::SaveTotal(total);
    ASSERT_EQ(Run(), SaveData::StatusOk);
    EXPECT_TRUE(SaveData::TotalExists());

    // The language changes between save and load, so a built-in name shows whether it came from
    // the file or from the reader. "Rex" is not built in and must come back as stored.
    CurrentLanguage = 1;
    SaveData::TOTAL back;
    back.Reset();
    SaveData::LoadTotal(back);
    ASSERT_EQ(Run(), SaveData::StatusOk);
    EXPECT_EQ(back.p[0][1].Name(), "Rex");
    EXPECT_EQ(back.p[1][4].nRank[1][3], 12);
    EXPECT_EQ(back.tm[0][2].level[0], 3);
    EXPECT_EQ(back.trs[7], 0x0D);
    // The built-in characters take the names of the reading language; the stored ones are replaced.
    EXPECT_EQ(back.p[0][8].Name(), GetTextLang(645, 1));
    EXPECT_EQ(back.p[1][15].Name(), "Wiwi");
    EXPECT_EQ(total.p[0][8].Name(), GetTextLang(645, 0));
}

TEST_F(SaveDataServiceTest, DamagedFilesAreRefusedAndChangeNothing) {
    ASSERT_EQ(Save(3), SaveData::StatusOk);
    const std::vector<char> good = ReadBytes(SlotFile(3));
    // Offsets used below: bytes 0-15 hold the header digest, 16-223 the header fields it covers,
    // 224-239 the body digest, and the scrambled body follows. An empty file counts as a failed
    // transfer, not as bad data.
    const struct {
        const char* what;
        std::function<std::vector<char>(std::vector<char>)> damage;
        int status;
    } cases[] = {
        // The header is only a summary: a game whose header is damaged still loads.
        {"flipped header byte",
         [](auto b) {
             b[100] ^= 0x10;
             return b;
         },
         SaveData::StatusOk},
        {"flipped body digest",
         [](auto b) {
             b[230] ^= 0x01;
             return b;
         },
         SaveData::StatusBadData},
        {"flipped body byte",
         [](auto b) {
             b[b.size() / 2 + 120] ^= 0x40;
             return b;
         },
         SaveData::StatusBadData},
        {"truncated",
         [](auto b) {
             b.resize(b.size() - 7);
             return b;
         },
         SaveData::StatusBadData},
        {"header only",
         [](auto b) {
             b.resize(224);
             return b;
         },
         SaveData::StatusBadData},
        {"zero bytes", [](auto) { return std::vector<char>(); }, SaveData::StatusTransferFailed},
        {"random bytes",
         [](auto b) {
             std::mt19937 rng(7);
             for (auto& c : b)
                 c = char(rng());
             return b;
         },
         SaveData::StatusBadData},
    };
    for (const auto& c : cases) {
        WriteBytes(SlotFile(3), c.damage(good));
        Scrub();
        // Makes the live game differ from a freshly reset one. A load that cleared the world
        // before refusing the file would then show in the comparison.
        World().turn.week = 42;
        const SaveData::TextList before = Snapshot();
        EXPECT_EQ(Load(3), c.status) << c.what;
        if (c.status != SaveData::StatusOk) {
            EXPECT_EQ(Snapshot(), before) << c.what;
        }
    }

    // A file far larger than any save is refused without being read.
    WriteBytes(SlotFile(3), good);
    // Grows the file to 65 MiB, 68157440 bytes, with the good save still at its start; the size
    // alone must lead to the refusal.
    fs::resize_file(SlotFile(3), 65u << 20);
    EXPECT_EQ(Load(3), SaveData::StatusBadData);

    // A save copied under another slot's name does not read: the key is the slot name.
    WriteBytes(SlotFile(4), good);
    EXPECT_EQ(Load(4), SaveData::StatusBadData);
    // A damaged header makes the summary read fail.
    std::vector<char> header = good;
    // Byte 20 lies in the range covered by the header digest.
    header[20] ^= 1;
    WriteBytes(SlotFile(3), header);
    SaveData::SlotSummary summary;
    // A marker no save holds: it must survive, because a failed read may not write to the caller's
    // summary.
    summary.week = -9;
    SaveData::Service::Instance().ReadSlotSummary(3, summary);
    EXPECT_EQ(Run(), SaveData::StatusBadData);
    EXPECT_EQ(summary.week, -9);
}

TEST_F(SaveDataServiceTest, SavesOfAnotherLanguageAreRefused) {
    CurrentLanguage = 1;
    ASSERT_EQ(Save(2), SaveData::StatusOk);
    CurrentLanguage = 0;
    Scrub();
    const SaveData::TextList before = Snapshot();
    EXPECT_EQ(Load(2), SaveData::StatusOtherLanguage);
    EXPECT_EQ(Snapshot(), before);
    CurrentLanguage = 1;
    EXPECT_EQ(Load(2), SaveData::StatusOk);

    // Without a trustworthy language word the save loads anywhere: a damaged header, or a version
    // word from before languages were recorded.
    CurrentLanguage = 0;
    std::vector<char> bytes = ReadBytes(SlotFile(2));
    // Breaks the header digest, so the language word can no longer be relied on. The same XOR
    // further down restores the byte.
    bytes[40] ^= 1;
    WriteBytes(SlotFile(2), bytes);
    EXPECT_EQ(Load(2), SaveData::StatusOk);
    bytes[40] ^= 1;
    const std::uint32_t old = 0x20230609;
    // The version word follows the 16-byte digest. The digest is then computed again over the
    // remaining 208 header bytes; without that this would just be another damaged header, not an
    // old version.
    std::memcpy(bytes.data() + 16, &old, 4);
    std::uint8_t digest[16];
    Md5Digest(digest, bytes.data() + 16, 208);
    std::memcpy(bytes.data(), digest, 16);
    WriteBytes(SlotFile(2), bytes);
    EXPECT_EQ(Load(2), SaveData::StatusOk);
}

TEST_F(SaveDataServiceTest, HeaderNamesAreCutAtACharacterBoundary) {
    // 11 ASCII bytes and eight 3-byte characters: the 31-byte field ends inside the seventh one.
    GetPlayerParam(0).p.name = std::string(11, 'n');
    for (int i = 0; i < 8; ++i)
        GetPlayerParam(0).p.name += "\xE3\x81\x82";
    // The name is stored plain and the flag asks for translation. The tables are registered after
    // the save, so the "trick:" prefix can only come from reading the summary.
    GetPlayerParam(1).p.trick = true;
    ASSERT_EQ(Save(11), SaveData::StatusOk);
    struct Tricks : IGameTables {
        std::string LocalizeTrickName(const std::string& name) override { return "trick:" + name; }
    } tricks;
    Utility::Service<IGameTables>::Scope tables(tricks);
    SaveData::SlotSummary summary;
    SaveData::Service::Instance().ReadSlotSummary(11, summary);
    ASSERT_EQ(Run(), SaveData::StatusOk);
    // 11 + 6 * 3 = 29. The seventh character would take bytes 29-31 and pass the end of the field,
    // so it is dropped whole; the sixth sits at 26-28.
    EXPECT_EQ(summary.players[0].name.size(), 29u);
    EXPECT_EQ(summary.players[0].name.substr(26, 3), "\xE3\x81\x82");
    EXPECT_EQ(summary.players[1].name, "trick:Player 1");
    EXPECT_EQ(summary.version, SaveData::VersionWord(0));
}

// Random damage anywhere in the file: the loader never crashes, and it accepts a file only when the
// scrambled body is byte for byte the one written (the header alone may differ).
TEST_F(SaveDataServiceTest, RandomCorruptionIsNeverAccepted) {
    ASSERT_EQ(Save(7), SaveData::StatusOk);
    const SaveData::TextList saved = Snapshot();
    const std::vector<char> good = ReadBytes(SlotFile(7));
    // A fixed seed gives the same damage in every run, so the round number in a failure message is
    // enough to find the case again.
    std::mt19937 rng(20261214);
    int accepted = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<char> bad = good;
        const int flips = 1 + int(rng() % 4);
        // The XOR value is 1-255, never 0, so every hit changes its byte. Two hits on one byte can
        // still cancel out, which is why the body is compared below instead of being taken as
        // damaged.
        for (int f = 0; f < flips; ++f)
            bad[rng() % bad.size()] ^= char(1 + rng() % 255);
        // About one round in five is also cut short, possibly to nothing. An empty file gets one
        // byte back, since it would test the transfer failure instead.
        if (rng() % 5 == 0) bad.resize(rng() % bad.size());
        if (bad.empty()) bad.push_back(0);
        WriteBytes(SlotFile(7), bad);
        Scrub();
        const int status = Load(7);
        // The sizes are compared first, so a file shorter than 224 bytes never reaches the
        // iterator arithmetic.
        const bool bodyIntact =
            bad.size() == good.size() && std::equal(bad.begin() + 224, bad.end(), good.begin() + 224);
        if (status == SaveData::StatusOk) {
            ++accepted;
            ASSERT_TRUE(bodyIntact) << "round " << round;
            ASSERT_EQ(Snapshot(), saved);
        } else {
            // With the body intact the load may still end in another status, but damage to the
            // header alone must not be reported as bad data.
            ASSERT_FALSE(bodyIntact && status == SaveData::StatusBadData) << "round " << round;
        }
    }
    // If every round were accepted, the damage would never have reached the body and the loop
    // would have proved nothing.
    EXPECT_LT(accepted, 400);
}

// The process dies after the new image is written but before it replaces the slot: the old game
// still loads.
TEST_F(SaveDataServiceTest, InterruptedSaveLeavesTheOldSlot) {
    ASSERT_EQ(Save(9), SaveData::StatusOk);
    const SaveData::TextList old = Snapshot();
    // The child works on its own copy of memory, so week 99 never reaches the parent's game; only
    // the files are shared.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        World().turn.week = 99;
        SaveData::SaveGame(9);
        // _exit skips destructors and the test framework's own shutdown, which belong to the
        // parent. Exit code 0 says the save was still pending when the process died.
        _exit(SaveData::GetStatus() == SaveData::StatusPending ? 0 : 1);
    }
    int wstatus = 0;
    // Waits until the child is gone, so the files no longer change when the parent loads the slot.
    ASSERT_EQ(waitpid(child, &wstatus, 0), child);
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), 0);

    Scrub();
    ASSERT_EQ(Load(9), SaveData::StatusOk);
    EXPECT_EQ(Snapshot(), old);
    // The next save replaces the leftover temporary file.
    World().turn.week = 6;
    ASSERT_EQ(Save(9), SaveData::StatusOk);
    Scrub();
    ASSERT_EQ(Load(9), SaveData::StatusOk);
    EXPECT_EQ(World().turn.week, 6);
}

TEST_F(SaveDataServiceTest, LoadingRebuildsTheLiveGame) {
    MakeGame(3);
    // A player saved with com 0 and no pad slot comes back with com 1.
    PlayerVector()[1].m_param.com = 0;
    PlayerVector()[1].m_param.pad_slot = -1;
    World().enemies[4].m_param.p.name = "Slime";
    // The stored name is replaced through the type: 17 gives "Monster17". Enemy 5 was saved
    // without a name and must stay without one.
    World().enemies[4].m_param.p.type = 17;
    ASSERT_EQ(Save(1), SaveData::StatusOk);

    // What the loading machine has: English monster names and its own settings.
    struct Monsters : IGameTables {
        std::string MonsterName(unsigned int row) override { return "Monster" + std::to_string(row); }
    } monsters;
    Utility::Service<IGameTables>::Scope tables(monsters);
    // Set after the save, so the 0.3 saved with the game and the machine's 0.9 can be told apart
    // after the load.
    Kernel::Settings::SeVolume = 0.9f;
    Scrub();
    ASSERT_EQ(Load(1), SaveData::StatusOk);
    ASSERT_EQ(GetPlayerCount(), 3);
    EXPECT_EQ(GetPlayerParam(1).com, 1u);
    EXPECT_EQ(GetPlayerParam(2).p.name, "\xE3\x82\xA2\xE3\x83\xAB\xE3\x83\x95\xE3\x82\xA1");
    EXPECT_EQ(GetEnemy(4).p.name, "Monster17");
    EXPECT_EQ(GetEnemy(5).p.name, "");
    EXPECT_EQ(World().currentPlayer, 2);
    EXPECT_EQ(World().freeWork[WorldRecord::kFreeFlagNow], 1);
    EXPECT_EQ(PevInstance().m_DevilDay, 21);
    EXPECT_FLOAT_EQ(EstInstance().m_SeVolume, 0.9f);
    // The fixture does not reset this setting, so the test puts an ordinary value back itself.
    Kernel::Settings::SeVolume = 0.6f;

    // With three players in the game, the fourth record must equal a default one; comparing the
    // written texts covers every field that is saved.
    SaveData::Data data;
    data.FromGameWork();
    EXPECT_EQ(data.playerNumber, 3);
    EXPECT_EQ(data.pl[3].m_param.Write(), PlayerParam{}.Write());
}

TEST_F(SaveDataServiceTest, OldFieldsAndMissingRulesLoadAsTheirSuccessors) {
    SaveData::TextList texts = Snapshot();
    SaveData::Data data;
    // The first text holds the game data and the second the rules. The data is read, changed and
    // written again, so the result is a well-formed text that differs only in the chosen fields.
    ASSERT_TRUE(data.Read(texts[0]));
    std::memset(data.nTId, 0, sizeof data.nTId);
    // With nTId all zero, the single old value moves into nTId[0] and the old field ends at 0.
    data.ntid = 7;
    // The old number is spread from its lowest byte: 0x01020304 gives rfcTerminalId[0] = 4 and
    // rfcTerminalId[3] = 1.
    data.pl[0].m_param.netTerminalId = 0x01020304;
    std::memset(data.pl[0].m_param.rfcTerminalId, 0, 16);
    texts[0] = data.Write();
    // The live rules hold day 21 at this point. A rule missing from the text must end at 0 and not
    // keep the old value.
    texts[1] = "m_online 1 ;"; // rules without the devil's day
    ASSERT_TRUE(SaveData::ApplyGameTexts(texts, SaveData::GameTextSource::File));
    EXPECT_EQ(World().nTId[0], 7);
    EXPECT_EQ(World().nTId[1], 0);
    EXPECT_EQ(World().ntid, 0u);
    EXPECT_EQ(GetPlayerParam(0).rfcTerminalId[0], 4);
    EXPECT_EQ(GetPlayerParam(0).rfcTerminalId[3], 1);
    EXPECT_EQ(PevInstance().m_DevilDay, 0);

    // Values that index the game's tables are checked before anything changes.
    MakeGame();
    const SaveData::TextList good = Snapshot();
    // Each entry spoils one value, which is used as a count or index later. Current player 4, for
    // instance, is one past the last of four players, numbered 0 to 3.
    const struct {
        const char* what;
        std::function<void(SaveData::Data&)> spoil;
    } bad[] = {
        {"player count", [](SaveData::Data& d) { d.playerNumber = 5; }},
        {"current player", [](SaveData::Data& d) { d.pln = 4; }},
        {"record row", [](SaveData::Data& d) { d.pl[1].m_param.no = 16; }},
        {"map size", [](SaveData::Data& d) { d.tn.map_size = 3; }},
    };
    for (const auto& b : bad) {
        SaveData::Data spoilt;
        // Starts again from the good text each time, so only the value named in the case can cause
        // the refusal.
        ASSERT_TRUE(spoilt.Read(good[0]));
        b.spoil(spoilt);
        SaveData::TextList texts2 = good;
        texts2[0] = spoilt.Write();
        std::string problem;
        EXPECT_FALSE(SaveData::ApplyGameTexts(texts2, SaveData::GameTextSource::File, &problem)) << b.what;
        EXPECT_EQ(Snapshot(), good) << b.what;
    }
    SaveData::TextList cut = good;
    // The first two texts stay valid here; a bad third one must still keep them from being
    // applied.
    cut[2].resize(cut[2].size() / 2);
    EXPECT_FALSE(SaveData::ApplyGameTexts(cut, SaveData::GameTextSource::File));
    EXPECT_EQ(Snapshot(), good);
}

TEST_F(SaveDataServiceTest, OnlineImageCarriesTheGameAndRefusesDamage) {
    // Making the image moves the next free flag into the current one in the live world. The host
    // snapshot is therefore taken after the call; an earlier one would not match the image.
    World().freeWork[WorldRecord::kFreeFlagNext] = 5;
    std::vector<std::uint8_t> image = SaveData::Service::Instance().MakeGameImage();
    EXPECT_EQ(World().freeWork[WorldRecord::kFreeFlagNow], 5);
    const SaveData::TextList host = Snapshot();

    Scrub();
    EXPECT_TRUE(SaveData::Service::Instance().ApplyGameImage(image));
    EXPECT_EQ(Snapshot(), host);

    image[image.size() - 3] ^= 0x20;
    Scrub();
    const SaveData::TextList before = Snapshot();
    EXPECT_FALSE(SaveData::Service::Instance().ApplyGameImage(image));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(SaveData::Service::Instance().ApplyGameImage({}));
}

TEST(SaveImage, ScrambleAndPackingRoundTrip) {
    std::vector<std::uint8_t> bytes(100);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i);
    std::vector<std::uint8_t> once(bytes.size());
    SaveData::Scramble(once.data(), bytes.data(), bytes.size(), "No_3");
    EXPECT_NE(once, bytes);
    std::vector<std::uint8_t> other(bytes.size());
    SaveData::Scramble(other.data(), bytes.data(), bytes.size(), "No_4");
    EXPECT_NE(once, other);
    // Scrambling twice with the same key gives the original bytes back, and source and destination
    // may be the same buffer.
    SaveData::Scramble(once.data(), once.data(), once.size(), "No_3");
    EXPECT_EQ(once, bytes);

    // An ordinary text, an empty one and a long run of a single character. The image must stay
    // below 200 bytes for more than 5000 characters, so it has to be compressed.
    const SaveData::TextList texts = {"a 1 ;", "", std::string(5000, 'z') + " ;"};
    const std::vector<std::uint8_t> image = SaveData::PackImage(texts, false);
    SaveData::TextList back;
    ASSERT_TRUE(SaveData::UnpackImage(image.data(), image.size(), false, back));
    EXPECT_EQ(back, texts);
    EXPECT_LT(image.size(), 200u);
    // 15 bytes are fewer than one 16-byte digest. The failed call also empties the output, so no
    // texts from the earlier success remain.
    EXPECT_FALSE(SaveData::UnpackImage(image.data(), 15, false, back));
    EXPECT_TRUE(back.empty());
}

// The same service over the kernel's file layer: the bytes move on the "File Thread" and the
// request finishes in a later Update.
class SaveDataOnFileThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Memory comes first, then the thread registry, then the file layer, whose "File Thread"
        // is listed in that registry. TearDown takes them down in reverse.
        Kernel::CreateKernelMemory();
        Kernel::g_Thread = new Kernel::CThread();
        Kernel::SetProgramFolder(m_dir.Folder());
        Kernel::g_File = new Kernel::CFile();
        // As in the game: data files come from the data folder, saves stay beside the program.
        Kernel::g_File->SetBaseFolder("./GameData/app");
    }
    void TearDown() override {
        delete Kernel::g_File;
        Kernel::g_File = nullptr;
        Kernel::CThread* t = Kernel::g_Thread;
        // The global is cleared before the delete, so anything that runs during the destructor
        // finds no thread registry instead of one half destroyed.
        Kernel::g_Thread = nullptr;
        delete t;
        Kernel::DestroyKernelMemory();
        Scrub();
    }
    // Plays the game's frame loop: sleeping gives the file thread time, and Update moves the
    // request on. After 5000 frames it gives up and returns the pending status, so a stuck request
    // fails the test instead of hanging it.
    int Wait() {
        int frames = 0;
        while (SaveData::GetStatus() == SaveData::StatusPending && frames < 5000) {
            Kernel::SleepTicks(1);
            SaveData::Update();
            ++frames;
        }
        return SaveData::GetStatus();
    }
    TestSupport::TempDir m_dir;
};

TEST_F(SaveDataOnFileThreadTest, SavesAndLoadsThroughTheFileLayer) {
    MakeGame();
    const SaveData::TextList saved = Snapshot();
    SaveData::SaveGame(0);
    EXPECT_EQ(SaveData::GetStatus(), SaveData::StatusPending);
    ASSERT_EQ(Wait(), SaveData::StatusOk) << SaveData::Service::Instance().LastProblem();
    EXPECT_TRUE(SaveData::Service::Instance().SlotExists(0));
    EXPECT_TRUE(std::filesystem::exists(m_dir.Path() / "GameData/Windows/Save/Auto_GameData"));

    Scrub();
    SaveData::LoadGame(0);
    EXPECT_EQ(SaveData::GetStatus(), SaveData::StatusPending);
    ASSERT_EQ(Wait(), SaveData::StatusOk) << SaveData::Service::Instance().LastProblem();
    EXPECT_EQ(Snapshot(), saved);

    SaveData::Service::Instance().DeleteGame(0);
    EXPECT_EQ(SaveData::GetStatus(), SaveData::StatusOk);
    SaveData::LoadGame(0);
    EXPECT_EQ(SaveData::GetStatus(), SaveData::StatusTransferFailed);
}

// A game save asked for and followed at once by a load: the load waits for the save, whose file holds
// the game as it was when the save was asked for, byte for byte what packing it there and then gives,
// although the game changed while the save was being packed.
TEST_F(SaveDataOnFileThreadTest, ALoadRightAfterASaveReadsTheWholeSaveAsAskedFor) {
    MakeGame();
    const SaveData::TextList saved = Snapshot();
    // Builds the expected file by hand: header and packed texts first, then everything behind the
    // header is scrambled in place with the slot's key, "Auto". The header itself stays readable.
    std::vector<std::uint8_t> expected = SaveData::PackImage(saved, true);
    ASSERT_FALSE(expected.empty());
    SaveData::Scramble(expected.data() + SaveData::SlotHeader::kSize,
                       expected.data() + SaveData::SlotHeader::kSize,
                       expected.size() - SaveData::SlotHeader::kSize, "Auto");

    SaveData::SaveGame(0);
    EXPECT_EQ(SaveData::GetStatus(), SaveData::StatusPending);
    // These changes come after the request and before any Update, so they would end up in the file
    // if the save packed the live game later.
    World().turn.week = 42;
    PlayerVector()[1].m_param.p.money = 77;
    PevInstance().m_DevilDay = 3;
    // Asked for while the save is still pending. The status then covers both requests, so Wait
    // returns when the load has ended too.
    SaveData::LoadGame(0);
    ASSERT_EQ(Wait(), SaveData::StatusOk) << SaveData::Service::Instance().LastProblem();
    EXPECT_TRUE(Snapshot() == saved) << "the loaded game is not the one saved";

    const fs::path file = m_dir.Path() / "GameData/Windows/Save/Auto_GameData";
    const std::vector<char> written = ReadBytes(file);
    std::vector<std::uint8_t> bytes(written.begin(), written.end());
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(SaveData::HeaderDigestHolds(bytes.data()));
    // The header's clock is the save's own: the reference takes it over before both are compared.
    std::copy(bytes.begin() + 216, bytes.begin() + 224, expected.begin() + 216);
    // The clock bytes lie inside the range of the header digest, so the digest must be computed
    // again after they are copied.
    Md5Digest(expected.data(), expected.data() + 16, SaveData::SlotHeader::kSize - 16);
    EXPECT_EQ(bytes, expected);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

// A slow file system: the file thread is kept from serving until ticks 1 ms ticks have passed (it
// is suspended, and a worker resumes it then).
class SlowFileThread {
public:
    // Looks up the file thread's id by name while holding the registry lock, and suspends the
    // thread after releasing it. The helper thread copies the id and the delay, so it does not
    // depend on this object's members.
    explicit SlowFileThread(std::uint32_t ticks) {
        Kernel::g_Thread->Lock();
        Kernel::g_Thread->ForEachRecord([this](Kernel::ThreadRecord& r) {
            if (std::string_view(r.name.c_str()) == "File Thread") m_id = r.id;
        });
        Kernel::g_Thread->Unlock();
        Kernel::CThread::Suspend(m_id);
        m_resumer = Utility::Thread::Create([id = m_id, ticks] {
            Kernel::SleepTicks(ticks);
            Kernel::CThread::Resume(id);
        });
        m_resumer->Start("Slow Files", Kernel::CThread::GetCurrentThreadPriority());
    }
    // Joining means the file thread has been resumed before the scope ends, so it is never left
    // suspended for the code that follows.
    ~SlowFileThread() { m_resumer->Join(); }
    SlowFileThread(const SlowFileThread&) = delete;
    SlowFileThread& operator=(const SlowFileThread&) = delete;

private:
    std::uint64_t m_id = 0;
    std::shared_ptr<Utility::Thread> m_resumer;
};

// On the null devices, where nothing paces the frames, the game waits for the file layer: a save
// ends in its second Update (the packing, then the write) and a load in its first, however long the
// file thread takes.
TEST_F(SaveDataOnFileThreadTest, OnTheNullDevicesASaveOrALoadEndsInAFixedNumberOfUpdates) {
    struct NullDevices {
        // Initialised before the constructor body runs, so it holds the previous devices. The
        // destructor puts them back even when an ASSERT leaves the test early.
        Kernel::Devices before = Kernel::GetDevices();
        NullDevices() { Kernel::SetDevices(Kernel::Devices::Null); }
        ~NullDevices() { Kernel::SetDevices(before); }
    } null;
    MakeGame();
    const SaveData::TextList saved = Snapshot();
    SaveData::SaveGame(0);
    {
        // The file thread is held for 30 ticks, far longer than two idle Updates would last. The
        // save can only be done after the second one if that call waits for the write.
        SlowFileThread slow(30);
        SaveData::Update();
        SaveData::Update();
    }
    ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk) << SaveData::Service::Instance().LastProblem();
    EXPECT_TRUE(SaveData::Service::Instance().SlotExists(0));

    Scrub();
    SaveData::LoadGame(0);
    {
        // A load has no packing step, so its first Update already has to wait for the file thread.
        SlowFileThread slow(30);
        SaveData::Update();
    }
    ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk) << SaveData::Service::Instance().LastProblem();
    EXPECT_EQ(Snapshot(), saved);
}

// A save that cannot be written after it has been packed fails, and says so.
TEST_F(SaveDataOnFileThreadTest, APackedSaveThatCannotBeWrittenFails) {
    MakeGame();
    fs::create_directories(m_dir.Path() / "GameData/Windows");
    // Puts a plain file where the save folder should be. Packing is not affected, so the request
    // starts as pending and fails only when the image is to be written.
    WriteBytes(m_dir.Path() / "GameData/Windows/Save", {'x'});
    SaveData::SaveGame(3);
    EXPECT_EQ(SaveData::GetStatus(), SaveData::StatusPending);
    EXPECT_EQ(Wait(), SaveData::StatusTransferFailed);
    EXPECT_NE(SaveData::Service::Instance().LastProblem(), "");
}

} // namespace SaveDataServiceTestLocal
