/*
 * Checks that unlocking writes achievements to a file, that number 0 comes once all the others are
 * there, and that only a human at this machine is credited. Each test has its own temporary
 * folder, a store on a file inside it, and a fake player list that the fixture registers with
 * AchievementPlayers. The per-player unlocks receive just a store and an index, so a test fills
 * the fake list before it calls them.
 */
#include "foundation/save/AchievementPlayers.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"

#include "kernel/app/Application.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace AchievementTestLocal {

class FakePlayers : public AchievementPlayers {
public:
    int PlayerCount() const override { return static_cast<int>(players.size()); }
    // at() throws on an index outside the list, so code that asks for player 6 of two fails the
    // test instead of reading past the end.
    PlayerView GetPlayer(int index) const override { return players.at(static_cast<std::size_t>(index)); }
    bool IsInGroup() const override { return online; }
    bool IsSelf(uint64_t id) const override { return id == self; }
    std::vector<PlayerView> players;
    bool online = false;
    uint64_t self = 77;
};

struct Achievements : ::testing::Test {
    // Members are built in the order declared: path needs dir, and store needs path.
    TestSupport::TempDir dir;
    std::filesystem::path path = dir.Path() / "GameData" / "Windows" / "Save" / "Achievements.txt";
    AchievementStore store{path};
    FakePlayers players;

    void SetUp() override { AchievementPlayers::Set(&players); }
    void TearDown() override { AchievementPlayers::Set(nullptr); }
    // False both when the store does not know the id and when the achievement is not there yet; n
    // must lie inside the table.
    bool Has(int n) const {
        bool achieved = false;
        return store.GetAchievement(AchievementIds[static_cast<std::size_t>(n)], achieved) && achieved;
    }
};

TEST_F(Achievements, TableEnds) {
    EXPECT_STREQ(AchievementIds[0], "QXARC_All_1_00");
    EXPECT_STREQ(AchievementIds[22], "QXARC_Treasure1_1_22");
    EXPECT_STREQ(AchievementIds[44], "QXARC_VillageGirl_1_44");
}

TEST_F(Achievements, TheLastMissingOneGrantsAchievementZero) {
    // Leaves two gaps, 5 and 6, so that filling one shows 0 still withheld and filling the other
    // shows it granted.
    for (int n = 1; n < kAchievementCount; ++n)
        if (n != 5 && n != 6) UnlockAchievement(store, n);
    EXPECT_FALSE(Has(0));
    UnlockAchievement(store, 5);
    EXPECT_FALSE(Has(0)); // 6 is still missing
    UnlockAchievement(store, 6);
    EXPECT_TRUE(Has(0));
    UnlockAchievement(store, 45); // no such achievement
    UnlockAchievement(store, -1);
}

TEST_F(Achievements, StoredInTheSaveFolderAndReadBack) {
    EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
    UnlockAchievement(store, 27);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    {
        std::ofstream out(path, std::ios::app);
        out << "not an id!\n";
    }
    AchievementStore again(path);
    bool achieved = false;
    EXPECT_TRUE(again.GetAchievement("QXARC_Bank_1_27", achieved));
    EXPECT_TRUE(achieved);
    // The return value tells whether the id is known, the flag whether it was achieved.
    EXPECT_TRUE(again.GetAchievement("QXARC_Bank_1_28", achieved));
    EXPECT_FALSE(achieved);
    EXPECT_NE(again.GetLastError().find(":2:"), std::string::npos);
}

TEST_F(Achievements, DefaultFileIsInTheSaveFolderOfTheProgram) {
    const std::kstring before = Kernel::GetProgramFolder();
    Kernel::SetProgramFolder("/opt/masu/");
    EXPECT_EQ(AchievementStore::DefaultPath(), "/opt/masu/GameData/Windows/Save/Achievements.txt");
    // A failed EXPECT_EQ does not leave the test, so the folder is put back either way.
    Kernel::SetProgramFolder(before);
}

TEST_F(Achievements, AStoreThatCannotBeWrittenSaysSo) {
    std::ofstream(dir.Path() / "blocker") << "a file where a folder should be";
    AchievementStore blocked(dir.Path() / "blocker" / "Achievements.txt");
    blocked.SetAchievement("QXARC_Move_1_41");
    EXPECT_FALSE(blocked.StoreStats());
    EXPECT_FALSE(blocked.GetLastError().empty());
}

TEST_F(Achievements, OnlyHumansAtThisMachineAreGranted) {
    using P = AchievementPlayers::PlayerView;
    struct Case {
        const char* what;
        std::vector<P> players;
        bool online;
        bool granted;
    };
    // In these views the third value is the index of the player this one stands for, -1 for none,
    // and the fourth is the id compared with self (77).
    P human{0, 0, -1, 77, 0, 0};
    P cpu{1, 0, -1, 77, 0, 0};
    P away{0, 1, -1, 77, 0, 0};
    P humanForCpu{0, 0, 1, 77, 0, 0};
    P cpuForHuman{1, 0, 1, 77, 0, 0};
    P humanElsewhere{0, 0, -1, 12, 0, 0};
    P standsForEnemy{0, 0, 4, 77, 0, 0};
    P standsForAbsent{0, 0, 2, 77, 0, 0};
    // The player stood for decides: with {cpuForHuman, human} index 1 leads to a human and the
    // unlock counts, while in {standsForAbsent, human} index 2 lies beyond the two players and
    // nothing is granted.
    for (const Case& c :
         {Case{"human", {human}, false, true}, Case{"computer", {cpu}, false, false},
          Case{"status 28", {away}, false, false},
          Case{"human for a computer", {humanForCpu, cpu}, false, false},
          Case{"computer for a human", {cpuForHuman, human}, false, true},
          Case{"computer for a human online", {cpuForHuman, human}, true, true},
          Case{"human at another machine", {humanElsewhere}, true, false},
          Case{"stands for an enemy", {standsForEnemy}, false, false},
          Case{"stands for a player not in the game", {standsForAbsent, human}, false, false}}) {
        // One file per case; in a shared one the first grant of 40 would still be there for the
        // later cases.
        AchievementStore fresh(dir.Path() / (std::string(c.what) + ".txt"));
        players.players = c.players;
        players.online = c.online;
        UnlockAchievementForPlayer(fresh, 0, 40);
        bool achieved = false;
        fresh.GetAchievement(AchievementIds[40], achieved);
        EXPECT_EQ(achieved, c.granted) << c.what;
    }
    UnlockAchievementForPlayer(store, 3, 40); // no such player
    EXPECT_FALSE(Has(40));
}

TEST_F(Achievements, BattleAchievementsFollowTheDevilAndTheDefeat) {
    using P = AchievementPlayers::PlayerView;
    players.players = {P{0, 0, -1, 77, 0x4, 0}, P{1, 0, -1, 0, 0x4, 1}};
    UnlockBattleAchievements(store, 0, 1);
    EXPECT_TRUE(Has(26));
    EXPECT_TRUE(Has(37));
    EXPECT_TRUE(Has(38));
    UnlockRaidAchievement(store, 1); // a computer player
    EXPECT_FALSE(Has(39));
    UnlockBattleAchievements(store, 0, 6); // an enemy index is not a player
}

} // namespace AchievementTestLocal
